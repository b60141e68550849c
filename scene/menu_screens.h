#pragma once
// The menu's screens, one file each (scene/menu_*.cpp), built by buildMenu in drawing order under
// the menu root. Every builder sets the MainMenu fields of its own screen; buttons read the other
// screens' fields when they are pressed, so the build order of the screens does not matter.
#include <string>
#include <string_view>
#include "engine/callback.h"

#include "menus/main_menu.h"
#include "scene/scene_builder.h"
#include "scene/ui_kit.h"

namespace game::menu {

using engine::Object;
using engine::Vec2;
namespace theme = ui::theme;

struct Build {
    SceneBuilder& b;
    ui::Kit kit;
    MainMenu& menu;
    Object& canvas;       // the menu canvas root (carries MainMenu)
    Object& theMainMenu;  // root of every menu screen
    const content::Library& lib = b.content;
};

// Under theMainMenu, in this order (later ones lie on top).
void buildBackground(Build& m);     // menu_background.cpp: backdrop and the sixteen drifting lanes
void buildMainPanel(Build& m);      // menu_main_panel.cpp
void buildGameModes(Build& m);      // menu_game_modes.cpp
void buildLevelSelector(Build& m);  // menu_level_selector.cpp
void buildMap(Build& m);            // menu_map.cpp
void buildSettings(Build& m);       // menu_settings.cpp
void buildExitPanel(Build& m);      // menu_exit.cpp
void buildStory(Build& m);          // menu_story.cpp
void buildTutorial(Build& m);       // menu_tutorial.cpp
void buildTerms(Build& m);          // menu_terms.cpp
// Under the canvas root, after theMainMenu.
void buildPopups(Build& m);      // menu_popups.cpp: messageWindow, messageCardWindow
void buildTransition(Build& m);  // menu_transition.cpp: animationBlock and its tiles

// Shared pieces of the menu's look.
inline constexpr float kTouchHeight = 92;  // standard button height
inline constexpr engine::Color kNeonCyan{0.20f, 0.92f, 1.0f, 1};
inline constexpr engine::Color kNeonRed{1.0f, 0.26f, 0.38f, 1};

// A full-screen panel (inactive) over everything below it: a dark, opaque starfield, with a
// heading when it has a title.
Object& fullScreen(Build& m, std::string name, std::string_view title = {}, float titleFromTop = 96);
// A first-run screen (the terms, then the story): a full screen with its heading and one card on
// it; the screen is kept in the menu's field for it.
struct FirstRunCardOptions {
    engine::Object* MainMenu::*field = nullptr;
    std::string name{};
    std::string_view title{};
    float titleFromTop = 96;
    std::string cardName{};
    ui::Placement card{};
};
struct FirstRunCard {
    Object& screen;
    Object& card;
};
FirstRunCard firstRunCard(Build& m, FirstRunCardOptions o);
// A screen heading in neon at the top of a panel, with a thin accent line under it.
engine::Text& heading(Build& m, Object& parent, std::string_view text, float fromTop = 96,
                      engine::Color color = ui::theme::kAccent);
// The screen's "Back" button, centred at the bottom edge.
engine::Button& backButton(Build& m, Object& panel, std::string name, engine::Callback<void()> onClick,
                           float fromBottom = 74);
// "Name[i]", the object name of entry i of an array field.
std::string indexed(std::string_view field, std::size_t i);

}  // namespace game::menu
