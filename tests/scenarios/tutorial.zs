# The first lessons of a new player: the first flight pays 500 coins, the second lesson hands
# out one of each bonus and walks the pointer from button to button.
answer "ACCEPT"
answer "ACCEPT"
seconds 1
expect active Tap
expect inactive Perfect
expect inactive Scies                 # no saw in the first flight
press Animations.StartGame
frames 1
expect inactive Tap
expect active TextBreak
seconds 30
expect store GameLevel 2
expect store coinsCount 500
press Animations.ResetGame
frames 2

# Lesson 2: bonuses.
expect store eclairCount 1
expect store frozenCount 1
expect store forceCount 1
expect active Tap1
expect active TextEscape
expect active Stop1
expect inactive PlayButton
press Animations.StartGame
frames 2
press BonusActions.Eclair
frames 2
expect inactive Tap1
expect active Tap2
expect inactive Stop1
expect active StopFrozen
expect store eclairCount 0
press BonusActions.Frozen
frames 2
expect inactive Tap2
expect active Tap3
expect active StopForce
press BonusActions.Force
frames 2
expect inactive Tap3
expect active Tap
expect active TapPlay
expect inactive StopForce
expect store Dommage 100
