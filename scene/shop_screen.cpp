// The shop screen: a header with the star balance, two tabs of item cards (missiles, satellites)
// in scrolling grids, the tech page and the item page. Portrait, 600 canvas units wide.
#include <string>
#include <vector>
#include "engine/callback.h"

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

// The tabs are centred 224 below the top and are 78 high, so they end at 263 and leave 9 units to
// spare. The grid's top inset and the header band both use this value, so a taller tab row needs a
// change here alone.
constexpr float kHeaderHeight = 272;              // title, balance and tabs, from the top of the screen
// The footer buttons reach up to 68 + 46 = 114, which leaves 18 units under the band's edge.
constexpr float kFooterHeight = 132;              // back and tech buttons, from the bottom
// On a 600-unit canvas the grid view is 600 - 24 - 40 = 536 wide. The scrollbar runs from 600 - 40
// + 14 = 574 to 600 - 16 = 584, a strip 10 units wide.
constexpr float kGridLeft = 24, kGridRight = 40;  // the right margin holds the scrollbar
// Three cards of 170 and two gaps of 13 make 536, exactly the width of the view. A change to the
// columns, card width, gap or a side margin has to keep that sum.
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
constexpr float kRimAlpha = 0.55f;  // the shop's rims are fainter than the menu cards' ones
constexpr Color kTabOn = theme::kButton;
constexpr Color kTabOff = theme::kButtonSecondary;

// One item card: child 0 the picture, child 1 the name (both filled by the shop), then the price
// tag and the owned mark the shop switches between.
Object& buildCard(ui::Kit& kit, Object& content, std::string name, const engine::Sprite* skin, Vec2 at,
                  engine::Callback<void()> onClick) {
    // The offset comes from the scroll grid's layout and counts from the top centre of the
    // content. Keep the creation order below, since it fixes the child indices.
    Object& card = kit.scene.createUi(std::move(name), &content);
    ui::place(card, {.anchor = {0.5f, 1}, .offset = at, .size = kCard});
    auto& bg = card.add<engine::Image>();
    bg.sprite = kit.content.panel;
    bg.sliced = true;
    bg.sliceScale = 0.7f;
    bg.color = kCardFill;
    card.add<engine::Button>().onClick = std::move(onClick);

    // The picture starts black and the name starts empty, so a card is not ready to show until the
    // shop has filled in both.
    kit.image({.name = "Icon",
               .parent = card,
               .sprite = skin,
               .at = {.offset = {0, 30}, .size = {150, 118}},
               .color = Color::black()});
    kit.label({.name = "Name", .parent = card, .at = {.offset = {0, -50}, .size = {164, 50}}, .fontSize = 21});

    // A plain node groups the star and the amount, so one setActive call switches both. The star
    // ends at -38 + 15 = -23 and the amount starts at 16 - 38 = -22, so the left-aligned number
    // sits right beside it.
    Object& tag = kit.scene.createUi("PriceTag", &card);
    ui::place(tag, {.anchor = {0.5f, 0}, .offset = {0, 24}, .size = {140, 34}});
    kit.image(
        {.name = "Star", .parent = tag, .sprite = kit.content.iconStar, .at = {.offset = {-38, 0}, .size = {30, 30}}});
    kit.label({.name = "Amount",
               .parent = tag,
               .at = {.offset = {16, 0}, .size = {76, 34}},
               .fontSize = 25,
               .align = engine::TextAlign::MiddleLeft,
               .color = theme::kGold});

    // This takes the same place and size as the price tag, so the two would overlap if both were
    // active. Whoever shows one must hide the other.
    Object& owned = kit.scene.createUi("Owned", &card);
    ui::place(owned, {.anchor = {0.5f, 0}, .offset = {0, 24}, .size = {140, 34}});
    kit.image({.name = "Check",
               .parent = owned,
               .sprite = kit.content.iconCheck,
               .at = {.offset = {-44, 0}, .size = {28, 28}},
               .color = theme::kAccent});
    kit.label({.name = "Caption",
               .parent = owned,
               .text = "Owned",
               .at = {.offset = {12, 0}, .size = {88, 34}},
               .fontSize = 23,
               .align = engine::TextAlign::MiddleLeft,
               .color = theme::kAccent});
    // A new card starts out priced, with the owned mark hidden.
    owned.setActive(false);
    return card;
}

