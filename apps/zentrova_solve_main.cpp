// zentrova-solve: searches a winning tap schedule for every level of modes 0 and 1 (see
// apps/solve/solver.h) and prints one table; --script L M prints a level's schedule as a scenario
// script instead.
//
//   zentrova-solve [--levels A-B] [--mode 0|1] [--jobs N] [--seed N] [--bound NODES]
//                  [--max-wait FRAMES] [--margins 6,4,3,2,1,0] [--random N] [--replay]
//                  [--no-crash] [--trace] [--schedules] [--scripts DIR] [--script L M]
//
// --schedules prints every winning schedule after the table; --scripts DIR writes each as a
// scenario script DIR/levelL_modeM.zs (what --script L M prints for one pair).
// One worker process per level/mode pair, up to --jobs at a time (default: the number of cores).
// --lost runs the lost-schedule search instead (apps/solve/lost_search.h): schedules meant to lose
// each pair, --lost-random N of them at random besides one per fixed gap; it exits 1 when any left
// a progress key it should not have.
#include <semaphore.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "apps/solve/lost_search.h"
#include "apps/solve/solver.h"
#include "apps/tool_options.h"
#include "content/content.h"

namespace {

// Levels are numbered from 0, so the highest accepted is 50. The help text of --levels spells out
// 0-50 and has to change along with this.
constexpr int kLevels = 51;

// Everything the command line decides, with the values that hold when an option is absent. A jobs
// of 0 means not given; parse() replaces it, so the code after parse() can count on at least 1.
struct Args {
    int firstLevel = 0;
    int lastLevel = kLevels - 1;
    std::vector<int> modes{0, 1};
    int jobs = 0;
    bool schedules = false;
    std::optional<std::pair<int, int>> script;
    std::string scriptsFolder;
    bool lost = false;
    proof::LostSearchOptions lostOptions;
    proof::SolveOptions options;
};

// The bounds are ints, so the narrowing cast loses nothing as long as the number lies between
// them.
int toInt(std::string_view text, int min, int max) { return static_cast<int>(tool::integer(text, min, max)); }

// The command line into args; the exit code when the program is not to go on.
std::optional<int> parse(int argc, char** argv, Args& a) {
    // Each handler writes straight into a, which the lambdas hold by reference. Options kept in
    // a.options go to the solver; the rest steer this program.
    tool::OptionParser line("zentrova-solve", "Searches a winning tap schedule for every level of modes 0 and 1.");
    line.option("--levels", "A-B", "the levels to solve (0-50); one number for one level",
                [&](std::string_view v) {
                    // "7" has no dash: substr(0, npos) is the whole text, and both ends become 7.
                    // "10-20" gives 10 and 20.
                    const std::size_t dash = v.find('-');
                    a.firstLevel = toInt(v.substr(0, dash), 0, kLevels - 1);
                    // The first level is the lower bound of the second, so a range cannot run
                    // backwards: in "20-10" the 10 falls outside 20..50.
                    a.lastLevel = dash == std::string_view::npos ? a.firstLevel
                                                                 : toInt(v.substr(dash + 1), a.firstLevel, kLevels - 1);
                })
        .option("--mode", "0|1", "only this mode (both)", [&](std::string_view v) { a.modes = {toInt(v, 0, 1)}; })
        .option("--jobs", "N", "worker processes at a time (the number of cores)",
                [&](std::string_view v) { a.jobs = toInt(v, 1, 4096); })
        .option("--seed", "N", "the game's random seed (1)",
                [&](std::string_view v) {
                    a.options.seed = static_cast<std::uint64_t>(tool::integer(v, 0, tool::kMaxSeed));
                })
        .option("--bound", "NODES", "decision points the search may visit per level (400)",
                [&](std::string_view v) { a.options.nodeBudget = static_cast<long>(tool::integer(v, 1, 1000000000)); })
        .option("--max-wait", "FRAMES", "the longest wait of a tap (one turn of the ring)",
                [&](std::string_view v) { a.options.maxWait = toInt(v, 1, 1000000); })
        .option("--margins", "LIST", "target margins tried in order (6,4,3,2,1,0)",
                [&](std::string_view v) {
                    // The given list replaces the default margins instead of adding to them, and
                    // its order is kept because margins are tried in order.
                    a.options.margins.clear();
                    std::stringstream list{std::string(v)};
                    for (std::string item; std::getline(list, item, ',');)
                        a.options.margins.push_back(toInt(item, 0, 1000));
                    // Only an empty value gets here: getline yields at least one item for any
                    // other text.
                    if (a.options.margins.empty()) throw tool::BadValue("at least one margin");
                })
        .option("--random", "N", "random schedules played per level for the difficulty figure (50)",
                [&](std::string_view v) { a.options.randomSchedules = toInt(v, 0, 1000000); })
        .flag("--replay", "replay every candidate from frame 0 instead of forking snapshots",
              [&] { a.options.replay = true; })
        .flag("--no-crash", "never spend a missile on purpose", [&] { a.options.allowCrashes = false; })
        .flag("--trace", "one line per decision point on stderr", [&] { a.options.trace = true; })
        .flag("--schedules", "print every winning schedule after the table", [&] { a.schedules = true; })
        .flag("--lost", "search schedules that end lost instead, and check none leaves a progress key",
              [&] { a.lost = true; })
        .option("--lost-random", "N", "random schedules per pair for --lost, besides one per fixed gap (40)",
                [&](std::string_view v) { a.lostOptions.randomSchedules = toInt(v, 0, 1000000); })
        .option("--scripts", "DIR", "write each winning schedule as a scenario script into DIR",
                [&](std::string_view v) { a.scriptsFolder = std::string(v); })
        .option("--script", "L M", "print the schedule of level L in mode M as a scenario script", 2,
                [&](const std::vector<std::string_view>& v) {
                    // The 2 passed to option() is the number of values it takes, so v holds both
                    // the level and the mode.
                    a.script = {toInt(v[0], 0, kLevels - 1), toInt(v[1], 0, 1)};
                });
    if (const auto exit = line.handle(argc, argv, std::cout, std::cerr)) return exit;
    // Has to follow handle(), which may have set jobs. sysconf returns -1 when it cannot tell the
    // number of processors, and max turns that into one job.
    if (a.jobs == 0) a.jobs = std::max(1, static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)));
    return std::nullopt;
}

