# The force bonus fired together with the lightning: the first strike clears BonusManager.isActive
# while the force still runs. Passing the level then must still give the ball its damage back,
# for this level and every later one.
store set popup int 1   # the consent questions were answered at an earlier launch
store set Tuto int 1
store set GameLevel int 3
store set BarHealth float 100
store set Dommage float 20
store set eclairCount int 1
store set forceCount int 1
seconds 1
press WinMenu.Close   # the contest screen an online launch opens after the tutorial
press Animations.StartGame
frames 2
press BonusActions.Force
frames 2
press BonusActions.Eclair
frames 2
expect store Dommage 100
seconds 1.2
expect static BonusManager.isActive false     # the first strike is over
expect static BonusManager.isActiveForce true
seconds 1.5
expect active NewLevel
expect static BonusManager.isActiveForce false
expect store Dommage 20
seconds 2
press Animations.ResetGame
frames 2
expect scene 2
expect store Dommage 20
seconds 9
expect store Dommage 20
