// The generators one by one: deterministic, distinct where players must tell things apart,
// transparent where pictures are cut out, and music that loops without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/generate.h"

namespace {

using namespace content::gen;

// Points at the four bytes (red, green, blue, alpha) of one pixel, rows stored top to bottom. In a
// picture 128 wide, pixel (3, 2) starts at byte (2 * 128 + 3) * 4 = 1036. There is no range check,
// and the pointer is good only while the texture lives.
const std::uint8_t* px(const engine::Texture& t, int x, int y) {
    return &t.rgba[(std::size_t(y) * std::size_t(t.width) + std::size_t(x)) * 4];
}

TEST(Generators, SameInputSameBytes) {
    const std::pair<const char*, std::function<engine::Texture()>> cases[] = {
        {"planet 3", [] { return planet(3); }},
        {"planet 8", [] { return planet(8); }},
        {"moon 2", [] { return moon(2); }},
        {"backdrop 0", [] { return backdrop(0); }},
        {"missile 12", [] { return missile(12); }},
        {"satellite 6", [] { return satellite(6); }},
        {"icon star", [] { return icon(Icon::Star); }},
        {"smoke", [] { return ui(Ui::Smoke); }},
    };
    for (const auto& [what, make] : cases) {
        const engine::Texture a = make(), b = make();
        // Two empty pictures would compare equal, so a generator that makes nothing has to be
        // caught before the bytes are compared.
        ASSERT_FALSE(a.rgba.empty()) << what;
        EXPECT_EQ(a.width, b.width) << what;
        EXPECT_EQ(a.rgba, b.rgba) << what;
    }
    EXPECT_EQ(sound("lan3").samples, sound("lan3").samples);
    EXPECT_EQ(music(2).samples, music(2).samples);
}

// The counts are exclusive limits, so passing the count itself tests the first number past the
// end. Bad numbers and unknown names must come back as empty results.
TEST(Generators, OutOfRangeGivesNothing) {
    EXPECT_TRUE(planet(kPlanetCount).rgba.empty());
    EXPECT_TRUE(moon(-1).rgba.empty());
    EXPECT_TRUE(backdrop(kBackdropCount).rgba.empty());
    EXPECT_TRUE(missile(kMissileCount).rgba.empty());
    EXPECT_TRUE(satellite(kSatelliteCount).rgba.empty());
    EXPECT_TRUE(sound("music1").samples.empty());  // music is made by music(), not sound()
    EXPECT_TRUE(sound("lan6").samples.empty());
    EXPECT_TRUE(music(3).samples.empty());
}

// Mean absolute difference over all channels, 0..255.
double difference(const engine::Texture& a, const engine::Texture& b) {
    // Both pictures must have the same size, since the loop runs over a and indexes b alike. If
    // just one of the four channels differs, by 40 everywhere, the result is 10. Two empty
    // pictures give 0 / 0, which is not a number and fails the EXPECT_GT of the caller.
    double sum = 0;
    for (std::size_t i = 0; i < a.rgba.size(); ++i) sum += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
    return sum / double(a.rgba.size());
}

void expectPairwiseDistinct(const std::vector<engine::Texture>& items, double threshold, const char* what) {
    // Starting j after i compares each pair once and never an item with itself: five items make
    // ten comparisons. A failed pair does not stop the rest, so one run names all the lookalikes.
    for (std::size_t i = 0; i < items.size(); ++i)
        for (std::size_t j = i + 1; j < items.size(); ++j)
            EXPECT_GT(difference(items[i], items[j]), threshold) << what << " " << i << " and " << j << " look alike";
}

// Mean absolute difference of what shows (colour times alpha, and alpha), 0..255.
double coverageDifference(const engine::Texture& a, const engine::Texture& b) {
    double sum = 0;
    // Goes pixel by pixel, because each colour has to be weighted by its own alpha. Colours hidden
    // under alpha 0 then count for nothing. Red 200 at alpha 255 against red 200 at alpha 51 adds
    // 200 * 204 / 255 = 160 for the colour and 204 for the alpha.
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c)
            sum += std::abs(int(a.rgba[i + c]) * a.rgba[i + 3] - int(b.rgba[i + c]) * b.rgba[i + 3]) / 255.0;
        sum += std::abs(int(a.rgba[i + 3]) - int(b.rgba[i + 3]));
    }
    return sum / double(a.rgba.size());
}

