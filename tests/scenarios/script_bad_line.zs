# expect-exit: 2
# A bad line stops the script: the lines after it never run.
prefs set stars 5
prefs get stars
wait soon
prefs get stars
