/*
 * Plays the game with random input, one simulated frame at a time, and stops at the first broken
 * invariant. The run loop rolls one action after another; each action feeds input, steps the game
 * and calls afterFrame, which counts the frame, checks the state and relaunches the app after a
 * quit. Nothing is thrown on a failure: it is written into the report, and the loops stop once
 * they see it there. The checks that look for changes compare the state with what the previous
 * frame left in the last... members, so they have to run once per frame.
 */
#include "apps/monkey/monkey.h"

#include <algorithm>
#include <array>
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
#include "gameplay/destory_engine.h"
#include "gameplay/game_manager.h"
#include "gameplay/missle.h"
#include "menus/main_menu.h"
#include "state/keys.h"

namespace proof {
namespace {

// Valid levels are 0 to 50; the same number sizes the progress tables.
constexpr int kLevels = 51;
constexpr int kMaxMissiles = 24;  // the most a planet has (one per pad)

// Walks the tree depth first. An inactive object ends its branch, as nothing below it can be
// active either. Controls hidden behind others are collected too, so a chosen target may turn out
// not to be tappable.
void collectControls(engine::Object& o, std::vector<engine::Object*>& out) {
    if (!o.activeInHierarchy()) return;
    if (const auto* c = o.get<engine::Control>(); c && c->interactable && o.underCanvas()) out.push_back(&o);
    for (engine::Object* child : o.children()) collectControls(*child, out);
}

class Monkey {
public:
    // One seed fixes the whole run. The game gets it as it is; the action generator gets it
    // multiplied and raised by 1, wrapping at 64 bits, so that seed 0 starts the generator with 1
    // and the two aren't seeded with the same number.
    explicit Monkey(const MonkeyOptions& options)
        : options_(options), game_({}, options.seed), rng_(options.seed * 0x9E3779B97F4A7C15ull + 1) {
        report_.seed = options.seed;
    }

    MonkeyReport run() {
        // Set before the launch, so that the lines logged while the game starts up are counted as
        // well.
        const engine::LogSink previous = engine::setLogSink([this](std::string_view line) { logged(line); });
        try {
            game_.launch();
            // Rounded, because the division may land just below a whole number. The defaults give
            // 60 * 60 / (1/60) = 216000 frames.
            const long total = static_cast<long>(std::llround(options_.minutes * 60 / options_.frameSeconds));
            while (report_.frames < total && report_.failure.empty()) act(total);
        } catch (const std::exception& e) {
            fail("exception", std::string("out of the frame: ") + e.what());
        }
        // Reached after an exception too. The sink points at this object, and members are
        // destroyed in reverse order, the report before the game, so a line logged while the game
        // shuts down must no longer come here.
        engine::setLogSink(previous);
        return report_;
    }

private:
    // Computed from the frame count instead of summed up, so rounding errors don't pile up over a
    // long run.
    double now() const { return static_cast<double>(report_.frames) * options_.frameSeconds; }

    // A broken invariant: the run ends on it.
    void fail(const std::string& kind, const std::string& what) {
        // The first failure wins. The checks go on after a failure within the same frame, and what
        // they find then is often just a consequence of it.
        if (!report_.failure.empty()) return;
        report_.failure = kind + ": " + what;
        report_.failedAt = now();
    }

    void logged(std::string_view line) {
        // Each length is that of the prefix compared with, and a shorter line simply doesn't
        // match. This ties the counts to the wording of the log: with another wording they would
        // stay at 0 without any failure.
        if (line.substr(0, 6) == "error:") fail("engine error", "the engine logged \"" + std::string(line) + "\"");
        if (line.substr(0, 14) == "Current Level ") ++report_.levelsLoaded;
        if (line.substr(0, 13) == "Moon Numbers ") ++report_.endlessPlanets;
    }

    // Both ends are included, so callers picking an index pass the size minus 1, and a must not
    // exceed b.
    int uniform(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng_); }