// Halves a picture, averaging each 2 x 2 block (colours weighted by alpha).
engine::Texture halved(const engine::Texture& t) {
    // Integer halving: with an odd width or height the last column or row is left out.
    engine::Texture h;
    h.width = t.width / 2;
    h.height = t.height / 2;
    h.rgba.resize(std::size_t(h.width) * std::size_t(h.height) * 4);
    for (int y = 0; y < h.height; ++y)
        for (int x = 0; x < h.width; ++x) {
            const std::uint8_t* q[4] = {px(t, 2 * x, 2 * y), px(t, 2 * x + 1, 2 * y), px(t, 2 * x, 2 * y + 1),
                                        px(t, 2 * x + 1, 2 * y + 1)};
            std::uint8_t* out = &h.rgba[(std::size_t(y) * std::size_t(h.width) + std::size_t(x)) * 4];
            // The sum of four alphas, 0 to 1020, serves as the divisor for the colours and is
            // averaged for the alpha below.
            const int alpha = q[0][3] + q[1][3] + q[2][3] + q[3][3];
            for (int c = 0; c < 3; ++c) {
                // Weighting keeps transparent pixels from darkening an edge. One opaque pixel of
                // red 200 beside three transparent ones gives 51000 / 255 = 200, where a plain
                // average would give 50. Adding alpha / 2 rounds to nearest, and a fully
                // transparent block becomes 0 instead of dividing by zero.
                const int weighted = q[0][c] * q[0][3] + q[1][c] * q[1][3] + q[2][c] * q[2][3] + q[3][c] * q[3][3];
                out[c] = std::uint8_t(alpha > 0 ? (weighted + alpha / 2) / alpha : 0);
            }
            // Adding 2 rounds to nearest: a single opaque pixel in the block gives (255 + 2) / 4 =
            // 64.
            out[3] = std::uint8_t((alpha + 2) / 4);
        }
    return h;
}

// A picture made at twice the size is the same design, only sharper: halved, it is the picture
// made at the design size (a part left unscaled would move or change size and show here).
TEST(Generators, OneDesignAtEverySize) {
    // Each case takes k = 1 or 2. Some generators take it as a scale factor, others as a size in
    // pixels, so those multiply their design size by k.
    const std::pair<const char*, std::function<engine::Texture(int)>> cases[] = {
        {"missile 13", [](int k) { return missile(13, float(k)); }},
        {"missile 12", [](int k) { return missile(12, float(k)); }},
        {"satellite 4", [](int k) { return satellite(4, float(k)); }},
        {"satellite 14", [](int k) { return satellite(14, float(k)); }},
        {"icon heart", [](int k) { return icon(Icon::Heart, float(k)); }},
        {"panel", [](int k) { return ui(Ui::Panel, float(k)); }},
        {"smoke", [](int k) { return ui(Ui::Smoke, float(k)); }},
        {"flame", [](int k) { return ui(Ui::Flame, float(k)); }},
        {"glow", [](int k) { return ui(Ui::Glow, float(k)); }},
        {"planet 3", [](int k) { return planet(3, 128 * k); }},
        {"moon 1", [](int k) { return moon(1, 96 * k); }},
        {"planet light", [](int k) { return planetLight(128 * k); }},
        {"backdrop 2", [](int k) { return backdrop(2, 256 * k); }},
    };
    for (const auto& [what, make] : cases) {
        const engine::Texture one = make(1), two = make(2);
        // The sizes must match before the comparison, which walks both pictures with the length of
        // the first.
        ASSERT_EQ(two.width, 2 * one.width) << what;
        ASSERT_EQ(two.height, 2 * one.height) << what;
        // Painted designs agree to the antialiasing; surfaces also gain finer relief.
        const double tolerance =
            std::string(what).rfind("planet ", 0) == 0 || std::string(what).rfind("moon", 0) == 0 ? 7.0 : 2.5;
        // The prefix test gives 7.0 to "planet 3", "planet light" and "moon 1"; the other cases,
        // the backdrop included, have to stay under 2.5.
        EXPECT_LT(coverageDifference(halved(two), one), tolerance) << what;
    }
}

