// Builds the whole library once: every generator runs as an independent job (on worker threads
// where the platform has them), then the results are stored, numbered and named in a fixed order,
// so the library is the same however the jobs were scheduled.
//
// A game that shows its first screen early starts the library in steps: what the cover shows is
// made before the first frame; what the menu shows comes next, while the cover is up, and what only
// play uses last: on background threads where there are threads, otherwise in slices between
// frames. Their places in the library exist from the start (with their names and ids) and are
// filled on the frame thread, so nothing else ever sees a half-made picture or sound. A page, which
// has no threads of its own, hands the cover's pictures to its workers (engine::PictureFarm), each
// named by the screen and its place in the plan, and builds the game meanwhile.
#include <algorithm>
#include <atomic>
#include <iterator>
#include <string>
#include <vector>
#include "engine/callback.h"
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#ifndef __EMSCRIPTEN__
#include <thread>
#endif

#include "content/content.h"
#include "content/generate.h"
#include "content/picture_sizes.h"
#include "content/raster.h"
#include "engine/picture_farm.h"

namespace content {

extern const std::uint8_t embeddedFontData[];
extern const std::size_t embeddedFontSize;

namespace {

using engine::Color;

// Pixels per unit at the design sizes; a picture made larger gets more, so its native size stays.
constexpr float kPlanetPpu = 100.0f;  // 256 px -> 2.56 units
constexpr float kMoonPpu = 300.0f;    // 192 px -> 0.64 units
constexpr float kBackdropPpu = 100.0f;
constexpr float kMissilePpu = 170.0f;    // 48 x 128 px -> 0.28 x 0.75 units
constexpr float kSatellitePpu = 213.0f;  // 128 px -> 0.6 units
constexpr float kUiPpu = engine::kCanvasPixelsPerUnit;

const char* const kPlanetNames[gen::kPlanetCount] = {
    "planet_gas_giant", "planet_lava",  "planet_ice",     "planet_earth",     "planet_desert", "planet_toxic",
    "planet_rocky",     "planet_ocean", "planet_crystal", "planet_ice_giant", "planet_candy",  "planet_clouds",
};

const char* const kSoundNames[] = {"lan1", "lan2", "lan3", "lan4", "lan5",  "ex1",   "ex2", "ex3",   "sat1", "sat2",
                                   "sat3", "next", "comp", "lost", "heart", "stars", "buy", "click", "back"};

// Light, saturated tints: they multiply over planets, moons and backdrops.
const Color kPlanetColors[] = {
    {1.00f, 0.78f, 0.62f, 1}, {0.62f, 0.85f, 1.00f, 1}, {0.72f, 1.00f, 0.70f, 1}, {1.00f, 0.70f, 0.86f, 1},
    {0.84f, 0.72f, 1.00f, 1}, {1.00f, 0.94f, 0.60f, 1}, {0.60f, 1.00f, 0.92f, 1}, {1.00f, 0.68f, 0.66f, 1},
    {0.74f, 0.80f, 1.00f, 1}, {0.92f, 1.00f, 0.62f, 1}, {1.00f, 0.82f, 0.55f, 1}, {0.70f, 0.95f, 1.00f, 1},
    {1.00f, 1.00f, 1.00f, 1}, {0.95f, 0.72f, 1.00f, 1}, {0.66f, 1.00f, 0.80f, 1}, {1.00f, 0.87f, 0.78f, 1},
};

// Neon title pulse.
const Color kStartsColors[] = {
    {0.20f, 0.95f, 1.00f, 1}, {1.00f, 0.25f, 0.75f, 1}, {0.60f, 1.00f, 0.20f, 1},
    {1.00f, 0.86f, 0.15f, 1}, {0.58f, 0.42f, 1.00f, 1}, {1.00f, 0.48f, 0.20f, 1},
};

// Once a renderer holds a picture on the GPU its pixels go; these make them again when needed.
engine::Callback<std::vector<std::uint8_t>()> remakeOf(engine::Callback<engine::Texture()> make) {
    return [make = std::move(make)] { return make().rgba; };
}
engine::Callback<std::vector<std::uint8_t>()> remakeTurned(engine::Callback<engine::Texture()> make) {
    return [make = std::move(make)] { return gfx::rotateClockwise(make()).rgba; };
}

struct TextureJob {
    engine::Callback<engine::Texture()> make;
    std::string name;
    float ppu;
    float border = 0;
    int cost = 1;  // rough relative cost, heaviest jobs start first
    Stage stage;   // what first shows it
    // Its size in pixels where the game sizes something by it before the pixels are made (the
    // skins: the menu takes their native size behind the cover); 0 elsewhere.
    int width = 0, height = 0;
    engine::Callback<engine::Texture()> whole = {};  // where make gives a picture to paint in bands
    const engine::Callback<engine::Texture()>& wholePicture() const { return whole ? whole : make; }
};

#ifdef __EMSCRIPTEN__
// A browser's memory never shrinks: there a backdrop is painted in bands straight into its texture.
constexpr bool kBackdropsInBands = true;
#else
constexpr bool kBackdropsInBands = false;
#endif

// Every picture of the library for one screen, in a fixed order, and where each kind sits in it.
struct Plan {
    std::vector<TextureJob> textures;
    std::vector<std::size_t> planets, moons, backdrops, missiles, sats;
    std::size_t icons[8] = {}, ui[12] = {}, planetLight = 0;
};

Plan texturePlan(const PictureSizes& z) {
    using gen::Icon;
    using gen::Ui;
    Plan plan;
    // scale: pixels made per design pixel; pixels per unit and the slice border follow it.
    auto tex = [&](engine::Callback<engine::Texture()> f, std::string name, float ppu, float scale, Stage stage,
                   float border = 0, int cost = 1) {
        plan.textures.push_back({std::move(f), std::move(name), ppu * scale, border * scale, cost, stage});
        return plan.textures.size() - 1;
    };
    // Sized before its pixels are made.
    const auto known = [&](std::size_t i, int width, int height) {
        plan.textures[i].width = width;
        plan.textures[i].height = height;
        return i;
    };
    // The cover's tiles show the planets. Their sizes are known from the start, so a page can build
    // the game while its workers make them.
    const float planetScale = float(z.planet) / float(gen::kPlanetSize);
    for (int i = 0; i < gen::kPlanetCount; ++i)
        plan.planets.push_back(known(tex([i, n = z.planet] { return gen::planet(i, n); }, kPlanetNames[i], kPlanetPpu,
                                         planetScale, Stage::Cover, 0, 30 * z.planet * z.planet / (256 * 256) + 1),
                                     z.planet, z.planet));
    for (int i = 0; i < gen::kMoonCount; ++i)
        plan.moons.push_back(tex([i, n = z.moon] { return gen::moon(i, n); }, "moon" + std::to_string(i), kMoonPpu,
                                 float(z.moon) / float(gen::kMoonSize), Stage::Play, 0, 8));
    // The menu shows the first two backdrops; play picks among all of them.
    for (int i = 0; i < gen::kBackdropCount; ++i) {
        const auto whole = [i, n = z.backdrop] { return gen::backdrop(i, n); };
        const auto inBands = [i, n = z.backdrop] { return gen::backdropInBands(i, n); };
        plan.backdrops.push_back(tex(kBackdropsInBands ? engine::Callback<engine::Texture()>(inBands) : whole,
                                     "backdrop" + std::to_string(i), kBackdropPpu,
                                     float(z.backdrop) / float(gen::kBackdropSize), i < 2 ? Stage::Menu : Stage::Play,
                                     0, 40 * z.backdrop / 1024 * z.backdrop / 1024 + 1));
        if (kBackdropsInBands) plan.textures.back().whole = whole;
    }
    // The skins come with the menu, which takes their native size when it first starts, behind the
    // cover: their sizes are known from the start.
    const int missileWidth = gfx::Canvas::pixels(gen::kMissileWidth, z.missile);
    const int missileHeight = gfx::Canvas::pixels(gen::kMissileHeight, z.missile);
    const float missileScale = float(missileHeight) / float(gen::kMissileHeight);
    for (int i = 0; i < gen::kMissileCount; ++i)
        plan.missiles.push_back(known(tex([i, k = z.missile] { return gen::missile(i, k); },
                                          "missile" + std::to_string(i), kMissilePpu, missileScale, Stage::Menu),
                                      missileWidth, missileHeight));
    const int satSide = gfx::Canvas::pixels(gen::kSatelliteSize, z.satellite);
    const float satScale = float(satSide) / float(gen::kSatelliteSize);
    for (int i = 0; i < gen::kSatelliteCount; ++i)
        plan.sats.push_back(known(tex([i, k = z.satellite] { return gen::satellite(i, k); },
                                      "satellite" + std::to_string(i), kSatellitePpu, satScale, Stage::Menu, 0, 2),
                                  satSide, satSide));
    const float iconScale = float(gfx::Canvas::pixels(gen::kIconSize, z.icon)) / float(gen::kIconSize);
    const auto icon = [&](Icon which, const char* name) {
        return tex([which, k = z.icon] { return gen::icon(which, k); }, name, kUiPpu, iconScale, Stage::Menu);
    };
    const auto ui = [&](Ui which, const char* name, float border = 0) {
        const int design = gen::uiDesignSize(which);
        const float k = which == Ui::White ? 1.0f : z.uiScale(which);  // a plain square looks the same at any size
        return tex([which, k] { return gen::ui(which, k); }, name, kUiPpu,
                   float(gfx::Canvas::pixels(design, k)) / float(design), Stage::Menu, border);
    };
    const std::size_t icons[8] = {icon(Icon::Restart, "icon_restart"), icon(Icon::Menu, "icon_menu"),
                                  icon(Icon::Star, "icon_star"),       icon(Icon::Heart, "icon_heart"),
                                  icon(Icon::Lock, "icon_lock"),       icon(Icon::Check, "icon_check"),
                                  icon(Icon::Arrow, "icon_arrow"),     icon(Icon::Cross, "icon_cross")};
    const std::size_t uis[12] = {ui(Ui::Panel, "panel", 32),
                                 ui(Ui::Button, "button", 32),
                                 ui(Ui::Circle, "circle"),
                                 ui(Ui::Ring, "ring"),
                                 ui(Ui::Glow, "glow"),
                                 ui(Ui::White, "white"),
                                 ui(Ui::Tile, "tile"),
                                 ui(Ui::MapMarker, "map_marker"),
                                 ui(Ui::Dot, "particle_dot"),
                                 ui(Ui::Spark, "particle_spark"),
                                 ui(Ui::Smoke, "particle_smoke"),
                                 ui(Ui::Flame, "flame")};
    std::copy(std::begin(icons), std::end(icons), plan.icons);
    std::copy(std::begin(uis), std::end(uis), plan.ui);
    plan.planetLight = tex([n = z.planetLight] { return gen::planetLight(n); }, "planet_light", 128,
                           float(z.planetLight) / float(gen::kPlanetSize), Stage::Menu);
    return plan;
}

Screen initialScreen;  // the screen the library is first made for

#ifndef __EMSCRIPTEN__
unsigned workerCount(std::size_t jobs) {
    const unsigned hw = std::thread::hardware_concurrency();
    return unsigned(std::min<std::size_t>(hw > 1 ? hw - 1 : 0, jobs));
}
#endif

void runJobs(std::vector<engine::Callback<void()>>& jobs) {
    std::atomic<std::size_t> next{0};
    const auto worker = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) jobs[i]();
    };
#ifndef __EMSCRIPTEN__
    std::vector<std::thread> threads;
    const unsigned count = workerCount(jobs.size());
    threads.reserve(count);
    for (unsigned i = 0; i < count; ++i) threads.emplace_back(worker);
    worker();
    for (std::thread& t : threads) t.join();
#else
    worker();
#endif
}

