# A declined second life counts a loss and loads the game scene again; a skipped video pays
# nothing and leaves the offer open.
store set popup int 1   # a returning player: the consent questions were answered
store set Tuto int 1
seconds 1
press WinMenu.Close   # the contest screen an online launch opens after the tutorial
press Animations.StartGame
seconds 1
# Taps every 16 frames keep throwing the ball up and to the left until a saw takes it (below
# every panel's buttons and the start prompt, so a tap after the death presses nothing).
tap 540 1650
frames 16
tap 540 1650
frames 16
tap 540 1650
frames 16
tap 540 1650
frames 16
tap 540 1650
frames 16
tap 540 1650
frames 16
tap 540 1650
frames 16
tap 540 1650
frames 16
tap 540 1650
frames 16
tap 540 1650
frames 16
tap 540 1650
frames 16
tap 540 1650
frames 16
tap 540 1650
frames 16
tap 540 1650
frames 16
tap 540 1650
frames 16
tap 540 1650
frames 16
tap 540 1650
frames 16
tap 540 1650
frames 16
tap 540 1650
frames 16
tap 540 1650
frames 16
tap 540 1650
frames 16
tap 540 1650
frames 16
tap 540 1650
frames 16
tap 540 1650
frames 16
tap 540 1650
frames 16
seconds 3 until pressable SecondLifeAds.ShowAd yes
expect active SecondLife
ad next skipped
press SecondLifeAds.ShowAd
frames 3
expect log "Video was skipped - Do NOT reward the player"
expect active SecondLife
expect static PlayerController.secondLife false
expect store VG 0
ad unready
frames 1
expect interactable SecondLifeVideo no
press Animations.Skip
frames 1
expect store Lose 1
expect active Transition
seconds 1
expect scene 2
expect active StartGame
expect store playCount 1
