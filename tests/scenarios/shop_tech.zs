# The tech page with only the starting items, after buying satellite 3 and missile 10, and with
# everything owned; then the endless mode plays with the owned upgrades.
prefs set first 1
prefs set miss0 1
prefs set sat0 1
prefs set sound 1
prefs set stars 220
# Values no sale writes count for nothing.
prefs set miss2 2
prefs set sat1 -1
launch
wait 2.5
tap ShopButton
tap TechButton
sounds
text starChance
text heartChance
text lifeSpan
text exitOrbit
text doubleStars
text rotatingSpeed
text orbetingSpeed
tap TechClose
tap SatellitesTab
tap satItems[3]
tap BuyButton
tap MessageClose
tap ItemPageClose
tap MissilesTab
call Shop.setMissleInfo 10
tap BuyButton
tap MessageClose
tap ItemPageClose
prefs get stars
tap TechButton
text lifeSpan
text doubleStars
text starChance
tap TechClose
# Everything owned.
prefs set miss1 1
prefs set miss2 1
prefs set miss3 1
prefs set miss4 1
prefs set miss5 1
prefs set miss6 1
prefs set miss7 1
prefs set miss8 1
prefs set miss9 1
prefs set miss11 1
prefs set miss12 1
prefs set miss13 1
prefs set sat1 1
prefs set sat2 1
prefs set sat4 1
prefs set sat5 1
prefs set sat6 1
prefs set sat7 1
prefs set sat8 1
prefs set sat9 1
prefs set sat10 1
prefs set sat11 1
prefs set sat12 1
prefs set sat13 1
prefs set sat14 1
prefs set sat15 1
tap TechButton
text starChance
text heartChance
text lifeSpan
text exitOrbit
text doubleStars
text rotatingSpeed
text orbetingSpeed
tap TechClose
tap ShopBack
tap PlayButton
tap EndlessButton
wait 1.5
get GameManager.gameMode
get GameManager.health
get GameManager.lifeSpanN
get GameManager.orbetingSpeed
get GameManager.exitOrbitN
get GameManager.starChanceN
get GameManager.heartChanceN
get GameManager.rotatingSpeedN
