#include "apps/soak/soak.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "apps/driver/headless_game.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "engine/scene.h"
#include "engine/trigger.h"
#include "engine/ui.h"
#include "gameplay/game_manager.h"
#include "gameplay/missle.h"
#include "gameplay/planet.h"
#include "menus/main_menu.h"
#include "state/keys.h"

namespace proof {

double residentMB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

namespace {

constexpr int kPads = 24;

// The missile's shape, from the template's contact area: half its width, and how far its tail and
// nose lie along its up axis.
struct MissileShape {
    float halfWidth = 0.06f;
    float tail = 0;
    float nose = 0.6f;
};

MissileShape missileShape(const game::GameManager& gm) {
    MissileShape s;
    const engine::TriggerArea* area = gm.missle ? gm.missle->get<engine::TriggerArea>() : nullptr;
    if (!area) return s;
    if (area->shape == engine::TriggerArea::Shape::Circle || area->points.size() < 3) {
        s.halfWidth = area->radius;
        s.tail = area->offset.y - area->radius;
        s.nose = area->offset.y + area->radius;
        return s;
    }
    s.halfWidth = 0;
    s.tail = area->points[0].y;
    s.nose = area->points[0].y;
    for (const engine::Vec2& p : area->points) {
        s.halfWidth = std::max(s.halfWidth, std::fabs(p.x));
        s.tail = std::min(s.tail, p.y);
        s.nose = std::max(s.nose, p.y);
    }
    return s;
}

float atmosphereRadius(const game::GameManager& gm) {
    if (!gm.currentPlanet) return 2;
    const game::Planet* planet = gm.currentPlanet->getInChildren<game::Planet>();
    const engine::TriggerArea* area = planet ? planet->object().get<engine::TriggerArea>() : nullptr;
    return area ? area->radius * std::max(std::fabs(area->object().worldScale().x), 0.001f) : 2;
}

// Whether a missile launched now would touch a moon or satellite before it is out, predicted from
// the turning ring with every object widened by `slack`. Reads the sizes from the scene, so it
// holds whatever the play field's geometry.
bool clearShot(const game::GameManager& gm, const MissileShape& shape, float slack) {
    if (gm.pads.empty() || !gm.currentOrbetingAura || !gm.currentPlanet) return false;
    const engine::Object* pad = gm.pads.front();
    const engine::Vec2 centre = gm.currentPlanet->worldPosition();
    const float heading = pad->worldRotation() * engine::kDegToRad;
    const engine::Vec2 up{-std::sin(heading), std::cos(heading)};
    const engine::Vec2 start = pad->worldPosition();
    const float omega = gm.orbetingSpeed * engine::kDegToRad;
    const float edge = atmosphereRadius(gm) + shape.nose - shape.tail;
    const float speed = std::max(gm.missleSpeed, 0.1f);
    const float end = (edge + 1) / speed;
    const float step = std::min(0.01f, 0.05f / speed);
    for (float t = 0; t < end; t += step) {
        const engine::Vec2 base = start + up * (speed * t);
        if ((base + up * shape.tail - centre).length() > edge) break;
        for (const engine::Object* o : gm.currentOrbetingAura->children()) {
            if (o->destroyed() || (o->tag != "moon" && o->tag != "sattalite")) continue;
            const engine::TriggerArea* area = o->get<engine::TriggerArea>();
            if (!area) continue;
            const engine::Vec2 rel = o->worldPosition() - centre;
            const float a = std::atan2(rel.y, rel.x) + omega * t;
            const engine::Vec2 p = centre + engine::Vec2{std::cos(a), std::sin(a)} * rel.length();
            const engine::Vec2 d = p - base;
            const float along = std::clamp(engine::dot(d, up), shape.tail, shape.nose);
            if ((d - up * along).length() < area->radius + shape.halfWidth + slack) return false;
        }
    }
    return true;
}

// Launched missiles still inside the atmosphere.
int missilesInFlight(const game::GameManager& g) {
    int n = 0;
    if (g.currentPlanet)
        for (const engine::Object* o : g.currentPlanet->children())
            if (const auto* m = o->get<game::Missle>(); m && m->moving && !m->leftAtmo && o->tag == "missle") ++n;
    return n;
}

long subtreeSize(const engine::Object* o) {
    if (!o) return 0;
    long n = 1;
    for (const engine::Object* c : o->children()) n += subtreeSize(c);
    return n;
}

class Soak {
public:
    explicit Soak(const SoakOptions& options)
        : options_(options), game_({}, options.seed), rng_(options.seed ^ 0x50a4) {}

