# The ribbons: the perfect lesson's first perfect hit shows the ball's perfect trail with its
# ribbon, and a level pass starts the celebration, whose ribbons draw through their particles.
store set popup int 1   # a returning player: the consent questions were answered
store set GameLevel int 3
seconds 1
expect inactive PerfectRibbon0
press Animations.StartGame
seconds 5 until active PerfectTrail
expect active PerfectRibbon0
frames 30
# The ribbon's particles come one a frame: the count grows with them and stops on the frame
# they reach its 14 points, so it keeps 13.
expect field SimpleLineRenderer.currentVertexPointCount 13

store set Tuto int 1
store set GameLevel int 1
restart
seconds 1
expect inactive CoinsWin
press WinMenu.Close   # the contest screen an online launch opens after the tutorial
press Animations.StartGame
seconds 40 until active NewLevel
expect active CoinsWin
seconds 1
# The ball has gone: the first ribbon drawing is a comet's, one below its 18 points likewise.
expect inactive PerfectRibbon0
expect field SimpleLineRenderer.currentVertexPointCount 17
expect active SwirlRibbon2

# Ten minutes away: the welcome-back panel's light carries three ribbons round the coin, and
# they go with it.
store set scieLevel int 1
store set autoCount float 3
restart
scene 1
clock 2024-05-17 10:00:00
seconds 1
restart
clock 2024-05-17 10:10:00
seconds 1
scene 2
frames 1
expect active LumiereReward
expect active RewardRibbon2
seconds 1
expect field SimpleLineRenderer.currentVertexPointCount 17
press X1Reward.RewardX1
expect inactive RewardRibbon0
