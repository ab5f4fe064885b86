# The day number of each launch's answer: a different one (greater, or smaller in a new month)
# raises "DailyReward", which opens the daily calendar; the same one does not.
# Launches after the consent questions go straight to the loading scene, as they do here.
scene 1
store set Tuto int 1
clock 2024-05-16 23:50:00
seconds 1
expect store currentDay 16
expect store DailyReward 0
restart
clock 2024-05-17 00:10:00
seconds 1
expect active DailyRewardInter   # the calendar opened on the new day
expect store DailyReward 0       # and took the flag
expect store currentDay 17
expect store Total 1200       # over midnight
restart
store set DailyReward int 0   # as the calendar leaves it once opened
clock 2024-05-17 08:00:00
seconds 1
expect store DailyReward 0
expect store currentDay 17
restart
clock 2024-06-01 09:00:00
seconds 1
expect active DailyRewardInter   # the calendar opened on the new day
expect store DailyReward 0       # and took the flag
expect store currentDay 1