// One tab's scrolling grid of item cards and its scrollbar.
Shop::Tab buildGrid(ui::Kit& kit, Object& parent, const std::string& name, const char* itemField,
                    const std::vector<const engine::Sprite*>& skins, std::vector<Object*>& items,
                    const engine::Callback<void(int)>& open) {
    // A slim scrollbar beside the view; dragging either moves both.
    const ui::ScrollGrid grid = kit.scrollGrid(
        {.name = name,
         .parent = parent,
         .inset = {.left = kGridLeft, .right = kGridRight, .top = kHeaderHeight, .bottom = kFooterHeight},
         .contentName = "Content",
         .count = skins.size(),
         .columns = kColumns,
         .cell = kCard,
         .gap = kGap,
         .pad = kGridPad,
         .makeCell =
             [&](std::size_t i, Object& content, Vec2 at) {
                 // The index names the card, picks its skin and goes to the tap handler: the third
                 // missile is "missleItems[2]" and calls setMissleInfo(2). Its place in items
                 // matches too as long as the cells are made in ascending order.
                 const int item = static_cast<int>(i);
                 // The handler takes its own copy of open and item. The caller passes open as a
                 // temporary that ends with the buildGrid call, so a reference to it would not
                 // last until a tap.
                 items.push_back(&buildCard(kit, content, std::string(itemField) + "[" + std::to_string(i) + "]",
                                            skins[i], at, [open, item] { open(item); }));
             },
         .barName = name + "Scrollbar",
         .barInset =
             {.left = 600 - kGridRight + 14, .right = 16, .top = kHeaderHeight + 8, .bottom = kFooterHeight + 8},
         .handleSize = 0.35f});
    // The local grid ends here, so view and scrollbar must refer to objects owned by the scene.
    // The tab's button is not set yet: buildShopPanel fills it in later, and has to, because
    // assigning the whole Tab would overwrite an earlier value.
    return {.grid = &grid.view, .scrollbarObject = &grid.scrollbar.object(), .scrollbar = &grid.scrollbar};
}

// Solid bars over the grid's ends: the header and footer stay clean while the grid scrolls.
void buildBars(ui::Kit& kit, Object& panel) {
    // The first pass makes the header band and the second the footer band. Their heights are the
    // grid's own top and bottom insets, so each band ends where the view begins.
    for (const bool top : {true, false})
        kit.band({.name = top ? "HeaderBar" : "FooterBar",
                  .parent = panel,
                  .top = top,
                  .height = top ? kHeaderHeight : kFooterHeight,
                  .fill = kBar,
                  .raycastTarget = false,
                  .line = kEdge,
                  .lineWidth = 2});
}

// Call this after buildBars. The header band is opaque and later siblings lie over earlier ones,
// so a title or balance built first would be hidden behind it.
void buildHeader(ui::Kit& kit, Object& panel, Shop& shop) {
    kit.label({.name = "ShopTitle",
               .parent = panel,
               .text = "SHOP",
               .at = {.anchor = {0.5f, 1}, .offset = {0, -62}, .size = {400, 84}},
               .fontSize = 62,
               .color = theme::kAccent});
    // The header stacks without overlap, measured from the top: the title spans 20 to 104, this
    // pill 111 to 173 and the tabs 185 to 263.
    Object& pill = kit.card({.name = "StarBalance",
                             .parent = panel,
                             .at = {.anchor = {0.5f, 1}, .offset = {0, -142}, .size = {230, 62}},
                             .fill = kPill,
                             .rim = theme::kGold,
                             .rimAlpha = kRimAlpha});
    kit.image({.name = "StarIcon",
               .parent = pill,
               .sprite = kit.content.iconStar,
               .at = {.offset = {-72, 0}, .size = {42, 42}}});
    shop.totalStarCount = &kit.label({.name = "totalStarCount",
                                      .parent = pill,
                                      .text = "0",
                                      .at = {.offset = {26, 0}, .size = {150, 56}},
                                      .fontSize = 36,
                                      .align = engine::TextAlign::MiddleLeft,
                                      .color = theme::kGold});
}

