// Skeleton: to be written.
#include "shop/shop.h"

namespace game {

Shop* Shop::Instance = nullptr;


Shop::~Shop() {}

void Shop::initInfo() {}

}  // namespace game