    SoakReport run() {
        const auto started = std::chrono::steady_clock::now();
        const engine::LogSink previous = engine::setLogSink([this](std::string_view line) {
            if (line.substr(0, 6) == "error:") {
                ++report_.errorLines;
                violation("engine error", std::string(line));
            }
        });
        start();
        report_.rssStartMB = residentMB();
        report_.starsStart = lastStars_ = game_.prefs().getInt(state::kStars);
        long framesThisPlanet = 0;
        while (report_.planets < options_.planets) {
            step();
            if (++framesThisPlanet > options_.framesPerPlanet) {
                // Start over from the restart icon and go on.
                report_.stuck = true;
                violation("stuck", "a planet took more than " + std::to_string(options_.framesPerPlanet) + " frames");
                ++report_.lost;
                endPlanet();
                inPlay_ = false;
                // The set-up comes 1 s of real time later: a new missile waits on pad 0 then.
                const std::uint32_t before = waitingSerial();
                gm().restart();
                for (int i = 0; i < 300 && waitingSerial() == before; ++i) frames(1);
                planetSetUp();
            }
            if (planetEnded_) {
                planetEnded_ = false;
                framesThisPlanet = 0;
            }
        }
        report_.rssEndMB = residentMB();
        report_.rssPeakMB = std::max(report_.rssPeakMB, report_.rssEndMB);
        report_.starsEnd = game_.prefs().getInt(state::kStars);
        report_.simulatedSeconds = static_cast<double>(report_.frames) * options_.frameSeconds;
        report_.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        engine::setLogSink(previous);
        summarise();
        return report_;
    }

private:
    game::GameManager& gm() { return game_.gameManager(); }

    void start() {
        // Past the first run and its panels, then the endless-mode button's own operation.
        engine::PrefsStore& prefs = game_.prefs();
        for (const char* key : {"first", "firsttuto", "miss0", "sat0", "music", "sound"}) prefs.setInt(key, 1);
        game_.launch();
        frames(1);
        game_.mainMenu().LoadGameMode3();
        for (int i = 0; i < 600 && !(game_.scene().time().timeScale == 1 && gm().gameMode == 2); ++i) frames(1);
        if (gm().gameMode != 2) violation("start", "the endless mode did not start");
        shape_ = missileShape(gm());
        planetSetUp();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            game_.frames(1, options_.frameSeconds);
            ++report_.frames;
            checkFrame();
        }
    }

    void tap(const engine::Object& target) {
        game_.tap(target, options_.frameSeconds);
        ++report_.frames;
        checkFrame();
    }