// The tech page: what the owned items add up to, one line per effect.
Object& buildTechPage(ui::Kit& kit, Object& panel, Shop& shop, MainMenu* menu) {
    // The page is returned because two places need it: the Tech button that opens it and the
    // menu's infoPanel.
    Object& page = kit.screen({.name = "infoPanel", .parent = panel});
    Object& card = kit.card(
        {.name = "TechCard", .parent = page, .at = {.size = {548, 836}}, .fill = theme::kPanel, .rimAlpha = kRimAlpha});
    kit.label({.name = "TechTitle",
               .parent = card,
               .text = "TECHNOLOGY",
               .at = {.anchor = {0.5f, 1}, .offset = {0, -58}, .size = {480, 64}},
               .fontSize = 44,
               .color = theme::kAccent});
    kit.label({.name = "TechNote",
               .parent = card,
               .text = "Owned items upgrade the endless mode",
               .at = {.anchor = {0.5f, 1}, .offset = {0, -112}, .size = {480, 40}},
               .fontSize = 24,
               .color = theme::kSubtle});

    // A row pairs an object name with a pointer to the Shop member that will hold its label, so
    // one loop can build the strips and bind them. A new effect needs a Text pointer in Shop and a
    // row in the table.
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
    // Seven rows, 82 apart, run from -180 to -672, and the last one ends 708 below the card's top.
    // The Close button starts at 836 - 68 - 45 = 723, so an eighth row at -754 would collide with
    // it unless the card grows.
    float y = -180;
    for (const Line& line : lines) {
        Object& strip = kit.panel({.name = std::string(line.field) + "Row",
                                   .parent = card,
                                   .at = {.anchor = {0.5f, 1}, .offset = {0, y}, .size = {484, 72}},
                                   .fill = kStripFill});
        // The dot spans 25 to 47 from the strip's left edge, and the text starts at 268 - 212 =
        // 56, just clear of it.
        kit.image({.name = "Dot",
                   .parent = strip,
                   .sprite = kit.content.circle,
                   .at = {.anchor = {0, 0.5f}, .offset = {36, 0}, .size = {22, 22}},
                   .color = line.accent});
        // This stores the label in the Shop member chosen by the row. The text stays empty here,
        // so the shop has to write it.
        shop.*line.label = &kit.label({.name = line.field,
                                       .parent = strip,
                                       .at = {.anchor = {0, 0.5f}, .offset = {268, 0}, .size = {424, 64}},
                                       .fontSize = 27,
                                       .align = engine::TextAlign::MiddleLeft});
        y -= 82;
    }
    // page is itself a reference, so the capture binds to the scene object and stays valid after
    // this function returns.
    kit.button({.name = "TechClose",
                .parent = card,
                .text = "Close",
                .at = {.anchor = {0.5f, 0}, .offset = {0, 68}, .size = {280, 90}},
                .fontSize = 32,
                .fill = theme::kButtonSecondary,
                .onClick = [menu, &page] { menu->closePanel(page); }});
    return page;
}

