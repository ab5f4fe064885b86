# A video offer: each finished video counts one for its ball and one for the statistics, the
# progress reads done/needed, and the second of two wins the ball. A skipped or failed video
# counts nothing.
store set popup int 1   # the consent questions were answered at an earlier launch
store set Tuto int 1
store set GameLevel int 5
seconds 1
press WinMenu.Close   # the contest screen an online launch opens after the tutorial
press MenuManager.Ball
seconds 1
ad next finished
press BallsManager.ShowAd Offer2
frames 1
expect log "Video completed - Offer a reward to the player"
expect store videosVue2 1
expect store VB 1
expect text Progress2 "1/2"
expect active NonAchete2
press BallsManager.ShowAd Offer2
frames 1
expect store videosVue2 2
expect store VB 2
expect active Achete2
expect inactive NonAchete2
expect pressable SelectBall.Select Ball2 yes

ad next skipped
press BallsManager.ShowAd Offer4
frames 1
expect log "Video was skipped - Do NOT reward the player"
ad next failed
press BallsManager.ShowAd Offer4
frames 1
expect log "Video failed to show"
expect store videosVue4 0
expect store VB 2
expect text Progress4 "0/3"
expect active NonAchete4

# The won ball stays won at the next start.
restart
seconds 1
press WinMenu.Close   # the contest screen an online launch opens after the tutorial
press MenuManager.Ball
seconds 1
expect active Achete2
expect inactive NonAchete2
expect text Progress2 "2/2"