TEST(Generators, ShopItemsArePairwiseDistinct) {
    std::vector<engine::Texture> missiles, sats;
    for (int i = 0; i < kMissileCount; ++i) missiles.push_back(missile(i));
    for (int i = 0; i < kSatelliteCount; ++i) sats.push_back(satellite(i));
    // The threshold is a mean over the whole canvas, transparent surround included. If the
    // differing part covers a quarter of it, the channels there must differ by more than 32 on
    // average.
    expectPairwiseDistinct(missiles, 8.0, "missiles");
    expectPairwiseDistinct(sats, 8.0, "satellites");
}

TEST(Generators, PlanetsAndMoonsAreDistinctDiscs) {
    std::vector<engine::Texture> planets, moons;
    for (int i = 0; i < kPlanetCount; ++i) planets.push_back(planet(i));
    for (int i = 0; i < kMoonCount; ++i) moons.push_back(moon(i));
    expectPairwiseDistinct(planets, 10.0, "planets");
    expectPairwiseDistinct(moons, 3.0, "moons");
    for (const auto* list : {&planets, &moons}) {
        for (const engine::Texture& t : *list) {
            // One width and one centre serve both axes, so these pictures are taken to be square.
            const int n = t.width, c = n / 2;
            EXPECT_EQ(px(t, 0, 0)[3], 0);
            EXPECT_EQ(px(t, n - 1, n - 1)[3], 0);
            EXPECT_EQ(px(t, c, c)[3], 255);
            // The disc reaches nearly to the edge of the square.
            EXPECT_EQ(px(t, c, 3)[3], 255);
            EXPECT_EQ(px(t, 3, c)[3], 255);
        }
    }
    // Moons are light so a tint can colour them.
    for (const engine::Texture& t : moons) {
        // The average is taken over the middle half of each axis. The corners of that square lie
        // about 0.35 of the width from the centre, inside the disc, so no transparent surround
        // pulls the brightness down.
        double lum = 0;
        int count = 0;
        for (int y = t.height / 4; y < t.height * 3 / 4; ++y)
            for (int x = t.width / 4; x < t.width * 3 / 4; ++x, ++count)
                lum += (px(t, x, y)[0] + px(t, x, y)[1] + px(t, x, y)[2]) / 3.0;
        EXPECT_GT(lum / count, 150.0);
    }
}

// Sorts the opaque pixels by rough colour and asks for a minimum share of each kind. The limits
// are shares of the disc, not pixel counts, so they do not depend on the picture's size.
TEST(Generators, TheEarthHasOceansLandCloudsAndCaps) {
    const engine::Texture t = planet(3);
    int blue = 0, green = 0, white = 0, inside = 0;
    int whiteTop = 0, topCount = 0;
    for (int y = 0; y < t.height; ++y) {
        for (int x = 0; x < t.width; ++x) {
            const std::uint8_t* p = px(t, x, y);
            // Leaves out the surround and the soft rim, so the shares below refer to the solid
            // disc.
            if (p[3] < 255) continue;
            ++inside;
            const int r = p[0], g = p[1], b = p[2];
            // Blue and green exclude each other, but white is counted separately: a pale (205,
            // 230, 250) is both blue and white. The shares therefore need not add up to the whole.
            if (b > r + 40 && b > g) ++blue;
            if (g > r + 15 && g > b + 10) ++green;
            const bool isWhite = r > 200 && g > 200 && b > 200;
            if (isWhite) ++white;
            // The top eighth of the picture is where the cap must be. It has its own pixel count,
            // because the disc is narrow there.
            if (y < t.height / 8) {
                ++topCount;
                if (isWhite) ++whiteTop;
            }
        }
    }
    // The comparisons are strict, so a picture without a single opaque pixel fails with 0 > 0
    // instead of passing.
    EXPECT_GT(blue, inside * 25 / 100) << "oceans";
    EXPECT_GT(green, inside * 5 / 100) << "land";
    EXPECT_GT(white, inside * 8 / 100) << "clouds and ice";
    EXPECT_GT(whiteTop, topCount / 2) << "a polar cap";
}

