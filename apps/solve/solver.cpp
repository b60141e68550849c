#include "apps/solve/solver.h"

#include <errno.h>
#include <semaphore.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/driver/headless_game.h"
#include "apps/driver/level_start.h"
#include "apps/solve/pipe_io.h"
#include "engine/behaviour.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/trigger.h"
#include "gameplay/game_manager.h"
#include "gameplay/missle.h"

namespace proof {
namespace {

// --- pipes and processes ----------------------------------------------------------------------

// Runs body in a child process and returns what it wrote (a trivially copyable T); fallback when
// the child died without a word.
template <class T>
T inChild(const std::function<T()>& body, T fallback) {
    const Child child = startChild(body, fallback);
    T value = fallback;
    if (!readAll(child.readEnd, &value, sizeof value)) value = fallback;
    ::close(child.readEnd);
    reap(child.pid);
    return value;
}

// --- what all processes of one search share -----------------------------------------------------

struct Shared {
    std::atomic<long> nodes{0};  // this margin attempt's decision points
    std::atomic<long> totalNodes{0};
    std::atomic<long> probes{0};
    // The deepest decision point that found nothing to try, as evidence for an unwinnable level.
    std::atomic<int> stuckDepth{-1};
    std::atomic<int> stuckWindow{0};
    std::atomic<int> stuckSafe{0};
    std::atomic<int> stuckSatelliteHits{0};
    std::atomic<int> stuckMoonHits{0};
    std::atomic<int> stuckSatellites{0};
    std::atomic<int> stuckMoons{0};
};

// --- probing one tap ----------------------------------------------------------------------------

// What a tap after some wait does to the missile it launches.
enum Outcome : char {
    Unknown = 0,
    Safe = 'S',          // it leaves the atmosphere
    SatelliteHit = 'K',  // it crashes into a satellite (which goes with it)
    MoonHit = 'M',       // it crashes into a moon
    Blocked = 'B',       // the button does not take the tap, or nothing launches
    Timeout = 'T',       // still in the atmosphere when the probe gives up
};

struct Watch {
    bool gone = false;
    bool left = false;
    char hit = 0;
};

// Put on the missile a probe launches, to learn how it ended even when it is destroyed in the
// frame it resolves (one that becomes a satellite goes at once) and what it hit.
class Watcher : public engine::BehaviourOf<Watcher> {
public:
    Watch* watch = nullptr;
    void contactBegin(engine::TriggerArea& other) override {
        auto* m = object().get<game::Missle>();
        if (!watch || !m || m->leftAtmo || watch->hit) return;
        if (other.object().tag == "sattalite") watch->hit = SatelliteHit;
        if (other.object().tag == "moon") watch->hit = MoonHit;
    }
    void destroyed() override {
        if (!watch) return;
        watch->gone = true;
        if (auto* m = object().get<game::Missle>()) watch->left = m->leftAtmo;
    }
};

// Taps now and follows the missile that goes. Changes the session: run it on a throw-away one.
char probe(driver::HeadlessGame& session, int maxFrames) {
    game::GameManager& gm = session.gameManager();
    engine::Object& button = session.launchButton();
    if (!session.tappable(button) || gm.missles.empty() || gm.lost) return Blocked;
    engine::ObjectRef ref = gm.missles.front();
    if (!ref) return Blocked;
    Watch watch;
    ref->add<Watcher>().watch = &watch;
    // The session may outlive this call (replays): the watcher must not write here afterwards.
    struct Unwatch {
        engine::ObjectRef& ref;
        ~Unwatch() {
            if (ref)
                if (auto* w = ref->get<Watcher>()) w->watch = nullptr;
        }
    } unwatch{ref};
    game::Missle* missle = ref->get<game::Missle>();
    session.tap(button);
    auto verdict = [&]() -> char {
        if (watch.left || (ref && missle->leftAtmo)) return Safe;
        return watch.hit ? watch.hit : static_cast<char>(MoonHit);
    };
    if (!ref) return watch.gone ? verdict() : static_cast<char>(Blocked);
    if (!missle->moving) return Blocked;
    for (int i = 0; i <= maxFrames; ++i) {
        if (watch.gone || missle->leftAtmo) return verdict();
        session.frames(1);
    }
    return Timeout;
}

// --- the search ---------------------------------------------------------------------------------

constexpr int kMaxTaps = 96;

// A leaf's answer, passed up through pipes as it is.
struct Report {
    std::int32_t won = 0;
    std::int32_t count = 0;
    std::int32_t crashes = 0;
    std::int32_t health = 0;
    std::int32_t frames[kMaxTaps] = {};
    std::int32_t margins[kMaxTaps] = {};
    std::uint8_t crash[kMaxTaps] = {};
};

struct Candidate {
    int wait = 0;
    int margin = 0;
    bool crash = false;
};

int countChildrenTagged(const engine::Object* parent, std::string_view tag) {
    if (!parent) return 0;
    int n = 0;
    for (const engine::Object* c : parent->children())
        if (c->tag == tag) ++n;
    return n;
}

// Where the search stands and how it moves: at a decision point, the outcome of a tap after a wait
// (probe), and going on from a tap (descend) with the point restored afterwards.
class Backend {
public:
    virtual ~Backend() = default;
    virtual char probe(int wait) = 0;
    // Several probes at once where spare processors allow; outcomes in order.
    virtual std::vector<char> probeMany(const std::vector<int>& waits) {
        std::vector<char> out;
        for (int w : waits) out.push_back(probe(w));
        return out;
    }
    virtual Report descend(const Candidate& c, const std::function<Report()>& then) = 0;
    // Once every missile is launched: health when all are resolved and the planet is won, else -1.
    virtual int finish() = 0;
    // The session at the current decision point (fork backend), for a look at the ring; null when
    // the backend keeps none.
    virtual driver::HeadlessGame* here() { return nullptr; }
};

struct Search {
    const SolveOptions& options;
    Shared& shared;
    Backend* backend = nullptr;
    int missiles = 0;
    int health = 0;
    int window = 0;  // frames a tap may wait
    int mode = 0;
    int margin = 0;   // this attempt's target
    long budget = 0;  // and its decision points
    // The schedule so far (absolute frames): each process or frame of the search holds its prefix.
    std::vector<Tap> taps{};
    int crashes = 0;
    int rootFrame = 0;  // the first frame the button takes a tap, relative to the hand-over call
    int frameNow() const { return taps.empty() ? rootFrame : taps.back().frame; }
};

// The outcomes of one decision point, read on demand and kept.
class Outcomes {
public:
    Outcomes(Search& search, int window)
        : search_(search), window_(window), known_(static_cast<std::size_t>(window) + 2, Unknown) {}

