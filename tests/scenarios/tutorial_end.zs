# A new player through the four lessons: the upgrade lesson buys through the real buttons until
# the ball wears its first new skin, the prestige lesson converts the tutorial's point and buys
# the first bonus, and leaving the prestige screen ends the tutorial. Then the level plan.
answer "ACCEPT"
answer "ACCEPT"
seconds 1
press Animations.StartGame
seconds 30
expect store GameLevel 2
press Animations.ResetGame
seconds 1
press Animations.StartGame
frames 2
press BonusActions.Eclair
frames 2
press BonusActions.Frozen
frames 2
press BonusActions.Force
seconds 30
expect store GameLevel 3
press Animations.ResetGame
seconds 1
# The perfect lesson plays itself: a ball strong enough to break the bar in a bounce or two,
# before its own loop meets the low saw, and back to the fresh ball's damage after its win.
store set Dommage float 1000
press Animations.StartGame
seconds 40
expect store GameLevel 4
store set Dommage float 20
expect store coinsCount 1500          # three lessons at 500
press Animations.ResetGame
seconds 1

# Lesson 4: the upgrades. Only the upgrade button of the menu bar is in reach.
expect store Tuto 0
expect active Tap4
expect active TextUpgrade
expect active UnclickableTuto
expect pressable MenuManager.Upgrade yes
expect pressable MenuManager.Ball no
expect pressable MenuManager.Prestiges no
expect text CoinsCount "1.50K"
press MenuManager.Upgrade
seconds 1
expect inactive Tap4
expect inactive TextUpgrade
expect active TapBuyBall
expect active Stop5
expect field MenuManager.upgradeBool false
expect position menuUpgrade 0 -430     # open: its top 820 pixels down the screen
expect camera 0 0 2
expect text TitreMenu "CHARACTER UPGRADE"
expect inactive CroixMenu
expect pressable MenuManager.Back no        # the lesson keeps the panel open
expect pressable ScieUpgrade.Buy no
expect pressable MenuManager.Prestiges no
expect text BallEffect "20.00 of attack"
expect text BallLevel "lvl 0"
expect text BallUpgradeCost "10"

# 25 purchases fill the bar; the 26th brings the first skin and moves the pointer on.
press BallUpgrade.Buy
frames 1
expect store coinsCount 1490
expect store costBall 11
expect store Dommage 21.033056
expect text BallLevel "lvl 1"
expect fill BallUpgradeBar1 0.04
press BallUpgrade.Buy
press BallUpgrade.Buy
press BallUpgrade.Buy
press BallUpgrade.Buy
press BallUpgrade.Buy
press BallUpgrade.Buy
press BallUpgrade.Buy
press BallUpgrade.Buy
press BallUpgrade.Buy
press BallUpgrade.Buy
press BallUpgrade.Buy
press BallUpgrade.Buy
press BallUpgrade.Buy
press BallUpgrade.Buy
press BallUpgrade.Buy
press BallUpgrade.Buy
press BallUpgrade.Buy
press BallUpgrade.Buy
press BallUpgrade.Buy
press BallUpgrade.Buy
press BallUpgrade.Buy
press BallUpgrade.Buy
press BallUpgrade.Buy
press BallUpgrade.Buy
frames 1
expect store ballLevel 25
expect store index 0
expect active TapBuyBall
expect pressable MenuManager.Prestiges no
press BallUpgrade.Buy
frames 1
expect store ballLevel 26
expect store index 1
expect store indexBall 20
expect sprite BallImage BallUpgrade.Balls[0]
expect sprite Player BallUpgrade.Balls[0]
expect inactive TapBuyBall
expect active TapPrestigeTab
expect active TextPrestigeTab
expect pressable MenuManager.Prestiges yes

# The prestige lesson: the panel goes down, the camera out, the background up.
press MenuManager.Prestiges
seconds 1
expect inactive menuUpgrade
expect inactive Stop5
expect camera 0 0 5
expect position Background 0 1.24     # raised from the field's centre
expect active PrestigeInter
expect inactive Player
expect inactive InGame
expect active TapReset
expect active Stop4
expect inactive BackP                # no way back before the bonus is bought
expect store prestigeCount0 1        # the tutorial always has one point to convert
expect text PrestigeCount0Text "1"
expect text PrestigeCostText "1"
expect text PrestigeRewardText "X2 Coins"
press ResetPrestige.Open
seconds 0.5                            # the dialog pops up
expect active Affiche
expect inactive TapReset
expect active TapResetConfirm
expect inactive NotNow               # the lesson has no way out of the dialog
press ResetPrestige.Reset
frames 1
expect inactive Affiche
expect active PrestigeParticles
expect active TapOffer
expect store prestigeCount 1
expect store prestigeCount0 0
expect store GameLevel 1
expect store ballLevel 0
expect store Dommage 20
expect store costScie 500
press PrestigeCost.Buy
frames 1
expect store prestigeLevel 2
expect store prestigeReward 2
expect store prestigeCount 0
expect sprite Background PrestigeCost.B1
expect text PrestigeRewardText "X2 Bonus"
expect text PrestigeCostText "25"
expect active TapBack
expect active BackP
press MenuManager.BackPrestige
frames 1
expect store Tuto 1                  # the tutorial ends here
seconds 1
expect inactive PrestigeInter
expect active InGame
expect active Player
expect position Background 0 0
expect active TapStart               # and the pointer shows the way to play
expect inactive UnclickableTuto      # the lesson's cover over the menu bar goes with it
expect pressable MenuManager.Prestiges yes
expect pressable MenuManager.Ball yes
# The level plan takes over: level 1, as the reset stored it, on the counter and the field.
expect static LevelCounter.level 1
expect text LevelText "1"
expect static BarreHealth.maxHealth 100
expect store BarHealth 100

# The run that follows is level 1: its win brings level 2, paid as the first levels pay,
# doubled by "X2 Coins", and no prestige points yet.
expect store coinsCount 408.18231     # 1500 less the 26 purchases
# A ball strong enough to break the bar in a bounce or two, before its own loop meets the low saw.
store set Dommage float 1000
press Animations.StartGame
frames 1
expect inactive TapStart
seconds 90
expect store GameLevel 2
expect store prestigeCount0 0
expect store coinsCount 1428.1824     # (500 + 10) x 2 more
press Animations.ResetGame
seconds 1
expect active BarreBas1
expect inactive BarreHautG
expect inactive BarreHaut
expect inactive BarreHautD
expect active Interface
expect active Scies
expect inactive Tap4
expect inactive TextUpgrade
expect inactive UnclickableTuto
expect store Tuto 1
