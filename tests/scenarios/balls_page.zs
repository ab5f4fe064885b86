# The balls page on a fresh collection: every ball is locked under its offer, the offers show
# their progress from zero, no ball is chosen yet, and the upgrade ball waits for the whole
# collection. A locked ball's button cannot be reached; its offer's can.
store set popup int 1   # the consent questions were answered at an earlier launch
store set Tuto int 1
store set GameLevel int 5
seconds 1
press WinMenu.Close   # the contest screen an online launch opens after the tutorial
press MenuManager.Ball
seconds 1
expect text TitreMenu "BALLS MENU"
expect active PanelBall
expect active BallsScroll

expect text Progress0 "LIKE US"
expect text Progress1 "0/1"
expect text Progress2 "0/2"
expect text Progress3 "0/1"
expect text Progress6 "0/2"
expect text Progress19 "0/15"
expect active NonAchete1
expect inactive Achete1
expect active NonAchete20
expect inactive Achete20
expect color DerniereBalle 0.22 0.2 0.32 1

# Nothing chosen yet: no ball's button is greyed, but a locked one is under its cover.
expect interactable Ball1 yes
expect interactable Ball20 yes
expect pressable SelectBall.Select Ball1 no
expect pressable BallsManager.Share Offer3 yes
expect pressable BallsManager.Facebook Offer0 yes
expect pressable BallsManager.ShowAd Offer1 yes

# Without a ready video, the video offers wait; the others do not.
ad unready
frames 1
expect pressable BallsManager.ShowAd Offer1 no
expect interactable Offer1 no
expect interactable Offer3 yes
ad ready
frames 1
expect interactable Offer1 yes

# The last card is further down: a drag brings it into view.
expect pressable SelectBall.Select Ball20 no
swipe 540 1650 540 900 0.5
swipe 540 1650 540 900 0.5
frames 1
expect text LastBallLocked "Collect all 20 balls to unlock"
expect active NonAchete20
