# The video chest after the tutorial: a skipped video opens nothing; a finished one opens the
# chest, counts the video and pays its four slots, each the prize its slot drew. With prestige
# effect level 5 a slot gives three of a bonus or six hours, worth the same in the sum below.
store set popup int 1   # a returning player: the consent questions were answered
net off
store set Tuto int 1
store set GameLevel int 7
store set prestigeReward int 5
store set VG int 2
seconds 1
expect active VideoChest
expect inactive FreeChest
ad next skipped
press SuperChestAds.ShowAd
frames 2
expect log "Video was skipped - Do NOT reward the player"
expect inactive SuperChestReward
expect store VG 2
expect store-sum eclairCount frozenCount forceCount timeLeft 0

ad next finished
press SuperChestAds.ShowAd
frames 2
expect log "Video completed - Offer a reward to the player"
expect active SuperChestReward
expect store VG 3
expect store-sum eclairCount*7200 frozenCount*7200 forceCount*7200 timeLeft 86400 ~1   # four slots of 21600, running down once paid
press SuperChestReward.Close
expect inactive SuperChestReward
