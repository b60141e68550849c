// Builds the whole library once: every generator runs as an independent job (on worker threads
// where the platform has them), then the results are stored, numbered and named in a fixed order,
// so the library is the same however the jobs were scheduled.
#include <algorithm>
#include <atomic>
#include <functional>
#include <iterator>
#include <string>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#ifndef __EMSCRIPTEN__
#include <thread>
#endif

#include "content/content.h"
#include "content/generate.h"
#include "content/raster.h"

namespace content {

extern const std::uint8_t embeddedFontData[];
extern const std::size_t embeddedFontSize;

namespace {

using engine::Color;

constexpr float kPlanetPpu = 100.0f;     // 256 px -> 2.56 units
constexpr float kMoonPpu = 300.0f;       // 192 px -> 0.64 units
constexpr float kBackdropPpu = 100.0f;
constexpr float kMissilePpu = 170.0f;    // 48 x 128 px -> 0.28 x 0.75 units
constexpr float kSatellitePpu = 213.0f;  // 128 px -> 0.6 units
constexpr float kUiPpu = 100.0f;

const char* const kPlanetNames[gen::kPlanetCount] = {
    "planet_gas_giant", "planet_lava", "planet_ice", "planet_earth", "planet_desert", "planet_toxic",
    "planet_rocky", "planet_ocean", "planet_crystal", "planet_ice_giant", "planet_candy", "planet_clouds",
};

const char* const kSoundNames[] = {"lan1", "lan2", "lan3", "lan4", "lan5", "ex1", "ex2", "ex3", "sat1", "sat2", "sat3",
                                   "next", "comp", "lost", "heart", "stars", "buy", "click", "back"};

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

struct TextureJob {
    std::function<engine::Texture()> make;
    std::string name;
    float ppu;
    float border = 0;
    int cost = 1;  // rough relative cost, heaviest jobs start first
};

struct Plan {
    std::vector<TextureJob> textures;
};

void runJobs(std::vector<std::function<void()>>& jobs) {
    std::atomic<std::size_t> next{0};
    const auto worker = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) jobs[i]();
    };
#ifndef __EMSCRIPTEN__
    const unsigned hw = std::thread::hardware_concurrency();
    const std::size_t count = std::min<std::size_t>(hw > 1 ? hw - 1 : 0, jobs.size());
    std::vector<std::thread> threads;
    threads.reserve(count);
    for (std::size_t i = 0; i < count; ++i) threads.emplace_back(worker);
    worker();
    for (std::thread& t : threads) t.join();
#else
    worker();
#endif
}