    char at(int w) {
        char& o = known_[static_cast<std::size_t>(w)];
        if (o == Unknown) {
            o = search_.backend->probe(w);
            search_.shared.probes.fetch_add(1);
        }
        return o;
    }
    // Probes every wait of [from, to] not known yet, in parallel where possible.
    void fill(int from, int to) {
        std::vector<int> waits;
        for (int w = std::max(1, from); w <= std::min(to, window_); ++w)
            if (known_[static_cast<std::size_t>(w)] == Unknown) waits.push_back(w);
        if (waits.empty()) return;
        const std::vector<char> got = search_.backend->probeMany(waits);
        search_.shared.probes.fetch_add(static_cast<long>(waits.size()));
        for (std::size_t i = 0; i < waits.size(); ++i) known_[static_cast<std::size_t>(waits[i])] = got[i];
    }
    bool safe(int w) { return w >= 1 && w <= window_ && at(w) == Safe; }
    int window() const { return window_; }
    char peek(int w) const { return known_[static_cast<std::size_t>(w)]; }

private:
    Search& search_;
    int window_;
    std::vector<char> known_;
};

// The candidates of one decision point, best first, found with as few probes as can be: every
// probe is a process. With a target margin M a candidate is a wait w with all of [w-M, w+M] safe.
// Samples every 2M+1 frames cannot miss such a stretch; a binary search finds where the stretch
// starts, and the 2M+1 frames are then checked one by one.
class Candidates {
public:
    Candidates(Search& search, Outcomes& outcomes) : search_(search), o_(outcomes), m_(search.margin) {}