// Where there are no threads the frame thread makes pieces itself: at least one, until the budget
// is spent. Elsewhere the workers make them.
template <class Queue>
void makeInSlices(Queue& queue, double budgetSeconds) {
#ifdef __EMSCRIPTEN__
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::duration<double>(budgetSeconds);
    while (queue.makeNext() && Clock::now() < until) {
    }
#else
    (void)queue;
    (void)budgetSeconds;
#endif
}

// What is made after the first frame: jobs that write only their own results, and for each job
// the step that moves its results into the library, run on the frame thread once the job is done.
struct Later {
    struct Job {
        engine::Callback<void()> make;
        engine::Callback<void(std::vector<const engine::AudioClip*>&)> store;  // lists the clips it filled
        engine::Callback<bool()> step;  // where there are no threads, the make in steps (true when done)
        Stage stage;
        const engine::Texture* result = nullptr;   // a picture: where it is made,
        const engine::Texture* picture = nullptr;  // and its place in the library
        const engine::AudioClip* track = nullptr;  // a piece of music: where it is made,
        const engine::AudioClip* clip = nullptr;   // and its place
        std::atomic<bool> made{false};
        bool stored = false;
        // The bytes of its picture still waiting for the renderer to take them.
        std::size_t waitingBytes() const {
            if (!made.load(std::memory_order_acquire)) return 0;
            const engine::AudioClip* c = stored ? clip : track;
            if (c) return c->samples.size() * sizeof(std::int16_t);  // until the output holds them
            const engine::Texture* t = stored ? picture : result;
            return t ? t->bytesForRenderer() : 0;
        }
    };
    std::deque<Job> jobs;  // by stage, heaviest first within one
    std::size_t stored = 0;
    std::size_t waiting[4] = {};       // jobs not yet stored, by stage
    std::atomic<std::size_t> next{0};  // the next job a worker or a slice takes
    // Where there are no threads, memory is the browser's and never shrinks: a big picture is
    // made only once the last one went up to the renderer, for a few frames at most (one that
    // cannot go up must not hold the rest back).
    static constexpr int kMostFramesWaited = 20;
    const Job* lastBig = nullptr;
    int framesWaited = 0;
    const engine::AudioDevice* output = nullptr;  // where the sounds go, as the frame last said
    bool begun = false;                           // the next job has made a step
#ifndef __EMSCRIPTEN__
    std::vector<std::thread> threads;
#endif