void build(Library& lib) {
    using gen::Icon;
    using gen::Ui;
    Plan plan;
    auto tex = [&](std::function<engine::Texture()> f, std::string name, float ppu, float border = 0, int cost = 1) {
        plan.textures.push_back({std::move(f), std::move(name), ppu, border, cost});
        return plan.textures.size() - 1;
    };
    std::vector<std::size_t> planets, moons, backdrops, missiles, sats;
    for (int i = 0; i < gen::kPlanetCount; ++i) planets.push_back(tex([i] { return gen::planet(i); }, kPlanetNames[i], kPlanetPpu, 0, 30));
    for (int i = 0; i < gen::kMoonCount; ++i)
        moons.push_back(tex([i] { return gen::moon(i); }, "moon" + std::to_string(i), kMoonPpu, 0, 8));
    for (int i = 0; i < gen::kBackdropCount; ++i)
        backdrops.push_back(tex([i] { return gen::backdrop(i); }, "backdrop" + std::to_string(i), kBackdropPpu, 0, 40));
    for (int i = 0; i < gen::kMissileCount; ++i)
        missiles.push_back(tex([i] { return gen::missile(i); }, "missile" + std::to_string(i), kMissilePpu));
    for (int i = 0; i < gen::kSatelliteCount; ++i)
        sats.push_back(tex([i] { return gen::satellite(i); }, "satellite" + std::to_string(i), kSatellitePpu, 0, 2));
    const auto icon = [&](Icon which, const char* name) { return tex([which] { return gen::icon(which); }, name, kUiPpu); };
    const auto ui = [&](Ui which, const char* name, float border = 0) {
        return tex([which] { return gen::ui(which); }, name, kUiPpu, border);
    };
    const std::size_t iconIds[8] = {icon(Icon::Restart, "icon_restart"), icon(Icon::Menu, "icon_menu"),
                                    icon(Icon::Star, "icon_star"),       icon(Icon::Heart, "icon_heart"),
                                    icon(Icon::Lock, "icon_lock"),       icon(Icon::Check, "icon_check"),
                                    icon(Icon::Arrow, "icon_arrow"),     icon(Icon::Cross, "icon_cross")};
    const std::size_t uiIds[12] = {ui(Ui::Panel, "panel", 32),   ui(Ui::Button, "button", 32), ui(Ui::Circle, "circle"),
                                   ui(Ui::Ring, "ring"),         ui(Ui::Glow, "glow"),         ui(Ui::White, "white"),
                                   ui(Ui::Tile, "tile"),         ui(Ui::MapMarker, "map_marker"),
                                   ui(Ui::Dot, "particle_dot"),  ui(Ui::Spark, "particle_spark"),
                                   ui(Ui::Smoke, "particle_smoke"), ui(Ui::Flame, "flame")};

    // Run everything, heaviest first.
    std::vector<engine::Texture> textures(plan.textures.size());
    std::vector<engine::AudioClip> clips(std::size(kSoundNames));
    struct Entry {
        int cost;
        std::function<void()> run;
    };
    std::vector<Entry> entries;
    // Music: the stems of a track side by side; whichever finishes last mixes the track.
    std::vector<engine::AudioClip> music(3);
    std::vector<gen::MusicStem> stems(3 * gen::kMusicStems);
    std::atomic<int> stemsLeft[3] = {{gen::kMusicStems}, {gen::kMusicStems}, {gen::kMusicStems}};
    for (int t = 0; t < 3; ++t)
        for (int part = 0; part < gen::kMusicStems; ++part)
            entries.push_back({100, [&, t, part] {
                                   const std::size_t first = std::size_t(t * gen::kMusicStems);
                                   stems[first + std::size_t(part)] = gen::musicStem(t, part);
                                   if (--stemsLeft[t] == 0)
                                       music[std::size_t(t)] = gen::musicMix(t, std::span(stems).subspan(first, gen::kMusicStems));
                               }});
    for (std::size_t i = 0; i < clips.size(); ++i) entries.push_back({2, [&, i] { clips[i] = gen::sound(kSoundNames[i]); }});
    for (std::size_t i = 0; i < plan.textures.size(); ++i)
        entries.push_back({plan.textures[i].cost, [&, i] { textures[i] = plan.textures[i].make(); }});
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.cost > b.cost; });
    std::vector<std::function<void()>> jobs;
    for (Entry& e : entries) jobs.push_back(std::move(e.run));
    runJobs(jobs);

    // Store in plan order; ids follow the same order.
    std::vector<const engine::Sprite*> sprite(plan.textures.size());
    for (std::size_t i = 0; i < plan.textures.size(); ++i) {
        engine::Texture& t = lib.textures.emplace_back(std::move(textures[i]));
        t.id = engine::makeTextureId();
        engine::Sprite& s = lib.sprites.emplace_back();
        s.name = plan.textures[i].name;
        s.texture = &t;
        s.pixelsPerUnit = plan.textures[i].ppu;
        s.border = plan.textures[i].border;
        sprite[i] = &s;
    }
    // Missiles again, turned to point right, for the menu background.
    std::vector<const engine::Sprite*> turned;
    for (std::size_t i : missiles) {
        engine::Texture& t = lib.textures.emplace_back(gfx::rotateClockwise(*sprite[i]->texture));
        t.id = engine::makeTextureId();
        engine::Sprite& s = lib.sprites.emplace_back();
        s.name = sprite[i]->name + "_r";
        s.texture = &t;
        s.pixelsPerUnit = kMissilePpu;
        turned.push_back(&s);
    }
    for (engine::AudioClip& c : clips) lib.clips.push_back(std::move(c));
    for (engine::AudioClip& c : music) lib.clips.push_back(std::move(c));

    for (std::size_t i : planets) lib.planetSkins.push_back(sprite[i]);
    for (std::size_t i : moons) lib.moonSkins.push_back(sprite[i]);
    for (std::size_t i : backdrops) lib.backgroundImages.push_back(sprite[i]);
    for (std::size_t i : missiles) lib.misselSkins.push_back(sprite[i]);
    for (std::size_t i : sats) lib.satSkins.push_back(sprite[i]);
    lib.misselSkins_r = turned;
    lib.planetColor.assign(std::begin(kPlanetColors), std::end(kPlanetColors));
    lib.startsColors.assign(std::begin(kStartsColors), std::end(kStartsColors));

    lib.iconRestart = sprite[iconIds[0]];
    lib.iconMenu = sprite[iconIds[1]];
    lib.iconStar = sprite[iconIds[2]];
    lib.iconHeart = sprite[iconIds[3]];
    lib.iconLock = sprite[iconIds[4]];
    lib.iconCheck = sprite[iconIds[5]];
    lib.iconArrow = sprite[iconIds[6]];
    lib.iconCross = sprite[iconIds[7]];
    lib.panel = sprite[uiIds[0]];
    lib.button = sprite[uiIds[1]];
    lib.circle = sprite[uiIds[2]];
    lib.ring = sprite[uiIds[3]];
    lib.glow = sprite[uiIds[4]];
    lib.white = sprite[uiIds[5]];
    lib.tile = sprite[uiIds[6]];
    lib.mapMarker = sprite[uiIds[7]];
    lib.particleDot = sprite[uiIds[8]];
    lib.particleSpark = sprite[uiIds[9]];
    lib.particleSmoke = sprite[uiIds[10]];
    lib.flame = sprite[uiIds[11]];

    lib.font = std::span<const std::uint8_t>(embeddedFontData, embeddedFontSize);
}

}  // namespace

const engine::AudioClip* Library::clip(std::string_view name) const {
    for (const engine::AudioClip& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

const Library& library() {
    static Library lib;
    static const bool built = [] {
        build(lib);
#if defined(__GLIBC__)
        // Generation leaves its scratch memory in the worker threads' malloc arenas; hand it back.
        malloc_trim(0);
#endif
        return true;
    }();
    (void)built;
    return lib;
}

}  // namespace content
