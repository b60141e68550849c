// Skeleton: to be written.
#include "shop/shop.h"

namespace game {


void Shop::setTechInfo() {}

}  // namespace game
