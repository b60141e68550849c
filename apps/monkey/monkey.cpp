#include "apps/monkey/monkey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "apps/driver/headless_game.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "gameplay/game_manager.h"
#include "gameplay/missle.h"
#include "menus/main_menu.h"
#include "state/keys.h"

namespace proof {
namespace {

constexpr int kLevels = 51;
constexpr int kMaxMissiles = 24;  // the most a planet has

void collectControls(engine::Object& o, std::vector<engine::Object*>& out) {
    if (!o.activeInHierarchy()) return;
    if (const auto* c = o.get<engine::Control>(); c && c->interactable && o.underCanvas()) out.push_back(&o);
    for (engine::Object* child : o.children()) collectControls(*child, out);
}

// Launched missiles of either planet not resolved yet.
int missilesInFlight(const game::GameManager& g) {
    int n = 0;
    for (const engine::Object* planet : {g.planet1, g.planet2})
        if (planet)
            for (const engine::Object* o : planet->children())
                if (const auto* m = o->get<game::Missle>(); m && m->moving && !m->leftAtmo && o->tag == "missle") ++n;
    return n;
}

class Monkey {
public:
    explicit Monkey(const MonkeyOptions& options)
        : options_(options), game_({}, options.seed), rng_(options.seed * 0x9E3779B97F4A7C15ull + 1) {
        report_.seed = options.seed;
    }

    MonkeyReport run() {
        const engine::LogSink previous = engine::setLogSink([this](std::string_view line) { logged(line); });
        try {
            game_.launch();
            const long total = static_cast<long>(std::llround(options_.minutes * 60 / options_.frameSeconds));
            while (report_.frames < total && report_.failure.empty()) act(total);
        } catch (const std::exception& e) {
            fail("exception", std::string("out of the frame: ") + e.what());
        }
        engine::setLogSink(previous);
        return report_;
    }

private:
    double now() const { return static_cast<double>(report_.frames) * options_.frameSeconds; }

    // A broken invariant of a kind: the run ends on it, unless the kind is a known issue (then it
    // is reported once and the run goes on).
    void fail(const std::string& kind, const std::string& what) {
        if (options_.knownIssues.count(kind)) {
            if (!report_.known.count(kind)) {
                char at[32];
                std::snprintf(at, sizeof at, " (at %.1f s)", now());
                report_.known[kind] = what + at;
            }
            return;
        }
        if (!report_.failure.empty()) return;
        report_.failure = kind + ": " + what;
        report_.failedAt = now();
    }

    void logged(std::string_view line) {
        if (line.substr(0, 6) == "error:") fail("engine error", "the engine logged \"" + std::string(line) + "\"");
        if (line.substr(0, 14) == "Current Level ") ++report_.levelsLoaded;
        if (line.substr(0, 13) == "Moon Numbers ") ++report_.endlessPlanets;
    }

    int uniform(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng_); }

    // One random action and the frames it takes.
    void act(long total) {
        ++report_.actions;
        const int roll = uniform(0, 99);
        engine::Scene& scene = game_.scene();
        const engine::Rect vp = scene.screenViewport();
        if (roll < 35) {
            std::vector<engine::Object*> controls;
            for (engine::Object* root : scene.roots()) collectControls(*root, controls);
            if (!controls.empty()) {
                engine::Object& target = *controls[static_cast<std::size_t>(uniform(0, static_cast<int>(controls.size()) - 1))];
                if (game_.tappable(target)) ++report_.taps;
                if (trace_) {
                    const auto hit = scene.ui().hitTest(scene.ui().screenCentre(target, vp), vp);
                    std::fprintf(stderr, "%.2f tap %s -> %s\n", now(), target.name.c_str(),
                                 hit.control ? hit.control->object().name.c_str() : "-");
                }
                game_.tap(target, options_.frameSeconds);
                afterFrame();
            }
        } else if (roll < 70) {
            const engine::Vec2 p{static_cast<float>(uniform(0, game_.platform().screenWidth() - 1)),
                                 static_cast<float>(uniform(0, game_.platform().screenHeight() - 1))};
            if (trace_) {
                const auto hit = scene.ui().hitTest(p, vp);
                std::fprintf(stderr, "%.2f tap at %.0f,%.0f -> %s\n", now(), p.x, p.y,
                             hit.control ? hit.control->object().name.c_str() : "-");
            }
            game_.tapAt(p, options_.frameSeconds);
            afterFrame();
        } else if (roll < 78) {
            drag(vp);
        } else if (roll < 88) {
            if (trace_) std::fprintf(stderr, "%.2f back\n", now());
            game_.back(options_.frameSeconds);
            afterFrame();
        } else if (roll < 90) {
            game_.app().focusChanged(false);
            frames(uniform(1, 30));
            game_.app().focusChanged(true);
        } else if (roll < 91) {
            game_.platform().pendingInput().toggleOverlayPressed = true;
            frames(1);
        } else {
            frames(std::min<long>(uniform(1, 240), std::max<long>(1, total - report_.frames)));
        }
    }