    bool next(Candidate& c) {
        while (queue_.empty()) {
            if (!nextRun()) return false;
        }
        c = queue_.front();
        queue_.erase(queue_.begin());
        return true;
    }

private:
    // Queues the next candidates: the far end of the run last found (mode 0), else the start of
    // the next run of safe waits long enough for the margin.
    bool nextRun() {
        if (pendingStart_ > 0) {
            const int a = pendingStart_;
            pendingStart_ = 0;
            const int b = runEnd(a);
            cursor_ = b + 1;
            if (search_.mode == 0 && b - m_ > a + m_) {
                o_.fill(b - 2 * m_, b);
                bool whole = true;
                for (int v = b - 2 * m_; v <= b; ++v) whole = whole && o_.safe(v);
                if (whole) queue_.push_back({b - m_, m_, false});
            }
            if (!queue_.empty()) return true;
        }
        const int a = runStart();
        if (a < 0) return false;
        queue_.push_back({a + m_, m_, false});
        pendingStart_ = a;
        return true;
    }

    // The first wait at or after the cursor that starts 2M+1 safe waits in a row; -1 when the
    // window has none.
    int runStart() {
        const int window = o_.window();
        const int stride = 2 * m_ + 1;
        int x = cursor_;
        int lastUnsafe = cursor_ - 1;
        while (x <= window) {
            if (!o_.safe(x)) {
                lastUnsafe = x;
                x += stride;
                continue;
            }
            int lo = lastUnsafe, hi = x;
            while (hi - lo > 1) {
                const int mid = lo + (hi - lo) / 2;
                if (o_.safe(mid))
                    hi = mid;
                else
                    lo = mid;
            }
            const int a = hi;
            if (a + 2 * m_ > window) break;
            o_.fill(a, a + 2 * m_);
            int bad = 0;
            for (int v = a; v <= a + 2 * m_ && !bad; ++v)
                if (!o_.safe(v)) bad = v;
            if (!bad) return a;
            lastUnsafe = bad;
            x = bad + 1;
        }
        cursor_ = window + 1;
        return -1;
    }

    // The last safe wait of the run starting at a (which has 2M+1 safe waits).
    int runEnd(int a) {
        const int window = o_.window();
        const int stride = 2 * m_ + 1;
        int b = a + 2 * m_;
        int y = b + stride;
        while (y <= window && o_.safe(y)) {
            b = y;
            y += stride;
        }
        int lo = b, hi = std::min(y, window + 1);
        while (hi - lo > 1) {
            const int mid = lo + (hi - lo) / 2;
            if (o_.safe(mid))
                lo = mid;
            else
                hi = mid;
        }
        return lo;
    }

