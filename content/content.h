#pragma once
// Every picture, colour, sound and the font of the game, generated in code at start-up.
// Generation is deterministic (fixed seeds), so every run and every build looks and sounds the same.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <vector>
#include "engine/callback.h"

#include "content/picture_sizes.h"
#include "engine/audio_clip.h"
#include "engine/audio_device.h"
#include "engine/math.h"
#include "engine/picture_farm.h"
#include "engine/texture.h"

namespace content {

struct Library {
    // Storage: deques keep addresses stable, so the pointers below stay valid.
    std::deque<engine::Texture> textures;
    std::deque<engine::Sprite> sprites;
    std::deque<engine::AudioClip> clips;
    Screen screen;  // the play area the pictures are made for (see followScreen)

    // Scene data the game dresses its objects with (all non-empty).
    std::vector<const engine::Sprite*> planetSkins;       // >= 11 lit, shaded, textured planets; [3] is the Earth
    std::vector<const engine::Sprite*> moonSkins;         // >= 4 moon discs (light grey, tinted in play)
    std::vector<const engine::Sprite*> backgroundImages;  // >= 4 starfields / nebulae (full-screen backdrops)
    std::vector<const engine::Sprite*> misselSkins;       // 14, one per shop missile, in catalogue order
    std::vector<const engine::Sprite*> satSkins;          // 16, one per shop satellite, in catalogue order
    std::vector<const engine::Sprite*> misselSkins_r;     // missile pictures for the menu background
    std::vector<engine::Color> planetColor;               // >= 16 tints; backdrops use the first 12
    std::vector<engine::Color> startsColors;              // title pulse colours

    // Icons and UI pieces.
    const engine::Sprite* iconRestart = nullptr;
    const engine::Sprite* iconMenu = nullptr;
    const engine::Sprite* iconStar = nullptr;
    const engine::Sprite* iconHeart = nullptr;
    const engine::Sprite* iconLock = nullptr;
    const engine::Sprite* iconCheck = nullptr;  // completion mark
    const engine::Sprite* iconArrow = nullptr;  // tutorial arrow, pointing down
    const engine::Sprite* iconCross = nullptr;
    const engine::Sprite* panel = nullptr;      // rounded rectangle, white, sliced (border set)
    const engine::Sprite* button = nullptr;     // rounded button, white, sliced
    const engine::Sprite* circle = nullptr;     // soft-edged white disc
    const engine::Sprite* ring = nullptr;       // thin white ring (orbit ring)
    const engine::Sprite* glow = nullptr;       // radial glow, white, fading out (atmosphere aura)
    const engine::Sprite* white = nullptr;      // a plain white square
    const engine::Sprite* tile = nullptr;       // transition tile (rounded square)
    const engine::Sprite* mapMarker = nullptr;  // white map marker dot
    const engine::Sprite* planetLight =
        nullptr;  // the fixed light over a turning planet: terminator, highlight, lit rim

    // Effects: particle sprites (white, tinted by the emitter).
    const engine::Sprite* particleDot = nullptr;
    const engine::Sprite* particleSpark = nullptr;
    const engine::Sprite* particleSmoke = nullptr;
    const engine::Sprite* flame = nullptr;  // engine flame particle

    // Sounds: one clip per name of the sound table (lan1..lan5, ex1..ex3, sat1..sat3, next, comp, lost,
    // heart, stars, buy, click, back, music1..music3). Looked up by name.
    const engine::AudioClip* clip(std::string_view name) const;

    // The embedded font (a TrueType file).
    std::span<const std::uint8_t> font;
};

// Builds the whole library on first use; later calls return the same one (also the one
// startLibrary() began, which may still be on its way).
const Library& library();

// What the pictures and sounds are first needed for, in the order a starting game shows them: the
// cover of planet tiles (the very first frame), the menu it lifts to, then play; last the music,
// which a voice waits for (on a page it is made only once sound can be heard).
enum class Stage { Cover, Menu, Play, Music };

// For a game that shows its first screen as soon as it can: what the cover shows is made when this
// returns; the menu's pictures and sounds follow after it, then what only play uses (the moons, the
// other backdrops), then the music. Until libraryComplete(), call advanceLibrary() on the frame
// thread once a frame: it fills in what is done (on a platform without threads it first makes
// pieces for about budgetSeconds) and returns the sounds it filled, which voices may already hold:
// hand them to the output. Pictures and sounds not yet made are empty; libraryReadyFor() tells when
// all of a stage is in. Where there are no threads (a page, whose memory never shrinks) the music
// waits until the output is heard, and comes a track at a time, each once the output took the one
// before (and let its samples go), the track a voice waits for first; without an output it simply
// comes in its turn.
const Library& startLibrary();
// The same for a page, whose frame thread must not wait: what the cover shows goes to farm (a page's
// workers) where it can, and this returns at once; coverReady runs on the frame thread once the
// cover's pictures are in the library (at once, in this call, when the farm takes none). Until then
// nothing of the library is ready. What the farm cannot make is made here, as startLibrary() would.
void startLibrary(engine::PictureFarm& farm, engine::Callback<void()> coverReady);
// What a farm's worker makes from the words of one of those jobs: the very picture the library
// would have made itself (empty for words that name none).
engine::Texture makeFarmedPicture(const engine::PictureFarm::Words& words);
bool libraryComplete();
bool libraryReadyFor(Stage stage);
std::span<const engine::AudioClip* const> advanceLibrary(double budgetSeconds,
                                                         const engine::AudioDevice* output = nullptr);
// Before the program ends: stops what is still being made (the workers finish the piece in hand),
// so no worker outlives the tables the generators read. Nothing more is filled in after it.
void stopLibrary();

// Pictures are made for the play area they are drawn in, so they are never scaled up. setScreen()
// before the library is first made says which (a 1080 x 1920 phone otherwise). Then call
// followScreen() on the frame thread once a frame with the current play area: when it changes
// (a resize, a resolution setting) the pictures are made again for it off the frame thread (in
// slices of about budgetSeconds where there are no threads) and swapped in a few a frame. Each
// keeps its texture and sprite (pointers stay valid) and its native size; a swapped texture counts
// its revision up, so a renderer uploads it again.
void setScreen(Screen screen);
void followScreen(Screen screen, double budgetSeconds);
bool followingScreen();  // pictures for a new screen are on their way

}  // namespace content
