# A first launch through "Terms of Use": the terms page opens in the browser, scene 3 asks for
# the terms again with "ACCEPT" alone, and leads to the personalised-ads question of scene 4.
frames 1
answer "Terms of Use"
expect url "https://legal.zorblet.example/terms-of-use"
expect scene 3
expect store popup 0
answer "ACCEPT"
expect scene 4
# The Enter key presses the main action, "ACCEPT".
key enter
frames 1
expect store popup 1
expect store personalisedAds 1