    // A finger down, moved over a few frames (scroll views, sliders), and up.
    void drag(const engine::Rect&) {
        const float w = static_cast<float>(game_.platform().screenWidth());
        const float h = static_cast<float>(game_.platform().screenHeight());
        engine::Vec2 p{static_cast<float>(uniform(0, static_cast<int>(w) - 1)),
                       static_cast<float>(uniform(0, static_cast<int>(h) - 1))};
        const engine::Vec2 d{static_cast<float>(uniform(-60, 60)), static_cast<float>(uniform(-120, 120))};
        auto& in = game_.platform().pendingInput();
        in.pointers.push_back({engine::PointerEvent::Type::Down, 0, p});
        frames(1);
        const int steps = uniform(2, 12);
        for (int i = 0; i < steps && report_.failure.empty(); ++i) {
            p = p + d;
            game_.platform().pendingInput().pointers.push_back({engine::PointerEvent::Type::Move, 0, p});
            frames(1);
        }
        game_.platform().pendingInput().pointers.push_back({engine::PointerEvent::Type::Up, 0, p});
        frames(1);
    }

    void frames(long n) {
        for (long i = 0; i < n && report_.failure.empty(); ++i) {
            game_.frames(1, options_.frameSeconds);
            afterFrame();
        }
    }

    void afterFrame() {
        ++report_.frames;
        trace_ = traceAll_ && now() >= traceFrom_;
        if (trace_ && game::GameManager::Instance) {
            const game::GameManager& g = *game::GameManager::Instance;
            const std::string state = "mode " + std::to_string(g.gameMode) + " level " + std::to_string(g.currentLevel) +
                                      " missiles " + std::to_string(g.numberOfMissles) + " missions " +
                                      std::to_string(g.numberofMission) + " health " + std::to_string(g.health) +
                                      (g.lost ? " lost" : "") + (g.transition ? " transition" : "") + " on " +
                                      (g.currentPlanet ? g.currentPlanet->name : "-");
            if (state != lastState_) std::fprintf(stderr, "%.2f %s\n", now(), state.c_str());
            lastState_ = state;
        }
        if (trace_ && game::MainMenu::Instance) {
            const game::MainMenu& m = *game::MainMenu::Instance;
            std::string open;
            for (const auto& [name, o] :
                 {std::pair<const char*, const engine::Object*>{"terms", m.termsPanel}, {"story", m.storyPanel},
                  {"tuto", m.tutoPanel}, {"main", m.mainMenuPanel}, {"modes", m.gameModesPanel},
                  {"levels", m.levelSelectorPanel}, {"map", m.mapPanel}, {"shop", m.shopPanel},
                  {"menu", m.theMainMenu}})
                if (o && o->activeSelf()) open += std::string(" ") + name;
            if (open != lastOpen_) std::fprintf(stderr, "%.2f open:%s\n", now(), open.c_str());
            lastOpen_ = open;
        }
        check();
        if (report_.frames % 600 == 0) (void)game_.platform().audio().takeEvents();  // a real device keeps none
        if (game_.platform().quitRequested()) {
            // The exit panel's confirm: a new start on the same store.
            ++report_.relaunches;
            game_.platform().clearQuitRequest();
            game_.relaunch();
        }
    }

    void exclusive(std::initializer_list<std::pair<const char*, const engine::Object*>> group) {
        int open = 0;
        std::string names;
        for (const auto& [name, o] : group)
            if (o && o->activeSelf()) {
                ++open;
                names += names.empty() ? name : std::string(" and ") + name;
            }
        if (open > 1) fail("panels", names + " are open at once");
    }

