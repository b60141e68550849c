#pragma once
// The level solver: searches tap schedules (a tap is the number of the frame that carries it,
// counted from the menu's hand-over call, see startLevel) that win one level of mode 0 or 1.
//
// Each candidate is simulated in a forked child, a copy-on-write snapshot of the whole game: at a
// decision point (right after a tap) a probe child advances w frames, taps, follows that missile
// until it leaves the atmosphere or crashes, and reports through a pipe; a step down is a child
// that advances to its frame, taps and becomes the next decision point (depth first). A child
// whose subtree fails reports so, and the next candidate is tried (backtracking). The decision
// point itself never moves, so nothing is replayed.
//
// A missile's fate depends only on the state when it is launched (missiles launched later leave
// later, and a missile that has left can no longer be hurt), so a probe's verdict holds whatever
// the later taps are. Waiting longer than one relative turn of the ring against the body brings
// back a configuration already seen, so one turn bounds the wait of a tap.
//
// Candidates are found with few probes (each is a process): with a target margin M, samples every
// 2M+1 frames cannot miss a stretch of 2M+1 safe waits; a binary search finds where it starts and
// its frames are then checked one by one. A candidate sits M frames into its stretch, so in mode 0
// (where every missile that gets out stays on the ring) the satellites it makes pack tightly.
#include <cstdint>
#include <string>
#include <vector>

namespace proof {

struct SolveOptions {
    std::uint64_t seed = 1;
    // The longest wait of a tap, in frames: 0 takes one relative turn of ring and body (capped
    // by maxWaitCap).
    int maxWait = 0;
    int maxWaitCap = 900;
    // Target margins (frames a tap may move either way and stay safe), tried in order: the first
    // that gives a winning schedule within its budget is kept.
    std::vector<int> margins{6, 4, 3, 2, 1, 0};
    // The search bound: decision points visited (over all processes of the search) by the
    // attempt without a margin, which decides whether the level is won at all.
    long nodeBudget = 400;
    // Decision points of each attempt with a margin: 0 takes twice the missiles and 10 more (one
    // greedy pass and a little backtracking: with too wide a margin the ring runs out of room,
    // and backtracking does not make room).
    long marginBudget = 0;
    // Candidates tried at one decision point before it gives up.
    int branching = 2;
    // The frames a probe follows a missile before calling it lost in space.
    int probeFrames = 600;
    // Missiles allowed to crash (as long as health stays above 0), tried only when safe taps fail.
    bool allowCrashes = true;
    // Random schedules played for the difficulty figure (waits uniform in 1..maxWait frames).
    int randomSchedules = 50;
    // A POSIX semaphore (sem_t in shared memory) counting processors no search is using; a search
    // takes some to run probes side by side. Null: one probe at a time.
    void* spareProcessors = nullptr;
    // Replay every candidate from frame 0 (a fresh app each time) instead of forking snapshots:
    // for comparing the two.
    bool replay = false;
    // One line per decision point on stderr.
    bool trace = false;
};

struct Tap {
    int frame = 0;       // the frame that carries the tap (1 = the first frame after the hand-over call)
    int margin = 0;      // frames it could come earlier or later and still get out (min of both sides)
    bool crash = false;  // this missile is spent on purpose (health allowing)
};

struct SolveResult {
    int level = 0;
    int mode = 0;
    std::uint64_t seed = 1;
    bool won = false;
    int missiles = 0;
    int health = 0;  // health when the planet was won
    std::vector<Tap> taps;
    int minMargin = -1;  // over the taps that get out; -1 when not won
    int crashes = 0;
    int targetMargin = -1;  // the margin attempt that found it
    int maxWait = 0;        // frames, the wait bound used
    int randomWins = 0;
    int randomTotal = 0;
    int randomTaps = 0;     // taps of those schedules
    int randomTapsOut = 0;  // and how many of their missiles got out
    long nodes = 0;         // decision points visited
    long probes = 0;        // probe processes run
    double seconds = 0;
    // When not won: what blocks the level (the deepest point the search reached).
    std::string evidence;
};

// Solves one level in this process (forking children as it goes; the calling process keeps its
// state). Throws std::runtime_error when the level cannot even be started.
SolveResult solveLevel(int level, int mode, const SolveOptions& options);

// The winning schedule as a scenario script: store, launch, hand-over, the taps, then the checks.
std::string scheduleScript(const SolveResult& result);

// The schedule as "frame,frame,...".
std::string scheduleText(const SolveResult& result);

}  // namespace proof
