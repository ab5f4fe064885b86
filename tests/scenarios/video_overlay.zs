# The desktop's own test-mode video service in place of the double: a full-screen card with a
# countdown and a close button. Closing it early is a skipped video and pays nothing; watching
# it to its end is a finished one; the next video is ready a moment after each show.
store set popup int 1   # a returning player: the consent questions were answered
net off
ad desktop
store set Tuto int 1
store set GameLevel int 7
store set VG int 0
seconds 1
expect pressable SuperChestAds.ShowAd no   # still loading its first video
seconds 1
expect pressable SuperChestAds.ShowAd yes
press SuperChestAds.ShowAd
frames 1
expect active "Test Video"
expect text "Test Video Title" "Desktop test mode"
expect text "Test Video Countdown" "5"
expect pressable SuperChestAds.ShowAd no
seconds 2
expect text "Test Video Countdown" "3"
press TestVideo.Close
frames 2
expect log "Video was skipped - Do NOT reward the player"
expect inactive SuperChestReward
expect store VG 0
expect pressable SuperChestAds.ShowAd no   # the next one is loading
seconds 1.6
press SuperChestAds.ShowAd
seconds 5.1
expect log "Video completed - Offer a reward to the player"
expect active SuperChestReward
expect store VG 1
expect store-sum eclairCount*7200 frozenCount*7200 forceCount*7200 timeLeft 28800 ~1   # the double-income time runs down once paid
