# A launch ten minutes after the last one: the welcome-back panel pays the income (3 coins a
# second) for the 600 s away, once; the next launch's reward is doubled by a finished video.
# Launches after the consent questions go straight to the loading scene, as they do here.
scene 1
store set Tuto int 1
store set scieLevel int 1
store set autoCount float 3
store set coinsCount float 500
clock 2024-05-17 10:00:00
seconds 1
expect store start 1
restart
clock 2024-05-17 10:10:00
seconds 1
# Answer 1 measured the time away and asked again; answer 2 is the next start reading.
expect store Total 600
expect store endTimeMinuts 10
expect store currentTimeMinuts 10
expect store isActive 0
expect inactive Reward        # this game scene started while the time was being asked
scene 2                       # the next run
frames 1
expect active Reward
expect active LumiereReward
expect active ParticlesReward
expect store coinsReward 1800
expect text RewardAmount "1.80K"
expect store isActive 1
seconds 0.5                   # the panel has popped up
press X1Reward.RewardX1
expect store coinsCount 2300
expect inactive Reward
expect inactive LumiereReward
scene 2                       # once per measurement: the run after pays nothing
frames 1
expect inactive Reward
expect store coinsReward 0
expect store coinsCount 2300

# Twenty minutes later: a video finished on the panel pays twice.
scene 1                       # the next launch starts at the loading scene again
restart
clock 2024-05-17 10:30:00
seconds 1
expect store Total 1200
scene 2
frames 1
expect store coinsReward 3600
seconds 0.5
expect pressable X2Reward.ShowAd yes
ad next skipped
press X2Reward.ShowAd
frames 1
expect store coinsCount 2300  # a skipped video pays nothing, the panel stays
expect active Reward
ad next finished
press X2Reward.ShowAd
frames 1
expect log "Video completed - Offer a reward to the player"
expect store coinsCount 9500  # 2300 + 2 x 3600
expect store VG 1
expect inactive Reward
