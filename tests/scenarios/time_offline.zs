# No internet at launch: nothing is asked, no panel opens, and the reward stays due. The next
# launch with internet measures again, and its panel pays what is due computed then: the time
# since the last reading. ("Total" holds the two latest readings only, so the ten minutes
# measured before, never granted, are not added to it.)
# Launches after the consent questions go straight to the loading scene, as they do here.
scene 1
store set Tuto int 1
store set scieLevel int 1
store set autoCount float 3
clock 2024-05-17 10:00:00
seconds 1
restart
clock 2024-05-17 10:10:00
seconds 1
expect store Total 600
expect store isActive 0
restart
net off
clock 2024-05-17 11:00:00
seconds 1
expect log "Error. Check internet connection!"
expect store isActive 0
expect store currentTimeMinuts 10   # no measurement
scene 2
frames 1
expect inactive Reward
expect store isActive 0             # still due
expect log "Error. Check internet connection!"
scene 1                             # the next launch starts at the loading scene again
restart
net on
clock 2024-05-17 12:00:00
seconds 1
expect store Total 6600             # 10:10 to 12:00
scene 2
frames 1
expect active Reward
expect store coinsReward 19800
