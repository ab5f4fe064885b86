# A prestige after the tutorial: the reset turns the pending points into spendable ones, sends the
# player back to level 1 with the ball upgrade, the bonus stock and double income cleared and
# everything else kept; then the four prestige bonuses are bought at 1, 25, 100 and 500 points.
store set popup int 1   # the consent questions were answered at an earlier launch
store set Tuto int 1
store set GameLevel int 12
store set prestigeCount0 int 622
store set prestigeCount int 3
store set coinsCount float 1234
store set gemsCount int 77
store set ballLevel int 30
store set Dommage float 200
store set costBall float 174.49
store set levelBarBall float 0.2
store set index int 1
store set indexBall int 20
store set scieLevel int 10
store set costScie float 2022.78
store set autoCount float 4.05
store set eclairCount int 3
store set frozenCount int 2
store set forceCount int 1
store set timeLeft float 500
store set eclairLevel int 2
store set eclairForce float 0.35
seconds 1
press WinMenu.Close   # the contest screen an online launch opens after the tutorial
expect active BarreHautD               # level 12: all four bars
press MenuManager.Prestiges
seconds 1
expect text PrestigeCount0Text "622"
expect text PrestigeCountText "3"
expect interactable ButtonReset yes
expect active BackP
expect inactive TapReset               # no lesson after the tutorial
expect inactive Stop4
press ResetPrestige.Open
seconds 0.5                            # the dialog pops up
expect active Affiche
expect active NotNow
press ResetPrestige.NotNow
frames 1
expect inactive Affiche
expect store prestigeCount0 622
press ResetPrestige.Open
seconds 0.5                            # the dialog pops up
press ResetPrestige.Reset
frames 1
expect inactive Affiche
expect active PrestigeParticles
expect inactive StopReset
# Converted, back to level 1, the ball upgrade, the stock and double income cleared.
expect store prestigeCount 625
expect store prestigeCount0 0
expect store GameLevel 1
expect store Dommage 20
expect store costBall 10
expect store ballLevel 0
expect store levelBarBall 0
expect store index 0
expect store eclairCount 0
expect store frozenCount 0
expect store forceCount 0
expect store timeLeft 0
expect store BarHealth 100
# Kept: coins, gems, the saws and their income, the bonus upgrades, the prestige level.
expect store coinsCount 1234
expect store gemsCount 77
expect store scieLevel 10
expect store costScie 2022.78
expect store autoCount 4.05
expect store eclairLevel 2
expect store eclairForce 0.35
expect store prestigeLevel 1
expect store Tuto 1
expect text PrestigeCount0Text "0"
expect text PrestigeCountText "625"
expect interactable ButtonReset no     # nothing pending any more

# The four bonuses in their order.
expect text PrestigeRewardText "X2 Coins"
expect text PrestigeCostText "1"
press PrestigeCost.Buy
frames 1
expect store prestigeLevel 2
expect store prestigeReward 2
expect store prestigeCount 624
expect sprite Background PrestigeCost.B1
expect text PrestigeRewardText "X2 Bonus"
expect text PrestigeCostText "25"
press PrestigeCost.Buy
frames 1
expect store prestigeLevel 3
expect store prestigeReward 3
expect store prestigeCount 599
expect sprite Background PrestigeCost.B2
expect text PrestigeRewardText "X2 Prestige"
expect text PrestigeCostText "100"
press PrestigeCost.Buy
frames 1
expect store prestigeLevel 4
expect store prestigeReward 4
expect store prestigeCount 499
expect sprite Background PrestigeCost.B3
expect text PrestigeRewardText "X3 Bonus"
expect text PrestigeCostText "500"
press PrestigeCost.Buy                 # one point short
frames 1
expect store prestigeLevel 4
expect store prestigeCount 499
expect active LevelUp
store set prestigeCount int 500
frames 1
press PrestigeCost.Buy
frames 1
expect store prestigeLevel 5
expect store prestigeReward 5
expect store prestigeCount 0
expect sprite Background PrestigeCost.B4
expect inactive LevelUp                # all bought: the offer goes
expect inactive PrestigeReward
expect text PrestigeCostText "500"

# Back on the main screen: level 1's field, the starting ball, the last background.
press MenuManager.BackPrestige
seconds 1
expect store Tuto 1
expect active InGame
expect text LevelText "1"
expect active BarreBas1
expect inactive BarreHautG
expect inactive BarreHautD
expect inactive BarreHaut
expect sprite Background PrestigeCost.B4
expect sprite BallImage Inisialisation.Balls2[0]
expect text BallLevel "lvl 0"
