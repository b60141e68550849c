# A tour of the menus after the first run: through the shop, the settings and the exit panel.
launch
wait 1.5
tap TermsAccept
tap StorySkip
tap TutorialCard
wait 3                  # 1 s to start the level, 1 s to uncover it
key back
frames 1
get time.scale
active MainMenu.mainMenuPanel
active MainMenu.continueButton
wait 1
tap ShopButton
get Shop.Instance
text Shop.totalStarCount
get Shop.missleInfo
get Shop.missleInfo[1]
children Shop.missleItems[0]
tap ShopBack
tap SettingsButton
get MainMenu.musicToggle
tap musicToggle
get MainMenu.musicToggle
prefs get music
tap SettingsClose
active MainMenu.settingsPanel
tap ExitButton
active MainMenu.exitMenuPanel
tap ExitConfirm
get platform.quit
sounds