    bool makeNext() {
#ifdef __EMSCRIPTEN__
        // In slices a job made in steps takes one at a time, and is taken up again until it is done.
        const std::size_t i = next;
        if (i >= jobs.size()) return false;
        if (jobs[i].stage == Stage::Music) {
            if (output && !output->heard()) return false;
            if (!begun) putAwaitedFirst(i);
        }
        if ((jobs[i].picture || jobs[i].clip) && waitsForUpload()) return false;
        begun = true;
        if (jobs[i].step && !jobs[i].step()) return true;
        if (!jobs[i].step) jobs[i].make();
        ++next;
        begun = false;
#else
        const std::size_t i = next++;
        if (i >= jobs.size()) return false;
        jobs[i].make();
#endif
        jobs[i].made.store(true, std::memory_order_release);
#ifdef __EMSCRIPTEN__
        constexpr std::size_t kBigPicture = std::size_t(4) << 20;
        if (jobs[i].waitingBytes() >= kBigPicture) lastBig = &jobs[i];
#endif
        return true;
    }
    // A picture stored to be painted in bands counts as made once a renderer has painted it.
    bool paintsWaiting(Stage upTo) const {
        for (const Job& job : jobs)
            if (job.stored && job.stage <= upTo && job.picture && job.picture->waitsForBands) return true;
        return false;
    }
    // Of the tracks from i on, none begun, the one a voice waits for is made first, the others
    // keep their order.
    void putAwaitedFirst(std::size_t i) {
        if (!output || output->awaits(jobs[i].clip)) return;
        for (std::size_t k = i + 1; k < jobs.size(); ++k) {
            if (!jobs[k].clip || !output->awaits(jobs[k].clip)) continue;
            for (; k > i; --k) {
                Job &a = jobs[k - 1], &b = jobs[k];
                std::swap(a.make, b.make);
                std::swap(a.store, b.store);
                std::swap(a.step, b.step);
                std::swap(a.track, b.track);
                std::swap(a.clip, b.clip);
            }
            return;
        }
    }
    bool waitsForUpload() const { return lastBig && lastBig->waitingBytes() > 0 && framesWaited < kMostFramesWaited; }
    // Once a frame: counts the frames a big picture waited for its upload.
    void countWait() {
        if (lastBig && lastBig->waitingBytes() == 0) lastBig = nullptr;
        framesWaited = lastBig && lastBig->stored ? framesWaited + 1 : 0;
    }
    void startThreads() {
#ifndef __EMSCRIPTEN__
        const unsigned count = std::max(1u, workerCount(jobs.size()));
        for (unsigned i = 0; i < count; ++i)
            threads.emplace_back([this] {
                while (makeNext()) {
                }
            });
#endif
    }
    void join() {
#ifndef __EMSCRIPTEN__
        for (std::thread& t : threads) t.join();
        threads.clear();
#endif
    }
    ~Later() {
        next = jobs.size();  // at exit: the workers finish the job in hand and stop
        join();
    }
};