    // One random action and the frames it takes.
    void act(long total) {
        ++report_.actions;
        // Out of 100 rolls: 35 tap a control, 35 tap anywhere, 8 drag, 10 press back, 2 take the
        // focus away, 1 toggles the overlay and 9 just wait.
        const int roll = uniform(0, 99);
        engine::Scene& scene = game_.scene();
        const engine::Rect vp = scene.screenViewport();
        if (roll < 35) {
            std::vector<engine::Object*> controls;
            for (engine::Object* root : scene.roots()) collectControls(*root, controls);
            // Without a control to tap, the action is counted but takes no frame, and the run loop
            // rolls again.
            if (!controls.empty()) {
                engine::Object& target =
                    *controls[static_cast<std::size_t>(uniform(0, static_cast<int>(controls.size()) - 1))];
                // Asked before the tap, which may change the screen. The tap is sent either way;
                // only one that can reach its target is counted. The cover check comes first for
                // the same reason.
                if (game_.tappable(target)) ++report_.taps;
                checkCover(scene.ui().screenCentre(target, vp), vp);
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
            checkCover(p, vp);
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
            // The invariants are checked without the focus as well, for up to half a second at the
            // default step.
            frames(uniform(1, 30));
            game_.app().focusChanged(true);
        } else if (roll < 91) {
            game_.platform().pendingInput().toggleOverlayPressed = true;
            frames(1);
        } else {
            // A wait is cut to what is left of the run: with 50 frames to go, a roll of 200
            // becomes 50. Drags and focus changes aren't cut, so a run can end a few frames past
            // its total.
            frames(std::min<long>(uniform(1, 240), std::max<long>(1, total - report_.frames)));
        }
    }

    // A finger down, moved over a few frames (scroll views, sliders), and up.
    void drag(const engine::Rect&) {
        const float w = static_cast<float>(game_.platform().screenWidth());
        const float h = static_cast<float>(game_.platform().screenHeight());
        engine::Vec2 p{static_cast<float>(uniform(0, static_cast<int>(w) - 1)),
                       static_cast<float>(uniform(0, static_cast<int>(h) - 1))};
        // Movement per frame in pixels. The position isn't clamped, so over 12 steps the finger
        // can travel up to 720 pixels sideways and 1440 up or down, and leave the screen.
        const engine::Vec2 d{static_cast<float>(uniform(-60, 60)), static_cast<float>(uniform(-120, 120))};
        auto& in = game_.platform().pendingInput();
        // Down, each move and up get a frame of their own, so the game sees a gesture spread over
        // time. The longest drag takes 1 + 12 + 1 = 14 frames.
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

    // Steps singly so that each frame is checked, and stops early on a failure; with a failure
    // already recorded it runs no frame at all.
    void frames(long n) {
        for (long i = 0; i < n && report_.failure.empty(); ++i) {
            game_.frames(1, options_.frameSeconds);
            afterFrame();
        }
    }

    void afterFrame() {
        // Counted before the checks, so a failure carries the time at the end of its frame.
        ++report_.frames;
        trace_ = traceAll_ && now() >= traceFrom_;
        if (trace_ && game::GameManager::Instance) {
            const game::GameManager& g = *game::GameManager::Instance;
            const std::string state =
                "mode " + std::to_string(g.gameMode) + " level " + std::to_string(g.currentLevel) + " missiles " +
                std::to_string(g.numberOfMissles) + " missions " + std::to_string(g.numberofMission) + " health " +
                std::to_string(g.health) + (g.lost ? " lost" : "") + (g.transition ? " transition" : "") + " on " +
                (g.currentPlanet ? g.currentPlanet->name : "-");
            // Printed on a change only; a line for each frame would bury the events.
            if (state != lastState_) std::fprintf(stderr, "%.2f %s\n", now(), state.c_str());
            lastState_ = state;
        }
        if (trace_ && game::MainMenu::Instance) {
            const game::MainMenu& m = *game::MainMenu::Instance;
            std::string open;
            for (const auto& [name, o] : {std::pair<const char*, const engine::Object*>{"terms", m.termsPanel},
                                          {"story", m.storyPanel},
                                          {"tuto", m.tutoPanel},
                                          {"main", m.mainMenuPanel},
                                          {"modes", m.gameModesPanel},
                                          {"levels", m.levelSelectorPanel},
                                          {"map", m.mapPanel},
                                          {"shop", m.shopPanel},
                                          {"menu", m.theMainMenu}})
                if (o && o->activeSelf()) open += std::string(" ") + name;
            if (open != lastOpen_) std::fprintf(stderr, "%.2f open:%s\n", now(), open.c_str());
            lastOpen_ = open;
        }
        check();
        // Taken and dropped every 600 frames, 10 s at the default step, so the recorded events
        // don't pile up over a long run.
        if (report_.frames % 600 == 0) (void)game_.platform().audio().takeEvents();  // a real device keeps none
        // Handled after the checks, so the last frame of the quitting app is checked too. The
        // request is cleared before the relaunch, or the new app would start with it still
        // standing.
        if (game_.platform().quitRequested()) {
            // The exit panel's confirm: a new start on the same store.
            ++report_.relaunches;
            game_.platform().clearQuitRequest();
            game_.relaunch();
        }
    }

    // The transition cover is up while any of its tiles shows: a tap then reaches no control.
    bool coverUp() const {
        // Uses the menu without testing for it, so callers must have made sure that it exists. An
        // active block whose tiles are all scaled to 0 counts as down.
        const game::MainMenu& m = *game::MainMenu::Instance;
        if (!m.animationBlock || !m.animationBlock->activeInHierarchy()) return false;
        for (const engine::Image* tile : m.animationImages)
            if (tile->object().localScale.x > 0) return true;
        return false;
    }

    // Call it before the tap is sent, while the scene is still as the tap will find it. A covered
    // tap counts even where it hits nothing; only an interactable control under it is a failure.
    void checkCover(engine::Vec2 pixel, const engine::Rect& vp) {
        if (!game::MainMenu::Instance || !coverUp()) return;
        ++report_.coveredTaps;
        const auto hit = game_.scene().ui().hitTest(pixel, vp);
        if (hit.control && hit.control->interactable)
            fail("cover", "a tap under the transition cover would reach " + hit.control->object().name);
    }

    // At most one of the group may be switched on; none is fine, and a null panel is skipped. It
    // looks at the panel's own switch, so two panels left on under a hidden parent fail as well.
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

    // A panel that opens over another is open only over it.
    void over(const char* name, const engine::Object* panel, const char* baseName, const engine::Object* base) {
        // The panel counts as open only when its parents are active too, while the base is judged
        // by its own switch alone.
        if (panel && base && panel->activeInHierarchy() && !base->activeSelf())
            fail("panels", std::string(name) + " is open without " + baseName);
    }

    void checkPanels(const game::MainMenu& m) {
        exclusive({{"mainMenuPanel", m.mainMenuPanel},
                   {"gameModesPanel", m.gameModesPanel},
                   {"shopPanel", m.shopPanel}});
        // The story and the tutorial card open together on the first run; the terms come first.
        exclusive({{"termsPanel", m.termsPanel}, {"storyPanel", m.storyPanel}});
        exclusive({{"termsPanel", m.termsPanel}, {"tutoPanel", m.tutoPanel}});
        exclusive({{"settingsPanel", m.settingsPanel}, {"exitMenuPanel", m.exitMenuPanel}});
        exclusive({{"levelSelectorPanel", m.levelSelectorPanel}, {"mapPanel", m.mapPanel}});
        exclusive({{"infoPanel", m.infoPanel}, {"buyPanel", m.buyPanel}});
        // These panels lie over a base that stays switched on, which is why the groups above don't
        // put a panel together with its base.
        over("levelSelectorPanel", m.levelSelectorPanel, "gameModesPanel", m.gameModesPanel);
        over("mapPanel", m.mapPanel, "gameModesPanel", m.gameModesPanel);
        over("settingsPanel", m.settingsPanel, "mainMenuPanel", m.mainMenuPanel);
        over("exitMenuPanel", m.exitMenuPanel, "mainMenuPanel", m.mainMenuPanel);
    }

    // A progress key appears only on the frame its planet is won: every mission resolved with
    // health left, in its mode, on the level stored as played.
    void checkProgress(const game::GameManager& g, const engine::PrefsStore& prefs) {
        const int storedLevel = prefs.getInt(state::kLevel);
        // Only modes 0 and 1 have progress keys; mode 2 has none here.
        for (int mode = 0; mode < 2; ++mode)
            for (int n = 0; n < kLevels; ++n) {
                const bool written = prefs.getInt(progressKeys_[mode][n]) == 1;
                bool& seen = progress_[mode][n];
                // The first pass only records what the store already holds, so older keys are
                // neither checked nor counted. A relaunch keeps the same store, so there is no
                // need to start over then.
                if (written && !seen && primed_) {
                    // Everything must hold on the very frame the key appears. A key for level 7 of
                    // mode 1 needs a won planet, game mode 1, and 7 as both the stored and the
                    // current level.
                    if (!g.planetWon() || g.gameMode != mode || storedLevel != n || g.currentLevel != n)
                        fail("progress", progressKeys_[mode][n] + " written on level " +
                                             std::to_string(g.currentLevel) + " of mode " + std::to_string(g.gameMode) +
                                             " with health " + std::to_string(g.health) + " and " +
                                             std::to_string(g.numberofMission) + " missions open");
                    ++report_.progressKeys;
                }
                // Follows the key both ways: one that is cleared and written again is checked and
                // counted again.
                seen = written;
            }
        primed_ = true;
    }

    // What is in play: launched missiles not resolved yet, and anything launched at all.
    struct InPlay {
        int unresolved = 0;
        int launched = 0;
        int flames = 0;
    };
    // A destroyed object is skipped with everything below it. A moving missile counts as launched
    // whatever its tag, but as unresolved only while the tag is "missle", spelled just so. Flames
    // count only when active; missiles count even when they aren't.
    static void inPlay(const engine::Object& o, InPlay& out) {
        if (o.destroyed()) return;
        if (const auto* missile = o.get<game::Missle>(); missile && missile->moving) {
            ++out.launched;
            if (o.tag == "missle") ++out.unresolved;
        }
        if (o.get<game::DestoryEngine>() && o.activeInHierarchy()) ++out.flames;
        for (const engine::Object* child : o.children()) inPlay(*child, out);
    }

    void checkGame(const game::GameManager& g) {
        InPlay play;
        for (const engine::Object* root : game_.scene().roots()) inPlay(*root, play);
        const int maxHealth = g.gameMode == 2 ? g.lifeSpan() : 2;
        if (g.health < 0 || g.health > maxHealth)
            fail("health", std::to_string(g.health) + " outside 0.." + std::to_string(maxHealth));
        if (g.lost != (g.health == 0))
            fail("health", std::to_string(g.health) + (g.lost ? " on a lost planet" : " and the planet not lost"));
        // The first number is what is still to launch, the second what is still open, so the first
        // can't exceed the second. With 10 missiles, 4 of them launched and 1 of those resolved, 6
        // are to launch and 9 are open.
        if (g.numberOfMissles < 0 || g.numberOfMissles > kMaxMissiles || g.numberofMission < g.numberOfMissles ||
            g.numberofMission > kMaxMissiles)
            fail("missions",
                 std::to_string(g.numberOfMissles) + " to launch, " + std::to_string(g.numberofMission) + " open");
        // Open minus still to launch is what must be flying: 9 - 6 = 3 in that example. The two
        // aren't compared during a planet change.
        if (!g.transition && play.unresolved != g.numberofMission - g.numberOfMissles)
            fail("missions", std::to_string(g.numberofMission - g.numberOfMissles) + " in flight by the count, " +
                                 std::to_string(play.unresolved) + " in the air");
        if (g.lost && (g.launchButton->interactable || g.touchButton->interactable))
            fail("buttons", "a lost planet's launch button takes taps");
        // Counts the moment of losing, not each frame the planet stays lost.
        if (g.lost && !lastLost_) ++report_.losses;
        lastLost_ = g.lost;

        // A set-up starts from a clean field and stops the timers of a planet change.
        if (g.setUpCount() != lastSetUps_) {
            // A relaunch brings a new controller, counting from its own start-up.
            report_.setUps += g.setUpCount() > lastSetUps_ ? g.setUpCount() - lastSetUps_ : g.setUpCount();
            lastSetUps_ = g.setUpCount();
            // Looks at all launched missiles, not just the unresolved ones, since a resolved one
            // that still moves is also a leftover.
            if (play.launched > 0 || play.flames > 0)
                fail("set-up", std::to_string(play.launched) + " missiles and " + std::to_string(play.flames) +
                                   " flames of the earlier game still in play");
            if (g.transition) fail("set-up", "a planet change is still under way");
        }
        // A planet change starts only by moving on, and is over when its 2 s are.
        const bool movedOn = g.planetCounter() != lastPlanet_ || g.currentLevel != lastLevel_;
        if (g.transition && !lastTransition_ && !movedOn) fail("set-up", "a planet change started without moving on");
        // Stored only after the comparisons above, which need the values of the frame before.
        lastTransition_ = g.transition;
        lastPlanet_ = g.planetCounter();
        lastLevel_ = g.currentLevel;
    }

    void check() {
        // The checks below use both controllers directly, so this one has to come first and
        // return. For the rest, the order decides which failure is reported when several break on
        // one frame.
        if (!game::MainMenu::Instance || !game::GameManager::Instance) {
            fail("controllers", "a controller is missing");
            return;
        }
        const game::MainMenu& m = *game::MainMenu::Instance;
        const game::GameManager& g = *game::GameManager::Instance;
        const float scale = game_.scene().time().timeScale;
        // An exact comparison is meant: any value between 0 and 1 is a failure too.
        if (scale != 0 && scale != 1) fail("time scale", std::to_string(scale));
        checkPanels(m);
        checkGame(g);
        if (g.currentLevel < 0 || g.currentLevel >= kLevels) fail("level", std::to_string(g.currentLevel));
        const engine::PrefsStore& prefs = game_.platform().prefs();
        checkProgress(g, prefs);
        if (prefs.getInt(state::kStars) < 0) fail("stars", std::to_string(prefs.getInt(state::kStars)));
        const int level = prefs.getInt(state::kLevel);
        if (level < 0 || level >= kLevels) fail("stored level", std::to_string(level));
        const int mode = prefs.getInt(state::kGameMode);
        if (mode < 0 || mode > 2) fail("stored mode", std::to_string(mode));
        for (const auto& [name, o] : {std::pair<const char*, const engine::Object*>{"terms", m.termsPanel},
                                      {"story", m.storyPanel},
                                      {"tutorial", m.tutoPanel},
                                      {"main", m.mainMenuPanel},
                                      {"game modes", m.gameModesPanel},
                                      {"level selector", m.levelSelectorPanel},
                                      {"map", m.mapPanel},
                                      {"shop", m.shopPanel},
                                      {"tech page", m.infoPanel},
                                      {"item page", m.buyPanel},
                                      {"settings", m.settingsPanel},
                                      {"exit", m.exitMenuPanel}})
            if (o && o->activeInHierarchy()) report_.screens.insert(name);
        // Play has no panel of its own; it is recognised by the menu being off while time runs.
        if (m.theMainMenu && !m.theMainMenu->activeSelf() && scale == 1) report_.screens.insert("play");
        if (m.messageCardWindow && m.messageCardWindow->isOpen()) report_.screens.insert("message");
    }

    // The first index is the game mode, as checkProgress compares it with the mode in play: 0 for
    // the S prefix, 1 for the M prefix.
    static std::array<std::array<std::string, kLevels>, 2> makeProgressKeys() {
        std::array<std::array<std::string, kLevels>, 2> keys;
        for (int n = 0; n < kLevels; ++n) {
            keys[0][static_cast<std::size_t>(n)] = state::key(state::kLevelSPrefix, n);
            keys[1][static_cast<std::size_t>(n)] = state::key(state::kLevelMPrefix, n);
        }
        return keys;
    }

    // Built once, since 102 keys are looked up on every frame.
    const std::array<std::array<std::string, kLevels>, 2> progressKeys_ = makeProgressKeys();
    bool progress_[2][kLevels] = {};
    bool primed_ = false;
    long lastSetUps_ = 0;
    bool lastLost_ = false;
    bool lastTransition_ = false;
    int lastPlanet_ = 0;
    int lastLevel_ = 0;
    // Setting the variable turns tracing on, and its value is the simulated second to start at:
    // 120 prints nothing earlier. Text that isn't a number reads as 0. The start time is worked
    // out from this flag, so the flag must stay declared before it.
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

// The game lives for this one call, and the report is returned as a copy that outlasts it.
MonkeyReport runMonkey(const MonkeyOptions& options) { return Monkey(options).run(); }

}  // namespace proof
