# The secret bird: ten taps on the version line of the settings unlock it, the next start-up
# shows it crossing the field, a tap makes it explode, and the explosion's end pays 5 gems.
store set popup int 1
store set Tuto int 1
store set gemsCount int 3
seconds 1
press WinMenu.Close   # the contest screen an online launch opens after the tutorial
press Settings.Open
frames 2
press SecretUnlock.Click
press SecretUnlock.Click
press SecretUnlock.Click
press SecretUnlock.Click
press SecretUnlock.Click
press SecretUnlock.Click
press SecretUnlock.Click
press SecretUnlock.Click
press SecretUnlock.Click
expect store SecretDodo 0
press SecretUnlock.Click
expect store SecretDodo 1
expect active SecretParticul
# Unlocked, but shown from the next start-up configuration on.
expect inactive SecretDodo
restart
seconds 1
press WinMenu.Close   # the contest screen an online launch opens after the tutorial
expect active SecretDodo
press Animations.StartGame
frames 2
tap-object SecretDodo
expect active explosionDodo
seconds 1.5
expect inactive SecretDodo
expect inactive Secret
expect store SecretDodo 0
expect store gemsCount 8
restart
seconds 1
expect inactive SecretDodo
