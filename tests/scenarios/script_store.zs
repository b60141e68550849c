# The store and the runner's own readouts, before any launch.
prefs get level        # nothing stored yet
prefs set level 4
prefs get level
prefs set level_s-1 1
prefs get level_s-1
sounds
log
