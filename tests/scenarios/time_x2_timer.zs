# The double-income timer runs down while the game plays and is charged once for the time away
# between two launches; the two gates "X2Active" and "isActive" go 2 -> 0 -> 1 per measurement.
# Launches after the consent questions go straight to the loading scene, as they do here.
scene 1
store set Tuto int 1
store set timeLeft float 7200
clock 2024-05-17 10:00:00
seconds 1
expect store X2Active 1
expect store timeLeft 7199 ~0.1
expect text X2Time "01:59:59"
expect interactable BonusX2 yes
expect color BonusX2 1 1 1 1             # lit while it runs
seconds 10
expect store timeLeft 7189 ~0.1
expect text X2Time "01:59:49"
restart
clock 2024-05-17 10:30:00
frames 1                      # answer 1: time away measured, asked again, the game scene
expect scene 2
expect store X2Active 2
expect store isActive 2
frames 1                      # answer 2
expect store X2Active 0
expect store isActive 0
expect store Total 1800
frames 1                      # the timer charges the time away
expect store X2Active 1
expect store timeLeft 5389 ~0.1
seconds 2
expect store timeLeft 5387 ~0.1
expect store X2Active 1       # charged once
expect text X2Time "01:29:47"
scene 2                       # the welcome-back gate closes at the next game scene
frames 1
expect store isActive 1
# Charged for more than is left: the timer stops at nothing and greys out.
scene 1                       # the next launch starts at the loading scene again
restart
clock 2024-05-17 13:00:00
seconds 1
expect store timeLeft 0
expect text X2Time "00:00:00"
expect interactable BonusX2 no
expect color BonusX2 0.55 0.55 0.62 0.55 # and it looks it: greyed, not a running 00:00:00
expect color X2Time 0.55 0.55 0.62 0.55
