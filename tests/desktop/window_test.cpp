// A real window under Xvfb: what the renderer puts on screen, render scale, screenshots, the loop.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "desktop_test_support.h"
#include "engine/texture.h"
#include "platform/desktop/desktop_platform.h"
#include "platform/gles2/renderer.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

using desktop_test::Image;
using desktop_test::near;
using desktop_test::ScriptedApp;
using engine::Color;
using engine::DrawItem;

namespace {

// The disc, label and blending checks below all count on this dark colour: it is far from white,
// cyan and pure red.
constexpr Color kClear{0.05f, 0.07f, 0.2f, 1};  // 13, 18, 51
// Each channel of kClear times 255 and rounded, as 0.05 gives 12.75 and so 13; change the two
// together, since tests compare pixels with these bytes.
constexpr int kClearRgb[3] = {13, 18, 51};

// The transform scales a unit square to w by h and puts its centre, not a corner, at cx, cy. The
// item only points to the texture, which must live until the list is drawn.
DrawItem quad(float cx, float cy, float w, float h, Color c, const engine::Texture* t = nullptr) {
    DrawItem item;
    item.kind = DrawItem::Kind::Quad;
    item.transform = engine::Affine2::trs({cx, cy}, 0, {w, h});
    item.color = c;
    item.texture = t;
    return item;
}

// A disc takes the quad's transform with equal sides, so it fills the circle inside that square
// and a texture spreads over the square, cut at the rim.
DrawItem disc(float cx, float cy, float diameter, Color c, const engine::Texture* t = nullptr) {
    DrawItem item = quad(cx, cy, diameter, diameter, c, t);
    item.kind = DrawItem::Kind::Disc;
    return item;
}

// The scale stays 1 here: the size of a text comes from fontSize and the box, while quads and
// discs carry theirs in the transform.
void text(engine::DrawList& list, std::string_view s, float cx, float cy, float degrees, float size, engine::Vec2 box,
          Color c, engine::TextAlign align = engine::TextAlign::MiddleCenter, bool wrap = false) {
    DrawItem item;
    item.transform = engine::Affine2::trs({cx, cy}, degrees, {1, 1});
    item.color = c;
    item.fontSize = size;
    item.box = box;
    item.align = align;
    item.wrap = wrap;
    list.addText(item, s);
}

// 2x2, top row red | green, bottom row blue | yellow; nearest filtering keeps the quarters solid.
const engine::Texture& checker() {
    // Built on the first call and kept, so the id and the address stay the same for every list
    // that uses it.
    static const engine::Texture t = [] {
        engine::Texture tex;
        tex.width = tex.height = 2;
        tex.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 255};
        tex.id = engine::makeTextureId();
        tex.smooth = false;
        return tex;
    }();
    return t;
}

// The limits leave room for soft glyph edges, yet keep out the half white quad of the scene, which
// blends to about 134, 136, 153.
bool isWhite(Image::Pixel p) { return p.r > 200 && p.g > 200 && p.b > 200; }
// Matches the rotated label alone: white fails on red, the clear colour on green and blue.
bool isCyan(Image::Pixel p) { return p.r < 80 && p.g > 180 && p.b > 180; }

// The tests share one platform, so one window and one GL context. What a test changes there lasts
// into the next: SetUp puts back the render scale, but a test that resizes the window or asks it
// to close must undo that itself.
class WindowTest : public ::testing::Test {
protected:
    // The folder comes first because the platform's options need its path; the font is set once
    // for all tests.
    static void SetUpTestSuite() {
        store_ = std::make_unique<desktop_test::TempDir>();
        platform::DesktopOptions options;
        options.vsync = false;
        options.storeFolder = store_->path();
        platform_ = std::make_unique<platform::DesktopPlatform>(options);
        platform_->setFont(desktop_test::gameFont());
    }
    // The reverse order of the setup: the platform goes while the folder it was given still
    // exists.
    static void TearDownTestSuite() {
        platform_.reset();
        store_.reset();
    }
    // Asking for the screen's own size brings the render scale back to 1, whatever the test before
    // left. W and H are then read afresh, in window pixels.
    void SetUp() override {
        platform_->setResolution(platform_->screenWidth(), platform_->screenHeight(), false);
        W = platform_->screenWidth();
        H = platform_->screenHeight();
        // A failed assertion here skips the test body, whose sample points need a window of some
        // size.
        ASSERT_GT(W, 100);
        ASSERT_GT(H, 100);
    }