    Search& search_;
    Outcomes& o_;
    int m_;
    int cursor_ = 1;
    int pendingStart_ = 0;
    std::vector<Candidate> queue_;
};

void noteStuck(Search& search, Outcomes& outcomes) {
    const int depth = static_cast<int>(search.taps.size());
    int previous = search.shared.stuckDepth.load();
    while (depth > previous && !search.shared.stuckDepth.compare_exchange_weak(previous, depth)) {
    }
    if (depth < previous) return;
    int safe = 0, satellites = 0, moons = 0;
    for (int w = 1; w <= outcomes.window(); ++w) {
        const char o = outcomes.peek(w);
        safe += o == Safe;
        satellites += o == SatelliteHit;
        moons += o == MoonHit;
    }
    search.shared.stuckWindow = outcomes.window();
    search.shared.stuckSafe = safe;
    search.shared.stuckSatelliteHits = satellites;
    search.shared.stuckMoonHits = moons;
    if (driver::HeadlessGame* s = search.backend->here()) {
        const game::GameManager& gm = s->gameManager();
        search.shared.stuckSatellites = countChildrenTagged(gm.currentOrbetingAura, "sattalite");
        search.shared.stuckMoons = countChildrenTagged(gm.currentOrbetingAura, "moon");
    } else {
        search.shared.stuckSatellites = -1;
        search.shared.stuckMoons = -1;
    }
}

Report leafReport(const Search& search, bool won, int health) {
    Report r;
    r.won = won ? 1 : 0;
    r.health = health;
    r.crashes = search.crashes;
    r.count = static_cast<std::int32_t>(std::min<std::size_t>(search.taps.size(), kMaxTaps));
    for (int i = 0; i < r.count; ++i) {
        const Tap& t = search.taps[static_cast<std::size_t>(i)];
        r.frames[i] = t.frame;
        r.margins[i] = t.margin;
        r.crash[i] = t.crash ? 1 : 0;
    }
    return r;
}

// A decision point: the missiles so far are launched and each gets out (or is spent on purpose).
Report explore(Search& search) {
    search.shared.totalNodes.fetch_add(1);
    if (search.shared.nodes.fetch_add(1) >= search.budget) return Report{};
    if (search.options.trace)
        std::fprintf(stderr, "margin %d depth %zu frame %d nodes %ld probes %ld\n", search.margin, search.taps.size(),
                     search.frameNow(), search.shared.nodes.load(), search.shared.probes.load());
    if (static_cast<int>(search.taps.size()) >= search.missiles) {
        const int health = search.backend->finish();
        return leafReport(search, health > 0, health);
    }

    Outcomes outcomes(search, search.window);
    Candidates candidates(search, outcomes);
    int tried = 0;
    auto attempt = [&](const Candidate& c) -> Report {
        ++tried;
        return search.backend->descend(c, [&] {
            search.taps.push_back({search.frameNow() + c.wait, c.margin, c.crash});
            if (c.crash) ++search.crashes;
            Report r = explore(search);
            if (c.crash) --search.crashes;
            search.taps.pop_back();
            return r;
        });
    };
    Candidate c;
    while (tried < search.options.branching && candidates.next(c)) {
        const Report r = attempt(c);
        if (r.won) return r;
        if (search.shared.nodes.load() >= search.budget) return Report{};
    }
    if (tried == 0 && search.margin == 0) {
        // Not one frame in a whole turn gets out: spend a missile on a satellite, if health
        // allows, to clear the way (every wait is known by now: the margin-0 scan samples all).
        if (search.options.allowCrashes && search.health - search.crashes > 1) {
            for (int w = 1; w <= outcomes.window() && tried < search.options.branching; ++w) {
                if (outcomes.at(w) != SatelliteHit) continue;
                int e = w;
                while (e + 1 <= outcomes.window() && outcomes.at(e + 1) == SatelliteHit) ++e;
                const Report r = attempt({(w + e) / 2, 0, true});
                if (r.won) return r;
                if (search.shared.nodes.load() >= search.budget) return Report{};
                w = e;
            }
        }
        if (tried == 0) noteStuck(search, outcomes);
    }
    return Report{};
}

// Runs until every missile of the planet is resolved: health when the planet is won, else -1.
int resolveAll(driver::HeadlessGame& session, int maxFrames) {
    const game::GameManager& gm = session.gameManager();
    for (int i = 0; i < maxFrames && gm.numberofMission > 0 && !gm.lost; ++i) session.frames(1);
    return gm.numberofMission <= 0 && !gm.lost && gm.health > 0 ? gm.health : -1;
}

// --- the two backends ---------------------------------------------------------------------------

// Spare processors shared by every search on the machine (the tail of a run uses them).
class Tokens {
public:
    explicit Tokens(void* semaphore) : sem_(static_cast<sem_t*>(semaphore)) {}
    int take(int wanted) {
        int got = 0;
        while (sem_ && got < wanted && ::sem_trywait(sem_) == 0) ++got;
        return got;
    }
    void give(int n) {
        for (int i = 0; i < n && sem_; ++i) ::sem_post(sem_);
    }

private:
    sem_t* sem_;
};

// The decision point is this process: a probe or a step down is a fork (a copy-on-write snapshot).
class ForkBackend final : public Backend {
public:
    ForkBackend(driver::HeadlessGame& session, const SolveOptions& options) : session_(session), options_(options) {}

