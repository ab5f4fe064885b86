# The contest screen opens once a launch, also with a slow time service: the answer that comes
# while the player is in the game raises "isActiveADS" again and loads the game scene once more,
# and the screen the player closed stays closed.
store set popup int 1   # a returning player: the consent questions were answered
store set Tuto int 1
store set GameLevel int 7
store set start int 1   # a start reading from the last launch
store set currentTimeHours float 9
clock 2024-05-17 10:00:00
clock delay 3
scene 1
seconds 1
expect scene 2
expect active WinMenu
expect store isActiveADS 0
press WinMenu.Close
expect inactive WinMenu
seconds 3 until store Total 3600      # the first answer: the time away, a second request
expect requests 2                     # the second request raised "isActiveADS" again
seconds 0.5
expect scene 2
expect inactive WinMenu
expect store isActiveADS 0

# The next launch opens it again, once.
restart
seconds 1
expect active WinMenu
