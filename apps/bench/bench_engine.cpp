// One engine frame with 500 objects, 60 trigger areas and 100 running tweens: time per frame and
// heap allocations per steady frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "apps/bench/allocation_counter.h"
#include "engine/behaviour.h"
#include "engine/renderers.h"
#include "engine/scene.h"
#include "engine/trigger.h"
#include "platform/headless/headless_platform.h"

namespace {

// A behaviour that turns its object and drifts it outward, as the game's ring and missiles do.
struct Spinner : engine::BehaviourOf<Spinner> {
    // Only a default: World gives its ten groups 10 to 19 instead.
    float speed = 30;
    void update() override {
        // Scaled by deltaTime, so the turn per second doesn't depend on the frame rate: a speed of
        // 30 at 1/60 s gives 0.5 per frame.
        object().rotateBy(speed * engineTime().deltaTime);
        object().translateLocal({0, 0.01f * engineTime().deltaTime});
    }
};

// platform is declared before scene because the scene is constructed from it and members are built
// in order of declaration. input and drawList live as long as the world, so the frames reuse them.
struct World {
    platform::HeadlessPlatform platform;
    engine::Scene scene{platform, 7};
    engine::InputFrame input;
    engine::DrawList drawList;

    // Builds one root, 10 groups and 49 items per group, 501 objects in all. Only the groups carry
    // a Spinner; the items have no behaviour of their own.
    World() {
        engine::Object& root = scene.create("root");
        for (int ring = 0; ring < 10; ++ring) {
            engine::Object& group = scene.create("group", &root);
            group.add<Spinner>().speed = 10.0f + static_cast<float>(ring);
            for (int i = 0; i < 49; ++i) {
                engine::Object& o = scene.create("item", &group);
                const float angle = static_cast<float>(i) * 7.3f;
                o.localPosition = {std::cos(angle) * (1 + ring * 0.2f), std::sin(angle) * (1 + ring * 0.2f), 0};
                o.add<engine::SpriteRenderer>();
                if ((ring * 49 + i) % 8 == 0) o.add<engine::TriggerArea>(engine::TriggerArea::circle(0.1f));
            }
        }
        scene.load();
        restartTweens();
    }
    // Walks the items group by group and stops at 100: two whole groups of 49 and two items of the
    // third.
    void restartTweens() {
        int n = 0;
        for (engine::Object* group : scene.roots()[0]->children())
            for (engine::Object* o : group->children()) {
                if (n >= 100) return;
                if (!scene.tweens().runningCount() || n < 100) scene.tweens().scale(*o, 1.5f, 1000).unscaled();
                ++n;
            }
    }
    void frame() {
        platform.takeInput(input);
        scene.frame(1.0 / 60, input);
        scene.draw(drawList, 1080, 1920);
    }
};

void EngineFrame(benchmark::State& state) {
    World world;
    for (int i = 0; i < 120; ++i) world.frame();  // warm up: pools and lists reach their size
    // Read after the world is built and warmed up, so the allocations of both stay out of the
    // count.
    const std::size_t before = bench::allocationCount();
    std::size_t frames = 0;
    for (auto _ : state) {
        world.frame();
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames ? frames : 1);
    state.counters["objects"] = static_cast<double>(world.scene.objectCount());
    state.counters["tweens"] = static_cast<double>(world.scene.tweens().runningCount());
}
BENCHMARK(EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
