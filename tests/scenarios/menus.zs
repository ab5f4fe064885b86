# Opening and closing each page of the menu panel, from the menu bar and from the panel's tabs:
# the panel slides up 100 pixels a frame to its open height while the camera zooms on the ball at
# 15 a second, and both come back; the prestige screen raises the background. A tap where the
# panel's outside would close it, with the panel closed, moves nothing.
store set popup int 1   # the consent questions were answered at an earlier launch
store set Tuto int 1
store set GameLevel int 5
seconds 1
press WinMenu.Close   # the contest screen an online launch opens after the tutorial
expect camera 0 0 5
expect inactive menuUpgrade
expect active InGameUI
expect active AutoCoin

press MenuManager.Upgrade               # the frame of the click takes the first step
expect active menuUpgrade
expect field MenuManager.upgradeBool true
expect camera 0 0 4.75
expect inactive InGameUI              # the menu bar, the level bar and the start prompt go
expect inactive StartGame
expect inactive AutoCoin
expect active CoinsCount              # the balances stay
expect active GemsCount
expect active Player
frames 10
expect position menuUpgrade 0 -430    # open: its top 820 pixels down the screen
expect camera 0 0 2.25
expect field MenuManager.upgradeBool true
frames 1
expect field MenuManager.upgradeBool false
expect camera 0 0 2
expect text TitreMenu "CHARACTER UPGRADE"
expect active PanelUpgrade
expect inactive PanelBall
expect inactive PanelShop

# The tabs switch pages while the panel stays up.
press MenuManager.Ball
frames 1
expect text TitreMenu "BALLS MENU"
expect active PanelBall
expect inactive PanelUpgrade
expect inactive PanelShop
expect position menuUpgrade 0 -430
expect camera 0 0 2
expect interactable BoostButton no
press MenuManager.Shop
frames 1
expect text TitreMenu "SHOP MENU"
expect active PanelShop
expect inactive PanelBall
expect interactable BoostButton yes

press MenuManager.Back
frames 10
expect position menuUpgrade 0 -1480
expect field MenuManager.close true   # the panel is down, the camera one step short
expect camera 0 0 4.75
frames 1
expect field MenuManager.close false
expect inactive menuUpgrade
expect camera 0 0 5
expect active InGameUI
expect active StartGame
expect active AutoCoin
expect position Background 0 0

# Each page straight from the menu bar, closed by the cross or by a tap above the panel.
press MenuManager.Ball
seconds 1
expect text TitreMenu "BALLS MENU"
expect active PanelBall
expect camera 0 0 2
press MenuManager.Back
seconds 1
expect inactive menuUpgrade
press MenuManager.Shop
seconds 1
expect text TitreMenu "SHOP MENU"
tap 540 300
seconds 1
expect inactive menuUpgrade
expect camera 0 0 5
press MenuManager.Upgrade
seconds 1
expect text TitreMenu "CHARACTER UPGRADE"
tap 995 886
seconds 1
expect inactive menuUpgrade

# With the panel closed there is no way back to press, and a tap there moves nothing.
expect pressable MenuManager.Back no
tap 540 300
seconds 1
expect field MenuManager.close false
expect inactive menuUpgrade
expect camera 0 0 5
expect position Background 0 0
expect active StartGame

# The prestige screen: the field goes, the background climbs, and both come back.
press MenuManager.Prestiges
frames 2
expect field MenuManager.prestigeBool false
expect active PrestigeInter
expect active SousPrestiges
expect active PrestigesNumber
expect inactive InGame
expect inactive InGameUI
expect inactive Player
expect position Background 0 1.24
press MenuManager.BackPrestige
frames 1
expect inactive SousPrestiges
expect inactive PrestigesNumber
expect active AutoCoin
frames 4
expect field MenuManager.close false
expect inactive PrestigeInter
expect active InGame
expect active Player
expect position Background 0 0
expect camera 0 0 5
