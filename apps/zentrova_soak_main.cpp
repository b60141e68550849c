// zentrova-soak: a bot plays the endless mode for many planets in accelerated headless time and
// reports resident memory at the start and the end and every invariant that broke.
//
//   zentrova-soak [--planets N] [--seed N] [--careless SHARE]
//
// Exits 1 when an invariant broke, or when a run of 1000 planets or more grew its resident memory
// by more than 5 %.
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string_view>

#include "apps/soak/soak.h"
#include "apps/tool_options.h"

int main(int argc, char** argv) {
    proof::SoakOptions options;
    tool::OptionParser line(
        "zentrova-soak", "A bot plays the endless mode planet after planet while memory and invariants are watched.");
    line.option("--planets", "N", "planets to play (10000)",
                [&](std::string_view v) { options.planets = static_cast<long>(tool::integer(v, 1, 1000000000)); })
        .option("--seed", "N", "the game's random seed (1)",
                [&](std::string_view v) {
                    options.seed = static_cast<std::uint64_t>(tool::integer(v, 0, tool::kMaxSeed));
                })
        .option("--careless", "SHARE", "share of missiles launched without waiting for a clear shot (0.05)",
                [&](std::string_view v) { options.carelessTaps = tool::number(v, 0, 1); });
    if (const auto exit = line.handle(argc, argv, std::cout, std::cerr)) return *exit;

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
