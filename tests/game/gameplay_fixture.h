#pragma once
// The play field in a scene of its own: the audio manager, a stand-in menu controller holding only
// the data and objects gameplay reads (skins, colours, the level buttons, the panels it switches),
// the level catalogue, and the play field and HUD exactly as the game builds them. The stand-in is
// never active, so none of the menu's own start-up runs and the time scale stays 1. The first
// frame (the controller's start-up with the stored game) runs in the constructor. Taps go through
// the real hit test.
//
// A "careful player" is included: it launches only when the predicted flight of the waiting
// missile clears every moon and satellite, and never while a spawner or a missile is still out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "apps/driver/headless_game.h"
#include "content/content.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/trigger.h"
#include "gameplay/game_manager.h"
#include "gameplay/missle.h"
#include "levels/levels.h"
#include "menus/main_menu.h"
#include "scene/level_planets.h"
#include "scene/scene_builder.h"
#include "scene/ui_kit.h"

namespace playtest {

using Keys = std::initializer_list<std::pair<const char*, int>>;

class PlayScene : public driver::HeadlessGame {
public:
    // keys: the store before the game starts (a fresh install's skins and sound are owned/on).
    explicit PlayScene(Keys keys = {}, std::uint64_t seed = 1) : HeadlessGame({}, seed) {
        previousSink_ = engine::setLogSink([this](std::string_view line) { log.emplace_back(line); });
        for (const char* k : {"miss0", "sat0", "sound", "music"}) prefs().setInt(k, 1);
        for (const auto& [key, value] : keys) prefs().setInt(key, value);

        engine::Scene& scene = buildScene();
        game::SceneBuilder b{scene, content::library()};
        game::buildAudio(b);
        buildStandInMenu(b);
        game::buildLevelCatalogue(b);
        game::buildPlayField(b);
        game::buildHud(b);
        scene.load();
        gm = b.game;
        frames(1);  // the start-up: the controller sets up the stored game
    }
    ~PlayScene() { engine::setLogSink(previousSink_); }

    // A tap on the field, away from every icon: what a player does to launch.
    bool tapField() { return tap("launchButton"); }

    // Starts a game as the menu does: the keys, then the set-up.
    void startGame(int mode, int level = 0) {
        prefs().setInt("gamemode", mode);
        prefs().setInt("level", level);
        gm->loadGameLevel();
    }

    // Objects on the current orbit ring with this tag.
    int onRing(std::string_view tag) const {
        int n = 0;
        for (const engine::Object* o : gm->currentOrbetingAura->children())
            if (!o->destroyed() && o->tag == tag) ++n;
        return n;
    }

    int pref(const std::string& key) { return prefs().getInt(key); }

    // --- the careful player

    // The tag of the first moon or satellite a missile launched now would touch before it is out
    // ("" when it gets through), predicted from the turning ring; margin widens every object.
    std::string firstHit(float margin = 0) const {
        const engine::Object* pad = gm->pads.at(0);
        const engine::Vec2 centre = gm->currentPlanet->worldPosition();
        const float heading = (pad->worldRotation() + 90) * engine::kDegToRad;
        const engine::Vec2 dir{std::cos(heading), std::sin(heading)};
        const engine::Vec2 base0 = pad->worldPosition();
        const float omega = gm->orbetingSpeed * engine::kDegToRad;
        for (float t = 0; t < 0.45f; t += 1.0f / 480) {
            const engine::Vec2 base = base0 + dir * (gm->missleSpeed * t);
            if ((base - centre).length() > 2.3f) break;  // out of the atmosphere
            for (const engine::Object* o : gm->currentOrbetingAura->children()) {
                if (o->destroyed() || (o->tag != "moon" && o->tag != "sattalite")) continue;
                const engine::Vec2 rel = o->worldPosition() - centre;
                const float a = std::atan2(rel.y, rel.x) + omega * t, r = rel.length();
                const engine::Vec2 p = centre + engine::Vec2{std::cos(a), std::sin(a)} * r;
                const float radius = o->require<engine::TriggerArea>().radius;
                // Distance from the object to the missile's centre line between base and nose.
                const engine::Vec2 d = p - base;
                const float along = std::clamp(engine::dot(d, dir), 0.0f, 0.6f);
                if ((d - dir * along).length() < radius + 0.06f + margin) return o->tag;
            }
        }
        return "";
    }
    bool clearShot() const { return firstHit(0.06f).empty(); }

    // No spawner drifting and no missile in flight: the ring will not change under a new shot.
    bool calm() const { return gm->numberofMission == gm->numberOfMissles && gm->creators.empty(); }

