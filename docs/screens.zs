# The screens of the last round of fixes, for docs/screens/README.md. Run from the repository's
# root with tools/screens.sh, which takes them at 540 x 960 and at 480 x 1040 (SIZE below).
screen SIZE

# A new install's first measurement: nothing earned yet, the panel says what the saws will earn.
scene 1
clock 2024-05-17 10:50:30
seconds 1.5
screenshot docs/screens/welcome-first-SIZE.png

# A player some levels on: the ball upgrade is out of reach (coins below its price), the saws not.
store erase-all
store set popup int 1
store set Tuto int 1
store set GameLevel int 12
store set coinsCount float 1480
store set gemsCount int 35
store set ballLevel int 37
store set costBall float 2340.43
store set Dommage float 129.33
store set levelBarBall float 0.48
store set index int 1
store set indexBall int 20
store set scieLevel int 12
store set costScie float 1275.13
store set autoCount float 5.35
store set levelBarScie float 0.343
store set timeLeft float 0
net off
restart
scene 2
seconds 2
press MenuManager.Upgrade
seconds 1
screenshot docs/screens/upgrade-unaffordable-SIZE.png
press MenuManager.Shop
seconds 1
screenshot docs/screens/shop-SIZE.png
press MenuManager.Back
seconds 1

# The statistics panel: the debug buttons only with the developer tools on.
press Settings.Open
seconds 0.5
press Settings.Statistics
seconds 1
screenshot docs/screens/statistics-SIZE.png
developer on
frames 2
screenshot docs/screens/statistics-developer-SIZE.png
developer off
press Statistics.Close

# A new day with the contest: the calendar opens, the second daily reward and the contest wait.
net on
store set DailyReward int 0
store set startDaily int 1
store set currentDay float 16
clock 2024-05-17 09:00:00
restart
scene 1
seconds 2
screenshot docs/screens/launch-calendar-SIZE.png
press DailyRewardManager.Claim
seconds 2
press MembershipReward.Claim
seconds 1.5
screenshot docs/screens/launch-welcome-next-SIZE.png
press X1Reward.RewardX1
seconds 1.5
screenshot docs/screens/launch-contest-last-SIZE.png
