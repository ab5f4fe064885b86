# The contest screen opens once per launch with internet, at the first game-scene start after
# the tutorial, in French on a French device; its send button opens the studio's Facebook page.
store set popup int 1   # a returning player: the consent questions were answered
language fr
store set personalisedAds int 1   # the player said yes to personalised ads
store set Tuto int 1
store set GameLevel int 7
seconds 1
expect active WinMenu
expect store isActiveADS 0
expect text WinText0 "GAGNE"
expect text WinText1 "100€."
expect text WinText2 "1. debloque toute les balles"
expect text WinText3 "2. prend une photo de la derniere balle"
expect text WinText4 "3. envoie-la nous sur notre page Facebook"
expect text WinText5 "4. les 100€ sont a toi !"
expect text WinText6 "ENVOYER"
expect text WinText7 "JE CONTINUE A JOUER"
expect ads-init personalised yes
press WinChallange.SEND
expect url "https://social.zorblet.example/facebook"
press WinMenu.Close
expect inactive WinMenu

# The tutorial not finished: the screen waits, its flag kept for later.
store set Tuto int 0
store set GameLevel int 1
restart
seconds 1
expect inactive WinMenu
expect store isActiveADS 2

# In English the screen keeps its own texts.
language en
store set Tuto int 1
store set GameLevel int 7
restart
seconds 1
expect active WinMenu
expect text WinText0 "WIN"
expect text WinText7 "KEEP PLAYING"
press WinMenu.Close

# A later load of the game scene in the same launch leaves it closed.
scene 2
seconds 1
expect scene 2
expect inactive WinMenu
