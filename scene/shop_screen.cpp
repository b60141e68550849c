// The shop screen: a header with the star balance, two tabs of item cards (missiles, satellites)
// in scrolling grids, the tech page and the item page. Portrait, 600 canvas units wide.
#include <functional>
#include <string>
#include <vector>

#include "menus/main_menu.h"
#include "scene/scene_builder.h"
#include "scene/ui_kit.h"
#include "shop/shop.h"

namespace game {
namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
namespace theme = ui::theme;

constexpr float kHeaderHeight = 272;  // title, balance and tabs, from the top of the screen
constexpr float kFooterHeight = 132;  // back and tech buttons, from the bottom
constexpr float kGridLeft = 24, kGridRight = 40;  // the right margin holds the scrollbar
constexpr int kColumns = 3;
constexpr Vec2 kCard{170, 214};
constexpr float kGap = 13;
constexpr float kGridPad = 10;
// The item page shows the picture at its native pixel size, scaled by 0.2 (missiles) or 0.3
// (satellites); its holder scales that up to page size.
constexpr float kPicturePageScale = 6.5f;

constexpr Color kBackdrop{0.02f, 0.03f, 0.09f, 0.86f};
constexpr Color kCardFill{0.15f, 0.20f, 0.42f, 0.96f};
constexpr Color kStripFill{0.12f, 0.15f, 0.33f, 1};
constexpr Color kPill{0.04f, 0.05f, 0.13f, 0.92f};
constexpr Color kBar{0.03f, 0.04f, 0.11f, 1};
constexpr Color kEdge{0.25f, 0.85f, 1.0f, 0.55f};
constexpr Color kTabOn = theme::kButton;
constexpr Color kTabOff = theme::kButtonSecondary;


struct Grid {
    Object* view = nullptr;
    Object* bar = nullptr;
    engine::ScrollRect* scroll = nullptr;
};

// One item card: child 0 the picture, child 1 the name (both filled by the shop), then the price
// tag and the owned mark the shop switches between.
Object& buildCard(ui::Kit& kit, Object& content, std::string name, const engine::Sprite* skin, Vec2 at,
                  std::function<void()> onClick) {
    Object& card = kit.scene.createUi(std::move(name), &content);
    ui::place(card, {0.5f, 1}, at, kCard);
    auto& bg = card.add<engine::Image>();
    bg.sprite = kit.content.panel;
    bg.sliced = true;
    bg.sliceScale = 0.7f;
    bg.color = kCardFill;
    card.add<engine::Button>().onClick = std::move(onClick);

    kit.image("Icon", card, skin, {0.5f, 0.5f}, {0, 30}, {150, 118}, Color::black());
    kit.label("Name", card, "", 21, {0.5f, 0.5f}, {0, -50}, {164, 50});

    Object& tag = kit.scene.createUi("PriceTag", &card);
    ui::place(tag, {0.5f, 0}, {0, 24}, {140, 34});
    kit.image("Star", tag, kit.content.iconStar, {0.5f, 0.5f}, {-38, 0}, {30, 30});
    kit.label("Amount", tag, "", 25, {0.5f, 0.5f}, {16, 0}, {76, 34}, engine::TextAlign::MiddleLeft, theme::kGold);

    Object& owned = kit.scene.createUi("Owned", &card);
    ui::place(owned, {0.5f, 0}, {0, 24}, {140, 34});
    kit.image("Check", owned, kit.content.iconCheck, {0.5f, 0.5f}, {-44, 0}, {28, 28}, theme::kAccent);
    kit.label("Caption", owned, "Owned", 23, {0.5f, 0.5f}, {12, 0}, {88, 34}, engine::TextAlign::MiddleLeft,
              theme::kAccent);
    owned.setActive(false);
    return card;
}

Grid buildGrid(ui::Kit& kit, Object& parent, const std::string& name, const char* itemField,
               const std::vector<const engine::Sprite*>& skins, std::vector<Object*>& items,
               const std::function<void(int)>& open) {
    Grid grid;
    Object& view = kit.scene.createUi(name, &parent);
    ui::inset(view, kGridLeft, kGridRight, kHeaderHeight, kFooterHeight);
    auto& scroll = view.add<engine::ScrollRect>();

    const int rows = (static_cast<int>(skins.size()) + kColumns - 1) / kColumns;
    const float height = 2 * kGridPad + static_cast<float>(rows) * kCard.y + static_cast<float>(rows - 1) * kGap;
    Object& content = kit.scene.createUi("Content", &view);
    engine::RectLayout& r = content.makeRect();
    r.anchorMin = {0, 0.5f};
    r.anchorMax = {1, 0.5f};
    r.sizeDelta = {0, height};
    scroll.content = &content;

    for (int i = 0; i < static_cast<int>(skins.size()); ++i) {
        const int row = i / kColumns, column = i % kColumns;
        const Vec2 at{static_cast<float>(column - (kColumns - 1) / 2) * (kCard.x + kGap),
                      -(kGridPad + kCard.y / 2 + static_cast<float>(row) * (kCard.y + kGap))};
        items.push_back(&buildCard(kit, content, std::string(itemField) + "[" + std::to_string(i) + "]",
                                   skins[static_cast<std::size_t>(i)], at, [open, i] { open(i); }));
    }

    // A slim scrollbar beside the view; dragging either moves both.
    Object& bar = kit.scene.createUi(name + "Scrollbar", &parent);
    ui::inset(bar, 600 - kGridRight + 14, 16, kHeaderHeight + 8, kFooterHeight + 8);
    kit.scrollbar(bar, scroll, 0.35f);
    grid.view = &view;
    grid.bar = &bar;
    grid.scroll = &scroll;
    return grid;
}

// A rounded panel with a thin neon rim: a slightly larger panel behind it.
Object& rimmedPanel(ui::Kit& kit, const std::string& name, Object& parent, Vec2 anchor, Vec2 offset, Vec2 size,
                    Color fill, Color rim = kEdge) {
    kit.panel(name + "Rim", parent, anchor, offset, {size.x + 6, size.y + 6}, rim).require<engine::Image>().raycastTarget =
        false;
    return kit.panel(name, parent, anchor, offset, size, fill);
}

// Solid bars over the grid's ends: the header and footer stay clean while the grid scrolls.
void buildBars(ui::Kit& kit, Object& panel) {
    const struct {
        const char* name;
        float anchorY, height, lineY;
    } bars[] = {{"HeaderBar", 1, kHeaderHeight, -kHeaderHeight}, {"FooterBar", 0, kFooterHeight, kFooterHeight}};
    for (const auto& bar : bars) {
        Object& o = kit.scene.createUi(bar.name, &panel);
        engine::RectLayout& r = o.makeRect();
        r.anchorMin = {0, bar.anchorY};
        r.anchorMax = {1, bar.anchorY};
        r.sizeDelta = {0, bar.height};
        o.setAnchoredPosition({0, bar.anchorY == 1 ? -bar.height / 2 : bar.height / 2});
        auto& fill = o.add<engine::Image>();
        fill.sprite = kit.content.white;
        fill.color = kBar;
        fill.raycastTarget = false;
        engine::Image& line =
            kit.image(std::string(bar.name) + "Line", panel, kit.content.white, {0.5f, bar.anchorY}, {0, bar.lineY},
                      {600, 2}, kEdge);
        line.preserveAspect = false;
    }
}

void buildHeader(ui::Kit& kit, Object& panel, Shop& shop) {
    kit.label("ShopTitle", panel, "SHOP", 62, {0.5f, 1}, {0, -62}, {400, 84}, engine::TextAlign::MiddleCenter,
              theme::kAccent);
    Object& pill = rimmedPanel(kit, "StarBalance", panel, {0.5f, 1}, {0, -142}, {230, 62}, kPill,
                               {1.0f, 0.82f, 0.25f, 0.55f});
    kit.image("StarIcon", pill, kit.content.iconStar, {0.5f, 0.5f}, {-72, 0}, {42, 42});
    shop.totalStarCount = &kit.label("totalStarCount", pill, "0", 36, {0.5f, 0.5f}, {26, 0}, {150, 56},
                                     engine::TextAlign::MiddleLeft, theme::kGold);
}

// The tech page: what the owned items add up to, one line per effect.
Object& buildTechPage(ui::Kit& kit, Object& panel, Shop& shop, MainMenu* menu) {
    Object& page = kit.screen("infoPanel", panel, theme::kDim, false);
    Object& card = rimmedPanel(kit, "TechCard", page, {0.5f, 0.5f}, {0, 0}, {548, 836}, theme::kPanel);
    kit.label("TechTitle", card, "TECHNOLOGY", 44, {0.5f, 1}, {0, -58}, {480, 64}, engine::TextAlign::MiddleCenter,
              theme::kAccent);
    kit.label("TechNote", card, "Owned items upgrade the endless mode", 24, {0.5f, 1}, {0, -112},
              {480, 40}, engine::TextAlign::MiddleCenter, theme::kSubtle);

    struct Line {
        const char* field;
        engine::Text* Shop::*label;
        Color accent;
    };
    const Line lines[] = {
        {"starChance", &Shop::starChance, theme::kGold},
        {"heartChance", &Shop::heartChance, {1.0f, 0.35f, 0.45f, 1}},
        {"lifeSpan", &Shop::lifeSpan, {0.35f, 1.0f, 0.55f, 1}},
        {"exitOrbit", &Shop::exitOrbit, theme::kAccent},
        {"doubleStars", &Shop::doubleStars, theme::kGold},
        {"rotatingSpeed", &Shop::rotatingSpeed, theme::kAccent2},
        {"orbetingSpeed", &Shop::orbetingSpeed, {0.65f, 0.5f, 1.0f, 1}},
    };
    float y = -180;
    for (const Line& line : lines) {
        Object& strip = kit.panel(std::string(line.field) + "Row", card, {0.5f, 1}, {0, y}, {484, 72}, kStripFill);
        kit.image("Dot", strip, kit.content.circle, {0, 0.5f}, {36, 0}, {22, 22}, line.accent);
        shop.*line.label = &kit.label(line.field, strip, "", 27, {0, 0.5f}, {268, 0}, {424, 64},
                                      engine::TextAlign::MiddleLeft);
        y -= 82;
    }
    kit.button("TechClose", card, "Close", {0.5f, 0}, {0, 68}, {280, 90}, [menu, &page] {
        menu->clickSound();
        page.setActive(false);
    }, theme::kButtonSecondary, 32);
    return page;
}

// The item page: the picture, number and name, price, description and the buy / ok button.
Object& buildItemPage(ui::Kit& kit, Object& panel, Shop& shop, MainMenu* menu) {
    Object& page = kit.screen("buyPanel", panel, theme::kDim, false);
    Object& card = rimmedPanel(kit, "ItemCard", page, {0.5f, 0.5f}, {0, 0}, {528, 860}, theme::kPanel);

    kit.image("Glow", card, kit.content.glow, {0.5f, 0.5f}, {0, 200}, {460, 460}, {0.25f, 0.85f, 1.0f, 0.5f});
    Object& holder = kit.scene.createUi("Picture", &card);
    ui::place(holder, {0.5f, 0.5f}, {0, 200}, {100, 100});
    holder.localScale = {kPicturePageScale, kPicturePageScale};
    shop.image = &kit.image("image", holder, kit.content.misselSkins.front(), {0.5f, 0.5f}, {0, 0}, {48, 128});
    shop.image->preserveAspect = false;  // drawn at its native size

    shop.title = &kit.label("title", card, "", 40, {0.5f, 0.5f}, {0, -4}, {480, 60});
    Object& star = kit.image("starIconPrice", card, kit.content.iconStar, {0.5f, 0.5f}, {-36, -70}, {46, 46}).object();
    shop.starIconPrice = &star;
    shop.price = &kit.label("price", card, "", 40, {0.5f, 0.5f}, {46, -70}, {108, 56}, engine::TextAlign::MiddleLeft,
                            theme::kGold);
    shop.description = &kit.label("description", card, "", 28, {0.5f, 0.5f}, {0, -170}, {452, 120},
                                  engine::TextAlign::MiddleCenter, theme::kSubtle);

    Shop* s = &shop;
    engine::Button& buy = kit.button("BuyButton", card, "Buy", {0.5f, 0}, {0, 84}, {320, 100}, [s] { s->buy(); },
                                     theme::kAccent2, 38);
    engine::Object& caption = buy.object().child(0);
    caption.name = "buyText";
    shop.buyText = &caption.require<engine::Text>();

    kit.iconButton("ItemPageClose", card, kit.content.iconCross, {1, 1}, {-52, -52}, 76, [menu, &page] {
        menu->clickSound();
        page.setActive(false);
    });
    shop.shopMenu = &page;
    return page;
}

}  // namespace

