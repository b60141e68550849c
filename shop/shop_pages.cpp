// The shop screen: the item buttons, the star balance, the item page and the purchases.
#include <string>

#include "audio/audio_manager.h"
#include "engine/prefs_store.h"
#include "engine/tween.h"
#include "menus/main_menu.h"
#include "shop/shop.h"
#include "state/keys.h"
#include "state/stars.h"

namespace game {
namespace {

constexpr int kMissile = 0;
constexpr int kSatellite = 1;

// What the page and the purchase need of a record, whichever kind it is.
struct ItemText {
    int price;
    const std::string& name;
    const std::string& desc;
};

ItemText itemText(const Shop& shop, int kind, std::size_t i) {
    if (kind == kMissile) {
        const Shop::missle& m = shop.missleInfo[i];
        return {m.Price(), m.Name(), m.Desc()};
    }
    const Shop::stallite& s = shop.stalliteInfo[i];
    return {s.Price(), s.Name(), s.Desc()};
}

std::string ownershipKey(int kind, int i) {
    return state::key(kind == kMissile ? state::kMissPrefix : state::kSatPrefix, i);
}

// Optional decorations of an item button: a price tag (its "Amount" label) shown while the item
// is for sale, and an "Owned" mark once it is bought.
void showPrice(engine::Object& button, int price) {
    if (engine::Object* tag = button.findChild("PriceTag"))
        if (engine::Object* amount = tag->findChild("Amount"))
            if (auto* label = amount->get<engine::Text>()) label->text = std::to_string(price);
}

void showOwnership(engine::Object& button, bool owned) {
    if (engine::Object* tag = button.findChild("PriceTag")) tag->setActive(!owned);
    if (engine::Object* mark = button.findChild("Owned")) mark->setActive(owned);
}

}  // namespace

void Shop::firstActive() {
    Instance = this;
    initInfo();
    updateButtons();
}

void Shop::refreshInfo() {
    initInfo();
    updateButtons();
}

void Shop::updateStars() { totalStarCount->text = std::to_string(state::starBalance(prefs())); }

void Shop::updateButtons() {
    for (int kind : {kMissile, kSatellite}) {
        const std::vector<engine::Object*>& items = kind == kMissile ? missleItems : satItems;
        const std::size_t records = kind == kMissile ? missleInfo.size() : stalliteInfo.size();
        for (std::size_t n = 0; n < items.size() && n < records; ++n) {
            engine::Object& button = *items[n];
            const int owned = prefs().getInt(ownershipKey(kind, static_cast<int>(n)));
            engine::Image& icon = button.child(0).require<engine::Image>();
            // Anything but 0 or 1 under the key is left as it is shown.
            if (owned == 0) {
                icon.color = engine::Color::black();
                showOwnership(button, false);
            } else if (owned == 1) {
                icon.color = engine::Color::white();
                showOwnership(button, true);
            }
            const ItemText item = itemText(*this, kind, n);
            button.child(1).require<engine::Text>().text = item.name;
            showPrice(button, item.price);
        }
    }
}

void Shop::setMissleInfo(int i) { openItemPage(kMissile, i); }

void Shop::setSatInfo(int i) { openItemPage(kSatellite, i); }

void Shop::openItemPage(int kind, int i) {
    const std::vector<engine::Object*>& items = kind == kMissile ? missleItems : satItems;
    const std::size_t records = kind == kMissile ? missleInfo.size() : stalliteInfo.size();
    // Only the scene's buttons call this, with their own number; anything else leaves the page be.
    if (i < 0 || static_cast<std::size_t>(i) >= items.size() || static_cast<std::size_t>(i) >= records) return;
    const auto n = static_cast<std::size_t>(i);

    MainMenu::Instance->clickSound();
    itemType = kind;
    currentItem = i;
    starIconPrice->setActive(true);
    // Missiles lean into flight, satellites hang upside down; both at once (0-s tweens).
    engine::Object& picture = image->object();
    tweens().rotate(picture, {0, 0, kind == kMissile ? -45.0f : -180.0f}, 0).unscaled();
    tweens().scale(picture, kind == kMissile ? 0.2f : 0.3f, 0).unscaled();
    image->sprite = items[n]->child(0).require<engine::Image>().sprite;
    const int owned = prefs().getInt(ownershipKey(kind, i));
    if (owned == 0) {
        image->color = engine::Color::black();
        buyText->text = "Buy";
    } else if (owned == 1) {
        image->color = engine::Color::white();
        buyText->text = "Ok";
    }
    image->setNativeSize();
    const ItemText item = itemText(*this, kind, n);
    title->text = std::to_string(i) + ": " + item.name;
    price->text = std::to_string(item.price);
    description->text = item.desc;
    shopMenu->setActive(true);
}

void Shop::buy() {
    if (itemType == kMissile)
        buyMissle();
    else if (itemType == kSatellite)
        buySattalite();
}

void Shop::buyMissle() { buyItem(kMissile); }

void Shop::buySattalite() { buyItem(kSatellite); }

void Shop::buyItem(int kind) {
    const int n = currentItem;
    const std::string key = ownershipKey(kind, n);
    if (prefs().getInt(key) != 0) {
        MainMenu::Instance->clickSound();
        shopMenu->setActive(false);
        return;
    }
    const ItemText item = itemText(*this, kind, static_cast<std::size_t>(n));
    const int stars = state::starBalance(prefs());
    if (stars < item.price) {
        AudioManager::instance->Play("lost");
        MainMenu::Instance->messageAppear("Insufficient funds! You need more stars.");
        return;
    }
    MainMenu::Instance->messageAppear("You have unlocked " + item.name);
    prefs().setInt(key, 1);
    buyText->text = "Ok";
    image->color = engine::Color::white();
    // 0 <= price <= stars here, so the difference lies in [0, stars] and cannot overflow.
    prefs().setInt(state::kStars, stars - item.price);
    updateStars();
    updateButtons();
    MainMenu::Instance->refreshSkins();
    AudioManager::instance->Play("buy");
}

}  // namespace game