TEST(Generators, CutOutPicturesHaveTransparentSurrounds) {
    std::vector<std::pair<std::string, engine::Texture>> items;
    for (int i = 0; i < kMissileCount; ++i) items.push_back({"missile " + std::to_string(i), missile(i)});
    for (int i = 0; i < kSatelliteCount; ++i) items.push_back({"satellite " + std::to_string(i), satellite(i)});
    // Casts 0 to 7 to Icon, so this relies on the enum having its values in that range without
    // gaps.
    for (int i = 0; i < 8; ++i) items.push_back({"icon " + std::to_string(i), icon(Icon(i))});
    // Just the pieces that must fade out or be cut out; the filled ones have a test of their own
    // below.
    for (Ui u : {Ui::Circle, Ui::Ring, Ui::Glow, Ui::MapMarker, Ui::Dot, Ui::Spark, Ui::Smoke, Ui::Flame})
        items.push_back({"ui " + std::to_string(int(u)), ui(u)});
    for (const auto& [what, t] : items) {
        const int w = t.width, h = t.height;
        EXPECT_EQ(px(t, 0, 0)[3], 0) << what;
        EXPECT_EQ(px(t, w - 1, 0)[3], 0) << what;
        EXPECT_EQ(px(t, 0, h - 1)[3], 0) << what;
        EXPECT_EQ(px(t, w - 1, h - 1)[3], 0) << what;
        int solid = 0;
        // Starts at 3 and steps by 4 to visit the alpha bytes alone; each comparison adds 0 or 1.
        for (std::size_t i = 3; i < t.rgba.size(); i += 4) solid += t.rgba[i] > 128;
        EXPECT_GT(solid, w * h / 100) << what << " is nearly empty";
    }
    // Missiles point up: the top rows are narrower than the body.
    for (int i = 0; i < kMissileCount; ++i) {
        const engine::Texture t = missile(i);
        // Counts the mostly opaque pixels of one row, whether or not they touch each other.
        const auto width = [&](int y) {
            int n = 0;
            for (int x = 0; x < t.width; ++x) n += px(t, x, y)[3] > 128;
            return n;
        };
        // Rows 12 and 60 are fixed pixel rows at the default size, so a change of that size means
        // choosing them again. The picture must be more than 60 rows high, as px() does not check.
        EXPECT_LT(width(12), width(60)) << "missile " << i;
    }
}

TEST(Generators, UiPiecesAreWhiteAndRounded) {
    for (Ui u : {Ui::Panel, Ui::Button, Ui::Tile}) {
        const engine::Texture t = ui(u);
        // Taken from the width and used for the row too, so the pieces must be at least about half
        // as high as they are wide.
        const int c = t.width / 2;
        EXPECT_EQ(px(t, 0, 0)[3], 0) << "rounded corner";
        EXPECT_EQ(px(t, c, c)[3], 255);
        // Together with the transparent corner this pins the shape: at row 2 the middle of the top
        // edge is already solid.
        EXPECT_EQ(px(t, c, 2)[3], 255) << "straight edges reach the border";
        EXPECT_GT(px(t, c, c)[0], 200);
        EXPECT_EQ(px(t, c, c)[0], px(t, c, c)[2]) << "untinted";
    }
    // Kept out of the loop above because it has no rounded corners: even its corner pixels must be
    // opaque white.
    const engine::Texture w = ui(Ui::White);
    for (std::uint8_t v : w.rgba) EXPECT_EQ(v, 255);
    const engine::Texture glow = ui(Ui::Glow);
    const int c = glow.width / 2;
    // Samples the alpha at the centre, halfway out and next to the right edge; for a width of 128
    // those are columns 64, 96 and 126. It must fall strictly each time, so a flat disc would
    // fail.
    EXPECT_GT(px(glow, c, c)[3], px(glow, c + c / 2, c)[3]);
    EXPECT_GT(px(glow, c + c / 2, c)[3], px(glow, glow.width - 2, c)[3]);
}

