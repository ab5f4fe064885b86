# The character upgrade page bought through its buttons: a ball and a saw upgrade go through with
# exactly their price and are refused with one coin less; a bonus upgrade is bought with gems up
# to level 5, where its bar and price go and its button closes.
store set popup int 1   # the consent questions were answered at an earlier launch
store set Tuto int 1
store set GameLevel int 5
store set coinsCount float 10
seconds 1
press WinMenu.Close   # the contest screen an online launch opens after the tutorial
press MenuManager.Upgrade
seconds 1
expect text BallEffect "20.00 of attack"
expect text BallLevel "lvl 0"
expect text BallUpgradeCost "10"
expect text ScieEffect "+ 1 coins per second"
expect text ScieLevel "lvl 0"
expect text ScieUpgradeCost "500"
expect text CoinsCount "10"

# The ball: 10 coins buy the first upgrade, 10 more do not buy the second (it costs 11).
press BallUpgrade.Buy
frames 1
expect store coinsCount 0
expect store costBall 11
expect store Dommage 21.033056
expect store ballLevel 1
expect store levelBarBall 0.04
expect text BallEffect "21.03 of attack"
expect text BallLevel "lvl 1"
expect text BallUpgradeCost "11"
expect fill BallUpgradeBar1 0.04
expect text CoinsCount "0"
store set coinsCount float 10
press BallUpgrade.Buy
frames 1
expect store coinsCount 10
expect store costBall 11
expect store ballLevel 1
expect store Dommage 21.033056
store set coinsCount float 11
press BallUpgrade.Buy
frames 1
expect store coinsCount 0
expect store costBall 12.1
expect store ballLevel 2

# The saw: 500 coins buy the first upgrade and 15 % more income; 574 do not buy the second.
store set coinsCount float 500
press ScieUpgrade.Buy
frames 1
expect store coinsCount 0
expect store costScie 575
expect store autoCount 1.15
expect store scieLevel 1
expect store levelBarScie 0.028571429
expect text ScieEffect "+ 1.15 coins per second"   # the income shows the decimals that changed
expect text ScieLevel "lvl 1"
expect text ScieUpgradeCost "575"
store set coinsCount float 574
press ScieUpgrade.Buy
frames 1
expect store coinsCount 574
expect store costScie 575
expect store scieLevel 1
expect store autoCount 1.15

# Lightning: five levels at 50 gems; the fifth closes the panel.
expect text EclairText "- 25% life of bars"
expect text EclairPrice "50"
store set gemsCount int 250
press EclairUpgrade.Buy
press EclairUpgrade.Buy
press EclairUpgrade.Buy
press EclairUpgrade.Buy
frames 1
expect store eclairLevel 4
expect store gemsCount 50
expect text EclairLevel "lvl 4"
expect active EclairBar
expect interactable EclairButton yes
press EclairUpgrade.Buy
frames 1
expect store eclairLevel 5
expect store gemsCount 0
expect store eclairForce 0.50000006
expect store levelBarEclair 1
expect text EclairLevel "lvl 5"
expect text EclairText "- 50% life of bars"
expect inactive EclairBar
expect inactive EclairGems
expect inactive EclairPrice
expect interactable EclairButton no
store set gemsCount int 500
expect pressable EclairUpgrade.Buy no
expect store eclairLevel 5

# Freeze: 39 gems are one too few, 40 buy a level.
store set gemsCount int 39
press FrozenUpgrade.Buy
frames 1
expect store frozenLevel 0
expect store gemsCount 39
expect text FrozenText "7 seconds of frozen"
store set gemsCount int 40
press FrozenUpgrade.Buy
frames 1
expect store frozenLevel 1
expect store gemsCount 0
expect store frozenTime 8
expect text FrozenText "8 seconds of frozen"
expect fill FrozenBar1 0.2

# What the balance cannot pay shows: the buy buttons dim, and light up again once it can.
store set coinsCount float 10
store set costBall float 11
store set costScie float 5
store set gemsCount int 49
frames 1
expect color BallUpgradeButton 0.42 0.42 0.5 1
expect color ScieUpgradeButton 1 1 1 1
expect color EclairButton 0.42 0.42 0.5 1
store set gemsCount int 50
store set coinsCount float 11
frames 1
expect color BallUpgradeButton 1 1 1 1
expect color EclairButton 1 1 1 1
