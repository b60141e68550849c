# During play the back key pauses behind the menu and resumes; a lost level is restarted from its
# icon (after the transition tiles cover the screen) with full health; the menu icon leaves it.
launch
wait 1.5
tap TermsAccept
tap StorySkip
tap TutorialCard
wait 3
key back
frames 1
get time.scale
active theMainMenu
active continueButton
key back
frames 1
get time.scale
active theMainMenu
sounds
tap launchButton
tap launchButton
tap launchButton
tap launchButton
tap launchButton
tap launchButton
wait 2
get GameManager.lost
text buttonText
get GameManager.gameInProgress
tap launchButton
tap iconRestart
active animationBlock
wait 0.9
get GameManager.lost
wait 0.2
get GameManager.lost
get GameManager.health
get GameManager.numberOfMissles
text buttonText
get GameManager.launchButton
children GameManager.currentOrbetingAura sattalite
wait 2
tap iconMenu
get time.scale
active theMainMenu
sounds
