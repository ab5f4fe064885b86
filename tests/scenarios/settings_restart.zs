# The settings switches: sound off takes the music with it, vibration off, and both are
# remembered and applied again after a restart.
store set popup int 1
seconds 1
expect inactive SettingsPanel
press Settings.Open
frames 2
expect text ToggleMusicText "Music: ON"
expect text ToggleSoundText "Sound: ON"
expect text ToggleVibrationText "Vibration: ON"
toggle ToggleSound on
frames 1
expect store Sound 1
expect store Mus 1
expect global-volume 0
expect text ToggleMusicText "Music: OFF"
expect text ToggleSoundText "Sound: OFF"
toggle ToggleVibration on
expect store Vib 1
expect text ToggleVibrationText "Vibration: OFF"
press Settings.Close
expect inactive SettingsPanel
restart
seconds 1
expect scene 2
expect global-volume 0
press Settings.Open
frames 2
expect text ToggleMusicText "Music: OFF"
expect text ToggleSoundText "Sound: OFF"
expect text ToggleVibrationText "Vibration: OFF"
# Sound back on: the music stays off until it is switched on itself.
toggle ToggleSound off
frames 1
expect store Sound 2
expect global-volume 1
expect store Mus 1
expect text ToggleMusicText "Music: OFF"
toggle ToggleMusic off
expect store Mus 2
expect text ToggleMusicText "Music: ON"
