// zentrova-monkey: random taps, drags, back keys and focus changes over every screen of the game
// from a fresh install, with the invariants checked after every frame (see apps/monkey/monkey.h).
// Meant for the sanitizer build. A failing seed is printed with the command that replays it.
//
//   zentrova-monkey [--seed N] [--seeds K] [--minutes M]
//
// Runs seeds N .. N+K-1 (default 1, one seed, 60 simulated minutes each); exits 1 when any failed.
// ZENTROVA_MONKEY_TRACE=SECONDS prints every action, panel change and
// game state change from that simulated second on (to stderr), to see how a failure came about.
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "apps/monkey/monkey.h"
#include "apps/tool_options.h"

int main(int argc, char** argv) {
    std::uint64_t first = 1;
    long seeds = 1;
    double minutes = 60;
    tool::OptionParser line("zentrova-monkey",
                            "Random taps, drags, back keys and focus changes over every screen, invariants checked.");
    line.option("--seed", "N", "the first seed (1)",
                [&](std::string_view v) { first = static_cast<std::uint64_t>(tool::integer(v, 0, tool::kMaxSeed)); })
        .option("--seeds", "K", "how many seeds, from the first on (1)",
                [&](std::string_view v) { seeds = static_cast<long>(tool::integer(v, 1, 1000000)); })
        .option("--minutes", "M", "simulated minutes per seed (60)",
                [&](std::string_view v) { minutes = tool::number(v, 1e-3, 1e6); });
    if (const auto exit = line.handle(argc, argv, std::cout, std::cerr)) return *exit;
    int failed = 0;
    for (long k = 0; k < seeds; ++k) {
        proof::MonkeyOptions options;
        options.seed = first + static_cast<std::uint64_t>(k);
        options.minutes = minutes;
        const proof::MonkeyReport r = proof::runMonkey(options);
        std::string screens;
        for (const std::string& s : r.screens) screens += (screens.empty() ? "" : ",") + s;
        std::printf("seed=%llu frames=%ld actions=%ld control-taps=%ld relaunches=%ld levels=%ld endless-planets=%ld\n",
                    static_cast<unsigned long long>(r.seed), r.frames, r.actions, r.taps, r.relaunches, r.levelsLoaded,
                    r.endlessPlanets);
        std::printf("  set-ups=%ld progress-keys=%ld losses=%ld taps-under-cover=%ld\n", r.setUps, r.progressKeys,
                    r.losses, r.coveredTaps);
        std::printf("  screens=%s\n", screens.c_str());
        if (!r.failure.empty()) {
            ++failed;
            std::printf("  FAILED at %.1f s: %s\n  replay: zentrova-monkey --seed %llu --minutes %g\n", r.failedAt,
                        r.failure.c_str(), static_cast<unsigned long long>(r.seed), minutes);
        }
        std::fflush(stdout);
    }
    std::printf("%ld seed(s), %d failed\n", seeds, failed);
    return failed ? 1 : 0;
}