    // Draws one frame and reads it back. The image holds the top row first, while Image::at takes
    // y from the bottom, as the draw lists do, so tests can use one set of coordinates for both.
    Image show(ScriptedApp& app) {
        engine::InputFrame input;
        platform_->processEvents(input);
        platform_->present(app);
        Image image;
        // An EXPECT, since gtest's ASSERT macros return without a value and so can't be used in a
        // function that returns one.
        EXPECT_TRUE(platform_->captureFrame(image.rgba, image.width, image.height));
        return image;
    }
    // Does nothing unless a screenshot folder is given. It saves what the window shows, so call it
    // after show() and before the next frame.
    void keep(const std::string& name) {
        const std::string folder = desktop_test::screenshotFolder();
        if (!folder.empty()) {
            EXPECT_TRUE(platform_->saveScreenshot(folder + "/" + name));
        }
    }

    static inline std::unique_ptr<desktop_test::TempDir> store_;
    static inline std::unique_ptr<platform::DesktopPlatform> platform_;
    int W = 0, H = 0;
};

// Positions are fractions of the frame, and shape sizes are mostly fractions of its width alone,
// so discs stay round at any aspect ratio. The scene test repeats these fractions for its sample
// points: move an item in both places.
void paintScene(engine::DrawList& list, int width, int height) {
    const float w = float(width), h = float(height);
    list.clearColor = kClear;
    list.items.push_back(disc(0.3f * w, 0.8f * h, 0.35f * w, Color::red()));
    list.items.push_back(quad(0.72f * w, 0.8f * h, 0.35f * w, 0.35f * w, Color::white(), &checker()));
    // White as the tint leaves the texels' colours as they are, so the test can expect pure red
    // and yellow.
    list.items.push_back(disc(0.3f * w, 0.6f * h, 0.35f * w, Color::white(), &checker()));
    list.items.push_back(quad(0.72f * w, 0.6f * h, 0.3f * w, 0.1f * w, {1, 1, 1, 0.5f}));
    text(list, "Zentrova 42", 0.5f * w, 0.45f * h, 0, 0.09f * w, {0.8f * w, 0.16f * w}, Color::white());
    // Turned by 90 degrees, the box of 0.3 h by 0.1 w runs up the left side, apart from the other
    // cyan-free items.
    text(list, "ROTATED", 0.1f * w, 0.22f * h, 90, 0.06f * w, {0.3f * h, 0.1f * w}, {0, 1, 1, 1});
    // Not checked pixel by pixel; there to be looked at in the screenshot.
    text(list, "Wrapped text breaks between words inside its box \xE2\x80\xA2 3\xC3\x97 \xE2\x80\xA6 90\xC2\xB0",
         0.6f * w, 0.3f * h, 0, 0.045f * w, {0.6f * w, 0.2f * w}, {1, 0.8f, 0.3f, 1}, engine::TextAlign::UpperLeft,
         true);
    float y = 0.2f * h;
    for (float size : {12.0f, 18.0f, 26.0f, 40.0f}) {
        text(list, "Score 1234 Level 7", 0.6f * w, y, 0, size, {0.75f * w, size * 1.4f}, Color::white(),
             engine::TextAlign::MiddleLeft);
        // Each line moves the next one down by its own box height: 16.8 after size 12, 25.2 after
        // 18, 36.4 after 26.
        y -= size * 1.4f;
    }
    text(list, "Big", 0.78f * w, 0.05f * h, -12, 0.16f * w, {0.4f * w, 0.2f * w}, {1, 0.3f, 0.6f, 1});
}

