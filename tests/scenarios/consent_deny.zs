# A first launch through "Deny" (with the Escape key), then restarts: the questions are not
# asked again, and every initialisation of the video service carries the refusal.
frames 1
answer "ACCEPT"
expect scene 4
key escape
frames 1
expect store popup 1
expect store personalisedAds 2
seconds 1
expect scene 2
expect ads-init personalised no
restart
frames 1
expect scene 1
seconds 1
expect scene 2
expect ads-init personalised no
restart
seconds 1
expect ads-init personalised no
