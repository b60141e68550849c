prefs set stars 40
prefs get stars
launch
relaunch
prefs get first
quit
launch
prefs get stars
get time.scale
get platform.quit
