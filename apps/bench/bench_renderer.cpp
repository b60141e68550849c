// What drawing a busy frame costs: a 2000-item list (sprites of several textures, textured and
// plain discs, plain quads, labels) through the GL ES 2 renderer in a hidden 540x1170 window, with
// the heap allocations per steady frame. Needs a display (under CI: xvfb-run); without one the
// benchmarks report an error and skip.
#include <benchmark/benchmark.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <cstdint>
#include <cstring>
#include <deque>
#include <vector>

#include "apps/bench/allocation_counter.h"
#include "engine/draw_list.h"
#include "engine/texture.h"
#include "platform/gles2/geometry.h"
#include "platform/gles2/gl.h"
#include "platform/gles2/renderer.h"

namespace content {
extern const std::uint8_t embeddedFontData[];
extern const std::size_t embeddedFontSize;
}  // namespace content

namespace {

constexpr int kWidth = 540, kHeight = 1170;

struct Context {
    GLFWwindow* window = nullptr;
    gles2::Renderer renderer;
    std::deque<engine::Texture> textures;
    engine::DrawList list;

    Context() {
        if (!glfwInit()) return;
        glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        window = glfwCreateWindow(kWidth, kHeight, "bench", nullptr, nullptr);
        if (!window) return;
        glfwMakeContextCurrent(window);
        glfwSwapInterval(0);
        renderer.init({content::embeddedFontData, content::embeddedFontSize});
        fill();
    }
    ~Context() {
        if (window) {
            renderer.shutdown();
            glfwDestroyWindow(window);
        }
        glfwTerminate();
    }

    void fill() {
        for (int i = 0; i < 8; ++i) {
            engine::Texture& t = textures.emplace_back();
            t.width = t.height = i < 4 ? 64 : 256;
            t.rgba.assign(std::size_t(t.width) * std::size_t(t.height) * 4, std::uint8_t(40 + 25 * i));
            t.id = engine::makeTextureId();
        }
        std::uint32_t seed = 12345;
        auto rnd = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return float(seed >> 8) / float(1u << 24);
        };
        list.targetWidth = kWidth;
        list.targetHeight = kHeight;
        list.viewport = {0, 0, float(kWidth), float(kHeight)};
        list.clearColor = {0.02f, 0.02f, 0.06f, 1};
        for (int i = 0; i < 2000; ++i) {
            engine::DrawItem item;
            item.transform =
                engine::Affine2::trs({rnd() * kWidth, rnd() * kHeight}, rnd() * 360, {8 + rnd() * 60, 8 + rnd() * 60});
            item.color = {rnd(), rnd(), rnd(), 0.5f + rnd() * 0.5f};
            if (i % 100 == 99) {  // 20 labels
                item.transform = engine::Affine2::trs({rnd() * kWidth, rnd() * kHeight}, 0, {1, 1});
                item.fontSize = 28;
                item.box = {300, 40};
                list.addText(item, "Level 12  Score 9000");
                continue;
            }
            // Runs of sprites sharing a texture, as a scene's layers give them.
            if (i % 4 != 3) item.texture = &textures[std::size_t(i / 50) % textures.size()];
            item.kind = i % 5 == 0 ? engine::DrawItem::Kind::Disc : engine::DrawItem::Kind::Quad;
            list.items.push_back(item);
        }
    }
};

Context& context() {
    static Context c;
    return c;
}

bool ready(benchmark::State& state) {
    if (context().window) return true;
    state.SkipWithError("no display for a GL ES 2 window");
    return false;
}

// The CPU half alone: vertices and batches for the list.
void BM_Build2000Items(benchmark::State& state) {
    if (!ready(state)) return;
    Context& c = context();
    gles2::Geometry geometry;
    geometry.build(c.list, kWidth, kHeight, &c.renderer.font());
    const std::size_t before = bench::allocationCount();
    for (auto _ : state) {
        geometry.build(c.list, kWidth, kHeight, &c.renderer.font());
        benchmark::DoNotOptimize(geometry.vertices().data());
    }
    state.counters["allocs_per_frame"] = double(bench::allocationCount() - before) / double(state.iterations());
    state.counters["batches"] = double(geometry.batches().size());
}
BENCHMARK(BM_Build2000Items)->Unit(benchmark::kMicrosecond);

void BM_Render2000Items_Submit(benchmark::State& state) {
    if (!ready(state)) return;
    Context& c = context();
    c.renderer.render(c.list);  // uploads the textures
    glFinish();
    const std::size_t before = bench::allocationCount();
    for (auto _ : state) {
        c.renderer.render(c.list);
        glFlush();
    }
    glFinish();
    // Counts the GL driver's allocations too (Mesa's are C mallocs, not counted).
    state.counters["allocs_per_frame"] = double(bench::allocationCount() - before) / double(state.iterations());
    state.counters["draw_calls"] = c.renderer.lastFrame().drawCalls;
    state.counters["quads"] = c.renderer.lastFrame().quads;
}
BENCHMARK(BM_Render2000Items_Submit)->Unit(benchmark::kMicrosecond);

void BM_Render2000Items_Finished(benchmark::State& state) {
    if (!ready(state)) return;
    Context& c = context();
    for (auto _ : state) {
        c.renderer.render(c.list);
        glFinish();  // includes the (software, under Xvfb) rasterisation
    }
}
BENCHMARK(BM_Render2000Items_Finished)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