std::unique_ptr<Later> later;  // while something is still to be made
bool started = false;          // the library exists (complete or on the way)
bool coverPending = false;     // the cover's pictures are still being made elsewhere

// One of the jobs the cover waits for: how it is made here, how its result is stored, and where a
// farm can make it, its job there (with a place).
struct CoverJob {
    engine::Callback<void()> make;
    engine::Callback<void(std::vector<const engine::AudioClip*>&)> store;
    engine::PictureFarm::Job farmed{};
};

// The cover's jobs: those a farm takes are made there, the rest here meanwhile (and here too what
// the farm gives back); then all of them are stored in their fixed order and ready runs.
void makeCover(std::vector<CoverJob> jobs, engine::PictureFarm* farm, engine::Callback<void()> ready) {
    struct Cover {
        std::vector<CoverJob> jobs;
        std::vector<engine::PictureFarm::Job> farmed;  // the farm's, until it is done
        std::vector<std::size_t> farmedAt;
        engine::Callback<void()> ready;
        void storeAll() {
            std::vector<const engine::AudioClip*> ignored;
            for (CoverJob& job : jobs) job.store(ignored);
            coverPending = false;
            if (ready) ready();
        }
    };
    const auto cover = std::make_shared<Cover>(Cover{std::move(jobs), {}, {}, std::move(ready)});
    std::vector<engine::Callback<void()>> here;
    for (std::size_t i = 0; i < cover->jobs.size(); ++i) {
        CoverJob& job = cover->jobs[i];
        if (farm && job.farmed.place) {
            cover->farmed.push_back(job.farmed);
            cover->farmedAt.push_back(i);
        } else {
            here.push_back(job.make);
        }
    }
    const auto madeBack = [cover](std::vector<std::size_t> missing) {
        std::vector<engine::Callback<void()>> again;
        for (std::size_t k : missing) again.push_back(cover->jobs[cover->farmedAt[k]].make);
        runJobs(again);
        cover->storeAll();
    };
    if (!cover->farmed.empty() && farm->start(cover->farmed, madeBack)) {
        coverPending = true;
        runJobs(here);
        return;
    }
    for (std::size_t i : cover->farmedAt) here.push_back(cover->jobs[i].make);
    runJobs(here);
    cover->storeAll();
}

