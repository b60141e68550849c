#pragma once
// Pictures as data: an RGBA8 texture made in code, and a sprite that shows it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

// Pixels are RGBA8, row 0 at the top. Textures are made once (content) and never change, so a
// renderer may upload each one the first time it sees its id.
struct Texture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint32_t id = 0;    // unique per texture, assigned by makeTextureId()
    bool repeat = false;     // wrap instead of clamp (fill textures of shapes)
    bool smooth = true;      // linear filtering
};

std::uint32_t makeTextureId();

// A sprite: a texture shown at a native size of (width, height) / pixelsPerUnit.
// For sliced (rounded panel) sprites, border is the untouched edge in pixels.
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