// Draws paintScene once, then samples the window where its layout puts each item. Solid shapes are
// checked at single points, text by counting pixels, as glyph shapes depend on the font.
TEST_F(WindowTest, SceneShowsDiscsTexturedQuadBlendingAndText) {
    ScriptedApp app;
    app.paint = paintScene;
    const Image image = show(app);
    keep("scene.png");
    // Fatal, because the samples below are worked out from W and H and would miss their items, or
    // the image, at another size.
    ASSERT_EQ(image.width, W);
    ASSERT_EQ(image.height, H);
    const float w = float(W), h = float(H);
    const auto px = [&](float x, float y) { return image.at(int(x), int(y)); };

    // Not blank: the clear colour covers an empty corner, and the items are there.
    EXPECT_TRUE(near(image.at(2, H - 3), kClearRgb[0], kClearRgb[1], kClearRgb[2]));
    // Counts pure red over the whole window; the red disc and the red quarters of the checker all
    // add to it.
    EXPECT_GT(image.count(0, 0, W, H, [](Image::Pixel p) { return p.r > 200 && p.g < 40 && p.b < 40; }), 1000);

    // The red disc: red at the centre and inside, the clear colour at its square's corner.
    const float d = 0.35f * w;
    EXPECT_TRUE(near(px(0.3f * w, 0.8f * h), 255, 0, 0)) << "disc centre";
    EXPECT_TRUE(near(px(0.3f * w + 0.4f * d, 0.8f * h), 255, 0, 0)) << "inside the rim";
    // 0.42 d along both axes is 0.594 d from the centre, beyond the radius of 0.5 d, while each
    // axis alone stays within the square's half side.
    EXPECT_TRUE(near(px(0.3f * w + 0.42f * d, 0.8f * h + 0.42f * d), kClearRgb[0], kClearRgb[1], kClearRgb[2]))
        << "outside the disc, inside its square";

    // The textured quad: each quarter shows its texel, with v = 0 at the top.
    const float q = 0.35f * w / 4, qx = 0.72f * w, qy = 0.8f * h;
    EXPECT_TRUE(near(px(qx - q, qy + q), 255, 0, 0)) << "top left";
    EXPECT_TRUE(near(px(qx + q, qy + q), 0, 255, 0)) << "top right";
    EXPECT_TRUE(near(px(qx - q, qy - q), 0, 0, 255)) << "bottom left";
    EXPECT_TRUE(near(px(qx + q, qy - q), 255, 255, 0)) << "bottom right";

    // The textured disc (a planet body): texture inside, nothing past the rim.
    EXPECT_TRUE(near(px(0.3f * w - q, 0.6f * h + q), 255, 0, 0));
    // This point is 0.354 d from the centre, inside the radius of 0.5 d, so the lower right texel
    // must show.
    EXPECT_TRUE(near(px(0.3f * w + q, 0.6f * h - q), 255, 255, 0));
    EXPECT_TRUE(near(px(0.3f * w + 0.42f * d, 0.6f * h - 0.42f * d), kClearRgb[0], kClearRgb[1], kClearRgb[2]));

    // Straight alpha: half white over the clear colour is halfway between them.
    const Image::Pixel blended = px(0.72f * w, 0.6f * h);
    // The halves come to 134, 136 and 153; the margin of 3 allows for rounding in the blend.
    EXPECT_TRUE(near(blended, (255 + kClearRgb[0]) / 2, (255 + kClearRgb[1]) / 2, (255 + kClearRgb[2]) / 2, 3))
        << blended.r << "," << blended.g << "," << blended.b;

    // The label: plenty of text pixels inside its box, none in a band around it.
    const int bx0 = int(0.1f * w), bx1 = int(0.9f * w), by0 = int(0.45f * h - 0.08f * w),
              by1 = int(0.45f * h + 0.08f * w);
    // The band is narrow enough that nothing else in it counts as white: the half white quad above
    // blends too dark, and the checker has no white texel.
    const int band = int(0.05f * w);
    const int inside = image.count(bx0, by0, bx1, by1, isWhite);
    // Counting the larger rectangle and taking off the inner count leaves just the ring around the
    // box.
    const int around = image.count(bx0 - band, by0 - band, bx1 + band, by1 + band, isWhite) - inside;
    EXPECT_GT(inside, 500);
    EXPECT_EQ(around, 0);

    // The rotated label stands upright: its pixels form a tall, narrow column around its centre.
    int minX = W, maxX = -1, minY = H, maxY = -1;
    // Only the lower left part is searched, around the label's centre at 0.1 w, 0.22 h.
    for (int y = int(0.05f * h); y < int(0.4f * h); ++y)
        for (int x = 0; x < int(0.25f * w); ++x)
            if (isCyan(image.at(x, y))) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    // Without a single pixel the bounds are still inside out and the sizes below would mean
    // nothing.
    ASSERT_GE(maxX, 0) << "no rotated text drawn";
    // Text left lying flat would be wider than tall and fail this.
    EXPECT_GT(maxY - minY, 3 * (maxX - minX));
    EXPECT_NEAR((minX + maxX) / 2.0, 0.1 * w, 0.03 * w);
    EXPECT_NEAR((minY + maxY) / 2.0, 0.22 * h, 0.03 * h);
}

// What an offscreen target holds, read back; the target and the renderer are done with then.
std::vector<std::uint8_t> readAndShutDown(gles2::Renderer& renderer, gles2::RenderTarget& target, int width,
                                          int height) {
    // GL reads pixels from the bound framebuffer, so the target has to be bound for the read. The
    // rows come bottom first.
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
    std::vector<std::uint8_t> pixels;
    renderer.readPixels(width, height, pixels);
    // Back to the window's framebuffer before the target goes, so nothing stays bound to it.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    target.release();
    renderer.shutdown();
    return pixels;
}

// A smooth picture with something different in every texel, edges included.
engine::Texture gradient(int w, int h, std::uint8_t blue, bool repeat = false) {
    // Both sides must be at least 2, as w - 1 and h - 1 are divisors below.
    engine::Texture t;
    t.width = w;
    t.height = h;
    t.repeat = repeat;
    // Red grows from 0 to 255 across and green down the rows: at width 64, x = 32 gives 129. Alpha
    // switches between 128 and 255 like a chessboard, so a sample taken one texel off shows.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t.rgba.insert(t.rgba.end(), {std::uint8_t(255 * x / (w - 1)), std::uint8_t(255 * y / (h - 1)), blue,
                                         std::uint8_t(128 + 127 * ((x + y) % 2))});
    t.id = engine::makeTextureId();
    return t;
}

