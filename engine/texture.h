#pragma once
// Pictures as data: an RGBA8 texture made in code, and a sprite that shows it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>
#include "engine/callback.h"

#include "engine/math.h"

namespace engine {

// Paints the next `rows` rows of a picture into `out` (rows * width * 4 bytes), from the top down.
using BandPainter = Callback<void(int rows, std::uint8_t* out)>;

// Pixels are RGBA8, row 0 at the top. A renderer uploads each texture the first time it sees its
// id, and again whenever its revision changes (content made again for a new screen size replaces
// the pixels in place and counts the revision up).
//
// The pixels are a CPU copy. A texture that can be made again (remake is set) lets them go once a
// renderer holds them on the GPU, and pixels() brings them back when they are needed again (a
// new GL context, a contact sheet): the copy is a cache of what remake gives, hence mutable.
struct Texture {
    int width = 0;
    int height = 0;
    mutable std::vector<std::uint8_t> rgba;
    std::uint32_t id = 0;  // unique per texture, assigned by makeTextureId()
    std::uint32_t revision = 0;
    bool repeat = false;      // wrap instead of clamp (fill textures of shapes)
    bool smooth = true;       // linear filtering
    bool ownTexture = false;  // never shares an atlas page (pictures as large as the screen)
    // Makes this revision's pixels again, the same ones (width x height); empty: they are kept.
    Callback<std::vector<std::uint8_t>()> remake;
    // Where set, a renderer that has no CPU copy paints the picture straight into its GPU texture,
    // a band of rows at a time, so it is never whole in memory (a backdrop as large as the screen,
    // in a browser whose memory never shrinks). Each call starts a pass at the top.
    Callback<BandPainter()> inBands;
    // Made to be painted in bands and not yet on a GPU: a renderer clears it once it has tried.
    mutable bool waitsForBands = false;

    // The pixels, made again first if they were let go; empty when there are none.
    const std::vector<std::uint8_t>& pixels() const;
    // Frees the CPU copy when remake can bring it back; otherwise keeps it.
    void releasePixels() const;
    bool hasPixels() const { return !rgba.empty(); }
    // What a renderer is still to take: the CPU copy, or the whole picture while it waits to be
    // painted in bands.
    std::size_t bytesForRenderer() const {
        return waitsForBands ? std::size_t(width) * std::size_t(height) * 4 : rgba.size();
    }
    // False while only its place exists: its size may be known already (so a sprite's native size
    // holds from the start), but there are neither pixels nor a way to make them yet.
    bool made() const { return width > 0 && height > 0 && (hasPixels() || remake); }
};

std::uint32_t makeTextureId();

// A sprite: a texture shown at a native size of (width, height) / pixelsPerUnit.
// For sliced (rounded panel) sprites, border is the untouched edge in pixels; on a canvas it is
// drawn border * kCanvasPixelsPerUnit / pixelsPerUnit canvas units wide, so a sprite made at a
// higher resolution (and pixels per unit) looks the same, only sharper.
constexpr float kCanvasPixelsPerUnit = 100.0f;
struct Sprite {
    std::string name;
    const Texture* texture = nullptr;
    float pixelsPerUnit = 100.0f;
    float border = 0.0f;
    Vec2 nativeSize() const {
        return texture ? Vec2{texture->width / pixelsPerUnit, texture->height / pixelsPerUnit} : Vec2{};
    }
};

}  // namespace engine
