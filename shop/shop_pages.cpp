// Skeleton: to be written.
#include "shop/shop.h"

namespace game {


void Shop::firstActive() {}

void Shop::refreshInfo() {}

void Shop::updateStars() {}

void Shop::updateButtons() {}

void Shop::setMissleInfo(int) {}

void Shop::setSatInfo(int) {}

void Shop::buy() {}

void Shop::buyMissle() {}

void Shop::buySattalite() {}

}  // namespace game