// A cover picture's job for a farm: the screen it is made for and its place in the plan.
engine::PictureFarm::Words farmWords(Screen screen, std::size_t planIndex) {
    std::int32_t cover = 0;
    static_assert(sizeof cover == sizeof screen.cover);
    std::memcpy(&cover, &screen.cover, sizeof cover);
    return {screen.width, screen.height, cover, std::int32_t(planIndex)};
}

void build(Library& lib, bool deferLater, engine::PictureFarm* farm = nullptr,
           engine::Callback<void()> coverReady = {}) {
    const Plan plan = texturePlan(picturesFor(initialScreen));
    lib.screen = initialScreen;

    // Every result has its place here until it is stored; jobs made after the first frame keep it.
    struct Results {
        std::vector<engine::Texture> textures;
        std::vector<engine::AudioClip> clips = std::vector<engine::AudioClip>(std::size(kSoundNames));
        std::vector<engine::AudioClip> music = std::vector<engine::AudioClip>(3);
        std::unique_ptr<gen::MusicRenderer> renderers[3];  // music made in steps, while it is
    };
    const auto results = std::make_shared<Results>();
    results->textures.resize(plan.textures.size());
    Results& r = *results;

    // The library's places, in plan order (ids follow it); those made later are filled in then.
    std::vector<const engine::Sprite*> sprite(plan.textures.size());
    std::vector<engine::Texture*> place(plan.textures.size());
    for (std::size_t i = 0; i < plan.textures.size(); ++i) {
        engine::Texture& t = lib.textures.emplace_back();
        t.id = engine::makeTextureId();
        t.width = plan.textures[i].width;
        t.height = plan.textures[i].height;
        place[i] = &t;
        engine::Sprite& s = lib.sprites.emplace_back();
        s.name = plan.textures[i].name;
        s.texture = &t;
        s.pixelsPerUnit = plan.textures[i].ppu;
        s.border = plan.textures[i].border;
        sprite[i] = &s;
    }
    // Missiles again, turned to point right, for the menu background: filled with their missile.
    std::vector<engine::Texture*> turnedPlace(plan.textures.size());
    std::vector<const engine::Sprite*> turned;
    for (std::size_t i : plan.missiles) {
        engine::Texture& t = lib.textures.emplace_back();
        t.id = engine::makeTextureId();
        t.width = place[i]->height;
        t.height = place[i]->width;
        turnedPlace[i] = &t;
        engine::Sprite& s = lib.sprites.emplace_back();
        s.name = sprite[i]->name + "_r";
        s.texture = &t;
        s.pixelsPerUnit = sprite[i]->pixelsPerUnit;
        turned.push_back(&s);
    }
    // Keeps its id; a new revision, so a renderer that saw the empty place uploads the picture.
    const auto fill = [](engine::Texture& at, engine::Texture&& made,
                         engine::Callback<std::vector<std::uint8_t>()> remake) {
        const std::uint32_t id = at.id, revision = at.revision;
        at = std::move(made);
        at.id = id;
        at.revision = revision + 1;
        at.remake = std::move(remake);
    };
    const auto storeTexture = [&r = *results, place, turnedPlace,
                               fill](std::size_t i, const engine::Callback<engine::Texture()>& whole) {
        fill(*place[i], std::move(r.textures[i]), remakeOf(whole));
        if (turnedPlace[i]) fill(*turnedPlace[i], gfx::rotateClockwise(*place[i]), remakeTurned(whole));
    };

    struct Entry {
        int cost;
        Stage stage;
        engine::Callback<void()> make;
        engine::Callback<void(std::vector<const engine::AudioClip*>&)> store;
        engine::Callback<bool()> step = {};       // the make in steps (true when done), for slices
        const engine::Texture* result = nullptr;  // a picture: where it is made, and its place
        const engine::Texture* picture = nullptr;
        const engine::AudioClip* track = nullptr;  // a piece of music: where it is made, and its place
        const engine::AudioClip* clip = nullptr;
        std::size_t order = 0;  // its place in the list before sorting
    };
    std::vector<Entry> entries;
    // The sounds' places, then the music's.
    std::vector<engine::AudioClip*> soundPlace, musicPlace;
    for (std::size_t i = 0; i < r.clips.size(); ++i) {
        engine::AudioClip& c = lib.clips.emplace_back();
        c.name = kSoundNames[i];
        soundPlace.push_back(&c);
    }
    // Music: a track a job, rendered straight into its clip (in slices, a block at a time). It is
    // not heard before the first frame, so it is always made later.
    for (int t = 0; t < 3; ++t) {
        engine::AudioClip& c = lib.clips.emplace_back();
        c.name = "music" + std::to_string(t + 1);
        musicPlace.push_back(&c);
    }
    for (int t = 0; t < 3; ++t)
        entries.push_back({100, Stage::Music,
                           [&r = *results, t] {
                               engine::AudioClip& c = r.music[std::size_t(t)] = gen::music(t);
                               c.remake = [t] { return gen::music(t).samples; };
                           },
                           [&r = *results, t,
                            place = musicPlace[std::size_t(t)]](std::vector<const engine::AudioClip*>& filled) {
                               *place = std::move(r.music[std::size_t(t)]);
                               filled.push_back(place);
                           },
                           [&r = *results, t] {
                               std::unique_ptr<gen::MusicRenderer>& renderer = r.renderers[t];
                               if (!renderer) renderer = std::make_unique<gen::MusicRenderer>(t);
                               engine::AudioClip& c = r.music[std::size_t(t)];
                               if (!renderer->renderStep(c)) return false;
                               c.remake = [t] { return gen::music(t).samples; };
                               renderer.reset();
                               return true;
                           },
                           nullptr, nullptr, &r.music[std::size_t(t)], musicPlace[std::size_t(t)]});
    for (std::size_t i = 0; i < r.clips.size(); ++i)
        entries.push_back({2, Stage::Menu,
                           [&r = *results, i] {
                               engine::AudioClip& c = r.clips[i] = gen::sound(kSoundNames[i]);
                               c.remake = [i] { return gen::sound(kSoundNames[i]).samples; };
                           },
                           [&r = *results, i, place = soundPlace[i]](std::vector<const engine::AudioClip*>& filled) {
                               *place = std::move(r.clips[i]);
                               filled.push_back(place);
                           }});
    for (std::size_t i = 0; i < plan.textures.size(); ++i)
        entries.push_back({plan.textures[i].cost,
                           plan.textures[i].stage,
                           [&r = *results, make = plan.textures[i].make, i] { r.textures[i] = make(); },
                           [storeTexture, i,
                            whole = plan.textures[i].wholePicture()](std::vector<const engine::AudioClip*>&) {
                               storeTexture(i, whole);
                           },
                           {},
                           &r.textures[i],
                           place[i]});
    for (std::size_t i = 0; i < entries.size(); ++i) entries[i].order = i;
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.stage != b.stage) return a.stage < b.stage;
        return a.cost != b.cost ? a.cost > b.cost : a.order < b.order;  // equal ones keep their order
    });

    // Now what the cover shows (everything, unless the rest may come later), heaviest first.
    const auto now = [deferLater](const Entry& e) { return !deferLater || e.stage == Stage::Cover; };
    // A farm can make a picture from its place in the plan, unless it is painted in bands where its
    // texture is.
    std::vector<CoverJob> cover;
    for (Entry& e : entries) {
        if (!now(e)) continue;
        cover.push_back({e.make, e.store});
        const std::size_t i = e.result ? std::size_t(e.result - r.textures.data()) : plan.textures.size();
        if (i < plan.textures.size() && !plan.textures[i].whole)
            cover.back().farmed = {farmWords(initialScreen, i), &r.textures[i]};
    }

    if (deferLater) {
        later = std::make_unique<Later>();
        for (Entry& e : entries)
            if (!now(e)) {
                Later::Job& job = later->jobs.emplace_back();
                job.make = [results, make = std::move(e.make)] { make(); };
                if (e.step) job.step = [results, step = std::move(e.step)] { return step(); };
                job.store = std::move(e.store);
                job.stage = e.stage;
                job.result = e.result;
                job.picture = e.picture;
                job.track = e.track;
                job.clip = e.clip;
                ++later->waiting[std::size_t(e.stage)];
            }
    }
    for (std::size_t i : plan.planets) lib.planetSkins.push_back(sprite[i]);
    for (std::size_t i : plan.moons) lib.moonSkins.push_back(sprite[i]);
    for (std::size_t i : plan.backdrops) lib.backgroundImages.push_back(sprite[i]);
    for (std::size_t i : plan.missiles) lib.misselSkins.push_back(sprite[i]);
    for (std::size_t i : plan.sats) lib.satSkins.push_back(sprite[i]);
    lib.misselSkins_r = turned;
    lib.planetColor.assign(std::begin(kPlanetColors), std::end(kPlanetColors));
    lib.startsColors.assign(std::begin(kStartsColors), std::end(kStartsColors));

    lib.iconRestart = sprite[plan.icons[0]];
    lib.iconMenu = sprite[plan.icons[1]];
    lib.iconStar = sprite[plan.icons[2]];
    lib.iconHeart = sprite[plan.icons[3]];
    lib.iconLock = sprite[plan.icons[4]];
    lib.iconCheck = sprite[plan.icons[5]];
    lib.iconArrow = sprite[plan.icons[6]];
    lib.iconCross = sprite[plan.icons[7]];
    lib.panel = sprite[plan.ui[0]];
    lib.button = sprite[plan.ui[1]];
    lib.circle = sprite[plan.ui[2]];
    lib.ring = sprite[plan.ui[3]];
    lib.glow = sprite[plan.ui[4]];
    lib.white = sprite[plan.ui[5]];
    lib.tile = sprite[plan.ui[6]];
    lib.mapMarker = sprite[plan.ui[7]];
    lib.particleDot = sprite[plan.ui[8]];
    lib.particleSpark = sprite[plan.ui[9]];
    lib.particleSmoke = sprite[plan.ui[10]];
    lib.flame = sprite[plan.ui[11]];
    lib.planetLight = sprite[plan.planetLight];

    lib.font = std::span<const std::uint8_t>(embeddedFontData, embeddedFontSize);
    makeCover(std::move(cover), farm, std::move(coverReady));
}

}  // namespace

