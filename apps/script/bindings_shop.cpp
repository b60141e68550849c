// Shop's table: the catalogue, the buttons and pages, the tech page's lines, the item shown.
#include "apps/script/bindings.h"
#include "shop/shop.h"

namespace game {

// Works on the live shop through Shop::Instance, so operations act on the same state the fields
// show, and a `get` after a `call` sees its effect.
script::ClassBinding ScriptAccess::shop() {
    using Bound = Shop;
    using script::toValue;
    // `call Shop.setSatInfo 2` reaches setSatInfo(2) with the index as typed and prints nothing,
    // while `call Shop.shownItem` prints its result. Fields and operations sit in separate lists,
    // so a name added to one cannot hide the same name in the other.
    return script::Binder<Shop>("Shop", "Instance", &Shop::Instance)
        .ZS_FIELD(missleInfo)
        .ZS_FIELD(stalliteInfo)
        .ZS_FIELD(missleItems)
        .ZS_FIELD(satItems)
        .ZS_FIELD(title)
        .ZS_FIELD(price)
        .ZS_FIELD(description)
        .ZS_FIELD(buyText)
        .ZS_FIELD(totalStarCount)
        .ZS_FIELD(image)
        .ZS_FIELD(shopMenu)
        .ZS_FIELD(starIconPrice)
        .ZS_FIELD(starChance)
        .ZS_FIELD(heartChance)
        .ZS_FIELD(lifeSpan)
        .ZS_FIELD(exitOrbit)
        .ZS_FIELD(doubleStars)
        .ZS_FIELD(rotatingSpeed)
        .ZS_FIELD(orbetingSpeed)
        // private: which page is shown
        .ZS_FIELD(itemType)
        .ZS_FIELD(currentItem)

        .op("firstActive", [](Bound& o) { o.firstActive(); })
        .op("initInfo", [](Bound& o) { o.initInfo(); })
        .op("refreshInfo", [](Bound& o) { o.refreshInfo(); })
        .op("updateStars", [](Bound& o) { o.updateStars(); })
        .opInt("setMissleInfo", [](Bound& o, int i) { o.setMissleInfo(i); })
        .opInt("setSatInfo", [](Bound& o, int i) { o.setSatInfo(i); })
        .op("buy", [](Bound& o) { o.buy(); })
        .op("setTechInfo", [](Bound& o) { o.setTechInfo(); })
        .query("shownItemType", [](Bound& o) { return toValue(o.shownItemType()); })
        .query("shownItem", [](Bound& o) { return toValue(o.shownItem()); })
        .done();
}

}  // namespace game
