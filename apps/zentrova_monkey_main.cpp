// zentrova-monkey: random taps, drags, back keys and focus changes over every screen of the game
// from a fresh install, with the invariants checked after every frame (see apps/monkey/monkey.h).
// Meant for the sanitizer build. A failing seed is printed with the command that replays it.
//
//   zentrova-monkey [--seed N] [--seeds K] [--minutes M] [--known KIND]...
//
// Runs seeds N .. N+K-1 (default 1, one seed, 60 simulated minutes each); exits 1 when any failed.
// --known KIND reports that kind of broken invariant without failing (a bug already filed); the
// kinds: panels, health, missions, missiles, level, stars, stored level, stored mode, time scale,
// engine error, exception. ZENTROVA_MONKEY_TRACE=SECONDS prints every action, panel change and
// game state change from that simulated second on (to stderr), to see how a failure came about.
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "apps/tool_options.h"
#include "apps/monkey/monkey.h"

namespace {

constexpr tool::Usage kUsage{"zentrova-monkey", "usage: zentrova-monkey [--seed N] [--seeds K] [--minutes M] [--known KIND]..."};

[[noreturn]] void usage(const std::string& error) { tool::fail(kUsage, error); }

double number(const char* text, const char* what) { return tool::number(kUsage, text, what); }

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t first = 1;
    long seeds = 1;
    double minutes = 60;
    std::set<std::string> known;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) usage(std::string(what) + " needs a value");
            return argv[++i];
        };
        if (arg == "--seed") {
            first = static_cast<std::uint64_t>(number(value("--seed"), "--seed"));
        } else if (arg == "--seeds") {
            seeds = static_cast<long>(number(value("--seeds"), "--seeds"));
            if (seeds < 1) usage("--seeds: at least 1");
        } else if (arg == "--known") {
            known.insert(value("--known"));
        } else if (arg == "--minutes") {
            minutes = number(value("--minutes"), "--minutes");
            if (minutes <= 0) usage("--minutes: more than 0");
        } else {
            usage(arg == "--help" || arg == "-h" ? "" : "unknown option '" + std::string(arg) + "'");
        }
    }
    int failed = 0;
    for (long k = 0; k < seeds; ++k) {
        proof::MonkeyOptions options;
        options.seed = first + static_cast<std::uint64_t>(k);
        options.minutes = minutes;
        options.knownIssues = known;
        const proof::MonkeyReport r = proof::runMonkey(options);
        std::string screens;
        for (const std::string& s : r.screens) screens += (screens.empty() ? "" : ",") + s;
        std::printf("seed=%llu frames=%ld actions=%ld control-taps=%ld relaunches=%ld levels=%ld endless-planets=%ld\n",
                    static_cast<unsigned long long>(r.seed), r.frames, r.actions, r.taps, r.relaunches, r.levelsLoaded,
                    r.endlessPlanets);
        std::printf("  screens=%s\n", screens.c_str());
        for (const auto& [kind, what] : r.known) std::printf("  known issue %s: %s\n", kind.c_str(), what.c_str());
        if (!r.failure.empty()) {
            ++failed;
            std::string knownArgs;
            for (const std::string& issue : known) knownArgs += " --known '" + issue + "'";
            std::printf("  FAILED at %.1f s: %s\n  replay: zentrova-monkey --seed %llu --minutes %g%s\n", r.failedAt,
                        r.failure.c_str(), static_cast<unsigned long long>(r.seed), minutes, knownArgs.c_str());
        }
        std::fflush(stdout);
    }
    std::printf("%ld seed(s), %d failed\n", seeds, failed);
    return failed ? 1 : 0;
}