// A result through a pipe: one line of fields, the evidence last.
std::string encode(const proof::SolveResult& r) {
    // decode() reads the fields back in exactly this order, so a field added here must be added
    // there too. The number of taps precedes the taps so that the reader knows how many to expect.
    // The evidence may contain spaces and therefore comes last, but it must stay on one line. The
    // seed is not sent; main puts it back before writing scripts.
    std::ostringstream s;
    s << r.level << ' ' << r.mode << ' ' << r.won << ' ' << r.missiles << ' ' << r.health << ' ' << r.minMargin << ' '
      << r.crashes << ' ' << r.targetMargin << ' ' << r.maxWait << ' ' << r.randomWins << ' ' << r.randomTotal << ' '
      << r.randomTaps << ' ' << r.randomTapsOut << ' ' << r.nodes << ' ' << r.probes << ' ' << r.seconds << ' '
      << r.taps.size();
    for (const proof::Tap& t : r.taps) s << ' ' << t.frame << ' ' << t.margin << ' ' << t.crash;
    s << ' ' << r.evidence;
    return s.str();
}

// Reads what encode() wrote. False means the text is no result, and the caller then shows the text
// itself as the reason.
bool decode(const std::string& line, proof::SolveResult& r) {
    std::istringstream s(line);
    std::size_t taps = 0;
    s >> r.level >> r.mode >> r.won >> r.missiles >> r.health >> r.minMargin >> r.crashes >> r.targetMargin >>
        r.maxWait >> r.randomWins >> r.randomTotal >> r.randomTaps >> r.randomTapsOut >> r.nodes >> r.probes >>
        r.seconds >> taps;
    // An empty text or one starting with "error: " fails at the first number and ends here, before
    // the tap count is used.
    if (!s) return false;
    r.taps.resize(taps);
    for (proof::Tap& t : r.taps) s >> t.frame >> t.margin >> t.crash;
    std::getline(s, r.evidence);
    // Drops the one space encode() puts between the last number and the evidence; getline keeps
    // it.
    if (!r.evidence.empty() && r.evidence.front() == ' ') r.evidence.erase(0, 1);
    return static_cast<bool>(s) || s.eof();
}

// The parent's record of one forked child. fd is the read end of its pipe; level and mode are kept
// here so that a result can be filed even when the child sent nothing usable.
struct Worker {
    pid_t pid;
    int fd;
    int level;
    int mode;
};

