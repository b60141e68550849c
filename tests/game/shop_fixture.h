#pragma once
// The shop screen in a small scene of its own: the audio manager, a stand-in menu controller with
// only what the shop calls on it (message pop-up, skin lists, the main panel), and the shop panel
// exactly as the game builds it, driven by the headless driver.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "apps/driver/headless_game.h"
#include "content/content.h"
#include "engine/scene.h"
#include "menus/main_menu.h"
#include "scene/scene_builder.h"
#include "scene/ui_kit.h"
#include "shop/shop.h"

namespace shoptest {

class ShopScene : public driver::HeadlessGame {
public:
    // keys: what the store holds before the game starts ("sound" is on unless given).
    explicit ShopScene(std::initializer_list<std::pair<const char*, int>> keys = {}) {
        prefs().setInt("sound", 1);
        for (const auto& [key, value] : keys) prefs().setInt(key, value);

        engine::Scene& scene = buildScene();
        game::SceneBuilder b{scene, content::library()};
        game::buildAudio(b);

        engine::Object& canvas = scene.create("MenuCanvas");
        canvas.add<engine::Canvas>();
        game::ui::Kit kit{scene, b.content};

        // Never active, so the stand-in runs none of the real menu's start-up.
        engine::Object& controller = kit.node({.name = "MenuController", .parent = canvas});
        controller.setActive(false);
        menu = &controller.add<game::MainMenu>();
        game::MainMenu::Instance = menu;
        menu->misselSkins = b.content.misselSkins;
        menu->satSkins = b.content.satSkins;
        b.menu = menu;

        engine::Object& root = kit.node({.name = "theMainMenu", .parent = canvas});
        menu->theMainMenu = &root;
        menu->mainMenuPanel = &kit.node({.name = "mainMenuPanel", .parent = root});
        game::buildShopPanel(b, root);

        engine::Object& popup = kit.node({.name = "messageWindow", .parent = canvas});
        menu->messageWindow = &popup.add<engine::Window>();
        menu->messageText = &kit.label({.name = "messageText", .parent = popup, .at = {.size = {400, 100}}});
        popup.setActive(false);

        scene.load();
        shop = b.shop;
    }

    // As the menu's shop button does: the shop replaces the main panel and refreshes.
    void open() {
        menu->mainMenuPanel->setActive(false);
        menu->shopPanel->setActive(true);
        shop->refreshInfo();
        frames(1);
    }

    int pref(const std::string& key) { return prefs().getInt(key); }
    bool messageShown() const { return menu->messageWindow->isOpen(); }
    const std::string& message() const { return menu->messageText->text; }
    void closeMessage() { menu->messageWindow->close(); }

    game::MainMenu* menu = nullptr;
    game::Shop* shop = nullptr;
};

}  // namespace shoptest
