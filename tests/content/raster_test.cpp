// The painter's shortcut for plain white pictures gives the bytes the float canvas gives.
#include <gtest/gtest.h>

#include <cmath>

#include "content/raster.h"

namespace {

using namespace content::gfx;

TEST(Raster, WhiteCoverageMatchesTheCanvas) {
    // A faint ring (opacities around the 1/512 cut, some rounding to 0), a bright spot touching
    // the border, and lone pixels: the colour bleed must reach exactly as far as the canvas's.
    const int w = 23, h = 17;
    const auto cover = [](int x, int y) -> float {
        if (x == 20 && y == 3) return 0.5f;
        if (x == 16 && y == 14) return 0.001955f;  // known to the canvas, yet alpha 0
        const float dx = float(x) - 4.5f, dy = float(y) - 8.0f;
        const float r = std::sqrt(dx * dx + dy * dy);
        if (r < 3) return 1.2f - r * 0.3f;
        if (r < 6) return (6 - r) * (1.0f / 700.0f);
        return -0.25f;
    };
    Canvas canvas(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) canvas.put(x, y, hex(0xffffff), cover(x, y));
    const engine::Texture expected = canvas.toTexture(), made = whiteCoverage(w, h, cover);
    EXPECT_EQ(made.width, w);
    EXPECT_EQ(made.height, h);
    EXPECT_EQ(made.rgba, expected.rgba);
}

}  // namespace
