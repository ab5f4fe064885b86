# The shop's free boost: a skipped video pays nothing, a finished one pays the prize drawn at the
# press and counts the video.
store set popup int 1   # a returning player: the consent questions were answered
net off
store set Tuto int 1
store set GameLevel int 7
store set VG int 4
seconds 1
press MenuManager.Shop
seconds 1
ad next skipped
press RewardBonus.ShowAd
frames 2
expect store VG 4
expect store-sum eclairCount frozenCount forceCount timeLeft 0
expect inactive ShopVideoPrize

ad next finished
seconds 2                                # the service loads its next video
press RewardBonus.ShowAd
frames 2
expect store VG 5
expect store-sum eclairCount*7200 frozenCount*7200 forceCount*7200 timeLeft 7200 ~1   # the double-income time runs down once paid
expect active ShopVideoPrize

ad unready
frames 1
expect pressable RewardBonus.ShowAd no
