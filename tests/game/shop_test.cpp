// The shop: catalogue, item pages, purchases, the tech page, and the screen's wiring.
#include <climits>
#include <numeric>

#include "shop_fixture.h"

namespace {

using shoptest::ShopScene;
using Strings = std::vector<std::string>;

// What a first run leaves behind (the two starting items owned), with a balance.
ShopScene starterShop(int stars) { return ShopScene{{"miss0", 1}, {"sat0", 1}, {"stars", stars}}; }

// An item's number is its index in the list, its Id and the suffix of its store key, so the order
// of both lists must not change. open() already refreshes once; the two further calls must not add
// the items again, which the sizes 14 and 16 would show.
TEST(ShopCatalogue, HoldsBothLinesOnceWithTheirTextsAndPrices) {
    ShopScene s;
    s.open();
    game::Shop& shop = *game::Shop::Instance;
    ASSERT_EQ(&shop, s.shop);
    shop.refreshInfo();
    shop.refreshInfo();
    ASSERT_EQ(shop.missleInfo.size(), 14u);
    ASSERT_EQ(shop.stalliteInfo.size(), 16u);
    for (int i = 0; i < 14; ++i) EXPECT_EQ(shop.missleInfo[i].Id(), i);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(shop.stalliteInfo[i].Id(), i);

    // Sums guard every price; the odd texts are the ones most easily "corrected" by mistake.
    const auto sum = [](const auto& list) {
        // Takes either list, since both kinds of item have Price(). A sum catches a single changed
        // price without listing all thirty.
        return std::accumulate(list.begin(), list.end(), 0, [](int a, const auto& r) { return a + r.Price(); });
    };
    EXPECT_EQ(sum(shop.missleInfo), 1590);
    EXPECT_EQ(sum(shop.stalliteInfo), 2085);
    // The same bonus is written "+5" for missiles 9 and 13 but "+5%" for missile 3. The texts are
    // compared as they stand, including "gettings", "Missle" and "Sattelite".
    EXPECT_EQ(shop.missleInfo[9].Desc(), "Increase the chance of getting the missile outside of orbit by +5");
    EXPECT_EQ(shop.missleInfo[13].Desc(), "Increase the chance of getting the missile outside of orbit by +5");
    EXPECT_EQ(shop.missleInfo[3].Desc(), "Increase the chance of getting the missile outside of orbit by +5%");
    EXPECT_EQ(shop.missleInfo[2].Desc(), "Increase the chance of gettings stars by +5%");
    EXPECT_EQ(shop.missleInfo[11].Name(), "Missle #56");
    EXPECT_EQ(shop.stalliteInfo[0].Desc(), "A regular Sattelite");
    EXPECT_EQ(shop.stalliteInfo[15].Name(), "Sat #909");
    EXPECT_EQ(shop.stalliteInfo[15].Price(), 500);
}

// Only the store values 0 and 1 decide a button's colour: 1 paints the icon white and a missing
// key, read as 0, paints it black.
TEST(ShopButtons, ShowOwnedItemsInColourAndTheRestAsSilhouettes) {
    // "sat10" is a two-digit key; "miss2" holds a value no sale writes, so its button is left alone.
    ShopScene s{{"miss0", 1}, {"sat0", 1}, {"sat10", 1}, {"miss2", 2}, {"stars", 42}};
    s.open();
    game::Shop& shop = *s.shop;
    EXPECT_EQ(shop.totalStarCount->text, "42");

    // Depends on how a card is built: child 0 is the icon and child 1 the name. A change to that
    // order breaks these lookups.
    const auto icon = [](engine::Object* button) { return button->child(0).require<engine::Image>().color; };
    EXPECT_EQ(icon(shop.missleItems[0]), engine::Color::white());
    EXPECT_EQ(icon(shop.missleItems[1]), engine::Color::black());
    // If the key were cut to its first digit, satellite 1 would be coloured in place of satellite
    // 10; the next lines check that it stays black.
    EXPECT_EQ(icon(shop.satItems[10]), engine::Color::white());
    EXPECT_EQ(icon(shop.satItems[1]), engine::Color::black());
    EXPECT_EQ(icon(shop.missleItems[2]), engine::Color::black());  // as built: never painted
    EXPECT_EQ(shop.missleItems[13]->child(1).require<engine::Text>().text, "Rocket Omega 3");
    EXPECT_EQ(shop.satItems[2]->child(1).require<engine::Text>().text, "Sat_HP");

    // The card shows its price until the item is owned.
    EXPECT_TRUE(shop.missleItems[5]->findChild("PriceTag")->activeSelf());
    // The price tag and the owned mark exclude each other: missile 5 is not owned and shows 40
    // without the mark, while satellite 10 shows the mark without a price.
    EXPECT_EQ(shop.missleItems[5]->findChild("PriceTag")->findChild("Amount")->require<engine::Text>().text, "40");
    EXPECT_FALSE(shop.missleItems[5]->findChild("Owned")->activeSelf());
    EXPECT_FALSE(shop.satItems[10]->findChild("PriceTag")->activeSelf());
    EXPECT_TRUE(shop.satItems[10]->findChild("Owned")->activeSelf());
}

// A balance of 0 is enough, because opening a page costs nothing. The first half taps an owned
// missile and the second a satellite not owned, so both button texts and both colours are covered.
TEST(ShopItemPage, ShowsTheItemAsTappedWithItsKindsPose) {
    ShopScene s = starterShop(0);
    s.open();
    game::Shop& shop = *s.shop;
    // Drops the sounds made so far, so the next check hears the tap alone.
    s.takeSounds();

    ASSERT_TRUE(s.tap("missleItems[0]"));
    EXPECT_TRUE(shop.shopMenu->activeSelf());
    EXPECT_EQ(s.takeSounds(), Strings{"click"});
    // The title joins the item's number and its name.
    EXPECT_EQ(shop.title->text, "0: Rocket-0");
    EXPECT_EQ(shop.price->text, "0");
    EXPECT_EQ(shop.description->text, "A regular Rocket");
    EXPECT_EQ(shop.buyText->text, "Ok");
    EXPECT_EQ(shop.image->color, engine::Color::white());
    EXPECT_TRUE(shop.starIconPrice->activeSelf());
    EXPECT_EQ(shop.image->sprite, content::library().misselSkins[0]);
    // Rotation, scale and size belong to the page's one shared image, so opening a satellite after
    // a missile has to replace them and not add to them.
    EXPECT_FLOAT_EQ(shop.image->object().localRotation, -45);
    EXPECT_FLOAT_EQ(shop.image->object().localScale.x, 0.2f);
    const engine::Texture& missile = *content::library().misselSkins[0]->texture;
    // The image takes the size of the sprite's texture in pixels, and the scale of 0.2 then
    // shrinks it to fit.
    EXPECT_EQ(shop.image->object().rect()->sizeDelta, engine::Vec2(float(missile.width), float(missile.height)));

    // Opening another item replaces the page; satellites sit upside down, larger.
    ASSERT_TRUE(s.tap("ItemPageClose"));
    // The page covers the cards while it is open, so it is closed before another card is tapped.
    ASSERT_TRUE(s.tap("SatellitesTab"));
    ASSERT_TRUE(s.tap("satItems[5]"));
    EXPECT_EQ(shop.title->text, "5: Sat-Q55");
    EXPECT_EQ(shop.price->text, "40");
    EXPECT_EQ(shop.description->text, "Increase lifespan by +1");
    EXPECT_EQ(shop.buyText->text, "Buy");
    EXPECT_EQ(shop.image->color, engine::Color::black());
    EXPECT_EQ(shop.image->sprite, content::library().satSkins[5]);
    EXPECT_FLOAT_EQ(shop.image->object().localRotation, -180);
    EXPECT_FLOAT_EQ(shop.image->object().localScale.x, 0.3f);

    // Called directly because the last satellite card is below the view until the grid is
    // scrolled.
    shop.setSatInfo(15);
    EXPECT_EQ(shop.title->text, "15: Sat #909");
}

// Valid numbers are 0 to 13 for missiles and 0 to 15 for satellites. Each list is tried just
// below, just above and at one extreme of int; 14 is refused as a missile although it is a valid
// satellite.
TEST(ShopItemPage, IgnoresNumbersOutsideTheCatalogue) {
    ShopScene s = starterShop(0);
    s.open();
    game::Shop& shop = *s.shop;
    // Opens a known page first, so a refused call can be seen to leave the kind, number and title
    // as they were. It must also stay silent.
    shop.setMissleInfo(3);
    s.takeSounds();
    for (int i : {-1, 14, INT_MAX}) shop.setMissleInfo(i);
    for (int i : {-1, 16, INT_MIN}) shop.setSatInfo(i);
    EXPECT_EQ(shop.shownItemType(), 0);
    EXPECT_EQ(shop.shownItem(), 3);
    EXPECT_EQ(shop.title->text, "3: Rocket-K29");
    EXPECT_TRUE(s.takeSounds().empty());
}

// One purchase attempt: the balance before it, the item, and the outcome. For a refused purchase
// starsAfter equals stars.
struct PurchaseCase {
    const char* name;
    int stars;
    int kind;  // 0 missile, 1 satellite
    int item;
    bool bought;
    int starsAfter;
};

// googletest finds this by its argument type and prints the case's name in place of the raw bytes
// of the struct.
void PrintTo(const PurchaseCase& c, std::ostream* os) { *os << c.name; }

// Holds no state: each case builds its own ShopScene, so no balance or owned item carries over.
class ShopBalance : public ::testing::TestWithParam<PurchaseCase> {};

// The page is opened through setMissleInfo or setSatInfo because buy() acts on whatever page was
// opened last. Calling them directly also reaches cards that would need scrolling.
TEST_P(ShopBalance, SpendsStarsOnlyWhenTheBalanceCoversThePrice) {
    const PurchaseCase& c = GetParam();
    ShopScene s = starterShop(c.stars);
    s.open();
    game::Shop& shop = *s.shop;
    if (c.kind == 0)
        shop.setMissleInfo(c.item);
    else
        shop.setSatInfo(c.item);
    // Opening the page plays a click, which has to be taken away before the sound of the purchase
    // is checked.
    s.takeSounds();
    shop.buy();

    const std::string key = std::string(c.kind == 0 ? "miss" : "sat") + std::to_string(c.item);
    // A refused sale must leave the key unwritten, and a key that is missing reads as 0.
    EXPECT_EQ(s.pref(key), c.bought ? 1 : 0);
    EXPECT_EQ(s.pref("stars"), c.starsAfter);
    // Both outcomes open the message window; the sound, the button text and the stored key tell
    // them apart.
    EXPECT_TRUE(s.messageShown());
    EXPECT_TRUE(shop.shopMenu->activeSelf());  // the page stays open either way
    if (c.bought) {
        EXPECT_EQ(s.takeSounds(), Strings{"buy"});
        EXPECT_EQ(shop.buyText->text, "Ok");
        // The label on the shop screen has to follow the store at once, without the shop being
        // opened again.
        EXPECT_EQ(shop.totalStarCount->text, std::to_string(c.starsAfter));
    } else {
        EXPECT_EQ(s.takeSounds(), Strings{"lost"});
        EXPECT_EQ(s.message(), "Insufficient funds! You need more stars.");
        EXPECT_EQ(shop.buyText->text, "Buy");
        EXPECT_EQ(shop.image->color, engine::Color::black());
    }
}

// Missile 3 costs 20, so 20 stars leave 0 and 19 are refused. Missile 13 costs 400, which INT_MAX
// covers. With INT_MIN the balance must be compared with the price before anything is taken off,
// since INT_MIN minus a price overflows. The names become part of the test names, so they must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Balances, ShopBalance,
                         ::testing::Values(PurchaseCase{"ExactlyThePrice", 20, 0, 3, true, 0},
                                           PurchaseCase{"OneStarShort", 19, 0, 3, false, 19},
                                           PurchaseCase{"SatelliteExactly", 500, 1, 15, true, 0},
                                           PurchaseCase{"SatelliteOneShort", 499, 1, 15, false, 499},
                                           PurchaseCase{"NoStars", 0, 1, 1, false, 0},
                                           // A tampered store: a negative balance is below every price.
                                           PurchaseCase{"Negative", -1, 0, 1, false, -1},
                                           PurchaseCase{"MostNegative", INT_MIN, 1, 1, false, INT_MIN},
                                           PurchaseCase{"Largest", INT_MAX, 0, 13, true, INT_MAX - 400}),
                         [](const ::testing::TestParamInfo<PurchaseCase>& p) { return std::string(p.param.name); });