// Pictures on atlas pages look as they do from textures of their own, and take far fewer draws.
TEST_F(WindowTest, TheAtlasDrawsWhatTexturesOfTheirOwnDraw) {
    // One picture for each way to be placed: two small enough to share a page, one too large for
    // that, and one that repeats, which needs a texture to itself to wrap around.
    const engine::Texture small = gradient(64, 48, 40), panel = gradient(30, 90, 200), large = gradient(600, 520, 90),
                          tile = gradient(16, 16, 255, true);
    engine::DrawList list;
    list.clearColor = kClear;
    const float w = float(W), h = float(H);
    // Neighbours in the list never use the same picture, so without shared pages each item breaks
    // the batch before it.
    for (int i = 0; i < 6; ++i) {  // pictures and text taking turns, as on a level selector
        const float y = h * (0.1f + 0.13f * float(i));
        list.items.push_back(quad(0.2f * w, y, 0.25f * w, 0.08f * h, Color::white(), &small));
        DrawItem slice = quad(0.5f * w, y, 0.2f * w, 0.1f * h, {1, 0.9f, 0.8f, 1}, &panel);
        slice.uv = {0.25f, 0.1f, 0.5f, 0.8f};  // a slice of a picture, as panels are drawn
        list.items.push_back(slice);
        list.items.push_back(disc(0.8f * w, y, 0.1f * h, Color::white(), &small));
        text(list, "Level " + std::to_string(i), 0.5f * w, y, 0, 0.04f * w, {0.4f * w, 0.06f * w}, Color::white());
    }
    // Drawn over the rows at alpha 0.6, so a renderer that reordered items to save draws would
    // change the result.
    list.items.push_back(quad(0.5f * w, 0.5f * h, 0.4f * w, 0.3f * h, {1, 1, 1, 0.6f}, &large));
    DrawItem tiled = quad(0.5f * w, 0.9f * h, 0.5f * w, 0.1f * h, Color::white(), &tile);
    // u runs to 4, so the picture repeats four times across.
    tiled.uv = {0, 0, 4, 1};
    list.items.push_back(tiled);
    list.targetWidth = W;
    list.targetHeight = H;

    // Each run gets its own renderer and target, so no page or texture of one run can help the
    // other. The draw count is read before the renderer shuts down.
    const auto draw = [&](bool atlas, int& drawCalls) {
        gles2::Renderer renderer;
        EXPECT_TRUE(renderer.init(desktop_test::gameFont()));
        renderer.setAtlasEnabled(atlas);
        gles2::RenderTarget target;
        EXPECT_TRUE(target.resize(W, H));
        renderer.render(list, target);
        drawCalls = renderer.lastFrame().drawCalls;
        return readAndShutDown(renderer, target, W, H);
    };
    int alone = 0, shared = 0;
    // With the atlas off the picture is the reference, and its draw count goes to alone; the atlas
    // run fills shared.
    const std::vector<std::uint8_t> expected = draw(false, alone), seen = draw(true, shared);
    // Fatal, as the loop below indexes both by the same i.
    ASSERT_EQ(seen.size(), expected.size());
    std::size_t off = 0;
    for (std::size_t i = 0; i < seen.size(); ++i)
        if (std::abs(int(seen[i]) - int(expected[i])) > 2) ++off;
    // Sampling from a page may round differently, so one channel in 2000 may be off: 640 of the
    // 1,280,000 in a window of 400 by 800.
    EXPECT_LT(off, seen.size() / 2000) << "channels that differ by more than 2";
    // Six rows of four items and two more make 26, each with another texture than the one before.
    EXPECT_GE(alone, 20);
    EXPECT_LE(shared, 4) << "the small pictures and the text share a page; the large and the tiled one stay alone";
}

