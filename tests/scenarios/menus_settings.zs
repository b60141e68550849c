# args: --screen 1081x2341
# The settings switches on a real preferences folder: each flip is stored, survives a relaunch and
# is applied again at the start; the music follows the mode of the game started.
launch
prefs set firsttuto 1
relaunch
wait 2.5
tap SettingsButton
sounds
log
get MainMenu.musicToggle
get MainMenu.touchToggle
tap soundToggle
sounds
tap soundToggle
sounds
tap touchToggle
tap graphicToggle
get platform.resolution
tap musicToggle
log
tap SettingsClose
relaunch
prefs get music
prefs get touch
prefs get gra
get platform.resolution
get MainMenu.buttonTouch
wait 2.5
tap SettingsButton
get MainMenu.musicToggle
get MainMenu.touchToggle
get MainMenu.graphicToggle
sounds
tap musicToggle         # music back on, in mode 0
sounds
tap SettingsClose
tap PlayButton
tap EndlessButton
wait 1.1
prefs get gamemode
sounds
