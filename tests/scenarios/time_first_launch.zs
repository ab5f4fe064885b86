# The very first launch: the time service's first answer becomes the start reading and the day
# of the calendar; there is no time away yet, so the first welcome-back panel pays nothing.
# Launches after the consent questions go straight to the loading scene, as they do here.
scene 1
clock 2024-05-17 10:50:30
seconds 1
expect scene 2
expect log "TimeManager script is Ready."
expect log "connecting to php"
expect log "got the php information"
expect log "TimeData05-17-2024/10:50:30"
expect log "The date is : 05-17-2024"
expect log "The time is : 10:50:30"
expect store start 1
expect store currentTimeHours 10
expect store currentTimeMinuts 50
expect store currentTimeSecond 30
expect store startDaily 1
expect store currentDay 17
expect store DailyReward 0
expect store Total 0
expect store isActiveADS 2
# The answer came before the game scene was built: its panel grants the measurement, worth 0.
expect active Reward
expect text RewardAmount "0"
expect store isActive 1
# Nothing to welcome back to yet: the panel tells what the saws will earn meanwhile.
expect text RewardTitle "SAWS AT WORK"
expect text RewardText "While the game is closed your saws earn 1 coin a second"
expect inactive RewardX2                 # no video to double nothing
seconds 0.5
press X1Reward.RewardX1
expect inactive Reward
expect store coinsCount 0

# The next launch, an hour later, welcomes the player back with what was earned.
restart
clock 2024-05-17 11:50:30
seconds 1
scene 2
frames 1
expect active Reward
expect text RewardTitle "WELCOME BACK!"
expect active RewardX2
