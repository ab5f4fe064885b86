// Game scenes.
