# The menu and prestige pictures of the README, taken from the repository's root:
#   zorblet --headless --script docs/screenshots.zs
# A player some levels after the tutorial: a prestige bonus bought, a first skin, a few upgrades.
clock 2024-05-17 10:50:30   # the time service answers, as it does for a player's launch
store set popup int 1   # a returning player: the consent questions were answered
store set Tuto int 1
store set GameLevel int 12
store set BarHealth float 8649.85
store set coinsCount float 48520
store set gemsCount int 235
store set ballLevel int 37
store set costBall float 340.43
store set Dommage float 129.33
store set levelBarBall float 0.48
store set index int 1
store set indexBall int 20
store set scieLevel int 12
store set costScie float 2675.13
store set autoCount float 5.35
store set levelBarScie float 0.343
store set eclairLevel int 2
store set levelBarEclair float 0.4
store set eclairForce float 0.35
store set frozenLevel int 1
store set levelBarFrozen float 0.2
store set frozenTime float 8
store set prestigeCount0 int 18
store set prestigeCount int 3
store set prestigeLevel int 2
store set prestigeReward int 2
seconds 2
press X1Reward.RewardX1   # what the saws earn while away: the launch's first screen
seconds 1
press WinMenu.Close   # the contest, which the launch opens after it
seconds 1
screenshot docs/main-screen.png
press MenuManager.Upgrade
seconds 1
screenshot docs/menu-upgrade.png
press MenuManager.Ball
seconds 1
screenshot docs/menu-balls.png
press MenuManager.Shop
seconds 1
screenshot docs/menu-shop.png
press MenuManager.Prestiges
seconds 1
screenshot docs/prestige.png
press ResetPrestige.Open
seconds 1
screenshot docs/prestige-reset.png
