# The page offer of the free-gems slot: Facebook, then Instagram, 50 gems each three seconds
# after the visit; a third press does nothing. Then the slot holds the gems video, whose 25 gems
# are not counted among the reward videos.
store set popup int 1   # a returning player: the consent questions were answered
net off
store set Tuto int 1
store set GameLevel int 7
store set gemsCount int 5
store set VG int 1
seconds 1
expect active FreeGems
expect inactive FreeGemsVid
expect text FreeGemsText "Like our Facebook Page"

press Like.Click
expect url "https://social.zorblet.example/facebook"
expect store like 1
expect active LikePage
expect text FreeGemsText "Like our Instagram Page"
seconds 2.9
expect store gemsCount 5
seconds 0.2
expect store gemsCount 55
expect inactive LikePage

press Like.Click
expect url "https://social.zorblet.example/instagram"
expect store like 2
press Animations.StartGame               # the run hides the menu: the visit is paid all the same
expect inactive FreeGems
seconds 3.1
expect store gemsCount 105

restart                                  # spent for good: the next launch shows the gems video
seconds 1
expect inactive FreeGems
expect active FreeGemsVid
press FreeGems.ShowAd
frames 2
expect store gemsCount 130
expect store VG 1
expect active FreeGemsVidAnim
seconds 1.6
expect inactive FreeGemsVidAnim
expect active FreeGemsVidText
