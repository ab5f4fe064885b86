# Without a time service the main screen says that income while away needs it; once the
# service answers, the line goes.
store set popup int 1   # a returning player: the consent questions were answered
store set Tuto int 1
clock off
seconds 1
press WinMenu.Close   # the contest screen an online launch opens after the tutorial
expect active TimeServiceNotice
expect text TimeServiceNoticeText "Income while away needs the time service"
clock 2024-05-17 10:50:30
restart
seconds 1
expect inactive TimeServiceNotice
expect static SaveTime2.timeServiceMissing false
clock refused
restart
seconds 1
expect active TimeServiceNotice