    // One decision of the bot, then at least one frame.
    void step() {
        game::GameManager& g = gm();
        if (g.lost) {
            // Lost: the restart icon, then the set-up 1 s of real time later.
            ++report_.lost;
            endPlanet();
            inPlay_ = false;  // until the new set-up
            const engine::Object& restart = g.iconRestart->object();
            if (game_.tappable(restart))
                tap(restart);
            else
                violation("restart", "the restart icon does not take the tap after a loss");
            for (int i = 0; i < 300 && g.lost; ++i) frames(1);
            if (g.lost) violation("restart", "the restart did not set the game up again");
            planetSetUp();
            return;
        }
        if (!ready_ && !g.transition && g.creators.empty()) checkPlanetReady();
        const bool buttonWorks = g.launchButton->interactable && game_.tappable(game_.launchButton());
        if (g.numberofMission <= 0 && buttonWorks) {
            ++report_.won;
            endPlanet();
            inPlay_ = false;  // until the new set-up
            const int before = g.planetCounter();
            tap(game_.launchButton());
            if (g.planetCounter() != before + 1)
                violation("next planet", "the tap after a won planet did not move on (counter " +
                                             std::to_string(before) + " -> " + std::to_string(g.planetCounter()) + ")");
            planetSetUp();
            return;
        }
        // One missile at a time, once the ring has settled, when the shot is clear (or, now and
        // then, carelessly).
        const bool calm = missilesInFlight(g) == 0 && g.creators.empty();
        if (g.numberOfMissles > 0 && buttonWorks && calm && ready_) {
            if (rolledFor_ != g.numberOfMissles) {
                rolledFor_ = g.numberOfMissles;
                waited_ = 0;
                std::uniform_real_distribution<double> chance(0, 1);
                careless_ = chance(rng_) < options_.carelessTaps;
            }
            // A full turn of the ring against the body without a clear shot: there is none (the
            // ring is full), so the missile goes anyway, as a player's would.
            const float relative = std::fabs(g.orbetingSpeed - g.rotatinSpeed);
            const double turn = relative > 0 ? 360.0 / relative : 10.0;
            const bool forced = static_cast<double>(waited_) * options_.frameSeconds > turn + 0.5;
            if (careless_ || forced || clearShot(g, shape_, 0.05f)) {
                if (forced && !careless_) ++report_.forcedShots;
                tap(game_.launchButton());
                return;
            }
            ++waited_;
        }
        frames(1);
    }

    void endPlanet() {
        ++report_.planets;
        planetEnded_ = true;
        // The headless audio device keeps every play event until asked: a real device keeps none.
        (void)game_.platform().audio().takeEvents();
        const long every = std::max(1L, options_.planets / 10);
        if (report_.planets % every == 0) {
            const double mb = residentMB();
            report_.rssSamples.emplace_back(report_.planets, mb);
            report_.rssPeakMB = std::max(report_.rssPeakMB, mb);
        }
    }

    // The serial of the missile waiting on pad 0 (0 when none): a new one means a new set-up.
    std::uint32_t waitingSerial() {
        const game::GameManager& g = gm();
        const engine::Object* o = g.missles.empty() ? nullptr : g.missles.front().get();
        return o ? o->serial() : 0;
    }

    // Right after a planet is set up: what it holds before anything moves.
    void planetSetUp() {
        game::GameManager& g = gm();
        ready_ = false;
        inPlay_ = true;
        rolledFor_ = -1;
        spawners_ = static_cast<int>(g.creators.size());
        missiles_ = g.numberOfMissles;
        report_.highestTier = std::max(report_.highestTier, g.planetCounter());
        if (g.numberOfMissles != g.numberofMission)
            violation("set-up counts", "missiles " + std::to_string(g.numberOfMissles) + " but missions " +
                                           std::to_string(g.numberofMission));
        if (g.numberOfMissles < 1) violation("set-up counts", "a planet without missiles");
    }

    // Once the planet change is over and every spawner is out: nothing left behind.
    void checkPlanetReady() {
        ready_ = true;
        game::GameManager& g = gm();
        engine::Scene& scene = game_.scene();
        const long objects = static_cast<long>(scene.objectCount());
        const int ring = static_cast<int>(g.currentOrbetingAura->children().size());
        const int body = static_cast<int>(g.currentOrbetingPlanet->children().size());
        const long planets = subtreeSize(g.planet1) + subtreeSize(g.planet2);
        const long rest = objects - planets;
        if (report_.objectsFirst == 0) {
            report_.objectsFirst = objects;
            report_.objectsMin = objects;
            report_.outsideFirst = rest;
            restBaseline_ = rest;
        }
        report_.outsideLast = rest;
        report_.outsideMax = std::max(report_.outsideMax, rest);
        report_.objectsMin = std::min(report_.objectsMin, objects);
        report_.objectsMax = std::max(report_.objectsMax, objects);
        report_.objectsLast = objects;
        report_.ringMax = std::max(report_.ringMax, ring);
        // Each spawner became one orbiting object; the old rings were cleared.
        if (ring != spawners_)
            violation("ring", "the new ring holds " + std::to_string(ring) + " objects for " +
                                  std::to_string(spawners_) + " spawners");
        const int expectedBody = kPads + static_cast<int>(g.missles.size()) + static_cast<int>(g.creators.size());
        if (body < expectedBody || body > expectedBody + 2)
            violation("body", "the planet body holds " + std::to_string(body) + " children, expected " +
                                  std::to_string(expectedBody));
        // Outside the two planets only the fixed scene and short-lived effects.
        if (rest > restBaseline_ + kRestSlack)
            violation("objects", std::to_string(rest) + " objects outside the planets (" +
                                     std::to_string(restBaseline_) + " at the first planet)");
    }

