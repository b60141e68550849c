# An endless run to its end: the summary card after the game's own status, the run kept among
# the records over a relaunch, and its replay coming to the same end without writing anything.
launch
prefs set first 1
prefs set firsttuto 1
prefs set miss0 1
prefs set sat0 1
relaunch
wait 1.5
tap PlayButton
tap EndlessButton
wait 2.5
tap launchButton
wait 0.15
tap launchButton
wait 0.15
tap launchButton
wait 0.15
tap launchButton
wait 0.15
tap launchButton
wait 0.15
tap launchButton
wait 0.15
tap launchButton
wait 0.15
tap launchButton
wait 0.15
tap launchButton
wait 0.15
tap launchButton
wait 0.15
tap launchButton
wait 0.15
tap launchButton
wait 0.15
tap launchButton
wait 0.15
tap launchButton
wait 0.15
tap launchButton
wait 0.15
tap launchButton
wait 0.15
tap launchButton
wait 0.15
tap launchButton
wait 0.15
tap launchButton
wait 0.15
tap launchButton
wait 0.15
tap launchButton
wait 0.15
tap launchButton
wait 0.15
tap launchButton
wait 0.15
tap launchButton
wait 0.15
tap launchButton
wait 0.15
tap launchButton
wait 0.15
tap launchButton
wait 0.15
tap launchButton
wait 0.15
tap launchButton
wait 0.15
tap launchButton
wait 0.15
tap launchButton
wait 0.15
tap launchButton
wait 0.15
tap launchButton
wait 0.15
tap launchButton
wait 0.15
tap launchButton
wait 0.15
tap launchButton
wait 0.15
tap launchButton
wait 0.15
tap launchButton
wait 0.15
tap launchButton
wait 0.15
tap launchButton
wait 0.15
get GameManager.lost
text GameManager.statusText
get GameManager.score
wait 1.5
active RecordsMenu.summaryCard
text RecordsMenu.summaryTitle
text RecordsMenu.summaryLines
text RecordsMenu.summaryBest
prefs get rec_e0_score
prefs get rec_e0_planets
tap SummaryMenu
wait 1
relaunch
wait 1.5
tap RecordsButton
text endlessRows[0]
text endlessRows[1]
active endlessReplays[0]
prefs get stars
prefs get score
tap endlessReplays[0]
wait 1.5
get ReplayPlayer.playing
active replayControls
wait 1.5
tap ReplaySpeed4
get ReplayPlayer.speed
wait 30
get ReplayPlayer.playing
get GameManager.lost
get GameManager.score
text MainMenu.messageText
active RecordsMenu.recordsPanel
prefs get stars
prefs get score
prefs get rec_e1_score
