// The heaviest play scene, headless: the whole game (menus hidden behind it) on an endless planet
// of the top tier with 23 missiles, 11 of them turned into spawners, the ring filled with
// installed satellites, and missiles in flight with their flames. Time and heap allocations per
// steady frame, for the frame alone and for the frame with its draw list.
//
// Built by hand (it needs the game, unlike the engine benchmark):
//   add_executable(bench_play bench/bench_play.cpp bench/allocation_counter.cpp)
//   zentrova_target(bench_play)
//   target_link_libraries(bench_play PRIVATE zentrova_game zentrova_headless benchmark::benchmark)
// in apps/CMakeLists.txt, then `cmake --build BUILD --target bench_play && BUILD/apps/bench_play`.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "apps/bench/allocation_counter.h"
#include "engine/renderers.h"
#include "engine/scene.h"
#include "engine/trigger.h"
#include "gameplay/game_manager.h"
#include "gameplay/missle.h"
#include "menus/main_menu.h"
#include "platform/headless/headless_platform.h"
#include "scene/game_app.h"

namespace {

constexpr double kFrame = 1.0 / 60;

struct PlayWorld {
    platform::HeadlessPlatform platform;
    std::unique_ptr<game::GameApp> app;
    engine::InputFrame input;
    engine::DrawList drawList;

    PlayWorld() {
        platform.prefs().setInt("firsttuto", 1);
        app = std::make_unique<game::GameApp>(platform, 21);
        frames(90);
        game::MainMenu::Instance->LoadGameMode3();
        frames(180);
        game::GameManager& gm = *game::GameManager::Instance;

        // Move on, planet after planet, to a top-tier planet of 23 missiles with 11 spawners.
        for (int tries = 0; tries < 2000; ++tries) {
            const bool wanted = gm.planetCounter() >= 21 && gm.moonNumber == 11 && gm.numberOfMissles == 12;
            if (wanted) break;
            gm.deleteAllMissles();
            gm.numberOfMissles = 0;
            gm.numberofMission = 0;
            gm.launch();
            frames(130);
        }
        if (gm.moonNumber != 11) throw std::runtime_error("no planet of the top tier with 11 spawners came");
        frames(60);  // the spawners are out: moons, stars and hearts orbit

        // Fill the ring with installed satellites wherever there is room.
        engine::Scene& scene = app->scene();
        for (int i = 0; i < 24; ++i) {
            const float a = static_cast<float>(i) * 15 * engine::kDegToRad;
            const engine::Vec2 at{2.17f * std::cos(a), 2.17f * std::sin(a)};
            bool free = true;
            for (const engine::Object* o : gm.currentOrbetingAura->children())
                free = free && (o->worldPosition() - at).length() > 0.4f;
            if (free) scene.instantiate(*gm.sattalite, at, static_cast<float>(i) * 15, gm.currentOrbetingAura);
        }

        // Missiles in flight: out of the atmosphere and flying on, flames burning.
        for (int i = 0; i < 5; ++i) {
            const float heading = 30.0f + 67.0f * static_cast<float>(i);
            const float a = (heading + 90) * engine::kDegToRad;
            const float r = 2.5f + 0.6f * static_cast<float>(i);
            engine::Object& m =
                scene.instantiate(*gm.missle, {r * std::cos(a), r * std::sin(a)}, heading, gm.currentPlanet);
            frames(1);  // its start: skin, flame off
            auto& missile = m.require<game::Missle>();
            missile.moving = true;
            missile.leftAtmo = true;
            m.tag = "missleOver";
            m.require<engine::TriggerArea>().setEnabled(false);
            missile.fireEngine->setActive(true);
        }
        frames(120);  // warm: pools, lists and particle buffers at their size
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void frame() {
        platform.advanceTime(kFrame);
        platform.takeInput(input);
        app->frame(kFrame, input);
    }
    void draw() { app->draw(drawList, 1080, 2340); }

    void report(benchmark::State& state, std::size_t allocations, std::size_t frameCount) const {
        game::GameManager& gm = *game::GameManager::Instance;
        state.counters["allocs/frame"] =
            static_cast<double>(allocations) / static_cast<double>(frameCount ? frameCount : 1);
        state.counters["objects"] = static_cast<double>(app->scene().objectCount());
        state.counters["orbiting"] = static_cast<double>(gm.currentOrbetingAura->childCount());
        state.counters["tier"] = gm.planetCounter();
        state.counters["contacts"] = static_cast<double>(app->scene().triggers().contactCount());
    }
};

// Missiles in flight keep going for the whole run; nothing is spawned or destroyed while it runs.
void PlayFrame(benchmark::State& state) {
    PlayWorld world;
    const std::size_t before = bench::allocationCount();
    std::size_t frames = 0;
    for (auto _ : state) {
        world.frame();
        ++frames;
    }
    world.report(state, bench::allocationCount() - before, frames);
}
BENCHMARK(PlayFrame)->Unit(benchmark::kMicrosecond);

void PlayFrameAndDraw(benchmark::State& state) {
    PlayWorld world;
    world.draw();
    const std::size_t before = bench::allocationCount();
    std::size_t frames = 0;
    for (auto _ : state) {
        world.frame();
        world.draw();
        ++frames;
    }
    world.report(state, bench::allocationCount() - before, frames);
    state.counters["draw items"] = static_cast<double>(world.drawList.items.size());
}
BENCHMARK(PlayFrameAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