// The item page: the picture, number and name, price, description and the buy / ok button.
Object& buildItemPage(ui::Kit& kit, Object& panel, Shop& shop, MainMenu* menu) {
    // One page serves missiles and satellites alike. The shop gets pointers to its picture, title,
    // price, description and button caption, and the texts other than the caption start empty.
    Object& page = kit.screen({.name = "buyPanel", .parent = panel});
    Object& card = kit.card(
        {.name = "ItemCard", .parent = page, .at = {.size = {528, 860}}, .fill = theme::kPanel, .rimAlpha = kRimAlpha});

    kit.image({.name = "Glow",
               .parent = card,
               .sprite = kit.content.glow,
               .at = {.offset = {0, 200}, .size = {460, 460}},
               .color = {0.25f, 0.85f, 1.0f, 0.5f}});
    // The page scale sits on a separate parent so that the picture's own scale can change per item
    // without losing it. The two multiply: a missile ends up at 0.2 * 6.5 = 1.3 times its native
    // size, a satellite at 0.3 * 6.5 = 1.95.
    Object& holder = kit.scene.createUi("Picture", &card);
    ui::place(holder, {.offset = {0, 200}, .size = {100, 100}});
    holder.localScale = {kPicturePageScale, kPicturePageScale};
    // front() needs at least one missile skin in the library. With preserveAspect off the picture
    // fills whatever size it is given, so showing another skin undistorted means setting its size
    // as well.
    shop.image = &kit.image({.name = "image",
                             .parent = holder,
                             .sprite = kit.content.misselSkins.front(),
                             .at = {.size = {48, 128}},
                             .preserveAspect = false});  // drawn at its native size

    shop.title =
        &kit.label({.name = "title", .parent = card, .at = {.offset = {0, -4}, .size = {480, 60}}, .fontSize = 40});
    // The shop keeps the star as an Object but the price beside it as a Text, hence the object()
    // call. The star ends at -13 and the price box starts at -8.
    Object& star = kit.image({.name = "starIconPrice",
                              .parent = card,
                              .sprite = kit.content.iconStar,
                              .at = {.offset = {-36, -70}, .size = {46, 46}}})
                       .object();
    shop.starIconPrice = &star;
    shop.price = &kit.label({.name = "price",
                             .parent = card,
                             .at = {.offset = {46, -70}, .size = {108, 56}},
                             .fontSize = 40,
                             .align = engine::TextAlign::MiddleLeft,
                             .color = theme::kGold});
    shop.description = &kit.label({.name = "description",
                                   .parent = card,
                                   .at = {.offset = {0, -170}, .size = {452, 120}},
                                   .fontSize = 28,
                                   .color = theme::kSubtle});

    // The handler copies this pointer. The Shop is a component of the panel that holds this page,
    // so the two belong together.
    Shop* s = &shop;
    engine::Button& buy = kit.button({.name = "BuyButton",
                                      .parent = card,
                                      .text = "Buy",
                                      .at = {.anchor = {0.5f, 0}, .offset = {0, 84}, .size = {320, 100}},
                                      .fontSize = 38,
                                      .fill = theme::kAccent2,
                                      .onClick = [s] { s->buy(); }});
    // This relies on kit.button making the caption as its first child. If the button gains an
    // earlier child, require would look for the Text on the wrong object.
    engine::Object& caption = buy.object().child(0);
    caption.name = "buyText";
    shop.buyText = &caption.require<engine::Text>();

    kit.iconButton({.name = "ItemPageClose",
                    .parent = card,
                    .icon = kit.content.iconCross,
                    .anchor = {1, 1},
                    .offset = {-52, -52},
                    .size = 76,
                    .onClick = [menu, &page] { menu->closePanel(page); }});
    // Despite its name, shopMenu points to this item page and not to the shop panel.
    shop.shopMenu = &page;
    return page;
}

}  // namespace

