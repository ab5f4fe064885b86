# A first launch through "ACCEPT" and "ACCEPT": the terms, then the personalised-ads question,
# then the loading scene and the game, whose video service is asked for personalised ads.
frames 1
expect scene 0
expect dialog "Important"
answer "ACCEPT"
expect log "action 2 action callback"
expect scene 4
expect store popup 0
expect dialog "Important"
answer "ACCEPT"
expect log "action 2 action callback"
expect store popup 1
expect store personalisedAds 1
seconds 1
expect scene 2
expect ads-init personalised yes
