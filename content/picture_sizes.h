#pragma once
// How large each kind of picture is drawn on the current screen, so that it can be generated at
// exactly that size: never scaled up, never much bigger than it is shown.
#include <array>

#include "content/generate.h"

namespace content {

// The play area in render-target pixels (the screen less any letterbox bars). Everything the game
// draws, in the world and on its canvases, scales with the play area's width.
struct Screen {
    int width = 1080, height = 1920;
    // How much the backdrops are enlarged to cover the whole window beyond the play area (1 when the
    // play area fills it): they are made that much larger, so they are never scaled up.
    float cover = 1;
    bool operator==(const Screen&) const = default;
};

// Pixel sizes (discs, backdrops) and scales (painted designs, pixels per design pixel) of every
// generated picture on one screen.
struct PictureSizes {
    int planet = gen::kPlanetSize, moon = gen::kMoonSize, backdrop = gen::kBackdropSize, planetLight = gen::kPlanetSize;
    float missile = 1, satellite = 1, icon = 1;
    std::array<float, 12> ui{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};  // by gen::Ui
    float uiScale(gen::Ui which) const { return ui[std::size_t(which)]; }
};

// The largest side a generated picture may have: every GL ES 2 phone GPU draws 4096-pixel textures.
constexpr int kMaxPictureSide = 4096;
// The backdrops' own limit: four of them at 2560 px are 100 MiB of pixels. It is 1:1 on play areas up
// to 1097 px wide (every 1080-wide phone); wider ones show their sky slightly enlarged.
constexpr int kMaxBackdropSide = 2560;

PictureSizes picturesFor(Screen screen);

}  // namespace content