// Goes through the real buttons, from the card to the sale: 100 stars less 20 leave 80. One
// purchase has to reach the store, the open page, the card behind it, the balance label and the
// menu's list of skins.
TEST(ShopPurchase, BuyingMissile3UnlocksItsSkinEverywhere) {
    ShopScene s = starterShop(100);
    s.open();
    game::Shop& shop = *s.shop;
    ASSERT_TRUE(s.tap("missleItems[3]"));
    s.takeSounds();
    ASSERT_TRUE(s.tap("BuyButton"));

    EXPECT_EQ(s.pref("stars"), 80);
    EXPECT_EQ(s.pref("miss3"), 1);
    EXPECT_EQ(s.message(), "You have unlocked Rocket-K29");
    EXPECT_EQ(s.takeSounds(), Strings{"buy"});
    EXPECT_EQ(shop.buyText->text, "Ok");
    EXPECT_EQ(shop.image->color, engine::Color::white());
    EXPECT_EQ(shop.missleItems[3]->child(0).require<engine::Image>().color, engine::Color::white());
    EXPECT_EQ(shop.totalStarCount->text, "80");
    const auto& skins = content::library().misselSkins;
    // The menu's list holds the skins of owned missiles in item order, so the starter comes before
    // the new one.
    EXPECT_EQ(s.menu->misselsSkins, (std::vector<const engine::Sprite*>{skins[0], skins[3]}));

    // Now owned, the same button only closes the page.
    s.closeMessage();
    // The message was closed beforehand, so a window found open at the end could only come from
    // this second tap.
    ASSERT_TRUE(s.tap("BuyButton"));
    EXPECT_FALSE(shop.shopMenu->activeSelf());
    EXPECT_EQ(s.takeSounds(), Strings{"click"});
    EXPECT_FALSE(s.messageShown());
    // Still 80: an owned item is not charged for again.
    EXPECT_EQ(s.pref("stars"), 80);
}

