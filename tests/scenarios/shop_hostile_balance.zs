# A tampered store: a balance below 0 is shown and spent as 0 (a free item is bought, nothing
# else), and the largest balance buys without overflowing.
prefs set first 1
prefs set miss0 1
prefs set sound 1
prefs set stars -2147483648
launch
wait 2.5
tap ShopButton
get Shop.totalStarCount
tap SatellitesTab
tap satItems[1]
tap BuyButton
sounds
text MainMenu.messageText
prefs get sat1
prefs get stars
tap MessageClose
prefs set stars -1
tap ItemPageClose
tap satItems[0]
get Shop.price
tap BuyButton
sounds
prefs get sat0
prefs get stars
tap MessageClose
tap ItemPageClose
prefs set stars 2147483647
call Shop.setSatInfo 15
tap BuyButton
sounds
prefs get sat15
prefs get stars
get Shop.totalStarCount