    char probe(int wait) override {
        return inChild<char>(
            [&] {
                session_.frames(wait - 1);
                return proof::probe(session_, options_.probeFrames);
            },
            Timeout);
    }

    std::vector<char> probeMany(const std::vector<int>& waits) override {
        Tokens tokens(options_.spareProcessors);
        const int extra = tokens.take(static_cast<int>(waits.size()) - 1);
        std::vector<char> out(waits.size(), Timeout);
        std::size_t next = 0;
        struct Running {
            pid_t pid;
            int fd;
            std::size_t index;
        };
        std::vector<Running> running;
        while (next < waits.size() || !running.empty()) {
            while (next < waits.size() && static_cast<int>(running.size()) < 1 + extra) {
                const int wait = waits[next];
                const Child child = startChild(
                    [&] {
                        session_.frames(wait - 1);
                        return proof::probe(session_, options_.probeFrames);
                    },
                    char(Timeout));
                running.push_back({child.pid, child.readEnd, next++});
            }
            Running r = running.front();
            running.erase(running.begin());
            char o = Timeout;
            if (readAll(r.fd, &o, 1)) out[r.index] = o;
            ::close(r.fd);
            reap(r.pid);
        }
        tokens.give(extra);
        return out;
    }

    Report descend(const Candidate& c, const std::function<Report()>& then) override {
        return inChild<Report>(
            [&] {
                session_.frames(c.wait - 1);
                session_.tap(session_.launchButton());
                return then();
            },
            Report{});
    }

    int finish() override {
        return inChild<int>([&] { return resolveAll(session_, options_.probeFrames); }, -1);
    }

    driver::HeadlessGame* here() override { return &session_; }

private:
    driver::HeadlessGame& session_;
    const SolveOptions& options_;
};

// No snapshots: every probe builds the app afresh and replays the schedule from frame 0.
class ReplayBackend final : public Backend {
public:
    ReplayBackend(Search& search, int level, int mode) : search_(search), level_(level), mode_(mode) {}

    // A new session at the current decision point plus `extra` frames.
    std::unique_ptr<driver::HeadlessGame> replay(int extra) {
        auto s = std::make_unique<driver::HeadlessGame>(platform::HeadlessPlatform::Options{}, search_.options.seed);
        driver::startLevel(*s, level_, mode_);
        const std::int64_t base = s->frameCount();
        auto at = [&] { return static_cast<int>(s->frameCount() - base); };
        for (const Tap& t : search_.taps) {
            s->frames(t.frame - at() - 1);
            s->tap(s->launchButton());
        }
        s->frames(search_.frameNow() + extra - at());
        return s;
    }

    char probe(int wait) override {
        auto s = replay(wait - 1);
        return proof::probe(*s, search_.options.probeFrames);
    }

    Report descend(const Candidate&, const std::function<Report()>& then) override { return then(); }

