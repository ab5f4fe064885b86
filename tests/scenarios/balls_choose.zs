# Choosing a bought ball: the ball in play wears it at once, its button greys while the others
# come back, the choice is stored, and the next start of the game scene dresses the field's ball
# in it again. The upgrade ball takes the skin the ball upgrade has reached.
store set popup int 1   # the consent questions were answered at an earlier launch
store set Tuto int 1
store set GameLevel int 5
store set videosVue1 int 1
store set videosVue2 int 2
store set FacebookLike int 1
store set index int 3
store set ballLevel int 80
seconds 1
press WinMenu.Close   # the contest screen an online launch opens after the tutorial
press MenuManager.Ball
seconds 1
expect active Achete1
expect inactive NonAchete1
expect active Achete2
expect active Achete0
expect active NonAchete4

press SelectBall.Select Ball2
expect store indexBall 2
expect sprite Player Inisialisation.Balls2[2]
expect interactable Ball2 no
expect interactable Ball1 yes

press SelectBall.Select Ball1
expect store indexBall 1
expect sprite Player Inisialisation.Balls2[1]
expect interactable Ball1 no
expect interactable Ball2 yes

# The classic ball is ball -1, told apart from "nothing chosen".
press SelectBall.Select Ball0
expect store indexBall -1
expect sprite Player Inisialisation.Balls2[0]

# The next run starts with it.
press SelectBall.Select Ball2
restart
seconds 1
press WinMenu.Close   # the contest screen an online launch opens after the tutorial
expect scene 2
expect store indexBall 2
expect sprite Player Inisialisation.Balls2[2]
press MenuManager.Ball
seconds 1
expect interactable Ball2 no
expect interactable Ball1 yes
expect sprite BalleImage Inisialisation.Balls[2]

# A new skin from the ball upgrade puts the upgrade ball back in play, whatever was chosen.
store set coinsCount float 1000000
store set ballLevel int 25
store set levelBarBall float 1.0000001
store set index int 3
press MenuManager.Upgrade
seconds 1
press BallUpgrade.Buy
frames 1
expect store index 4
expect store indexBall 20
expect sprite Player Inisialisation.Balls[3]
expect sprite BalleImage Inisialisation.Balls[3]
restart
seconds 1
press WinMenu.Close   # the contest screen an online launch opens after the tutorial
expect sprite Player Inisialisation.Balls[3]
press MenuManager.Ball
seconds 1
expect interactable Ball20 no
expect interactable Ball2 yes
