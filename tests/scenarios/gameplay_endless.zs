# The endless mode from the menu: Earth with three health and the score, six spaced taps, the
# best score stored, then the first generated planet (the fixed seed fixes its name and speeds).
launch
prefs set first 1
prefs set firsttuto 1
prefs set miss0 1
prefs set sat0 1
prefs set sound 1
prefs set stars 3
relaunch
wait 1.5
call MainMenu.LoadGameMode3
wait 1.2
get time.scale
text GameManager.planetNameText
get GameManager.hpSlider
get GameManager.orbetingSpeed
get GameManager.rotatinSpeed
active scoreText
active starIcon
text starText
text GameManager.tutoText
wait 2.0
tap launchButton
wait 0.5
tap launchButton
wait 0.5
tap launchButton
wait 0.5
tap launchButton
wait 0.5
tap launchButton
wait 0.5
tap launchButton
wait 0.5
get GameManager.numberofMission
get GameManager.health
text scoreText
prefs get score
text buttonText
log
tap launchButton
get GameManager.diff
text GameManager.planetNameText
get GameManager.orbetingSpeed
get GameManager.rotatinSpeed
get GameManager.numberOfMissles
get GameManager.moonNumber
get GameManager.creators
log
wait 2.1
text buttonText