// The order matters twice over: the Shop must exist before the grids fill its lists and tabs, and
// siblings built later are drawn over earlier ones. Hence grids, bars, header, tabs and buttons,
// then the two pages.
void buildShopPanel(SceneBuilder& b, engine::Object& theMainMenu) {
    // The kit ends with this call, so no tap handler may keep a reference to it. The handlers hold
    // addresses of the Shop, the menu controller and scene objects instead.
    ui::Kit kit{b.scene, b.content};
    MainMenu* menu = b.menu;

    Object& panel = kit.screen({.name = "shopPanel", .parent = theMainMenu, .fill = kBackdrop});
    Shop& shop = panel.add<Shop>();
    b.shop = &shop;
    Shop* s = &shop;

    // The tab index is a shared convention: 0 is missiles and 1 is satellites, here, in the button
    // table and in showTab.
    shop.tabs[0] = buildGrid(kit, panel, "MissileGrid", "missleItems", b.content.misselSkins, shop.missleItems,
                             [s](int i) { s->setMissleInfo(i); });
    shop.tabs[1] = buildGrid(kit, panel, "SatelliteGrid", "satItems", b.content.satSkins, shop.satItems,
                             [s](int i) { s->setSatInfo(i); });
    // The shop opens on the missiles. The scrollbar is a separate object from the grid, so it
    // needs its own call to hide it.
    shop.tabs[1].grid->setActive(false);
    shop.tabs[1].scrollbarObject->setActive(false);

    buildBars(kit, panel);
    buildHeader(kit, panel, shop);

    // The two tabs, missiles first.
    const struct {
        const char* name;
        const char* caption;
        // At 268 wide and centred 140 either side of the middle, the tabs leave a gap of 12 units
        // between them.
        float x;
    } tabs[] = {{"MissilesTab", "Missiles", -140}, {"SatellitesTab", "Satellites", 140}};
    // The shop gets the same two colours that the buttons are built with, so the first look agrees
    // with later switches.
    shop.tabOnColor = kTabOn;
    shop.tabOffColor = kTabOff;
    for (int t = 0; t < 2; ++t) {
        // The handler copies t. By reference, both tabs would refer to a loop variable that no
        // longer exists when tapped.
        engine::Button& tab = kit.button({.name = tabs[t].name,
                                          .parent = panel,
                                          .text = tabs[t].caption,
                                          .at = {.anchor = {0.5f, 1}, .offset = {tabs[t].x, -224}, .size = {268, 78}},
                                          .fill = t == 0 ? kTabOn : kTabOff,
                                          .onClick = [s, t] { s->showTab(t); }});
        // What is stored is the button's Image, the part that carries the fill colour, not the
        // Button itself.
        shop.tabs[static_cast<std::size_t>(t)].button = &tab.object().require<engine::Image>();
    }

    // mainMenuPanel is read at the tap and not here, so the main menu may be built after the shop,
    // but it must be set before "Back" is used.
    kit.button({.name = "ShopBack",
                .parent = panel,
                .text = "Back",
                .at = {.anchor = {0.5f, 0}, .offset = {-146, 68}, .size = {260, 92}},
                .fontSize = 32,
                .fill = theme::kButtonSecondary,
                .onClick = [menu, &panel] { menu->replacePanel(*menu->mainMenuPanel, panel); }});

    // The handler is left out because it needs the tech page, which has to be built after this
    // button to lie over it.
    engine::Button& techButton = kit.button({.name = "TechButton",
                                             .parent = panel,
                                             .text = "Tech",
                                             .at = {.anchor = {0.5f, 0}, .offset = {146, 68}, .size = {260, 92}},
                                             .fontSize = 32});

    // The pages come last so that they lie over everything else of the shop.
    Object& techPage = buildTechPage(kit, panel, shop, menu);
    // techPage refers to an object in the scene, so the handler can keep it after this function
    // ends.
    techButton.onClick = [s, &techPage] { s->openTechPage(techPage); };

    Object& itemPage = buildItemPage(kit, panel, shop, menu);

    if (menu) {
        // The menu shares these objects with the shop: buyPanel is the same page as shop.shopMenu,
        // and infoPanel is the one the Tech button opens. Replacing a page means updating each
        // place that holds it.
        menu->shopPanel = &panel;
        menu->infoPanel = &techPage;
        menu->buyPanel = &itemPage;
    }
}

}  // namespace game
