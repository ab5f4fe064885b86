# A dialog's buttons grow with it for 0.35 s: a press in that time, lifted off a button that has
# moved from under the finger, still counts, as it does once the dialog stands.
store set popup int 1   # a returning player: the consent questions were answered
net off
store set Tuto int 1
store set GameLevel int 7
seconds 1
press Settings.Open                # the settings card begins to pop up
press Settings.Statistics          # pressed while it grows
expect inactive SettingsPanel
expect active Statistics
press Statistics.Close             # and the statistics card's close, while that one grows
expect inactive Statistics
