# The sandbox's bouncing ball, driven through the console: a named scene instead of scene 0,
# input of every kind, checks of the scene, and a store that lives on across a restart.
scene demo
store erase-all
store set demoRuns int 1
store set best float 12.5
net off                                  # the demo asks nothing of the network
expect store demoRuns 1
expect store best 12.5

frames 1
expect scene demo
expect active Player
expect active Floor
expect camera 0 0 5
expect position Floor 0 -4.6
expect position Left -2.75 0
expect color Floor 0.227 0.247 0.478 1 ~0.001
expect color Player 1 0.784 0.239 1 ~0.001
expect field SpriteRenderer.sortingOrder 0
expect field Camera.orthographicSize 5
expect global-volume 1

# The ball stays inside its box whatever the player does.
seconds 3
tap-object Player
tap 540 960
swipe 100 1600 900 1600 0.25
key space
seconds 2
expect active Player
expect position Player 0 0 ~4.5

restart
expect store demoRuns 1                  # the store survives the restart
expect store best 12.5
store set demoRuns int 2
frames 30
expect scene demo
expect active Player
expect store demoRuns 2
