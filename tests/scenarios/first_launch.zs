# A first launch on an empty store: the consent questions, then the loading scene leads to the
# game scene, whose components write their starting values, and the first lesson is on screen.
frames 1
expect scene 0
answer "ACCEPT"
expect scene 4
answer "ACCEPT"
seconds 1
expect scene 2
expect store GameLevel 1
expect store BarHealth 100
expect store Dommage 20
expect store prestigeLevel 1
expect store autoCount 1
expect static LevelCounter.level 1
expect static BarreHealth.maxHealth 100
expect static BarreHealth.healthB 100
expect static LevelFill.nbrMulti 1
expect text LevelText "1"
expect active StartGame
expect active Tap
expect inactive Scies
expect inactive BarreHautG
expect inactive BarreHautD
expect active BarreBas1
expect fill LevelBar1 0
press Animations.StartGame
frames 1
expect store playCount 1
expect inactive StartGame
expect active TextBreak
expect music volume 0.7
