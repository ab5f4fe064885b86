# The whole collection: with the twenty balls won, the upgrade ball is revealed, the analytics
# hear of it, and it can be chosen.
store set popup int 1   # the consent questions were answered at an earlier launch
store set Tuto int 1
store set GameLevel int 5
store set FacebookLike int 1
store set index int 6
store set ballLevel int 160
store set videosVue1 int 1
store set videosVue2 int 2
store set amisInvité3 int 1
store set videosVue4 int 3
store set videosVue5 int 3
store set amisInvité6 int 2
store set videosVue7 int 4
store set videosVue8 int 5
store set amisInvité9 int 3
store set videosVue10 int 5
store set videosVue11 int 6
store set amisInvité12 int 4
store set videosVue13 int 7
store set videosVue14 int 8
store set amisInvité15 int 5
store set videosVue16 int 10
store set videosVue17 int 12
store set amisInvité18 int 6
store set indexBall int 3
seconds 1
press WinMenu.Close   # the contest screen an online launch opens after the tutorial
press MenuManager.Ball
seconds 1
# One short of the whole collection.
expect inactive Achete19
expect active NonAchete20
expect not analytics "AllBallUnclock"
store set videosVue19 int 15
frames 2
expect active Achete19
expect active Achete20
expect inactive NonAchete20
expect color DerniereBalle 1 1 1 1
expect analytics "AllBallUnclock"
expect store AllBallUnclockSent 1
swipe 540 1650 540 900 0.5
swipe 540 1650 540 900 0.5
frames 1
press SelectBall.Select Ball20
expect store indexBall 20
expect sprite Player Inisialisation.Balls[5]
