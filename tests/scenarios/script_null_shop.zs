# expect-exit: 2
# The shop is made when its panel first opens: reading it before then stops the script.
launch
get Shop.Instance
get Shop.totalStarCount
get Shop.Instance
