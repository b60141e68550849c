// The menu canvas: the menu controller with its pictures, every menu screen in drawing order, the
// shop, the pop-ups and the transition overlay.
#include "scene/menu_screens.h"

#include "shop/shop.h"

namespace game {
namespace menu {

std::string indexed(std::string_view field, std::size_t i) {
    return std::string(field) + "[" + std::to_string(i) + "]";
}

engine::Button& backButton(Build& m, Object& panel, std::string name, engine::Callback<void()> onClick,
                           float fromBottom) {
    return m.kit.button({.name = std::move(name),
                         .parent = panel,
                         .text = "Back",
                         .at = {.anchor = {0.5f, 0}, .offset = {0, fromBottom}, .size = {300, kTouchHeight}},
                         .fontSize = 32,
                         .fill = ui::theme::kButtonSecondary,
                         .onClick = std::move(onClick)});
}

engine::Text& heading(Build& m, Object& parent, std::string_view text, float fromTop, engine::Color color) {
    engine::Text& t = m.kit.label({.name = "Heading",
                                   .parent = parent,
                                   .text = text,
                                   .at = {.anchor = {0.5f, 1}, .offset = {0, -fromTop}, .size = {560, 76}},
                                   .fontSize = 54,
                                   .color = color});
    m.kit.image({.name = "HeadingLine",
                 .parent = parent,
                 .sprite = m.lib.white,
                 .at = {.anchor = {0.5f, 1}, .offset = {0, -fromTop - 46}, .size = {180, 4}},
                 .color = {color.r, color.g, color.b, 0.8f},
                 .preserveAspect = false});
    return t;
}

Object& fullScreen(Build& m, std::string name, std::string_view title, float titleFromTop) {
    Object& screen = m.kit.screen({.name = std::move(name), .parent = m.theMainMenu, .fill = {0.16f, 0.18f, 0.30f, 1}});
    const auto& backdrops = m.lib.backgroundImages;
    screen.require<engine::Image>().sprite = backdrops[backdrops.size() > 1 ? 1 : 0];
    if (!title.empty()) heading(m, screen, title, titleFromTop);
    return screen;
}

FirstRunCard firstRunCard(Build& m, FirstRunCardOptions o) {
    Object& screen = fullScreen(m, std::move(o.name), o.title, o.titleFromTop);
    m.menu.*o.field = &screen;
    return {screen, m.kit.card({.name = std::move(o.cardName), .parent = screen, .at = o.card})};
}

}  // namespace menu

void buildMenu(SceneBuilder& b) {
    using engine::Object;
    // The canvas root carries the controller; it stays active so the back key is always heard.
    Object& canvas = b.scene.create("MenuCanvas");
    canvas.makeRect();
    auto& c = canvas.add<engine::Canvas>();
    c.sortingOrder = kMenuCanvasOrder;
    const engine::Rect vp = b.scene.screenViewport();
    if (vp.w > 0) c.size = {c.referenceWidth, c.referenceWidth * vp.h / vp.w};

    MainMenu& menu = canvas.add<MainMenu>();
    b.menu = &menu;
    b.menuCanvas = &canvas;

    // The pictures gameplay and the menu dress their objects with.
    menu.planetColor = b.content.planetColor;
    menu.planetSkins = b.content.planetSkins;
    menu.moonSkins = b.content.moonSkins;
    menu.misselSkins = b.content.misselSkins;
    menu.satSkins = b.content.satSkins;
    menu.misselSkins_r = b.content.misselSkins_r;
    menu.backgroundImages = b.content.backgroundImages;
    menu.startsColors = b.content.startsColors;
    menu.cyan = menu::kNeonCyan;
    menu.red = menu::kNeonRed;
    menu.contactAddress = "contact@zentrova.game";
    menu.gameLink = "https://zentrova.game";

    ui::Kit kit{b.scene, b.content};
    Object& theMainMenu = kit.node({.name = "theMainMenu", .parent = canvas});
    menu.theMainMenu = &theMainMenu;
    menu.mainMenu = &theMainMenu;

    menu::Build m{b, kit, menu, canvas, theMainMenu};
    menu::buildBackground(m);
    menu::buildMainPanel(m);
    menu::buildGameModes(m);
    menu::buildLevelSelector(m);
    menu::buildMap(m);
    buildShopPanel(b, theMainMenu);
    menu::buildSettings(m);
    menu::buildExitPanel(m);
    // The tutorial card under the story: on the first run both open, and each shows alone on top.
    menu::buildTutorial(m);
    menu::buildStory(m);
    menu::buildTerms(m);
    menu::buildPopups(m);
    menu::buildTransition(m);

    // The shop's instance is set only once its panel has been active, so the button keeps the
    // pointer itself.
    Shop* shop = b.shop;
    theMainMenu.findDescendant("ShopButton")->require<engine::Button>().onClick = [shop] { shop->openShop(); };
}

}  // namespace game
