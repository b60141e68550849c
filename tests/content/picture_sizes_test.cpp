// Pictures are made as large as they are drawn on the screen at hand: not smaller (never scaled
// up), not much larger, and within what every GPU takes.
#include <gtest/gtest.h>

#include <cmath>

#include "content/picture_sizes.h"

namespace {

using content::PictureSizes;
using content::Screen;

// Asks for picture sizes on several screens and compares each with the pixels it covers when
// drawn, allowing a little for rounding. The expected sizes follow from the width alone, so height
// never enters the sums here. A second test takes a huge screen and a one-pixel one, where caps
// and minimums decide instead.
TEST(PictureSizes, AsLargeAsDrawnOnEveryScreen) {
    const Screen screens[] = {{540, 1170}, {720, 1280}, {1080, 1920}, {1080, 2520}, {1440, 2560}, {300, 500}};
    for (const Screen& screen : screens) {
        const PictureSizes z = content::picturesFor(screen);
        // At 1080 wide a world unit is 200 pixels and a canvas unit 1.8, so the planet should come
        // to about 400 pixels and the moon to 90.
        const float world = float(screen.width) / 5.4f, canvas = float(screen.width) / 600.0f;
        // The limit eases only the lower bound, so a picture cut down to it still passes.
        const auto expectFits = [&](float made, float drawn, const char* what, int limit = content::kMaxPictureSide) {
            EXPECT_GE(made, std::min(drawn, float(limit)) - 0.5f) << what << " on " << screen.width;
            EXPECT_LE(made, drawn + 2.0f) << what << " on " << screen.width;
        };
        expectFits(float(z.planet), 2 * world, "planet (2 world units across)");
        expectFits(float(z.planetLight), 2 * world, "planet light");
        expectFits(float(z.backdrop), 12.6f * world, "backdrop (12.6 world units square)", content::kMaxBackdropSide);
        expectFits(z.missile * 128, 128 * canvas, "missile (the shop's 128 canvas units)");
        expectFits(z.satellite * 128, 128 * canvas, "satellite");
        expectFits(float(z.moon), 50 * canvas, "moon (the hint row's 50 canvas units)");
        expectFits(z.uiScale(content::gen::Ui::Glow) * 128, 5.6f * world, "atmosphere glow");
        expectFits(z.uiScale(content::gen::Ui::Panel) * 32, 0.9f * 32 * canvas, "panel border at slice scale 0.9");
    }
}

TEST(PictureSizes, StayWithinTheTextureLimitAndAboveNothing) {
    const PictureSizes huge = content::picturesFor({20000, 40000});
    EXPECT_LE(huge.backdrop, content::kMaxBackdropSide);
    EXPECT_LE(huge.planet, content::kMaxPictureSide);
    EXPECT_LE(huge.missile * 128, float(content::kMaxPictureSide));
    const PictureSizes tiny = content::picturesFor({1, 1});
    // Two world units are 0.37 pixels here, which plain rounding would turn into 0.
    EXPECT_GE(tiny.planet, 2);
    EXPECT_GE(tiny.moon, 2);
    EXPECT_GT(tiny.icon, 0.0f);
}

}  // namespace
