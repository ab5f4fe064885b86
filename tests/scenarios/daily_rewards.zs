# A new day, told by the time service, opens the daily calendar and the second daily reward
# together, one after the other (then the contest of the launch); both claims pay, each once; the next launch of the same day opens neither; after
# day 15 the calendar starts again at day 1.
store set popup int 1   # a returning player: the consent questions were answered
store set Tuto int 1
store set GameLevel int 7
store set costScie float 500
store set costBall float 10
store set gemsCount int 10
store set coinsCount float 100
store set DailyGift int 4
clock 2024-03-04 10:00:00
seconds 2
expect store startDaily 1                # the first day ever is only remembered
expect inactive DailyRewardInter
expect inactive MembershipRewardPanel
expect store DailyGift 4

restart
clock 2024-03-05 09:30:00                # the next morning
seconds 2
expect store DailyReward 0               # consumed by the opening
expect active DailyRewardInter
expect inactive MembershipRewardPanel    # waiting for the calendar to close
expect inactive WinMenu                  # and the contest after it
expect store DailyGift 5
expect text DayTitle "Day 5"
expect text DailyRewardAmount "25"
expect text DayCellText4 "Claimed"
expect text DayCellText5 "Today"
expect text DayCellText6 "Day 6"
press DailyRewardManager.Claim
expect store gemsCount 35
expect pressable DailyRewardManager.Claim no
seconds 2
expect inactive DailyRewardInter
expect active MembershipRewardPanel      # its turn
expect inactive WinMenu
expect text MembershipAmount "+ 1.53K"   # three times 510
expect store gemsCount 35                # nothing more for the second press that cannot be
press MembershipReward.Claim
expect store gemsCount 135
expect store coinsCount 1630
expect pressable MembershipReward.Claim no
seconds 1
expect inactive MembershipRewardPanel
expect active WinMenu                    # last, the contest
expect store gemsCount 135
expect store coinsCount 1630
press WinMenu.Close

restart
clock 2024-03-05 18:00:00                # later the same day
seconds 2
expect inactive DailyRewardInter
expect inactive MembershipRewardPanel
expect store DailyGift 5

# Day 15 was the last one shown: the next day is day 1 again, coins worth both prices.
store set DailyGift int 15
restart
clock 2024-03-06 08:00:00
seconds 2
expect active DailyRewardInter
expect store DailyGift 1
expect text DayTitle "Day 1"
expect text DailyRewardAmount "510"
expect text DayCellText1 "Today"
expect text DayCellText2 "Day 2"
expect text DayCellText15 "Day 15"
press DailyRewardManager.Claim
expect store coinsCount 2140