// The starters cost 0, so an unchanged balance would not reveal a second sale. The click in place
// of the buy sound and the missing message do.
TEST(ShopPurchase, OwnedStarterItemsOnlyClose) {
    ShopScene s = starterShop(50);
    s.open();
    game::Shop& shop = *s.shop;
    // Both kinds share one scene: buy() closes the page and the next pass opens it again for the
    // satellite.
    for (int kind : {0, 1}) {
        if (kind == 0)
            shop.setMissleInfo(0);
        else
            shop.setSatInfo(0);
        s.takeSounds();
        shop.buy();
        EXPECT_FALSE(shop.shopMenu->activeSelf());
        EXPECT_EQ(s.takeSounds(), Strings{"click"});
        EXPECT_FALSE(s.messageShown());
        EXPECT_EQ(s.pref("stars"), 50);
    }
}

// Number 5 exists in both lists, so a mix-up of the kinds would sell the missile. The satellite
// costs 40, leaving 160 of 200, and the menu then has two satellite skins: the starter and the new
// one.
TEST(ShopPurchase, BuysTheKindOfTheLastPageOpened) {
    ShopScene s = starterShop(200);
    s.open();
    game::Shop& shop = *s.shop;
    shop.setMissleInfo(5);
    shop.setSatInfo(5);
    EXPECT_EQ(shop.shownItemType(), 1);
    shop.buy();
    EXPECT_EQ(s.pref("sat5"), 1);
    EXPECT_EQ(s.pref("miss5"), 0);
    EXPECT_EQ(s.pref("stars"), 160);
    EXPECT_EQ(s.menu->satsSkins.size(), 2u);
}

