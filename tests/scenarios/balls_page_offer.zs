# The page offer: the studio's page opens and, 5 seconds later, the classic ball is won and
# stays won.
store set popup int 1   # the consent questions were answered at an earlier launch
store set Tuto int 1
store set GameLevel int 5
seconds 1
press WinMenu.Close   # the contest screen an online launch opens after the tutorial
press MenuManager.Ball
seconds 1
expect active NonAchete0
press BallsManager.Facebook Offer0
expect url "https://social.zorblet.example/facebook"
seconds 4.8
expect store FacebookLike 0
expect active NonAchete0
seconds 0.3
expect store FacebookLike 1
expect active Achete0
expect inactive NonAchete0
press SelectBall.Select Ball0
expect store indexBall -1

restart
seconds 1
press WinMenu.Close   # the contest screen an online launch opens after the tutorial
expect sprite Player Inisialisation.Balls2[0]
press MenuManager.Ball
seconds 1
expect active Achete0
expect interactable Ball0 no