// Runs the pairs, up to `jobs` workers at a time; results by (level, mode).
std::map<std::pair<int, int>, proof::SolveResult> runAll(const std::vector<std::pair<int, int>>& pairs, Args args) {
    // Keyed by level and mode, so the table comes out sorted whatever order the workers finish in.
    std::map<std::pair<int, int>, proof::SolveResult> results;
    // Processors without a worker, for the workers' probes (the tail of the run).
    void* memory = ::mmap(nullptr, sizeof(sem_t), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    // The semaphore lies in a shared mapping because ordinary memory is copied on fork and a post
    // in one process would not reach the others. Without the mapping the run goes on with no spare
    // processors.
    sem_t* spare = memory == MAP_FAILED ? nullptr : static_cast<sem_t*>(memory);
    if (spare && ::sem_init(spare, 1, 0) != 0) spare = nullptr;
    args.options.spareProcessors = spare;
    // One post for each job that will never get a worker: 8 jobs and 3 pairs give 5 posts, 8 pairs
    // or more give none.
    if (spare)
        for (std::size_t i = pairs.size(); i < static_cast<std::size_t>(args.jobs); ++i) ::sem_post(spare);
    std::vector<Worker> running;
    std::size_t next = 0;
    // Waits for whichever child ends first, reads its result and takes it off the running list,
    // which frees a slot for the loop below.
    auto collect = [&]() {
        int status = 0;
        const pid_t done = ::wait(&status);
        if (done < 0) return;
        for (auto it = running.begin(); it != running.end(); ++it) {
            if (it->pid != done) continue;
            std::string text;
            char buffer[4096];
            // The child has ended, so its whole output is already in the pipe, and read returns 0
            // once that is used up.
            for (ssize_t n; (n = ::read(it->fd, buffer, sizeof buffer)) > 0;)
                text.append(buffer, static_cast<std::size_t>(n));
            ::close(it->fd);
            proof::SolveResult r;
            if (!decode(text, r)) {
                // A failed decode may have filled some fields already. Start from an empty result,
                // which counts as not won, and keep only the pair and the reason.
                r = {};
                r.level = it->level;
                r.mode = it->mode;
                r.evidence = "the worker failed: " + (text.empty() ? std::string("no result") : text);
            }
            results[{it->level, it->mode}] = r;
            std::fprintf(stderr, "%zu/%zu: level %d mode %d %s in %.1f s (%ld decision points, %ld probes)\n",
                         results.size(), pairs.size(), r.level, r.mode, r.won ? "won" : "not won", r.seconds, r.nodes,
                         r.probes);
            // erase invalidates the iterator, so the function returns at once instead of going on
            // with the loop.
            running.erase(it);
            return;
        }
    };
    // Fill the free slots, then wait for one child, until there is neither a pair left to start
    // nor a worker running.
    while (next < pairs.size() || !running.empty()) {
        while (next < pairs.size() && static_cast<int>(running.size()) < args.jobs) {
            const auto [level, mode] = pairs[next++];
            int fds[2];
            // The pipe must exist before the fork so that parent and child share it.
            if (::pipe(fds) != 0) {
                std::perror("pipe");
                std::exit(1);
            }
            const pid_t pid = ::fork();
            if (pid < 0) {
                std::perror("fork");
                std::exit(1);
            }
            // The child never returns to the loop. It leaves through _exit, which does not flush
            // the stdio buffers copied from the parent, so nothing is printed twice.
            if (pid == 0) {
                ::close(fds[0]);
                std::string line;
                // An exception must not unwind into the child's copy of the parent loop. Its
                // message travels through the pipe instead and ends up as the evidence of a failed
                // pair.
                try {
                    line = encode(proof::solveLevel(level, mode, args.options));
                } catch (const std::exception& e) {
                    line = std::string("error: ") + e.what();
                }
                const char* p = line.data();
                std::size_t left = line.size();
                // write may take fewer bytes than offered, so the pointer and the rest move on by
                // what it took.
                while (left > 0) {
                    const ssize_t n = ::write(fds[1], p, left);
                    if (n <= 0) break;
                    p += n;
                    left -= static_cast<std::size_t>(n);
                }
                ::_exit(0);
            }
            ::close(fds[1]);
            // The parent's write end is closed before the next fork. Otherwise later workers would
            // inherit it, and collect() would not see the end of this worker's output while they
            // live.
            running.push_back({pid, fds[0], level, mode});
        }
        // A worker's output is small (one line): it fits the pipe, so waiting first is safe.
        collect();
        // With no pair left to start, the processor just freed goes to the probes of the workers
        // still running. With 4 jobs and 6 pairs the first two finishes start new workers, and the
        // third is the first to post.
        if (spare && next >= pairs.size()) ::sem_post(spare);
    }
    // By now the running list is empty, so no worker still needs the semaphore.
    if (spare) {
        ::sem_destroy(spare);
        ::munmap(memory, sizeof(sem_t));
    }
    return results;
}

// The lost-schedule search over the pairs, one after another (the schedules of a pair side by side).
int runLostSearch(const std::vector<std::pair<int, int>>& pairs, const Args& args) {
    // --seed and --jobs are stored with the common arguments, so they are copied in here; only the
    // number of random schedules comes from lostOptions.
    proof::LostSearchOptions options = args.lostOptions;
    options.seed = args.options.seed;
    options.jobs = args.jobs;
    const auto started = std::chrono::steady_clock::now();
    long schedules = 0, lost = 0, won = 0, keysOnLoss = 0, keysBeforeWin = 0;
    std::printf("%-5s %-4s %-9s %-5s %-4s %-12s %-15s\n", "level", "mode", "schedules", "lost", "won", "key on loss",
                "key before win");
    for (const auto& [level, mode] : pairs) {
        proof::LostSearchResult r;
        // An exception ends the whole search with status 1, without the remaining pairs or the
        // summary line.
        try {
            r = proof::searchLostSchedules(level, mode, options);
        } catch (const std::exception& e) {
            std::printf("level %d mode %d: %s\n", level, mode, e.what());
            return 1;
        }
        std::printf("%-5d %-4d %-9d %-5d %-4d %-12d %-15d%s%s\n", r.level, r.mode, r.schedules, r.lost, r.won,
                    r.keysOnLoss, r.keysBeforeWin, r.firstFault.empty() ? "" : " first: ", r.firstFault.c_str());
        // Shows each row as its pair finishes, even when the output goes to a file.
        std::fflush(stdout);
        schedules += r.schedules;
        lost += r.lost;
        won += r.won;
        keysOnLoss += r.keysOnLoss;
        keysBeforeWin += r.keysBeforeWin;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf(
        "lost-schedule search: %zu pairs, %ld schedules, %ld lost, %ld won; progress keys on a loss: %ld, "
        "before a win: %ld (%.1f s, %d jobs)\n",
        pairs.size(), schedules, lost, won, keysOnLoss, keysBeforeWin, seconds, options.jobs);
    // Only progress keys decide the status. A schedule that wins although it was meant to lose is
    // counted but is no failure.
    return keysOnLoss + keysBeforeWin > 0 ? 1 : 0;
}

// Adding half the total rounds to the nearest whole percent: 2 of 3 gives (200 + 1) / 3 = 67. A
// total of 0 gives a dash and avoids the division.
std::string percent(int wins, int total) {
    if (total == 0) return "-";
    char text[16];
    std::snprintf(text, sizeof text, "%d%%", (100 * wins + total / 2) / total);
    return text;
}

}  // namespace

// Three ways through: --script solves one pair and prints its script, --lost runs the
// lost-schedule search, and otherwise all pairs are solved and tabulated. --script is tested
// first, so it wins over --lost and ignores --levels and --mode.
int main(int argc, char** argv) {
    Args args;
    if (const auto exit = parse(argc, argv, args)) return *exit;
    // Generate the pictures and sounds once, before any fork: every worker inherits them.
    (void)content::library();

    if (args.script) {
        const auto [level, mode] = *args.script;
        proof::SolveOptions options = args.options;
        // The random schedules only feed the difficulty column of the table, which is not printed
        // here.
        options.randomSchedules = 0;
        // One pair: the other processors probe alongside.
        void* memory = ::mmap(nullptr, sizeof(sem_t), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        // This process takes one of the jobs itself, so 8 jobs leave 7 for probes and 1 job leaves
        // none. If the semaphore cannot be set up, the option keeps its default.
        if (memory != MAP_FAILED &&
            ::sem_init(static_cast<sem_t*>(memory), 1, static_cast<unsigned>(args.jobs - 1)) == 0)
            options.spareProcessors = memory;
        const proof::SolveResult r = proof::solveLevel(level, mode, options);
        // The reason goes to stderr, so a script redirected from stdout never contains it.
        if (!r.won) {
            std::fprintf(stderr, "zentrova-solve: level %d mode %d: no winning schedule within the bound: %s\n", level,
                         mode, r.evidence.c_str());
            return 1;
        }
        std::fputs(proof::scheduleScript(r).c_str(), stdout);
        return 0;
    }

    std::vector<std::pair<int, int>> pairs;
    for (int level = args.firstLevel; level <= args.lastLevel; ++level)
        for (int mode : args.modes) pairs.emplace_back(level, mode);
    // The slowest pairs (many missiles, mode 0) first, so the last round is not one long pair.
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) {
        // The 1000 is larger than any level and so puts all of mode 0 ahead of mode 1, with higher
        // levels first in each: mode 0 level 50 scores 1050, mode 0 level 0 scores 1000, mode 1
        // level 50 only 50.
        return (a.second == 0 ? 1000 : 0) + a.first > (b.second == 0 ? 1000 : 0) + b.first;
    });

    if (args.lost) return runLostSearch(pairs, args);

    const auto started = std::chrono::steady_clock::now();
    const auto results = runAll(pairs, args);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    std::printf(
        "# margin: frames every tap of the schedule may come earlier or later and still get out;\n"
        "# random: share of %d schedules of random waits (1..one turn) that win / share of their\n"
        "# missiles that get out; turn: the wait bound in frames (one turn of ring against body)\n",
        args.options.randomSchedules);
    std::printf("%-5s %-4s %-3s %-4s %-6s %-6s %-7s %-11s %-4s %-6s %-7s %-6s\n", "level", "mode", "won", "taps",
                "health", "margin", "crashes", "random", "turn", "nodes", "probes", "sec");
    int won = 0;
    double longest = 0;
    long probes = 0;
    std::vector<std::string> notes;
    for (const auto& [key, r] : results) {
        won += r.won;
        longest = std::max(longest, r.seconds);
        probes += r.probes;
        // Share of random schedules that won, then share of their missiles that got out, as in
        // "12% / 80%".
        const std::string random =
            percent(r.randomWins, r.randomTotal) + " / " + percent(r.randomTapsOut, r.randomTaps);
        // Health and margin describe a winning schedule, so a pair that was not won shows dashes
        // there. The to_string temporaries live until printf returns, which keeps their c_str()
        // valid.
        std::printf("%-5d %-4d %-3s %-4zu %-6s %-6s %-7d %-11s %-4d %-6ld %-7ld %-6.1f\n", r.level, r.mode,
                    r.won ? "yes" : "no", r.taps.size(), r.won ? std::to_string(r.health).c_str() : "-",
                    r.won ? std::to_string(r.minMargin).c_str() : "-", r.crashes, random.c_str(), r.maxWait, r.nodes,
                    r.probes, r.seconds);
        // The reasons are gathered here and printed after the table, so that its rows stay
        // together.
        if (!r.won)
            notes.push_back("level " + std::to_string(r.level) + " mode " + std::to_string(r.mode) + ": " + r.evidence);
    }
    std::printf("won %d of %zu pairs in %.1f s (%d jobs, %s; longest pair %.1f s; %ld probes)\n", won, results.size(),
                seconds, args.jobs, args.options.replay ? "replays from frame 0" : "fork snapshots", longest, probes);
    for (const std::string& n : notes) std::printf("unwinnable within the bound: %s\n", n.c_str());
    if (!args.scriptsFolder.empty()) {
        for (const auto& entry : results) {
            // A copy, because the results are const and the seed has to be filled in.
            proof::SolveResult r = entry.second;
            if (!r.won) continue;
            // The seed did not come through the pipe with the rest of the result, so it is set
            // again before the script is made.
            r.seed = args.options.seed;
            const std::string path =
                args.scriptsFolder + "/level" + std::to_string(r.level) + "_mode" + std::to_string(r.mode) + ".zs";
            // An existing file is overwritten, but the folder is not created. The first file that
            // cannot be opened ends the program with status 1, before --schedules prints anything.
            if (FILE* f = std::fopen(path.c_str(), "w")) {
                std::fputs(proof::scheduleScript(r).c_str(), f);
                std::fclose(f);
            } else {
                std::fprintf(stderr, "zentrova-solve: cannot write %s\n", path.c_str());
                return 1;
            }
        }
    }
    if (args.schedules) {
        for (const auto& entry : results) {
            const proof::SolveResult& r = entry.second;
            if (!r.won) continue;
            std::printf("schedule %d %d: %s\n", r.level, r.mode, proof::scheduleText(r).c_str());
        }
    }
    // Pairs without a winning schedule do not change the exit status; they show in the table and
    // in the lines below it.
    return 0;
}
