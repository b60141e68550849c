launch
frames 1
get Levels.levels[0].planet.name
get Levels.levels[50].planetinfo.missleNumber
get MainMenu.levelButtons[4]
active levelButtons[4]
children GameManager.planet1
text GameManager.buttonText # a comment
fps 30
wait 0.5
get time.deltaTime
screenshot out.png