    void checkFrame() {
        if (!inPlay_) return;
        game::GameManager& g = gm();
        // Missiles in flight when the planet is lost may still crash and count health below 0.
        const int lifeSpan = g.lifeSpan();
        const int floor = g.lost ? -missiles_ : 0;
        if (g.health < floor || g.health > lifeSpan || (g.lost && g.health > 0))
            violation("health", std::to_string(g.health) + (g.lost ? " after the loss" : "") + " outside " +
                                    std::to_string(floor) + ".." + std::to_string(lifeSpan));
        if (g.lost && g.health < 0) ++report_.healthBelowZero;
        if (g.numberOfMissles < 0 || g.numberOfMissles > missiles_)
            violation("missiles", std::to_string(g.numberOfMissles) + " outside 0.." + std::to_string(missiles_));
        if (!g.lost && (g.numberofMission < 0 || g.numberofMission < g.numberOfMissles))
            violation("missions", std::to_string(g.numberofMission) + " with " + std::to_string(g.numberOfMissles) +
                                      " missiles still to launch");
        if (g.moonNumber < 0 || g.moonNumber > kPads) violation("spawners", std::to_string(g.moonNumber));
        const int stars = game_.prefs().getInt(state::kStars);
        if (stars < lastStars_)
            violation("stars", "fell from " + std::to_string(lastStars_) + " to " + std::to_string(stars));
        lastStars_ = stars;
        if (g.score < 0 || game_.prefs().getInt(state::kScore) < g.score)
            violation("score", std::to_string(g.score) + " against a best of " +
                                   std::to_string(game_.prefs().getInt(state::kScore)));
        const float scale = game_.scene().time().timeScale;
        if (scale != 0 && scale != 1) violation("time scale", std::to_string(scale));
    }

    // Counted once per kind and planet; the first of each kind is kept with where it happened.
    void violation(const std::string& kind, const std::string& what) {
        Kind& k = kinds_[kind];
        if (k.lastPlanet == report_.planets) return;
        k.lastPlanet = report_.planets;
        ++report_.violationCount;
        if (k.planets++ == 0)
            k.first = what + " (planet " + std::to_string(report_.planets + 1) + ", frame " +
                      std::to_string(report_.frames) + ")";
    }

    void summarise() {
        report_.violations.clear();
        for (const auto& [name, k] : kinds_)
            report_.violations.push_back(name + " on " + std::to_string(k.planets) + " planet(s), first: " + k.first);
    }

    static constexpr long kRestSlack = 64;

    SoakOptions options_;
    driver::HeadlessGame game_;
    std::mt19937_64 rng_;
    SoakReport report_;
    MissileShape shape_;
    struct Kind {
        long planets = 0;
        long lastPlanet = -1;
        std::string first;
    };
    std::map<std::string, Kind> kinds_;
    bool planetEnded_ = false;
    bool ready_ = false;
    bool inPlay_ = false;
    int rolledFor_ = -1;  // the missile count the careless roll was made for
    long waited_ = 0;     // frames this missile has waited for a clear shot
    bool careless_ = false;
    int spawners_ = 0;
    int missiles_ = 0;
    int lastStars_ = 0;
    long restBaseline_ = 0;
};

}  // namespace

SoakReport runSoak(const SoakOptions& options) { return Soak(options).run(); }

}  // namespace proof
