# The ribbons: the perfect lesson's first perfect hit shows the ball's perfect trail with its
# ribbon, and a level pass starts the celebration, whose ribbons draw through their particles.
store set GameLevel int 3
seconds 1
expect inactive PerfectRibbon0
press Animations.StartGame
seconds 5 until active PerfectTrail
expect active PerfectRibbon0
frames 30
# The trail's particles (1.5 a frame) fill the ribbon up to its 14 points; the count stops
# growing on the frame the live particles first reach 14, so it ends at 13 or 14.
expect field SimpleLineRenderer.currentVertexPointCount 13.5~0.5

store set Tuto int 1
store set GameLevel int 1
restart
seconds 1
expect inactive CoinsWin
press Animations.StartGame
seconds 40 until active NewLevel
expect active CoinsWin
seconds 1
# The ball has gone: the first ribbon drawing is a comet's. Its particles come one at a time,
# so it stops one below its 18 points.
expect inactive PerfectRibbon0
expect field SimpleLineRenderer.currentVertexPointCount 17
expect active SwirlRibbon2
