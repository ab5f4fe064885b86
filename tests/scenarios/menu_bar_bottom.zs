# On a screen taller than 9:16 the menu bar, and the open menu panel with its tabs, sit on the
# bottom edge, not on the reference screen's bottom 210 pixels above it, and its buttons are
# pressed there.
store set popup int 1   # a returning player: the consent questions were answered
net off
store set Tuto int 1
store set GameLevel int 7
screen 480 1040                          # 19.5:9: 210 reference pixels below the 9:16 screen
seconds 1
expect position UpgradeButton -390 -1040
expect position PrestigeButton 390 -1040
press MenuManager.Upgrade
seconds 1
expect active menuUpgrade
expect position TabUpgrade -390 -1088   # the open panel's tabs take the bar's place on the edge (-878 on 9:16)
press MenuManager.Back
seconds 1
screen 1080 1920                         # 9:16: where the layout puts it
frames 1
expect position UpgradeButton -390 -830
