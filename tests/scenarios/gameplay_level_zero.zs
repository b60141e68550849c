# Level 0 of "Sattelite Installation" from a fresh install: the hints, six taps spaced so each
# missile finds a gap, the six satellites they become, the progress key and the move to level 1.
launch
wait 1.5
tap TermsAccept
tap StorySkip
tap TutorialCard
wait 1.5
get time.scale
get GameManager.health
get GameManager.hpSlider
text GameManager.planetNameText
text GameManager.misslesNumberText
text GameManager.tutoText
active arrowTuto
get GameManager.creators
wait 1.5
children GameManager.currentOrbetingAura moon
sounds
tap launchButton
text GameManager.tutoText
active arrowTuto
active xTuto
wait 0.5
children GameManager.currentOrbetingAura sattalite
get GameManager.score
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
get GameManager.health
get GameManager.numberofMission
children GameManager.currentOrbetingAura sattalite
text GameManager.statusText
text buttonText
active tutoText
prefs get level_s0
tap launchButton
tap launchButton
prefs get level
text GameManager.planetNameText
get GameManager.transition
wait 2
get GameManager.transition
text buttonText
get GameManager.numberOfMissles
get GameManager.launchButton
log
