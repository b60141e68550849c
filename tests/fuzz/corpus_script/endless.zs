prefs set first 1
prefs set miss0 1
prefs set sat0 1
launch
frames 1
call MainMenu.LoadGameMode3
wait 1.2
get GameManager.gameMode
text GameManager.planetNameText
tap launchButton
frames 20
get GameManager.score
get GameManager.moonNumber
