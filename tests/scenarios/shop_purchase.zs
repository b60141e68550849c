# A returning player with 39 stars buys missile 3 (20), is refused satellite 5 (40) by one star,
# finds the owned missile's button only closing its page, and keeps it all after a relaunch.
prefs set first 1
prefs set miss0 1
prefs set sat0 1
prefs set sound 1
prefs set stars 39
launch
wait 2.5
tap ShopButton
get Shop.totalStarCount
active missleItems[3]/Owned
tap missleItems[3]
get Shop.title
get Shop.price
get Shop.description
get Shop.buyText
sounds
tap BuyButton
sounds
prefs get stars
prefs get miss3
text MainMenu.messageText
get Shop.buyText
get Shop.image
get MainMenu.misselsSkins
get Shop.totalStarCount
active missleItems[3]/Owned
tap MessageClose
# Now owned: the button only closes the page, with a click and no message.
tap BuyButton
sounds
active buyPanel
active messageWindow
prefs get stars
# One star short of satellite 5.
tap SatellitesTab
tap satItems[5]
sounds
tap BuyButton
sounds
text MainMenu.messageText
prefs get sat5
prefs get stars
active buyPanel
relaunch
wait 2.5
tap ShopButton
get Shop.totalStarCount
get MainMenu.misselsSkins
active missleItems[3]/Owned
