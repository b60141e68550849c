#pragma once
// The shop screen in a small scene of its own: the audio manager, a stand-in menu controller with
// only what the shop calls on it (message pop-up, skin lists, the main panel), and the shop panel
// exactly as the game builds it. Taps go through the real hit test.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "content/content.h"
#include "engine/scene.h"
#include "menus/main_menu.h"
#include "platform/headless/headless_platform.h"
#include "scene/scene_builder.h"
#include "scene/ui_kit.h"
#include "shop/shop.h"

namespace shoptest {

class ShopScene {
public:
    // keys: what the store holds before the game starts ("sound" is on unless given).
    explicit ShopScene(std::initializer_list<std::pair<const char*, int>> keys = {}) {
        platform.prefs().setInt("sound", 1);
        for (const auto& [key, value] : keys) platform.prefs().setInt(key, value);

        scene_ = std::make_unique<engine::Scene>(platform, 1);
        game::SceneBuilder b{*scene_, content::library()};
        game::buildAudio(b);

        engine::Object& canvas = scene_->create("MenuCanvas");
        canvas.add<engine::Canvas>();
        game::ui::Kit kit{*scene_, b.content};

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
        menu->messageText = &kit.label({.name = "messageText", .parent = popup, .size = {400, 100}});
        popup.setActive(false);

        scene_->load();
        shop = b.shop;
    }

    // As the menu's shop button does: the shop replaces the main panel and refreshes.
    void open() {
        menu->mainMenuPanel->setActive(false);
        menu->shopPanel->setActive(true);
        shop->refreshInfo();
        frames(1);
    }

    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) {
            platform.advanceTime(dt);
            platform.takeInput(input_);
            scene_->frame(dt, input_);
        }
    }

    engine::Scene& scene() { return *scene_; }
    engine::Object& object(std::string_view name) {
        engine::Object* o = scene_->find(name);
        if (!o) throw std::runtime_error("no object named " + std::string(name));
        return *o;
    }
    // A tap at the object's centre in the next frame; false when another control (or none) takes it.
    bool tap(std::string_view name) {
        engine::Object& target = object(name);
        const engine::Rect vp = scene_->screenViewport();
        const engine::Vec2 p = scene_->ui().screenCentre(target, vp);
        const auto hit = scene_->ui().hitTest(p, vp);
        platform.tap(p);
        frames(1);
        return hit.control && &hit.control->object() == &target && hit.control->interactable;
    }

    // The sounds started since the last call, in order.
    std::vector<std::string> sounds() {
        std::vector<std::string> names;
        for (const auto& e : platform.audio().takeEvents())
            if (e.kind == platform::RecordingAudioDevice::Event::Kind::Play) names.push_back(e.clipName);
        return names;
    }

    int pref(const std::string& key) { return platform.prefs().getInt(key); }
    bool messageShown() const { return menu->messageWindow->isOpen(); }
    const std::string& message() const { return menu->messageText->text; }
    void closeMessage() { menu->messageWindow->close(); }

    platform::HeadlessPlatform platform;
    game::MainMenu* menu = nullptr;
    game::Shop* shop = nullptr;

private:
    std::unique_ptr<engine::Scene> scene_;
    engine::InputFrame input_;
};

}  // namespace shoptest
