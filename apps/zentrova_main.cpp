// The desktop game: the scene in a real window, with sound and the file store.
//
// Two measurements for the benchmark table (environment variables, not player options):
//   ZENTROVA_BENCH_STARTUP=1   print `first-frame-ms=N` (main entry to the first presented frame), exit
//   ZENTROVA_BENCH_MEMORY=S    run S seconds of the game, print `rss-mb=N` (resident memory),
//                              `heap-mib=N` (our own heap: what malloc holds for us, not the GL
//                              driver's mappings), `content-mib=N` (of it, the pictures and sounds
//                              the library keeps), `frames-over-budget=N` (after the first second),
//                              `gpu-mib=N` (the renderer's textures on the GPU) and `draw-calls=N`
//                              (of the last frame, the main menu), exit
//
// `zentrova --script [runner options] FILE` plays a scenario script (see apps/script/runner.h) in the
// real window, so its `screenshot` command works.
#include <unistd.h>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "apps/desktop_script/desktop_host.h"
#include "apps/script/runner.h"
#include "apps/tool_options.h"
#include "content/content.h"
#include "platform/desktop/desktop_platform.h"
#include "platform/gles2/gl.h"
#include "scene/game_app.h"

namespace {

using Clock = std::chrono::steady_clock;

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double libraryMebibytes(const content::Library& library) {
    std::size_t bytes = 0;
    for (const engine::Texture& t : library.textures) bytes += t.rgba.capacity();
    for (const engine::AudioClip& c : library.clips) bytes += c.samples.capacity() * sizeof(std::int16_t);
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

double heapMebibytes() {
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
#else
    return -1;
#endif
}

// Runs the frame loop by hand for `seconds`, as run() would, without the frame cap; returns how
// many frames after the first second took longer than a 60 Hz frame.
int runFor(platform::DesktopPlatform& desktop, game::GameApp& app, double seconds) {
    engine::InputFrame input;
    const auto start = Clock::now();
    auto last = start;
    const auto end = last + std::chrono::duration<double>(seconds);
    int over = 0;
    while (Clock::now() < end && desktop.processEvents(input)) {
        const auto now = Clock::now();
        const double frame = std::chrono::duration<double>(now - last).count();
        if (frame > 1.0 / 60 && now - start > std::chrono::seconds(1)) ++over;
        app.frame(frame, input);
        input.clear();
        last = now;
        desktop.present(app);
    }
    return over;
}

// Plays a scenario script in the window: args are the runner's command line after --script.
int runScript(const std::vector<std::string>& args) {
    std::vector<const char*> argv{"zentrova --script"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    script::CommandLine line;
    tool::OptionParser options = script::commandLineOptions("zentrova --script", line);
    if (const auto exit = options.handle(static_cast<int>(argv.size()), argv.data(), std::cout, std::cerr))
        return *exit;
    if (!line.scriptPath) {
        std::cerr << "zentrova --script: a script file is needed (--help lists the options)\n";
        return 2;
    }
    std::ifstream file(*line.scriptPath);
    if (!file) {
        std::cerr << "zentrova --script: cannot read " << *line.scriptPath << '\n';
        return 2;
    }
    script::Runner runner(line.options, std::cout, std::cerr, [](const script::HostSettings& settings) {
        return std::make_unique<script::DesktopHost>(settings);
    });
    return runner.run(file);
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<std::vector<std::string>> scriptArgs;
    tool::OptionParser line("zentrova",
                            "Zentrova: launch missiles from a turning planet past its moons and satellites.");
    line.rest("--script", "[OPTIONS] SCRIPT", "play a scenario script in the window (--script --help: its options)",
              [&](const std::vector<std::string>& rest) { scriptArgs = rest; });
    if (const auto exit = line.handle(argc, argv, std::cout, std::cerr)) return *exit;
    if (scriptArgs) return runScript(*scriptArgs);
    const auto started = Clock::now();
    // Where start-up spends its time, for the benchmark's breakdown.
    auto lap = started;
    const auto phase = [&lap] {
        const auto now = Clock::now();
        const double ms = std::chrono::duration<double, std::milli>(now - lap).count();
        lap = now;
        return ms;
    };
    try {
        // Content still on its way stops before the program ends, whichever way it ends.
        struct StopContent {
            ~StopContent() { content::stopLibrary(); }
        } stopContent;
        platform::DesktopOptions options;
        options.rememberWindow = true;
        platform::DesktopPlatform desktop(options);
        const double windowMs = phase();
        content::setScreen(game::GameApp::pictureScreen(desktop));
        const content::Library& library = content::startLibrary();
        const double contentMs = phase();
        desktop.setFont(library.font, true);  // the first frame is the cover, which shows no text
        const double fontMs = phase();
        const auto seed = static_cast<std::uint64_t>(started.time_since_epoch().count());
        game::GameApp app(desktop, seed, {.fixedTickSeconds = game::GameApp::kGameTickSeconds});
        const double sceneMs = phase();
        app.scene().ui().setTapGuard(game::kDoubleTapGuardSeconds);

        if (std::getenv("ZENTROVA_BENCH_STARTUP")) {
            engine::InputFrame input;
            desktop.processEvents(input);
            app.frame(1.0 / 60, input);
            desktop.present(app);
            glFinish();
            const double frameMs = phase();
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
            std::printf(
                "first-frame-ms=%.1f window-ms=%.1f content-ms=%.1f font-ms=%.1f scene-ms=%.1f present-ms=%.1f\n", ms,
                windowMs, contentMs, fontMs, sceneMs, frameMs);
            return 0;
        }
        if (const char* memory = std::getenv("ZENTROVA_BENCH_MEMORY")) {
            const int over = runFor(desktop, app, std::atof(memory));
            std::printf("rss-mb=%.1f heap-mib=%.1f content-mib=%.1f frames-over-budget=%d gpu-mib=%.1f draw-calls=%d\n",
                        residentMegabytes(), heapMebibytes(), libraryMebibytes(library), over,
                        double(desktop.renderer().textureBytes()) / (1024.0 * 1024.0),
                        desktop.renderer().lastFrame().drawCalls);
            return 0;
        }
        return desktop.run(app);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zentrova: %s\n", e.what());
        return 1;
    }
}
