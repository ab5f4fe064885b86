# The three bonus buttons at level 10: lightning takes a quarter of every bar's full health,
# freeze holds the saws where they are for 7 s, force multiplies the damage of a contact by 5.
store set popup int 1   # a returning player: the consent questions were answered
store set Tuto int 1
store set GameLevel int 10
store set BarHealth float 1000
store set Dommage float 20
store set eclairCount int 1
store set frozenCount int 1
store set forceCount int 1
seconds 1
press WinMenu.Close   # the contest screen an online launch opens after the tutorial
expect active BarreHautG
expect active BarreHautD
press Animations.StartGame
frames 2
expect static LevelFill.nbrMulti 3
expect text EclairCount "x1"

press BonusActions.Eclair
frames 1
expect store eclairCount 0
expect interactable BonusEclair no
seconds 3.5
expect static BarreHealth.healthG 730 ~0.01   # 750, and one contact of the ball
expect static BarreHealth.healthD 750 ~0.01
expect static BonusManager.isActive false
expect text EclairCount "x0"
expect interactable BonusEclair no   # nothing left in stock

press BonusActions.Frozen
frames 1
expect static BonusManager.timeUpFrozen true
expect animator SciesBas enabled speed 0
expect active SciesBasF
expect position SciesBas -2.87541 -0.45 ~0.0001
seconds 3
expect position SciesBas -2.87541 -0.45 ~0.0001   # held where it was
expect static BonusManager.timeUpFrozen true
seconds 4.2
expect static BonusManager.timeUpFrozen false
expect animator SciesBas enabled speed 1
expect inactive SciesBasF

# What a contact takes off the bottom bar depends on whether it lands on the perfect pad, which
# moves at random: the check is of the damage the bonus gives every contact.
press BonusActions.Force
frames 1
expect store Dommage 100
expect static PlayerController.dommage 100
seconds 2
expect static BonusManager.timeUpForce true
expect color Player 1 0 0 1
seconds 8.2
expect store Dommage 20
expect static PlayerController.dommage 20
expect static BonusManager.timeUpForce false