TEST(Generators, BackdropsAreDarkAndStarry) {
    for (int i = 0; i < kBackdropCount; ++i) {
        const engine::Texture t = backdrop(i);
        double lum = 0;
        int bright = 0;
        for (std::size_t p = 0; p < t.rgba.size(); p += 4) {
            // A plain mean of the three colours. The same value feeds the average, which must stay
            // low, and the count of bright pixels, which must not.
            const double l = (t.rgba[p] + t.rgba[p + 1] + t.rgba[p + 2]) / 3.0;
            lum += l;
            bright += l > 200;
            EXPECT_EQ(t.rgba[p + 3], 255);
        }
        // Four bytes make a pixel, so this turns the sum into a mean per pixel.
        lum /= double(t.rgba.size() / 4);
        EXPECT_LT(lum, 60.0) << "backdrop " << i << " is not dark";
        EXPECT_GT(lum, 5.0) << "backdrop " << i << " has no nebula";
        EXPECT_GT(bright, 300) << "backdrop " << i << " has too few stars";
    }
}

TEST(Generators, BackdropsPaintedInBandsAreTheSamePictures) {
    // Bands of one row, of a few (stars and spikes cross their edges), and larger than the rest.
    const int bands[] = {1, 7, 64, 1000};
    for (int i = 0; i < kBackdropCount; ++i) {
        // Odd sizes leave a shorter last band: 333 rows in bands of 7 end with one of 4, and in
        // bands of 64 with one of 13.
        const int size = 333 + 100 * i;
        const engine::Texture whole = backdrop(i, size), banded = backdropInBands(i, size);
        // The banded form brings a size and a way to paint, but no pixels yet. This has to hold
        // before inBands is called below.
        ASSERT_TRUE(banded.inBands && banded.waitsForBands && banded.rgba.empty());
        EXPECT_EQ(banded.width, whole.width);
        EXPECT_EQ(banded.height, whole.height);
        EXPECT_EQ(banded.ownTexture, whole.ownTexture);
        for (const int rows : bands) {
            std::vector<std::uint8_t> painted(whole.rgba.size()), band;
            // A new painter for each band height. It is never told which row it is at, so it keeps
            // its own place and the bands must be asked for from the top down, without gaps.
            const engine::BandPainter paint = banded.inBands();
            for (int y = 0; y < size; y += rows) {
                // Cuts the last band to the rows that remain; with 1000 rows the whole picture is
                // painted in one call.
                const int count = std::min(rows, size - y);
                band.assign(std::size_t(count) * std::size_t(size) * 4, 0);
                paint(count, band.data());
                std::copy(band.begin(), band.end(),
                          painted.begin() + std::ptrdiff_t(std::size_t(y) * std::size_t(size) * 4));
            }
            EXPECT_TRUE(painted == whole.rgba) << "backdrop " << i << " in bands of " << rows << " rows";
        }
    }
    // A bad number gives a texture of width 0, and a size of 0 gives no painter.
    EXPECT_TRUE(backdropInBands(kBackdropCount).width == 0 && !backdropInBands(0, 0).inBands);
}

// A loop is seamless when the jump from its last sample to its first is no bigger than the
// steps between neighbouring samples inside it, in each channel.
TEST(Generators, MusicLoopsWithoutAClick) {
    for (int track = 0; track < 3; ++track) {
        const engine::AudioClip clip = music(track);
        ASSERT_EQ(clip.channels, 2);
        ASSERT_GE(clip.seconds(), 90.0f);
        for (std::size_t channel = 0; channel < 2; ++channel) {
            std::vector<int> s;
            s.reserve(clip.samples.size() / 2);
            // Left and right samples alternate, so every second one belongs to this channel.
            // Comparing neighbours in the raw array would measure left against right instead.
            for (std::size_t i = channel; i < clip.samples.size(); i += 2) s.push_back(clip.samples[i]);
            std::vector<int> steps;
            steps.reserve(s.size());
            for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
            // Puts the 95th percentile in its place without a full sort: of 1000 steps, the one at
            // index 950. A few very sharp steps thus do not loosen the limit, as the largest step
            // would. It reorders the steps, but s keeps its order for the checks below.
            std::nth_element(steps.begin(), steps.begin() + std::ptrdiff_t(steps.size() * 95 / 100), steps.end());
            const int typical = steps[steps.size() * 95 / 100];
            const int seam = std::abs(s.front() - s.back());
            EXPECT_LE(seam, typical) << "track " << track << " channel " << channel;
            // The slope carries on too: the bend at the seam is like the bends inside.
            std::vector<int> bends;
            bends.reserve(s.size());
            // The second difference: 10, 14, 18 gives 0, a straight line, while 10, 14, 12 gives
            // -6. It catches a kink that the step size alone would miss.
            for (std::size_t i = 2; i < s.size(); ++i) bends.push_back(std::abs(s[i] - 2 * s[i - 1] + s[i - 2]));
            std::nth_element(bends.begin(), bends.begin() + std::ptrdiff_t(bends.size() * 95 / 100), bends.end());
            const int typicalBend = bends[bends.size() * 95 / 100];
            const std::size_t n = s.size();
            // Two groups of three neighbouring samples cross the seam. This one is the last two
            // samples and the first; the next is the last sample and the first two.
            EXPECT_LE(std::abs(s[0] - 2 * s[n - 1] + s[n - 2]), typicalBend)
                << "track " << track << " channel " << channel;
            EXPECT_LE(std::abs(s[1] - 2 * s[0] + s[n - 1]), typicalBend) << "track " << track << " channel " << channel;
        }
    }
}