TEST_F(WindowTest, TheWholeWindowIsFilledBesideThePlayArea) {
    // A play area narrower than the window: the clear colour and unclipped items reach the edges
    // (backdrops); an item clipped to the play area stays inside it.
    ScriptedApp app;
    app.paint = [](engine::DrawList& list, int width, int height) {
        const float w = float(width), h = float(height);
        list.clearColor = {0, 1, 0, 1};
        // The play area is the band from 0.2 h to 0.8 h; below and above it lies window that
        // belongs to no play area.
        list.viewport = {0, 0.2f * h, w, 0.6f * h};
        // Spans 0 to 0.2 h, so it ends just where the play area begins.
        list.items.push_back(quad(0.5f * w, 0.1f * h, w, 0.2f * h, Color::red()));  // wholly beside it
        // Reaches from 0.05 h to 0.95 h, past the band on both sides, so only the clip can keep it
        // in.
        engine::DrawItem inside = disc(0.5f * w, 0.5f * h, 0.9f * h, Color::white());
        inside.clipped = true;
        inside.clip = list.viewport;
        list.items.push_back(inside);
    };
    const Image image = show(app);
    keep("beside-the-play-area.png");
    EXPECT_TRUE(near(image.at(W / 2, int(0.1f * H)), 255, 0, 0)) << "an item beside the play area";
    EXPECT_TRUE(near(image.at(3, int(0.9f * H)), 0, 255, 0)) << "the clear colour beside the play area";
    EXPECT_TRUE(near(image.at(W / 2, H / 2), 255, 255, 255)) << "inside the play area";
    // 0.9 h is within the disc at this x but above the clip's top edge at 0.8 h, so the green
    // clear must show.
    EXPECT_TRUE(near(image.at(W / 2, int(0.9f * H)), 0, 255, 0)) << "the clipped item stays inside";
}