    void check() {
        if (!game::MainMenu::Instance || !game::GameManager::Instance) {
            fail("controllers", "a controller is missing");
            return;
        }
        const game::MainMenu& m = *game::MainMenu::Instance;
        const game::GameManager& g = *game::GameManager::Instance;
        const float scale = game_.scene().time().timeScale;
        if (scale != 0 && scale != 1) fail("time scale", std::to_string(scale));
        exclusive({{"mainMenuPanel", m.mainMenuPanel}, {"gameModesPanel", m.gameModesPanel}, {"shopPanel", m.shopPanel}});
        // The story and the tutorial card open together on the first run; the terms come first.
        exclusive({{"termsPanel", m.termsPanel}, {"storyPanel", m.storyPanel}});
        exclusive({{"termsPanel", m.termsPanel}, {"tutoPanel", m.tutoPanel}});
        exclusive({{"settingsPanel", m.settingsPanel}, {"exitMenuPanel", m.exitMenuPanel}});
        exclusive({{"levelSelectorPanel", m.levelSelectorPanel}, {"mapPanel", m.mapPanel}});
        exclusive({{"infoPanel", m.infoPanel}, {"buyPanel", m.buyPanel}});
        // Missiles already in flight when the planet is lost still crash and count health down
        // (the game ignores it from then on): below 0 only then, by at most those missiles.
        const int maxHealth = g.gameMode == 2 ? g.lifeSpan() : 2;
        const int floor = g.lost ? -static_cast<int>(kMaxMissiles) : 0;
        if (g.health < floor || g.health > maxHealth || (g.lost && g.health > 0))
            fail("health", std::to_string(g.health) + (g.lost ? " after the loss" : "") + " outside " +
                 std::to_string(floor) + ".." + std::to_string(maxHealth));
        if (g.numberOfMissles < 0) fail("missiles", std::to_string(g.numberOfMissles) + " to launch");
        // A set-up leaves missiles already in flight alone; each may still resolve on the new planet
        // and count its missions down once more. Below 0 only by those.
        if (g.numberOfMissles > lastMissiles_) staleMissiles_ = missilesInFlight(g);
        lastMissiles_ = g.numberOfMissles;
        if (g.numberofMission < -staleMissiles_)
            fail("missions", std::to_string(g.numberofMission) + " with " + std::to_string(staleMissiles_) +
                 " missiles in flight from before the set-up");
        if (g.currentLevel < 0 || g.currentLevel >= kLevels) fail("level", std::to_string(g.currentLevel));
        const engine::PrefsStore& prefs = game_.platform().prefs();
        if (prefs.getInt(state::kStars) < 0) fail("stars", std::to_string(prefs.getInt(state::kStars)));
        const int level = prefs.getInt(state::kLevel);
        if (level < 0 || level >= kLevels) fail("stored level", std::to_string(level));
        const int mode = prefs.getInt(state::kGameMode);
        if (mode < 0 || mode > 2) fail("stored mode", std::to_string(mode));
        for (const auto& [name, o] :
             {std::pair<const char*, const engine::Object*>{"terms", m.termsPanel}, {"story", m.storyPanel},
              {"tutorial", m.tutoPanel}, {"main", m.mainMenuPanel}, {"game modes", m.gameModesPanel},
              {"level selector", m.levelSelectorPanel}, {"map", m.mapPanel}, {"shop", m.shopPanel},
              {"tech page", m.infoPanel}, {"item page", m.buyPanel}, {"settings", m.settingsPanel},
              {"exit", m.exitMenuPanel}})
            if (o && o->activeInHierarchy()) report_.screens.insert(name);
        if (m.theMainMenu && !m.theMainMenu->activeSelf() && scale == 1) report_.screens.insert("play");
        if (m.messageCardWindow && m.messageCardWindow->isOpen()) report_.screens.insert("message");
    }

    int lastMissiles_ = 0;
    int staleMissiles_ = 0;
    bool traceAll_ = std::getenv("ZENTROVA_MONKEY_TRACE") != nullptr;
    double traceFrom_ = traceAll_ ? std::atof(std::getenv("ZENTROVA_MONKEY_TRACE")) : 0;
    bool trace_ = false;
    std::string lastOpen_;
    std::string lastState_;
    MonkeyOptions options_;
    driver::HeadlessGame game_;
    std::mt19937_64 rng_;
    MonkeyReport report_;
};

}  // namespace

MonkeyReport runMonkey(const MonkeyOptions& options) { return Monkey(options).run(); }

}  // namespace proof