// The renderer carries every note, echo, reverb and the limiter's look-ahead from one block to
// the next, so the blocks a track is asked for in do not change a sample.
TEST(Generators, MusicRenderedInAnyBlocksIsTheSameTrack) {
    const engine::AudioClip whole = music(1);
    MusicRenderer renderer(1);
    ASSERT_EQ(renderer.name(), whole.name);
    // A frame is one left and one right sample, hence twice as many samples as frames.
    ASSERT_EQ(renderer.frames() * 2, whole.samples.size());
    std::vector<std::int16_t> pieces, block;
    // Sizes below, at and around the mixing block and the limiter's look-ahead.
    const std::size_t frames[] = {1, 43, 44, 45, 4095, 4096, 4097, 30000};
    // Goes through the sizes again and again until the track is complete, so the small blocks also
    // fall at later places in the music.
    for (std::size_t k = 0; pieces.size() < whole.samples.size(); ++k) {
        // For 43 frames the block has 87 samples, of which the renderer may fill 86.
        block.assign(2 * frames[k % std::size(frames)] + 1, 0);  // an odd sample over: only whole frames
        const std::size_t got = renderer.render(block);
        // Has to stop the test: with nothing rendered, pieces would not grow and the loop would
        // run forever.
        ASSERT_GT(got, 0u) << "ended after " << pieces.size() / 2 << " frames";
        // Takes just the samples reported as rendered, which leaves out the odd one and the unused
        // end of the last block.
        pieces.insert(pieces.end(), block.begin(), block.begin() + std::ptrdiff_t(2 * got));
    }
    EXPECT_EQ(pieces, whole.samples);
    // The renderer does not start over by itself at the end of the track.
    EXPECT_EQ(renderer.render(block), 0u) << "one turn, then nothing";
    EXPECT_EQ(MusicRenderer(3).frames(), 0u);
}

TEST(Generators, SoundsDifferFromEachOther) {
    const char* names[] = {"lan1", "lan2", "lan3", "lan4", "lan5", "ex1", "ex2", "ex3", "sat1", "sat2", "sat3"};
    std::vector<engine::AudioClip> clips;
    for (const char* n : names) clips.push_back(sound(n));
    for (std::size_t i = 0; i < clips.size(); ++i) {
        for (std::size_t j = i + 1; j < clips.size(); ++j) {
            const auto& a = clips[i].samples;
            const auto& b = clips[j].samples;
            double diff = 0;
            // Compares the stretch both clips have, so a difference in length alone does not make
            // two sounds distinct. If either clip is empty, 0 / 0 below is not a number and the
            // check fails.
            const std::size_t n = std::min(a.size(), b.size());
            for (std::size_t k = 0; k < n; ++k) diff += std::abs(double(a[k]) - double(b[k]));
            // A mean difference per sample in 16-bit units, where full scale is 32767.
            EXPECT_GT(diff / double(n), 500.0) << names[i] << " and " << names[j];
        }
    }
}

}  // namespace
