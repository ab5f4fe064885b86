# The desktop's keys: Escape asks before quitting from the main screen and closes a menu page;
# Enter starts a run from "TAP TO PLAY" (not while a page covers it); 1, 2 and 3 fire the three
# bonuses, and only where their buttons can be pressed.
store set popup int 1   # a returning player: the consent questions were answered
store set Tuto int 1
store set GameLevel int 10
store set BarHealth float 1000
store set eclairCount int 1
store set frozenCount int 1
store set forceCount int 1
seconds 1
press WinMenu.Close   # the contest screen an online launch opens after the tutorial
key escape
expect dialog "Quit Zorblet?"
key escape              # the dialog's first button: NO
expect no dialog "Quit Zorblet?"

press MenuManager.Upgrade
seconds 1
expect active menuUpgrade
key enter               # the page covers the field: no run starts
key 1
frames 2
expect store eclairCount 1
key escape              # the page's close button
seconds 1
expect inactive menuUpgrade
expect active StartGame

key enter
frames 2
expect inactive StartGame
key 1
frames 1
expect store eclairCount 0

restart
seconds 1
press WinMenu.Close
key enter
frames 2
key 2
frames 1
expect store frozenCount 0

restart
seconds 1
press WinMenu.Close
key enter
frames 2
key 3
frames 1
expect store forceCount 0