void buildShopPanel(SceneBuilder& b, engine::Object& theMainMenu) {
    ui::Kit kit{b.scene, b.content};
    MainMenu* menu = b.menu;

    Object& panel = kit.screen("shopPanel", theMainMenu, kBackdrop, false);
    Shop& shop = panel.add<Shop>();
    b.shop = &shop;
    Shop* s = &shop;

    const Grid missiles = buildGrid(kit, panel, "MissileGrid", "missleItems", b.content.misselSkins, shop.missleItems,
                                    [s](int i) { s->setMissleInfo(i); });
    const Grid satellites = buildGrid(kit, panel, "SatelliteGrid", "satItems", b.content.satSkins, shop.satItems,
                                      [s](int i) { s->setSatInfo(i); });
    satellites.view->setActive(false);
    satellites.bar->setActive(false);

    buildBars(kit, panel);
    buildHeader(kit, panel, shop);

    // Two tabs: each shows its grid from the top and lights up.
    const char* tabNames[2] = {"MissilesTab", "SatellitesTab"};
    const char* tabCaptions[2] = {"Missiles", "Satellites"};
    const Grid grids[2] = {missiles, satellites};
    engine::Button* tabs[2] = {};
    engine::Image* tabImages[2] = {};
    for (int t = 0; t < 2; ++t) {
        tabs[t] = &kit.button(tabNames[t], panel, tabCaptions[t], {0.5f, 1}, {t == 0 ? -140.0f : 140.0f, -224},
                              {268, 78}, nullptr, t == 0 ? kTabOn : kTabOff, 30);
        tabImages[t] = &tabs[t]->object().require<engine::Image>();
    }
    for (int t = 0; t < 2; ++t) {
        tabs[t]->onClick = [menu, grids, tabImages, t] {
            menu->clickSound();
            for (int other = 0; other < 2; ++other) {
                const bool on = other == t;
                grids[other].view->setActive(on);
                grids[other].bar->setActive(on);
                tabImages[other]->color = on ? kTabOn : kTabOff;
            }
            // A tab opens at its first row.
            grids[t].scroll->scrollbar->setValue(1);
        };
    }

    Object* panelObject = &panel;
    kit.button("ShopBack", panel, "Back", {0.5f, 0}, {-146, 68}, {260, 92}, [menu, panelObject] {
        menu->clickSound();
        menu->mainMenuPanel->setActive(true);
        panelObject->setActive(false);
    }, theme::kButtonSecondary, 32);

    engine::Button& techButton =
        kit.button("TechButton", panel, "Tech", {0.5f, 0}, {146, 68}, {260, 92}, nullptr, theme::kButton, 32);

    // The pages come last so that they lie over everything else of the shop.
    Object& techPage = buildTechPage(kit, panel, shop, menu);
    Object* tech = &techPage;
    techButton.onClick = [s, tech] {
        tech->setActive(true);
        s->setTechInfo();
    };

    Object& itemPage = buildItemPage(kit, panel, shop, menu);

    if (menu) {
        menu->shopPanel = &panel;
        menu->infoPanel = &techPage;
        menu->buyPanel = &itemPage;
    }
}

}  // namespace game