// Each part has a block of its own, so one scene is gone before the next one sets the shared
// MainMenu::Instance.
TEST(ShopTechPage, AddsUpWhatIsOwned) {
    // The seven texts of the tech page, compared whole, so a bonus of zero still has to print its
    // sign and unit.
    struct Lines {
        const char* star;
        const char* heart;
        const char* life;
        const char* exit;
        const char* doubled;
        const char* rotating;
        const char* orbiting;
    };
    const auto expectLines = [](const game::Shop& shop, const Lines& l) {
        EXPECT_EQ(shop.starChance->text, l.star);
        EXPECT_EQ(shop.heartChance->text, l.heart);
        EXPECT_EQ(shop.lifeSpan->text, l.life);
        EXPECT_EQ(shop.exitOrbit->text, l.exit);
        EXPECT_EQ(shop.doubleStars->text, l.doubled);
        EXPECT_EQ(shop.rotatingSpeed->text, l.rotating);
        EXPECT_EQ(shop.orbetingSpeed->text, l.orbiting);
    };

    {
        // Only the starters, plus values no sale writes, which count for nothing.
        ShopScene s{{"miss0", 1}, {"sat0", 1}, {"miss10", 2}, {"sat3", -1}, {"miss1", 5}};
        // Only a stored value of exactly 1 counts as owned. The 2 for missile 10 leaves double
        // stars off, and the -1 for satellite 3 neither adds a life nor takes one from the base of
        // 3.
        s.open();
        s.takeSounds();
        ASSERT_TRUE(s.tap("TechButton"));
        EXPECT_TRUE(s.object("infoPanel").activeSelf());
        EXPECT_EQ(s.takeSounds(), Strings{"click"});
        expectLines(*s.shop, {"Star Chance +0%", "Heart Chance +0%", "Life Span: 3", "Exit Atmosphere chance +0%",
                              "Double stars disabled", "Rotating speed -0%", "Orbiting speed -0%"});
        ASSERT_TRUE(s.tap("TechClose"));
        EXPECT_FALSE(s.object("infoPanel").activeSelf());
    }
    {
        ShopScene s;
        // The keys are written after the scene is built but before the shop opens, so ownership
        // must be read from the store and not remembered from start-up.
        for (int i = 0; i < 14; ++i) s.platform().prefs().setInt("miss" + std::to_string(i), 1);
        for (int i = 0; i < 16; ++i) s.platform().prefs().setInt("sat" + std::to_string(i), 1);
        s.open();
        s.shop->setTechInfo();
        // With everything owned the bonuses add up: the seven lives gained on top of the base of 3
        // give 10. Double stars is a switch and not a sum.
        expectLines(*s.shop, {"Star Chance +15%", "Heart Chance +15%", "Life Span: 10", "Exit Atmosphere chance +20%",
                              "Double stars enabled", "Rotating speed -25%", "Orbiting speed -25%"});
    }
    {
        // A purchase shows on the next visit: satellite 3 adds a life, missile 10 only the switch.
        ShopScene s = starterShop(220);
        // 220 stars cover both items. setTechInfo is called only after the second sale, so the
        // page has to work out its totals afresh.
        s.open();
        s.shop->setSatInfo(3);
        s.shop->buy();
        s.shop->setMissleInfo(10);
        s.shop->buy();
        s.shop->setTechInfo();
        // The base of 3 plus one from satellite 3.
        EXPECT_EQ(s.shop->lifeSpan->text, "Life Span: 4");
        EXPECT_EQ(s.shop->doubleStars->text, "Double stars enabled");
        EXPECT_EQ(s.shop->starChance->text, "Star Chance +0%");
    }
}

