# args: --screen 1080x2340 --memory 4000
# A fresh install: the defaults once, the terms, the story typing, the tutorial card into level 0;
# a relaunch writes nothing again and shows no terms.
launch
prefs get first
prefs get music
prefs get sound
prefs get touch
prefs get gra
prefs get width
prefs get height
get platform.resolution
active termsPanel
wait 1.1
tap TermsAccept
active storyPanel
active tutoPanel
text firstTutoText
wait 1
text textButton
get MainMenu.storyText
tap StorySkip
active storyPanel
tap TutorialCard
active animationBlock
wait 0.9
get time.scale
wait 0.2
get time.scale
get MainMenu.gameStarted
prefs get level
prefs get gamemode
prefs get firsttuto
active theMainMenu
sounds
relaunch
active termsPanel
prefs get width