// The clear is left out only where the frame's first quad paints every pixel of the target
// opaquely; otherwise what the last frame left (red here) must not show through.
TEST_F(WindowTest, OnlyAnOpaqueBackdropOverTheWholeTargetTakesThePlaceOfTheClear) {
    constexpr int kW = 200, kH = 300;
    // Sixteen equal texels, so filtering can't change the colour, and only the alpha differs
    // between the two textures.
    const auto solid = [](std::uint8_t alpha) {
        engine::Texture t;
        t.width = t.height = 4;
        for (int i = 0; i < 16; ++i) t.rgba.insert(t.rgba.end(), {0, 0, 255, alpha});
        t.id = engine::makeTextureId();
        t.ownTexture = true;
        return t;
    };
    const engine::Texture opaque = solid(255), translucent = solid(128);
    // side is that of a square backdrop; 0 stands for a quad of exactly the target's size. degrees
    // turns it, and alpha is the tint's.
    struct Case {
        const char* what;
        const engine::Texture* texture;
        float side, degrees, alpha;
        bool clipped;
        int corner[3], centre[3];  // expected colours
    };
    // The corners lie 100 and 150 from the centre. Along the axes of a quad turned by 30 degrees
    // that is up to 161.6 or 179.9, so half of 400 covers them and half of 300 doesn't. Half of
    // blue over the green clear gives 0, 127, 128.
    const Case cases[] = {
        {"opaque, turned, over every corner", &opaque, 400, 30, 1, false, {0, 0, 255}, {0, 0, 255}},
        {"opaque, exactly the target", &opaque, 0, 0, 1, false, {0, 0, 255}, {0, 0, 255}},
        {"opaque, turned, short of the corners", &opaque, 300, 30, 1, false, {0, 255, 0}, {0, 0, 255}},
        {"translucent texels", &translucent, 400, 30, 1, false, {0, 127, 128}, {0, 127, 128}},
        {"a translucent tint", &opaque, 400, 30, 0.5f, false, {0, 127, 128}, {0, 127, 128}},
        {"clipped to the middle", &opaque, 400, 30, 1, true, {0, 255, 0}, {0, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gles2::Renderer renderer;
        ASSERT_TRUE(renderer.init());
        gles2::RenderTarget target;
        ASSERT_TRUE(target.resize(kW, kH));
        engine::DrawList list;
        list.targetWidth = kW;
        list.targetHeight = kH;
        list.clearColor = Color::red();
        // An empty list leaves the target red all over, and the next frame goes to the same
        // target.
        renderer.render(list, target);  // what a frame before left

        // Green tells the two outcomes apart: green beside or through the backdrop means the clear
        // was done, red that it was left out where it was needed.
        list.clearColor = {0, 1, 0, 1};
        DrawItem backdrop = quad(kW / 2.0f, kH / 2.0f, c.side, c.side, {1, 1, 1, c.alpha}, c.texture);
        if (c.side == 0) backdrop.transform = engine::Affine2::trs({kW / 2.0f, kH / 2.0f}, 0, {kW, kH});
        // The turn is multiplied onto a scale that is equal both ways, which keeps the quad
        // square. The 200 by 300 quad would be skewed, so its case has 0 degrees.
        backdrop.transform = backdrop.transform * engine::Affine2::trs({}, c.degrees, {1, 1});
        backdrop.clipped = c.clipped;
        // Set for each case but used only with clipped on: from 50, 75 it covers 100 by 150, so
        // the centre is inside and the corners aren't.
        backdrop.clip = {kW / 4.0f, kH / 4.0f, kW / 2.0f, kH / 2.0f};
        list.items.push_back(backdrop);
        renderer.render(list, target);
        Image image{kW, kH, {}};
        image.rgba = readAndShutDown(renderer, target, kW, kH);  // bottom row first: the corners swap, all alike
        for (const auto& [x, y] : {std::pair{0, 0}, {kW - 1, 0}, {0, kH - 1}, {kW - 1, kH - 1}})
            EXPECT_TRUE(near(image.at(x, y), c.corner[0], c.corner[1], c.corner[2], 3)) << "corner " << x << "," << y;
        EXPECT_TRUE(near(image.at(kW / 2, kH / 2), c.centre[0], c.centre[1], c.centre[2], 3)) << "centre";
    }
}

TEST_F(WindowTest, ClippedItemsDrawOnlyInsideTheirClip) {
    // A scroll view's content: a tall red quad clipped to the middle band, then an unclipped one.
    ScriptedApp app;
    app.paint = [](engine::DrawList& list, int width, int height) {
        const float w = float(width), h = float(height);
        list.clearColor = {0, 0, 1, 1};
        list.viewport = {0, 0, w, h};
        // Reaches from 0.05 h to 0.95 h, so both samples beside the clip band lie on the quad and
        // show blue only if it is cut there.
        engine::DrawItem tall = quad(0.5f * w, 0.5f * h, 0.5f * w, 0.9f * h, Color::red());
        tall.clipped = true;
        tall.clip = {0, 0.4f * h, w, 0.2f * h};
        list.items.push_back(tall);
        // Comes after the clipped item and outside its clip, so a clip left switched on would hide
        // it.
        list.items.push_back(quad(0.1f * w, 0.9f * h, 0.1f * w, 0.1f * h, Color::white()));
    };
    const Image image = show(app);
    EXPECT_TRUE(near(image.at(W / 2, H / 2), 255, 0, 0)) << "inside the clip";
    EXPECT_TRUE(near(image.at(W / 2, int(0.3f * H)), 0, 0, 255)) << "below the clip";
    EXPECT_TRUE(near(image.at(W / 2, int(0.7f * H)), 0, 0, 255)) << "above the clip";
    EXPECT_TRUE(near(image.at(int(0.1f * W), int(0.9f * H)), 255, 255, 255)) << "the next item is not clipped";
}

TEST_F(WindowTest, RenderScaleFollowsTheSettingAndStillFillsTheWindow) {
    struct Case {
        int width, height;
        float scale;
    };
    // The scale is the smaller of the two ratios, held between 0.25 and 1: twice the size stays at
    // 1, half of either side gives 0.5, and a tenth is raised to 0.25.
    for (const Case& c :
         {Case{W * 2, H * 2, 1.0f}, Case{W / 2, H, 0.5f}, Case{W, H / 2, 0.5f}, Case{W / 10, H / 10, 0.25f}}) {
        platform_->setResolution(c.width, c.height, true);
        EXPECT_FLOAT_EQ(platform_->renderScale(), c.scale) << c.width << "x" << c.height;
        EXPECT_EQ(platform_->screenWidth(), W) << "the screen itself never changes";
    }

    platform_->setResolution(W / 2, H / 2, false);
    ScriptedApp app;
    app.paint = [](engine::DrawList& list, int width, int height) {
        const float w = float(width), h = float(height);
        list.clearColor = kClear;
        list.items.push_back(quad(0.5f * w, 0.5f * h, w, h, {0, 1, 0, 1}));
        list.items.push_back(disc(0.5f * w, 0.5f * h, 0.5f * w, Color::red()));
    };
    const Image image = show(app);
    keep("half_scale.png");
    // The app paints at half size, rounded up, so a width of 541 would give 271; the captured
    // image keeps the window's size.
    EXPECT_EQ(app.lastWidth, (W + 1) / 2);
    EXPECT_EQ(app.lastHeight, (H + 1) / 2);
    ASSERT_EQ(image.width, W);
    for (auto [x, y] : {std::pair{1, 1}, {W - 2, 1}, {1, H - 2}, {W - 2, H - 2}})
        EXPECT_TRUE(near(image.at(x, y), 0, 255, 0)) << "corner " << x << "," << y;
    EXPECT_TRUE(near(image.at(W / 2, H / 2), 255, 0, 0));
    // The disc's radius is 0.25 W, so 0.3 W from the centre is just past its rim.
    EXPECT_TRUE(near(image.at(W / 2 + int(0.3f * W), H / 2), 0, 255, 0)) << "the disc keeps its window size";

    // A resized window keeps the scale.
    glfwSetWindowSize(platform_->window(), 400, 800);
    // The window system resizes in its own time, so events are polled until the new width arrives,
    // for about a second at most.
    for (int i = 0; i < 100 && platform_->screenWidth() != 400; ++i) {
        engine::InputFrame input;
        platform_->processEvents(input);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(platform_->screenWidth(), 400);
    platform_->present(app);
    EXPECT_EQ(app.lastWidth, 200);
    EXPECT_EQ(app.lastHeight, 400);
    // The window is shared, so its first size is put back and waited for; SetUp resets only the
    // scale.
    glfwSetWindowSize(platform_->window(), W, H);
    for (int i = 0; i < 100 && platform_->screenWidth() != W; ++i) {
        engine::InputFrame input;
        platform_->processEvents(input);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

TEST_F(WindowTest, ScreenshotFileHoldsTheWindowTopRowFirst) {
    ScriptedApp app;
    app.paint = paintScene;
    const Image image = show(app);
    desktop_test::TempDir dir;
    const std::string file = dir.file("shot.png");
    // Nothing is presented between show() and this, so the file and the captured image must hold
    // the same frame.
    ASSERT_TRUE(platform_->saveScreenshot(file));
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes stb return RGBA whatever the file holds, to match the captured
    // bytes.
    stbi_uc* png = stbi_load(file.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, W);
    EXPECT_EQ(h, H);
    // The sizes are compared first, so that std::equal never reads past the end of the loaded
    // pixels.
    const bool same = w == image.width && h == image.height && std::equal(image.rgba.begin(), image.rgba.end(), png);
    stbi_image_free(png);
    EXPECT_TRUE(same);
}

// A picture painted in bands straight into its texture (never whole on the CPU) looks as its whole
// copy does: ahead of need, and again in a new context.
TEST_F(WindowTest, APicturePaintedInBandsLooksAsItsWholeCopy) {
    engine::Texture whole = gradient(300, 2000, 90);  // bands of about 1 MiB: three, the last short
    whole.ownTexture = true;
    engine::Texture banded;
    banded.width = whole.width;
    banded.height = whole.height;
    banded.ownTexture = true;
    banded.waitsForBands = true;
    banded.id = engine::makeTextureId();
    int passes = 0;
    std::vector<int> bands;
    // Each call starts a pass from the top row, with a painter that keeps its own place. bands is
    // emptied, so it lists the last pass only.
    banded.inBands = [&]() -> engine::BandPainter {
        ++passes;
        bands.clear();
        // next lives in the painter, which must therefore be asked for its bands in order, from
        // top to bottom.
        return [&, next = 0](int rows, std::uint8_t* out) mutable {
            bands.push_back(rows);
            const std::size_t row = std::size_t(whole.width) * 4;
            std::copy_n(whole.rgba.begin() + std::ptrdiff_t(std::size_t(next) * row), std::size_t(rows) * row, out);
            next += rows;
        };
    };
    // A new renderer for each call starts with nothing uploaded, so each has to get the picture's
    // pixels again.
    const auto draw = [&](const engine::Texture& picture, bool preloadFirst) {
        gles2::Renderer renderer;
        EXPECT_TRUE(renderer.init());
        gles2::RenderTarget target;
        EXPECT_TRUE(target.resize(W, H));
        const engine::Texture* ahead[] = {&picture};
        engine::DrawList list;
        list.targetWidth = W;
        list.targetHeight = H;
        if (preloadFirst) {  // not drawn yet: it goes up ahead of need, from the second frame
            list.preload = ahead;
            renderer.render(list, target);
            renderer.render(list, target);
            // The frames so far drew no item, so only the preload list can have brought the
            // picture up.
            EXPECT_FALSE(picture.waitsForBands);
        }
        list.items.push_back(quad(0.5f * float(W), 0.5f * float(H), 0.9f * float(W), 0.9f * float(H), Color::white(),
                                  &picture));
        renderer.render(list, target);
        return readAndShutDown(renderer, target, W, H);
    };
    const std::vector<std::uint8_t> expected = draw(whole, false);
    // Compared byte for byte, with no margin: both ways must put the same texels up.
    EXPECT_EQ(draw(banded, true), expected);
    EXPECT_EQ(passes, 1);
    // A row takes 300 * 4 = 1200 bytes, so 873 whole rows fit in 1 MiB (1,048,576 bytes); two such
    // bands leave 2000 - 1746 = 254 rows.
    EXPECT_EQ(bands, (std::vector<int>{873, 873, 254}));
    EXPECT_FALSE(banded.hasPixels()) << "never whole on the CPU";
    EXPECT_EQ(draw(banded, false), expected) << "a new context paints it again";
    EXPECT_EQ(passes, 2);
}

TEST_F(WindowTest, ARendererGivenItsFontBeforeTheContextStillDrawsText) {
    const auto paint = [](engine::DrawList& list, int width, int height) {
        const float w = float(width), h = float(height);
        text(list, "TEXT", 0.5f * w, 0.5f * h, 0, 0.2f * w, {0.8f * w, 0.3f * w}, Color::white());
    };
    ScriptedApp app;
    app.paint = paint;
    // The count from the platform's own renderer is the reference for the one made below.
    const int expected = show(app).count(0, 0, W, H, isWhite);

    gles2::Renderer renderer;
    // Set before init(), the order under test: the font has to wait for the GL side to exist.
    ASSERT_TRUE(renderer.setFont(desktop_test::gameFont()));
    ASSERT_TRUE(renderer.init());
    engine::DrawList list;
    list.targetWidth = W;
    list.targetHeight = H;
    paint(list, W, H);
    renderer.render(list);
    Image image{W, H, {}};
    renderer.readPixels(W, H, image.rgba);  // bottom row first: counting does not mind
    renderer.shutdown();
    // Makes sure that the equal counts below aren't both zero.
    EXPECT_GT(expected, 1000);
    EXPECT_EQ(image.count(0, 0, W, H, isWhite), expected) << "glyphs drawn without their atlas";
}

// The font comes after the first frame, which shows no text: the pictures drawn by then keep their
// places on the pages, so none of them is made again for the glyphs, and the text is drawn.
TEST_F(WindowTest, AFontGivenAfterTheFirstFrameMakesNoPictureAgain) {
    engine::Texture picture = gradient(64, 48, 40);
    // Copied before the first frame, as the renderer empties picture.rgba once a page holds the
    // pixels.
    const std::vector<std::uint8_t> pixels = picture.rgba;
    int remade = 0;
    picture.remake = [&] {
        ++remade;
        return pixels;
    };
    const float w = float(W), h = float(H);
    engine::DrawList list;
    list.clearColor = kClear;
    list.targetWidth = W;
    list.targetHeight = H;
    list.items.push_back(quad(0.5f * w, 0.3f * h, 0.4f * w, 0.2f * h, Color::white(), &picture));

    gles2::Renderer renderer;
    ASSERT_TRUE(renderer.init());
    renderer.render(list);
    // With its pixels still at hand the picture would never need remaking, and a count of 0 would
    // prove nothing.
    ASSERT_FALSE(picture.hasPixels()) << "a page holds them";
    ASSERT_TRUE(renderer.setFont(desktop_test::gameFont()));
    text(list, "TEXT", 0.5f * w, 0.7f * h, 0, 0.2f * w, {0.8f * w, 0.3f * w}, Color::white());
    renderer.render(list);
    Image image{W, H, {}};
    renderer.readPixels(W, H, image.rgba);
    renderer.shutdown();
    EXPECT_EQ(remade, 0);
    // The picture's blue is 40, so none of its pixels count as white.
    EXPECT_GT(image.count(0, 0, W, H, isWhite), 1000) << "the glyphs are drawn";
}

TEST_F(WindowTest, SteadyFramesDoNotAllocate) {
    ScriptedApp app;
    app.paint = paintScene;
    engine::InputFrame input;
    input.pointers.reserve(16);
    // The first frames may allocate while buffers and caches grow to the scene's size, so they run
    // before counting starts.
    for (int i = 0; i < 3; ++i) {
        input.clear();
        platform_->processEvents(input);
        platform_->present(app);
    }
    desktop_test::startCountingAllocations();
    for (int i = 0; i < 5; ++i) {
        input.clear();
        platform_->processEvents(input);
        platform_->present(app);
    }
    EXPECT_EQ(desktop_test::stopCountingAllocations(), 0);
}

TEST_F(WindowTest, RunPassesRealTimeAndStopsOnQuit) {
    ScriptedApp app;
    app.fps = 200;
    app.quitAfterFrames = 12;
    app.paint = paintScene;
    // Taken before run(), so the time measured includes every delta and their sum can't exceed it.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(platform_->run(app), 0);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(app.frames, 12);
    EXPECT_EQ(app.draws, 11) << "the frame that asked to quit is not drawn";
    double total = 0;
    for (double dt : app.deltas) {
        EXPECT_GT(dt, 0.0);
        total += dt;
    }
    EXPECT_LE(total, elapsed);
    EXPECT_EQ(app.lastWidth, W);

    // quit() from inside a frame closes the window and ends the loop.
    ScriptedApp quitter;
    quitter.paint = [&](engine::DrawList&, int, int) {
        // The third draw asks to quit and is still counted, so the loop ends with draws at 3.
        if (quitter.draws == 3) platform_->quit();
    };
    EXPECT_EQ(platform_->run(quitter), 0);
    EXPECT_EQ(quitter.draws, 3);
    engine::InputFrame input;
    EXPECT_FALSE(platform_->processEvents(input));
    // The close request stays set after run() returns, so it is taken back for whatever uses the
    // shared window next.
    glfwSetWindowShouldClose(platform_->window(), GLFW_FALSE);
    EXPECT_GT(platform_->systemMemoryMB(), 64);
}

}  // namespace