// tap returns false when the object can't be reached, so the refused taps here check what is
// hidden, out of view or covered.
TEST(ShopScreen, TabsBackAndScrollingReachEveryCard) {
    ShopScene s = starterShop(0);
    s.open();
    game::Shop& shop = *s.shop;
    EXPECT_TRUE(s.object("MissileGrid").activeSelf());
    EXPECT_FALSE(s.object("SatelliteGrid").activeSelf());
    EXPECT_FALSE(s.tap("satItems[0]"));  // on the hidden tab

    ASSERT_TRUE(s.tap("SatellitesTab"));
    EXPECT_FALSE(s.object("MissileGrid").activeSelf());
    // The last row lies below the view until the grid is scrolled to its end.
    EXPECT_FALSE(s.tap("satItems[15]"));
    // Position 0 is the end of the list, which brings the last row into view.
    s.object("SatelliteGrid").require<engine::ScrollRect>().setNormalizedPosition(0);
    ASSERT_TRUE(s.tap("satItems[15]"));
    EXPECT_EQ(shop.title->text, "15: Sat #909");
    EXPECT_EQ(shop.shownItemType(), 1);

    // The item page covers the grid: a tap there goes to the page, not to a card behind it.
    EXPECT_FALSE(s.tap("satItems[14]"));
    ASSERT_TRUE(s.tap("ItemPageClose"));
    EXPECT_FALSE(shop.shopMenu->activeSelf());

    // Leaving the shop undoes what open() did: the shop panel goes and the main panel returns.
    ASSERT_TRUE(s.tap("ShopBack"));
    EXPECT_FALSE(s.menu->shopPanel->activeSelf());
    EXPECT_TRUE(s.menu->mainMenuPanel->activeSelf());
}

}  // namespace
