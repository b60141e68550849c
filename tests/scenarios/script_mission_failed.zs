# Level 0 with every missile launched at once: they run into the satellites the first ones
# became, health runs out and the launch button stops taking taps.
launch
wait 1.5
tap TermsAccept
tap StorySkip
tap TutorialCard
wait 3
get GameManager.health
tap launchButton
tap launchButton
tap launchButton
tap launchButton
tap launchButton
tap launchButton
wait 4
get GameManager.health
get GameManager.lost
text GameManager.statusText
get GameManager.launchButton
tap launchButton
prefs get level_s0
