# A death on a saw, a finished second-life video, the run going on with the same bars, and a
# second death that ends the run. Where the ball meets a saw is up to the field; the script waits
# for each death, then checks what the rules make of it.
store set popup int 1   # a returning player: the consent questions were answered
store set Tuto int 1
store set GameLevel int 2
store set BarHealth float 1000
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
expect static GameManager.lose false   # the music has faded out already
expect music volume 0
expect store Lose 0
ad next finished
press SecondLifeAds.ShowAd
frames 3
expect log "Video completed - Offer a reward to the player"
expect static PlayerController.secondLife true
expect store VG 1
expect inactive SecondLife
expect active StartGame
expect position Player 0 0.864
expect color Player 1 1 1 1
press Animations.StartGame
frames 2
expect store playCount 2
expect music volume 0.7
seconds 1
# The same taps again, until the second death.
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
seconds 3 until store Lose 1       # the second death counts the lost run at once
expect inactive SecondLife         # and offers no second life again
seconds 4 until active StartGame   # TransitionEnd 1.2 s after it, then the scene loads again
expect scene 2
expect static PlayerController.secondLife false
expect store Lose 1
