prefs set first 1
launch
frames 2
tap PlayButton
tap ModeButton0
call MainMenu.levelCount
key back
frames 1
tap ShopButton
tap TechButton
key back
frames 1
tap SettingsButton
tap MainMenu.musicToggle
get MainMenu.musicToggle
sounds
log
