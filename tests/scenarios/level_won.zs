# Level 1 after the tutorial: the ball breaks the bottom bar by its bounces alone, the level is
# passed, the next level's bars are 1.5 times stronger and the level's coins are paid.
store set popup int 1   # a returning player: the consent questions were answered
store set Tuto int 1
seconds 1
press WinMenu.Close   # the contest screen an online launch opens after the tutorial
press Animations.StartGame
tap 540 1500   # one push for luck; the bar is broken by contacts only
seconds 40 until active SuperReward
expect text SuperRewardAmount "+ 0"      # the level's coins count up on the reward card
seconds 1
expect text SuperRewardAmount "+ 765"
expect store GameLevel 2
expect store BarHealth 150
expect store coinsCount 765
expect static LevelCounter.level 2
expect inactive BarreBas1
expect active NewLevel
expect active SuperReward
expect text LevelReached "LEVEL 2 REACHED !"
expect fill LevelBar1 1
press Animations.ResetGame
frames 2
expect scene 2
expect active StartGame
expect static BarreHealth.healthB 150
