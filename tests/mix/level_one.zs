# The first level as a player meets it, for listening to the mix: the menu with its music, the
# first start, six launches that become satellites, the mission accomplished, the next level, and
# there every missile fired at once into the satellites so explosions crowd and the level is lost.
launch
wait 3
tap TermsAccept
tap StorySkip
tap TutorialCard
wait 3
tap launchButton
wait 0.6
tap launchButton
wait 0.6
tap launchButton
wait 0.6
tap launchButton
wait 0.6
tap launchButton
wait 0.6
tap launchButton
wait 3
tap launchButton
wait 4
tap launchButton
wait 1.2
tap launchButton
wait 1.2
tap launchButton
tap launchButton
tap launchButton
tap launchButton
tap launchButton
tap launchButton
tap launchButton
tap launchButton
wait 6
sounds
