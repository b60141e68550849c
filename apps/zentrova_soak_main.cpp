// zentrova-soak: a bot plays the endless mode for many planets in accelerated headless time and
// reports resident memory at the start and the end and every invariant that broke.
//
//   zentrova-soak [--planets N] [--seed N] [--careless SHARE]
//
// Exits 1 when an invariant broke, or when a run of 1000 planets or more grew its resident memory
// by more than 5 %.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "apps/tool_options.h"
#include "apps/soak/soak.h"

namespace {

constexpr tool::Usage kUsage{"zentrova-soak", "usage: zentrova-soak [--planets N] [--seed N] [--careless SHARE]"};

[[noreturn]] void usage(const std::string& error) { tool::fail(kUsage, error); }

double number(const char* text, const char* what) { return tool::number(kUsage, text, what); }

}  // namespace

int main(int argc, char** argv) {
    proof::SoakOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) usage(std::string(what) + " needs a value");
            return argv[++i];
        };
        if (arg == "--planets") {
            options.planets = static_cast<long>(number(value("--planets"), "--planets"));
            if (options.planets < 1) usage("--planets: at least 1");
        } else if (arg == "--seed") {
            options.seed = static_cast<std::uint64_t>(number(value("--seed"), "--seed"));
        } else if (arg == "--careless") {
            options.carelessTaps = number(value("--careless"), "--careless");
            if (options.carelessTaps < 0 || options.carelessTaps > 1) usage("--careless: a share 0..1");
        } else {
            usage(arg == "--help" || arg == "-h" ? "" : "unknown option '" + std::string(arg) + "'");
        }
    }

    const proof::SoakReport r = proof::runSoak(options);
    const double growth = r.rssStartMB > 0 ? (r.rssEndMB - r.rssStartMB) / r.rssStartMB * 100 : 0;
    std::printf("planets=%ld won=%ld lost=%ld highest-tier=%d\n", r.planets, r.won, r.lost, r.highestTier);
    std::printf("frames=%ld simulated-hours=%.2f wall-seconds=%.1f\n", r.frames, r.simulatedSeconds / 3600,
                r.wallSeconds);
    std::printf("rss-start-mb=%.1f rss-end-mb=%.1f rss-peak-mb=%.1f rss-growth=%+.2f%% (goal: within 5%%)\n",
                r.rssStartMB, r.rssEndMB, r.rssPeakMB, growth);
    std::printf("rss-by-planet");
    for (const auto& [planets, mb] : r.rssSamples) std::printf(" %ld:%.1f", planets, mb);
    std::printf("\n");
    std::printf("objects-at-planet-start first=%ld last=%ld min=%ld max=%ld ring-max=%d\n", r.objectsFirst,
                r.objectsLast, r.objectsMin, r.objectsMax, r.ringMax);
    std::printf("objects-outside-the-planets first=%ld last=%ld max=%ld\n", r.outsideFirst, r.outsideLast,
                r.outsideMax);
    std::printf("stars start=%d end=%d engine-errors=%ld forced-shots=%ld lost-frames-below-zero-health=%ld\n",
                r.starsStart, r.starsEnd, r.errorLines, r.forcedShots, r.healthBelowZero);
    std::printf("broken-invariants=%ld%s\n", r.violationCount, r.stuck ? " (the bot got stuck)" : "");
    for (const std::string& v : r.violations) std::printf("  %s\n", v.c_str());
    const bool memoryMissed = r.planets >= 1000 && growth > 5;
    if (memoryMissed) std::printf("memory goal missed\n");
    return r.violationCount > 0 || memoryMissed ? 1 : 0;
}