    int finish() override {
        auto s = replay(0);
        return resolveAll(*s, search_.options.probeFrames);
    }

private:
    Search& search_;
    int level_;
    int mode_;
};

// --- random schedules ---------------------------------------------------------------------------

// One schedule of uniformly random waits: whether it won, and how many of its missiles got out.
struct RandomPlay {
    std::int32_t won = 0;
    std::int32_t taps = 0;
    std::int32_t out = 0;
};

RandomPlay playRandom(driver::HeadlessGame& session, int window, int missiles, std::uint64_t seed, int probeFrames) {
    std::mt19937_64 rng(seed);
    std::uniform_int_distribution<int> wait(1, std::max(1, window));
    game::GameManager& gm = session.gameManager();
    engine::Object& button = session.launchButton();
    RandomPlay play;
    for (int t = 0; t < missiles && !gm.lost; ++t) {
        session.frames(wait(rng) - 1);
        int guard = 0;
        while (!session.tappable(button) && !gm.lost && guard++ < 4 * window) session.frames(1);
        if (gm.lost) break;
        // The next wait starts once this missile is out or gone.
        const char outcome = probe(session, probeFrames);
        if (outcome == Blocked) break;
        ++play.taps;
        play.out += outcome == Safe ? 1 : 0;
    }
    for (int i = 0; i < probeFrames && gm.numberofMission > 0 && !gm.lost; ++i) session.frames(1);
    play.won = gm.numberofMission <= 0 && !gm.lost && gm.health > 0 ? 1 : 0;
    return play;
}

std::uint64_t randomSeed(const SolveOptions& options, int level, int mode, int i) {
    return options.seed * 1000003u + static_cast<std::uint64_t>(level) * 7919u +
           static_cast<std::uint64_t>(mode) * 104729u + static_cast<std::uint64_t>(i);
}

// Builds the level and runs it to the first frame its launch button takes a tap; that frame,
// counted from the hand-over call. Throws when the level does not start.
int startAtFirstTap(driver::HeadlessGame& session, int level, int mode) {
    driver::startLevel(session, level, mode);
    const std::int64_t base = session.frameCount();
    for (int i = 0; i < 600 && session.scene().time().timeScale != 1; ++i) session.frames(1);
    game::GameManager& gm = session.gameManager();
    if (session.scene().time().timeScale != 1 || gm.currentLevel != level || gm.gameMode != mode)
        throw std::runtime_error("level " + std::to_string(level) + " mode " + std::to_string(mode) + " did not start");
    for (int i = 0; i < 600 && !session.tappable(session.launchButton()); ++i) session.frames(1);
    if (!session.tappable(session.launchButton()))
        throw std::runtime_error("the launch button never takes a tap on level " + std::to_string(level));
    // A tap in the next frame is taken: the search's first wait of 1.
    return static_cast<int>(session.frameCount() - base);
}

}  // namespace

SolveResult solveLevel(int level, int mode, const SolveOptions& options) {
    const auto started = std::chrono::steady_clock::now();
    SolveResult result;
    result.level = level;
    result.mode = mode;
    result.seed = options.seed;

    const engine::LogSink previousSink = engine::setLogSink([](std::string_view) {});
    struct RestoreSink {
        const engine::LogSink& sink;
        ~RestoreSink() { engine::setLogSink(sink); }
    } restore{previousSink};

    auto session = std::make_unique<driver::HeadlessGame>(platform::HeadlessPlatform::Options{}, options.seed);
    const int rootFrame = startAtFirstTap(*session, level, mode);
    const game::GameManager& gm = session->gameManager();
    result.missiles = gm.numberOfMissles;
    const int health = gm.health;

    // One relative turn of ring and body brings every configuration back.
    const float relative = std::fabs(gm.orbetingSpeed - gm.rotatinSpeed);
    int window = options.maxWait;
    if (window <= 0) {
        window = relative > 0 ? static_cast<int>(std::ceil(360.0 / relative / driver::kFrameSeconds)) + 1
                              : options.maxWaitCap;
        window = std::min(window, options.maxWaitCap);
    }
    result.maxWait = window;

    void* memory = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::runtime_error("mmap failed");
    Shared* shared = new (memory) Shared();
    struct Unmap {
        Shared* shared;
        ~Unmap() {
            shared->~Shared();
            ::munmap(shared, sizeof(Shared));
        }
    } unmap{shared};

    Search search{options, *shared};
    search.missiles = result.missiles;
    search.health = health;
    search.window = window;
    search.mode = mode;
    // The fork backend starts at the first tappable frame; the replay backend needs no app of its
    // own (the game's controllers are one per process), so this one goes.
    search.rootFrame = rootFrame;
    std::unique_ptr<Backend> backend;
    if (options.replay) {
        session.reset();
        backend = std::make_unique<ReplayBackend>(search, level, mode);
    } else {
        backend = std::make_unique<ForkBackend>(*session, options);
    }
    search.backend = backend.get();

    Report report;
    for (int m : options.margins) {
        shared->nodes = 0;
        search.margin = m;
        search.budget = m == 0                     ? options.nodeBudget
                        : options.marginBudget > 0 ? options.marginBudget
                                                   : 2L * result.missiles + 10;
        report = explore(search);
        if (report.won) {
            result.targetMargin = m;
            break;
        }
    }

    result.won = report.won != 0;
    if (result.won) {
        result.health = report.health;
        result.crashes = report.crashes;
        int minMargin = -1;
        for (int i = 0; i < report.count; ++i) {
            const Tap tap{report.frames[i], report.margins[i], report.crash[i] != 0};
            result.taps.push_back(tap);
            if (!tap.crash) minMargin = minMargin < 0 ? tap.margin : std::min(minMargin, tap.margin);
        }
        result.minMargin = minMargin;
    } else {
        std::ostringstream e;
        const int depth = shared->stuckDepth;
        if (depth < 0) {
            e << "search bound reached (" << options.nodeBudget << " decision points) before a dead end";
        } else {
            e << "after " << depth << " of " << result.missiles << " launches no tap in the next "
              << shared->stuckWindow << " frames" << (options.maxWait > 0 ? "" : " (a full turn)")
              << " gets out: " << shared->stuckSafe << " safe, " << shared->stuckSatelliteHits << " hit a satellite, "
              << shared->stuckMoonHits << " hit a moon";
            if (shared->stuckSatellites >= 0)
                e << "; the ring holds " << shared->stuckSatellites << " satellites and " << shared->stuckMoons
                  << " moons";
        }
        result.evidence = e.str();
    }
    result.nodes = shared->totalNodes;
    result.probes = shared->probes;

    // The difficulty figure: random schedules from the first tappable frame.
    for (int i = 0; i < options.randomSchedules; ++i) {
        const std::uint64_t seed = randomSeed(options, level, mode, i);
        RandomPlay play;
        if (options.replay) {
            driver::HeadlessGame s({}, options.seed);
            startAtFirstTap(s, level, mode);
            play = playRandom(s, window, result.missiles, seed, options.probeFrames);
        } else {
            play = inChild<RandomPlay>(
                [&] { return playRandom(*session, window, result.missiles, seed, options.probeFrames); }, RandomPlay{});
        }
        result.randomWins += play.won;
        ++result.randomTotal;
        result.randomTaps += play.taps;
        result.randomTapsOut += play.out;
    }

    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
}

std::string scheduleText(const SolveResult& result) {
    std::string out;
    for (const Tap& t : result.taps) {
        if (!out.empty()) out += ',';
        out += std::to_string(t.frame);
        if (t.crash) out += '!';
    }
    return out;
}

std::string scheduleScript(const SolveResult& result) {
    std::ostringstream s;
    s << "# Level " << result.level << " (shown as " << result.level + 1 << ") of mode " << result.mode
      << ": a winning schedule found by zentrova-solve. Run with --seed " << result.seed << " (frames of 1/60 s).\n";
    for (const std::string& line : driver::startLevelScript(result.level, result.mode)) s << line << '\n';
    int previous = 0;
    for (const Tap& t : result.taps) {
        const int gap = t.frame - previous - 1;
        if (gap > 0) s << "frames " << gap << '\n';
        s << "tap launchButton" << (t.crash ? "  # spent on purpose" : "") << '\n';
        previous = t.frame;
    }
    s << "wait 3\n";
    s << "get GameManager.numberofMission\n";
    s << "get GameManager.health\n";
    s << "get GameManager.lost\n";
    s << "text GameManager.statusText\n";
    return s.str();
}

}  // namespace proof
