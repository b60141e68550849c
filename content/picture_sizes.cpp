// Where each picture is drawn largest, in canvas units: the play area is 600 canvas units wide,
// and one world unit is 600 / 5.4 of them (the camera shows 5.4 world units across).
#include "content/picture_sizes.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

constexpr float kCanvasWidth = 600;
constexpr float kWorldUnit = kCanvasWidth / 5.4f;

constexpr float kPlanet = 2 * kWorldUnit;        // the planet in play (radius 1)
constexpr float kMoon = 50;                      // the moon in the play tutorial's hint row
constexpr float kBackdrop = 12.6f * kWorldUnit;  // the play field's square backdrop (the menu shows it alike)
constexpr float kMissile = 128;                  // height on the shop's item page
constexpr float kSatellite = 128;                // on the shop's item page
constexpr float kIcon = 64;                      // the tutorial arrow and the hint icons
// By gen::Ui: sliced panels at their largest border (slice scale 0.9), the soft disc as the locked
// level's veil, the orbit ring (radius 2.2), the atmosphere glow (5.6 across), particles at their
// largest start or end size.
constexpr float kUi[12] = {
    0.9f * 128,
    0.9f * 128,
    112,
    4.4f * kWorldUnit,
    5.6f * kWorldUnit,
    8,
    128,
    64,
    0.36f * kWorldUnit,
    0.24f * kWorldUnit,
    0.8f * kWorldUnit,
    0.44f * kWorldUnit,
};

int side(float canvasUnits, float pixelsPerUnit) {
    return std::clamp(int(std::ceil(canvasUnits * pixelsPerUnit)), 2, kMaxPictureSide);
}

}  // namespace

PictureSizes picturesFor(Screen screen) {
    const float k = float(std::max(screen.width, 1)) / kCanvasWidth;  // pixels per canvas unit
    PictureSizes s;
    s.planet = side(kPlanet, k);
    s.planetLight = s.planet;
    s.moon = side(kMoon, k);
    s.backdrop = std::min(side(kBackdrop, k * std::max(screen.cover, 1.0f)), kMaxBackdropSide);
    s.missile = float(side(kMissile, k)) / float(gen::kMissileHeight);
    s.satellite = float(side(kSatellite, k)) / float(gen::kSatelliteSize);
    s.icon = float(side(kIcon, k)) / float(gen::kIconSize);
    for (std::size_t i = 0; i < s.ui.size(); ++i) {
        const int design = gen::uiDesignSize(gen::Ui(i));
        s.ui[i] = float(side(kUi[i], k)) / float(design);
    }
    return s;
}

}  // namespace content
