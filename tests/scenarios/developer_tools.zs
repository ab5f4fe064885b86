# The statistics panel's debug buttons are developer tools: hidden for players, shown with the
# developer tools on; RESET asks before it erases the save.
store set popup int 1   # a returning player: the consent questions were answered
net off
store set Tuto int 1
store set GameLevel int 7
seconds 1
press Settings.Open
press Settings.Statistics
seconds 0.5                         # the card has popped up
expect active StatisticsCard
expect inactive DebugTools
expect pressable PlayerPrefsManager.LevelUp no
expect pressable PlayerPrefsManager.Reset no

developer on
frames 1
expect active DebugTools
press PlayerPrefsManager.LevelUp
expect store GameLevel 8
press PlayerPrefsManager.Reset
expect dialog "Erase all progress?"
expect store GameLevel 8            # nothing erased before the answer
answer "CANCEL"
expect no dialog
expect store GameLevel 8
expect store Tuto 1
press PlayerPrefsManager.Reset
answer "ERASE"
frames 1
expect store GameLevel 0
expect store Tuto 0

developer off
frames 1
expect inactive DebugTools
