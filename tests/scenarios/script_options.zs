# args: --seed 5 --screen 1081x2341 --memory 2048
# The command line reaches the game: the first run records the screen, picks the low graphics
# setting for a small memory, and draws at half resolution.
launch
prefs get width
prefs get height
prefs get gra
get platform.resolution
screenshot options.png
