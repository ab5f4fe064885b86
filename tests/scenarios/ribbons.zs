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
press Animations.StartGame
seconds 40 until active NewLevel
expect active CoinsWin
seconds 1
# The ball has gone: the first ribbon drawing is a comet's, one below its 18 points likewise.
expect inactive PerfectRibbon0
expect field SimpleLineRenderer.currentVertexPointCount 17
expect active SwirlRibbon2
