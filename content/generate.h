#pragma once
// The content generators, one call per picture or sound. library() calls each once; tests call
// them directly to check that the output does not depend on when or where it is made.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio_clip.h"
#include "engine/math.h"
#include "engine/texture.h"

namespace content::gen {

constexpr int kPlanetCount = 12;
constexpr int kMoonCount = 5;
constexpr int kBackdropCount = 4;
constexpr int kMissileCount = 14;
constexpr int kSatelliteCount = 16;

// Design sizes in pixels at scale 1. Discs and backdrops are made at any pixel size; the painted
// pictures at a scale (pixels per design pixel), so the same design is sharp at every size.
constexpr int kPlanetSize = 256;
constexpr int kMoonSize = 192;
constexpr int kBackdropSize = 1024;
constexpr int kMissileWidth = 48, kMissileHeight = 128;
constexpr int kSatelliteSize = 128;
constexpr int kIconSize = 128;

engine::Texture planet(int index, int size = kPlanetSize);
engine::Texture moon(int index, int size = kMoonSize);
engine::Texture backdrop(int index, int size = kBackdropSize);
// The same backdrop without its pixels, to be painted in bands straight into a GPU texture
// (engine::Texture::inBands).
engine::Texture backdropInBands(int index, int size = kBackdropSize);
// The fixed light laid over a turning planet (white light over black shade, in straight alpha).
engine::Texture planetLight(int size = kPlanetSize);
engine::Texture missile(int index, float scale = 1);  // nose up
engine::Texture satellite(int index, float scale = 1);

enum class Icon { Restart, Menu, Star, Heart, Lock, Check, Arrow, Cross };
engine::Texture icon(Icon which, float scale = 1);

enum class Ui { Panel, Button, Circle, Ring, Glow, White, Tile, MapMarker, Dot, Spark, Smoke, Flame };
// A UI piece, particle or overlay; its design size in pixels at scale 1.
engine::Texture ui(Ui which, float scale = 1);
int uiDesignSize(Ui which);

// Sounds by name of the sound table (lan1..lan5, ex1..ex3, sat1..sat3, next, comp, lost, heart,
// stars, buy, click, back); an empty clip for any other name.
engine::AudioClip sound(std::string_view name);
// Looping music, track 0..2 ("music1".."music3"), made in blocks: a renderer gives the next frames
// of a track as 16-bit stereo, with every part and effect carried on from block to block, so no
// whole track ever exists but the one it is written into. Making one sets the track up and takes a
// first turn through it to find its loudest sample; rendering then goes round once. music() renders
// a whole track into a clip.
class MusicRenderer {
public:
    static constexpr int kSampleRate = 22050;
    static constexpr int kChannels = 2;
    explicit MusicRenderer(int track);  // an unknown track has no frames
    ~MusicRenderer();
    MusicRenderer(MusicRenderer&&) noexcept;
    MusicRenderer& operator=(MusicRenderer&&) noexcept;

    std::string name() const;
    std::size_t frames() const;  // frames in the loop
    // Sets the track up a step at a time, each about a block's work (for a platform that makes
    // its content between frames); true once it is set up. render() finishes it if need be.
    bool prepare();
    // One step of making the whole track into `clip` (setting up, or the next block); true once
    // the clip is complete. An unknown track leaves it empty.
    bool renderStep(engine::AudioClip& clip);
    // Writes the next frames (as many as fit in `samples`) and returns how many: fewer only at the
    // end of the loop, none after it.
    std::size_t render(std::span<std::int16_t> samples);

private:
    struct State;
    std::unique_ptr<State> state_;
};
engine::AudioClip music(int track);

}  // namespace content::gen