    // Waits (at most maxSeconds) for a moment when a launch would hit an object with this tag
    // squarely, then launches. False when no such moment came.
    bool launchInto(std::string_view tag, double maxSeconds = 20) {
        for (int frame = 0; frame < maxSeconds * 60; ++frame) {
            if (calm() && firstHit(-0.08f) == tag && firstHit(0.06f) == tag) return tapField();
            frames(1);
        }
        return false;
    }

    // Launches carefully until `left` missiles remain to launch and none is in flight.
    bool launchCarefullyUntil(int left, double maxSeconds = 120) {
        for (int frame = 0; frame < maxSeconds * 60; ++frame) {
            if (gm->lost) return false;
            if (gm->numberOfMissles <= left && calm()) return true;
            if (calm() && gm->launchButton->interactable && clearShot())
                tapField();
            else
                frames(1);
        }
        return false;
    }

    // Plays the current planet with careful taps until it is won, lost or time runs out.
    // Returns true when every mission is resolved with health left.
    bool playCarefully(double maxSeconds = 240) {
        for (int frame = 0; frame < maxSeconds * 60; ++frame) {
            if (gm->lost) return false;
            if (gm->numberofMission <= 0) return true;
            if (gm->numberOfMissles > 0 && calm() && gm->launchButton->interactable && clearShot())
                tapField();
            else
                frames(1);
        }
        return false;
    }

    game::GameManager* gm = nullptr;
    game::MainMenu* menu = nullptr;
    std::vector<std::string> log;

private:
    void buildStandInMenu(game::SceneBuilder& b) {
        const content::Library& c = b.content;
        engine::Object& canvas = scene().create("MenuCanvas");
        canvas.add<engine::Canvas>().sortingOrder = game::kMenuCanvasOrder;
        game::ui::Kit kit{scene(), c};

        engine::Object& controller = kit.node({.name = "MenuController", .parent = canvas});
        controller.setActive(false);
        menu = &controller.add<game::MainMenu>();
        game::MainMenu::Instance = menu;
        b.menu = menu;
        menu->planetColor = c.planetColor;
        menu->planetSkins = c.planetSkins;
        menu->moonSkins = c.moonSkins;
        menu->misselSkins = c.misselSkins;
        menu->satSkins = c.satSkins;
        menu->misselSkins_r = c.misselSkins_r;
        menu->backgroundImages = c.backgroundImages;
        menu->startsColors = c.startsColors;
        menu->refreshSkins();

        for (const game::LevelPlanet& p : game::levelPlanets()) {
            engine::Image& button = kit.image({.name = "levelButton",
                                               .parent = controller,
                                               .sprite = c.planetSkins[static_cast<std::size_t>(p.skin)],
                                               .at = {.size = {100, 100}},
                                               .color = p.tint});
            kit.label(
                {.name = "Name", .parent = button.object(), .text = p.name, .at = {.size = {100, 40}}, .fontSize = 26});
            menu->levelButtons.push_back(&button.object());
        }

        // The menu root is a sibling of the controller, inactive, so it never covers the HUD.
        engine::Object& root = kit.node({.name = "theMainMenu", .parent = canvas});
        root.setActive(false);
        menu->theMainMenu = menu->mainMenu = &root;
        menu->mainMenuPanel = &kit.node({.name = "mainMenuPanel", .parent = root});
        menu->gameModesPanel = &kit.node({.name = "gameModesPanel", .parent = root});
        menu->continueButton = &kit.node({.name = "continueButton", .parent = *menu->mainMenuPanel});
        menu->theTitle = &kit.label({.name = "Title",
                                     .parent = *menu->mainMenuPanel,
                                     .text = "ZENTROVA",
                                     .at = {.anchor = {0.5f, 0.8f}, .size = {500, 100}},
                                     .fontSize = 60});
        engine::Object& block = kit.node({.name = "animationBlock", .parent = canvas});
        for (int i = 0; i < 4; ++i) {
            engine::Image& tile =
                kit.image({.name = "tile",
                           .parent = block,
                           .sprite = c.tile,
                           .at = {.anchor = {0.25f + 0.5f * (i % 2), 0.25f + 0.5f * (i / 2)}, .size = {300, 600}}});
            tile.object().localScale = {0, 0};
            menu->animationImages.push_back(&tile);
        }
        menu->coverShield = &kit.node({.name = "coverShield", .parent = block});
        block.setActive(false);
        menu->animationBlock = &block;
    }

    engine::LogSink previousSink_;
};

}  // namespace playtest