const engine::AudioClip* Library::clip(std::string_view name) const {
    for (const engine::AudioClip& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

namespace {

Library& theLibrary() {
    static Library lib;
    return lib;
}

void handBackScratch() {
#if defined(__GLIBC__)
    // Generation leaves its scratch memory in the worker threads' malloc arenas; hand it back.
    malloc_trim(0);
#endif
}

std::vector<const engine::AudioClip*> filledNow;  // what the last advanceLibrary() filled

}  // namespace

const Library& startLibrary() {
    Library& lib = theLibrary();
    if (!started) {
        started = true;
        build(lib, true);
        filledNow.reserve(lib.clips.size());
        later->startThreads();
    }
    return lib;
}

void startLibrary(engine::PictureFarm& farm, engine::Callback<void()> coverReady) {
    if (started) {
        if (coverReady) coverReady();
        return;
    }
    started = true;
    Library& lib = theLibrary();
    filledNow.reserve(std::size(kSoundNames) + 3);  // every clip: the sounds and three tracks
    build(lib, true, &farm, std::move(coverReady));
    later->startThreads();
}

engine::Texture makeFarmedPicture(const engine::PictureFarm::Words& words) {
    Screen screen{words[0], words[1]};
    std::memcpy(&screen.cover, &words[2], sizeof screen.cover);
    if (screen.width <= 0 || screen.height <= 0 || !(screen.cover >= 1 && screen.cover <= 64)) return {};
    const Plan plan = texturePlan(picturesFor(screen));
    const auto index = std::size_t(std::uint32_t(words[3]));
    return index < plan.textures.size() && !plan.textures[index].whole ? plan.textures[index].make()
                                                                       : engine::Texture{};
}

const Library& library() {
    Library& lib = theLibrary();
    if (!started) {
        started = true;
        build(lib, false);
        handBackScratch();
    }
    return lib;
}

bool libraryComplete() { return !later && !coverPending; }

bool libraryReadyFor(Stage stage) {
    if (coverPending) return false;
    if (!later) return started;
    for (std::size_t s = 0; s <= std::size_t(stage); ++s)
        if (later->waiting[s] > 0) return false;
    return !later->paintsWaiting(stage);
}

std::span<const engine::AudioClip* const> advanceLibrary(double budgetSeconds, const engine::AudioDevice* output) {
    filledNow.clear();
    if (!later || coverPending) return {};
    later->output = output;
    later->countWait();
    makeInSlices(*later, budgetSeconds);
    for (Later::Job& job : later->jobs)
        if (!job.stored && job.made.load(std::memory_order_acquire)) {
            job.store(filledNow);
            job.stored = true;
            ++later->stored;
            --later->waiting[std::size_t(job.stage)];
        }
    if (later->stored == later->jobs.size() && !later->paintsWaiting(Stage::Music)) {
        later.reset();
        handBackScratch();
    }
    return filledNow;
}

// --- Pictures that follow the screen ------------------------------------------------------------

namespace {

// The pictures made again for a new screen: made off the frame thread (in slices where there are
// no threads), then swapped into the library's places a few a frame, so no frame waits long.
struct Refit {
    Screen screen;
    Plan plan;
    std::vector<engine::Texture> made;
    std::atomic<std::size_t> next{0}, done{0};
    std::atomic<bool> stop{false};
    std::size_t swapped = 0;
#ifndef __EMSCRIPTEN__
    std::vector<std::thread> threads;
#endif

    Refit(Screen s, Plan p) : screen(s), plan(std::move(p)), made(plan.textures.size()) {}
    bool makeNext() {
        const std::size_t i = next++;
        if (i >= made.size() || stop.load(std::memory_order_relaxed)) return false;
        made[i] = plan.textures[i].make();
        done.fetch_add(1, std::memory_order_release);
        return true;
    }
    bool allMade() const { return done.load(std::memory_order_acquire) == made.size(); }
    void start() {
#ifndef __EMSCRIPTEN__
        // Half the cores at most: the game keeps running beside it.
        const unsigned count = std::max(1u, workerCount(made.size()) / 2);
        for (unsigned i = 0; i < count; ++i)
            threads.emplace_back([this] {
                while (makeNext()) {
                }
            });
#endif
    }
    ~Refit() {
        stop = true;  // at exit: the workers finish the picture in hand and stop
#ifndef __EMSCRIPTEN__
        for (std::thread& t : threads) t.join();
#endif
    }
};

std::unique_ptr<Refit> refit;

// About what a frame may hand to the renderer to upload (one picture at least).
constexpr std::size_t kSwapBytesPerFrame = std::size_t(8) << 20;

void replacePixels(engine::Texture& place, engine::Texture&& made,
                   engine::Callback<std::vector<std::uint8_t>()> remake) {
    place.width = made.width;
    place.height = made.height;
    place.rgba = std::move(made.rgba);
    place.inBands = std::move(made.inBands);
    place.waitsForBands = made.waitsForBands;
    place.remake = std::move(remake);
    ++place.revision;
}

void swapSome(Library& lib, Refit& r) {
    const std::size_t count = r.made.size();
    std::size_t bytes = 0;
    while (r.swapped < count && (bytes == 0 || bytes < kSwapBytesPerFrame)) {
        const std::size_t i = r.swapped++;
        bytes += r.made[i].rgba.size();
        engine::Sprite& sprite = lib.sprites[i];
        sprite.pixelsPerUnit = r.plan.textures[i].ppu;
        sprite.border = r.plan.textures[i].border;
        const auto missile = std::find(r.plan.missiles.begin(), r.plan.missiles.end(), i);
        if (missile != r.plan.missiles.end()) {
            // Its turned copy for the menu background sits after the plan's pictures.
            const std::size_t k = count + std::size_t(missile - r.plan.missiles.begin());
            replacePixels(lib.textures[k], gfx::rotateClockwise(r.made[i]), remakeTurned(r.plan.textures[i].make));
            lib.sprites[k].pixelsPerUnit = sprite.pixelsPerUnit;
        }
        replacePixels(lib.textures[i], std::move(r.made[i]), remakeOf(r.plan.textures[i].wholePicture()));
    }
}

}  // namespace

void setScreen(Screen screen) {
    if (!started && screen.width > 0 && screen.height > 0) initialScreen = screen;
}

void followScreen(Screen screen, double budgetSeconds) {
    // The first build's pictures come first.
    if (!started || !libraryReadyFor(Stage::Play) || screen.width <= 0 || screen.height <= 0) return;
    Library& lib = theLibrary();
    if (!refit) {
        if (screen == lib.screen) return;
        refit = std::make_unique<Refit>(screen, texturePlan(picturesFor(screen)));
        refit->start();
        return;
    }
    makeInSlices(*refit, budgetSeconds);
    if (!refit->allMade()) return;
    if (refit->screen != screen) {  // the screen changed again meanwhile: start over for the new one
        refit.reset();
        return;
    }
    swapSome(lib, *refit);
    if (refit->swapped == refit->made.size()) {
        lib.screen = screen;
        refit.reset();
        handBackScratch();
    }
}

bool followingScreen() { return refit != nullptr; }

void stopLibrary() {
    refit.reset();
    later.reset();
}

}  // namespace content
