# The shop's two chests for gems: one gem short buys nothing, exactly the price buys and leaves
# no gem. The booster chest's prize is drawn at random; whatever it drew, a bonus of the tier's
# quantity and the tier's double-income time are worth the same, so the weighted sum below is the
# one prize it paid.
store set popup int 1   # a returning player: the consent questions were answered
net off                                  # no time service: no contest screen over the shop
store set Tuto int 1
store set GameLevel int 7
store set costScie float 500
store set costBall float 10
store set gemsCount int 29
seconds 1
press MenuManager.Shop
seconds 1
expect active PanelShop
expect text CoinsChestText "Get 1.02K coins at once !"

press ShopManager.BoosterChest
expect store gemsCount 29
expect store-sum eclairCount frozenCount forceCount timeLeft 0
expect inactive BoosterPrize
store set gemsCount int 30
press ShopManager.BoosterChest
expect store gemsCount 0
expect store-sum eclairCount*7200 frozenCount*7200 forceCount*7200 timeLeft 7200 ~1   # the double-income time runs down once paid
expect active BoosterPrize
expect pressable ShopManager.BoosterChest no   # it rests 2.5 s after a purchase
seconds 5
expect active BoosterPrize               # the prize stands until the player moves on
expect active BoosterPrizeLight
press BoosterPrize.Close                 # a tap on it
expect inactive BoosterPrize
expect inactive BoosterPrizeLight
expect pressable ShopManager.BoosterChest yes

store set gemsCount int 49
press ShopManager.CoinsChest
expect store gemsCount 49
expect store coinsCount 0
expect store V4 0
store set gemsCount int 50
press ShopManager.CoinsChest
expect store gemsCount 0
expect store coinsCount 1020             # twice both prices
expect store V4 1
expect active CoinsChestPrize            # the coins paid, counted up over the chest's card
seconds 1
expect text CoinsChestPrizeText "+ 1.02K"
press CoinsChestPrize.Close
expect inactive CoinsChestPrize
expect pressable ShopManager.CoinsChest yes

# Prestige effect level 3: two of a bonus, or four hours.
store set prestigeReward int 3
store set eclairCount int 0
store set frozenCount int 0
store set forceCount int 0
store set timeLeft float 0
store set gemsCount int 30
restart
seconds 1
press MenuManager.Shop
seconds 1
press ShopManager.BoosterChest
expect store gemsCount 0
expect store-sum eclairCount*7200 frozenCount*7200 forceCount*7200 timeLeft 14400 ~1
