# Unlocking levels: the refusal messages of both modes, a level that opens once its predecessor is
# done, the scroll position by progress, and the map with its star count.
launch
prefs set firsttuto 1
relaunch
wait 2.5
tap PlayButton
tap ModeButton0
get MainMenu.levelCounts
tap levelButtons[4]
text messageText
tap MessageClose
prefs set level_s3 1
tap levelButtons[4]
active messageWindow
wait 1.1
get time.scale
prefs get level
prefs get gamemode
wait 2                  # the new game's cover is gone: the back key pauses it
key back
frames 1
get time.scale
active mainMenuPanel
tap PlayButton
tap ModeButton1
get MainMenu.levelCounts
call MainMenu.LoadGameMode1 4
text messageText
tap MessageClose
prefs set level_m3 1
call MainMenu.LoadGameMode1 4
text messageText
tap MessageClose
key back
frames 1
tap MapButton
text highscoreText
text starsText
prefs set stars 1
call MainMenu.checkMap
text starsText
prefs set stars 7
call MainMenu.checkMap
text starsText
