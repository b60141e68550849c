launch
wait 1.5
tap TermsAccept
tap StorySkip
tap TutorialCard
wait 1.5
get GameManager.health
tap launchButton
frames 30
children GameManager.currentOrbetingAura sattalite
text GameManager.statusText
