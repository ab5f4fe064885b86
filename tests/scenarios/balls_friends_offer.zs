# A friends offer: the share sheet gets the game's text and the ball's picture, the button waits
# while the share is counted 5 seconds later, and the target wins the ball. A share that the
# sheet refuses counts nothing, and the key is spelled with its accent.
store set popup int 1   # the consent questions were answered at an earlier launch
store set Tuto int 1
store set GameLevel int 5
store set amisInvite6 int 2
seconds 1
press WinMenu.Close   # the contest screen an online launch opens after the tutorial
press MenuManager.Ball
seconds 1
press BallsManager.Share Offer6
expect share "Hey! Download a new cool game Zorblet! It's hilarious!!! :) Download Zorblet FOR FREE right now on the AppStore or GooglePlay Store!     "
expect interactable Offer6 no
expect pressable BallsManager.Share Offer6 no
seconds 4.9
expect store amisInvité6 0
expect text Progress6 "0/2"
seconds 0.2
expect store amisInvité6 1
expect interactable Offer6 yes
frames 1
expect text Progress6 "1/2"
expect active NonAchete6
press BallsManager.Share Offer6
seconds 5
frames 1
expect store amisInvité6 2
expect active Achete6
expect inactive NonAchete6
expect store amisInvite6 2

# The sheet fails: nothing is counted, and the button stays usable.
share fails
press BallsManager.Share Offer3
expect log "nothing counted"
expect interactable Offer3 yes
seconds 6
expect store amisInvité3 0
expect text Progress3 "0/1"
share works
press BallsManager.Share Offer3
seconds 5.1
expect store amisInvité3 1
expect active Achete3

# Closing the menu during the wait cancels the share.
press BallsManager.Share Offer9
seconds 1
press MenuManager.Back
seconds 6
press MenuManager.Ball
seconds 1
expect store amisInvité9 0
expect interactable Offer9 yes
