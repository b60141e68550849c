// The level selector: a scrolling grid of the 51 planets, each a button with its name, number,
// lock mark and open-mission ring, and a scrollbar beside it.
#include "scene/level_planets.h"
#include "scene/menu_screens.h"

namespace game::menu {
namespace {

constexpr int kColumns = 3;
constexpr Vec2 kCard{168, 212};
constexpr float kGap = 12;
constexpr float kPad = 12;
constexpr float kPlanet = 112;
constexpr float kPlanetLift = 26;  // the planet sits above the card's centre, the name below it
constexpr float kTop = 196, kBottom = 150, kLeft = 20, kRight = 52;

constexpr engine::Color kLevelCardFill{0.10f, 0.13f, 0.30f, 0.95f};
constexpr engine::Color kBandLine{theme::kAccent.r, theme::kAccent.g, theme::kAccent.b, 0.6f};

// One level: a card, the planet button on it (child 0 name, 1 number, 2 lock, 3 open-mission ring),
// and a clear area over the whole card that hands its taps to the button.
Object& levelButton(Build& m, Object& content, std::size_t i, Vec2 at) {
    ui::Kit& kit = m.kit;
    const LevelPlanet& planet = levelPlanets()[i];

    Object& card = kit.panel({.name = indexed("LevelCard", i),
                              .parent = content,
                              .at = {.anchor = {0.5f, 1}, .offset = at, .size = kCard},
                              .fill = kLevelCardFill,
                              .raycastTarget = false});

    Object& button = kit.scene.createUi(indexed("levelButtons", i), &card);
    ui::place(button, {.offset = {0, kPlanetLift}, .size = {kPlanet, kPlanet}});
    auto& picture = button.add<engine::Image>();
    picture.sprite = m.lib.planetSkins[static_cast<std::size_t>(planet.skin) % m.lib.planetSkins.size()];
    picture.color = planet.tint;
    picture.preserveAspect = true;
    MainMenu* menu = &m.menu;
    const int level = static_cast<int>(i);
    button.add<engine::Button>().onClick = [menu, level] { menu->chooseLevel(level); };

    const float belowPlanet = -kPlanetLift;  // the card's centre, seen from the button
    kit.label({.name = "Name",
               .parent = button,
               .text = planet.name,
               .at = {.offset = {0, belowPlanet - 58}, .size = {kCard.x - 6, 58}},
               .fontSize = 26});
    kit.label({.name = "Number",
               .parent = button,
               .text = std::to_string(i + 1),
               .at = {.offset = {-56, belowPlanet + 80}, .size = {52, 40}},
               .fontSize = 26,
               .color = theme::kGold});

    engine::Image& lock = kit.image({.name = "Lock",
                                     .parent = button,
                                     .sprite = m.lib.circle,
                                     .at = {.size = {kPlanet, kPlanet}},
                                     .color = {0.01f, 0.02f, 0.06f, 0.62f}});
    kit.image({.name = "LockIcon",
               .parent = lock.object(),
               .sprite = m.lib.iconLock,
               .at = {.size = {54, 54}},
               .color = {0.85f, 0.9f, 1.0f, 1}});

    kit.image({.name = "Mark",
               .parent = button,
               .sprite = m.lib.ring,
               .at = {.size = {kPlanet + 26, kPlanet + 26}},
               .color = m.menu.cyan});

    kit.image({.name = "HitArea",
               .parent = button,
               .sprite = m.lib.white,
               .at = {.offset = {0, belowPlanet}, .size = kCard},
               .color = engine::Color::clear(),
               .raycastTarget = true});
    return button;
}

}  // namespace

void buildLevelSelector(Build& m) {
    MainMenu& menu = m.menu;
    ui::Kit& kit = m.kit;
    Object& panel = fullScreen(m, "levelSelectorPanel");
    menu.levelSelectorPanel = &panel;
    menu.levelSelector = &panel;

    // The scrollbar beside the list: value 1 shows the first levels, 0 the last.
    kit.scrollGrid({.name = "LevelList",
                    .parent = panel,
                    .inset = {.left = kLeft, .right = kRight, .top = kTop, .bottom = kBottom},
                    .contentName = "LevelListContent",
                    .count = levelPlanets().size(),
                    .columns = kColumns,
                    .cell = kCard,
                    .gap = kGap,
                    .pad = kPad,
                    .makeCell = [&m](std::size_t i, Object& content,
                                     Vec2 at) { m.menu.levelButtons.push_back(&levelButton(m, content, i, at)); },
                    .barName = "scrollbar",
                    .barInset = {.left = 600 - kRight + 14, .right = 18, .top = kTop + 6, .bottom = kBottom + 6},
                    .handleSize = 0.25f});

    // The bands hide the rows scrolled out of the view; the heading and the back button lie on them.
    kit.band({.name = "ListHeaderBand", .parent = panel, .top = true, .height = kTop, .line = kBandLine});
    kit.band({.name = "ListFooterBand", .parent = panel, .top = false, .height = kBottom, .line = kBandLine});
    menu.levelSelectorHeading = &heading(m, panel, "Sattelite Installation", 92);
    menu.levelSelectorHeading->fontSize = 42;
    kit.label({.name = "Subtitle",
               .parent = panel,
               .text = "Choose a planet",
               .at = {.anchor = {0.5f, 1}, .offset = {0, -164}, .size = {500, 40}},
               .fontSize = 28,
               .color = theme::kSubtle});

    MainMenu* mm = &menu;
    backButton(m, panel, "LevelSelectorBack", [mm, &panel] { mm->closePanel(panel); });
}

}  // namespace game::menu
