// The renderer's CPU half: the font atlas, text layout in its box, and batching.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "desktop_test_support.h"
#include "engine/texture.h"
#include "platform/gles2/font.h"
#include "platform/gles2/geometry.h"
#include "platform/gles2/text_layout.h"
#include "platform/gles2/texture_atlas.h"

using engine::TextAlign;
using gles2::GlyphQuad;

namespace {

// Feeds small texts, draw lists and textures to the font, layout, geometry and atlas classes and
// checks the numbers that come back, without opening a window. The font is loaded once, on first
// use, and shared by the tests; a failed load is reported in whichever test asks first. Layout
// checks reduce glyph quads to one ink box, while geometry checks count quads, vertices and
// batches. In the atlas tests, asking for a slot is itself what places a picture and keeps its
// page in use, so the order of those calls matters.
const gles2::Font& font() {
    static const gles2::Font f = [] {
        gles2::Font loaded;
        EXPECT_TRUE(loaded.load(desktop_test::gameFont()));
        return loaded;
    }();
    return f;
}

struct Box {
    // Starts inside out, so the first quad sets all four sides; with no quads it stays that way.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};
Box inkBox(const std::vector<GlyphQuad>& quads) {
    Box b;
    for (const GlyphQuad& q : quads) {
        b.x0 = std::min(b.x0, q.x0);
        b.y0 = std::min(b.y0, q.y0);
        b.x1 = std::max(b.x1, q.x1);
        b.y1 = std::max(b.y1, q.y1);
    }
    return b;
}

// The glyph quads carry the field's padding; the ink sits spread() atlas pixels inside them.
constexpr float kSize = 40;
// Converts the padding from atlas pixels at the font's em size to layout units at kSize.
const float kPad = gles2::Font::spread() * kSize / gles2::Font::emSize();

TEST(FontTest, AtlasHoldsAsciiAndTheSymbolsAndRejectsNonFonts) {
    const gles2::Font& f = font();
    ASSERT_TRUE(f.loaded());
    // v & (v - 1) clears the lowest set bit, so it is zero only for a single bit: 512 & 511 is 0,
    // but 768 & 767 is 512.
    auto pot = [](int v) { return v > 0 && (v & (v - 1)) == 0; };
    EXPECT_TRUE(pot(f.atlasWidth()) && pot(f.atlasHeight()));
    EXPECT_EQ(f.atlas().size(), std::size_t(f.atlasWidth()) * std::size_t(f.atlasHeight()));
    // The index of '?' doubles as the answer for a missing character, so a character is known to
    // be in the font when its index differs from this one.
    const int question = f.glyphIndex(U'?');
    // Starts after the space (32) and stops before delete (127), neither of which has ink to show.
    for (char32_t c = 33; c < 127; ++c) EXPECT_TRUE(f.glyph(f.glyphIndex(c)).visible) << char(c);
    for (char32_t c : {U'A', U'z', U'0', U'~'}) EXPECT_NE(f.glyphIndex(c), question);
    for (char32_t c : {U'•', U'×', U'…', U'°'}) EXPECT_NE(f.glyphIndex(c), question) << std::uint32_t(c);
    EXPECT_EQ(f.glyphIndex(U'\u4E2D'), question) << "unknown characters show as '?'";

    gles2::Font bad;
    // The bytes after the first three are zero.
    const std::uint8_t junk[64] = {1, 2, 3};
    EXPECT_FALSE(bad.load(junk));
    EXPECT_FALSE(bad.loaded());
}

TEST(TextLayoutTest, EveryAlignmentPutsTheTextAgainstItsSide) {
    // A 400 x 200 box centred on the origin.
    struct Case {
        TextAlign align;
        int h;  // -1 left, 0 centre, 1 right
        // Positive is up, as y grows upwards in layout space: the box runs from -100 at the bottom
        // to 100 at the top.
        int v;  // 1 upper, 0 middle, -1 lower
    };
    const Case cases[] = {
        {TextAlign::UpperLeft, -1, 1},  {TextAlign::UpperCenter, 0, 1},  {TextAlign::UpperRight, 1, 1},
        {TextAlign::MiddleLeft, -1, 0}, {TextAlign::MiddleCenter, 0, 0}, {TextAlign::MiddleRight, 1, 0},
        {TextAlign::LowerLeft, -1, -1}, {TextAlign::LowerCenter, 0, -1}, {TextAlign::LowerRight, 1, -1},
    };
    gles2::TextLayout layout;
    std::vector<GlyphQuad> quads;
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.align));
        layout.layout(font(), "Hello", kSize, {400, 200}, c.align, false, quads);
        ASSERT_EQ(quads.size(), 5u);
        const Box b = inkBox(quads);
        // The padding is taken off inwards on each side, leaving the edges of the ink itself.
        const float left = b.x0 + kPad, right = b.x1 - kPad, top = b.y1 - kPad, bottom = b.y0 + kPad;
        if (c.h < 0) {
            // The slack of 6 units allows for the blank a letter carries beside its ink.
            EXPECT_NEAR(left, -200, 0.15f * kSize);
        } else if (c.h > 0) {
            EXPECT_NEAR(right, 200, 0.15f * kSize);
        } else {
            // The sum is twice the distance of the ink's centre from the origin, so a limit of 4
            // lets the centre be off by 2.
            EXPECT_NEAR(left + right, 0, 0.1f * kSize);
        }
        if (c.v > 0) {
            // The ink has to start inside the box, yet within half a font size of its top: between
            // 80 and 100.
            EXPECT_LT(top, 100);
            EXPECT_GT(top, 100 - 0.5f * kSize);
        }
        if (c.v < 0) {
            EXPECT_GT(bottom, -100);
            EXPECT_LT(bottom, -100 + 0.5f * kSize);
        }
        if (c.v == 0) {
            // Looser than the horizontal check, because "Hello" has tall letters but none that
            // hang below the baseline, so its ink need not be centred in its line.
            EXPECT_NEAR(top + bottom, 0, 0.4f * kSize);
        }
    }
}

TEST(TextLayoutTest, NewlinesBreakAndTrailingBlanksDoNotShiftAlignment) {
    gles2::TextLayout layout;
    std::vector<GlyphQuad> quads;
    layout.layout(font(), "A\nB", kSize, {400, 200}, TextAlign::UpperLeft, false, quads);
    // The newline makes no quad of its own.
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(layout.lineCount(), 2);
    EXPECT_NEAR(quads[0].x0, quads[1].x0, 0.2f * kSize) << "both lines start at the left edge";
    EXPECT_GT(quads[0].y0 - quads[1].y0, 0.9f * kSize) << "the second line sits a line lower";

    std::vector<GlyphQuad> padded;
    layout.layout(font(), "Hi", kSize, {400, 200}, TextAlign::MiddleRight, false, quads);
    // Were the three blanks counted in the line's width, right alignment would push "Hi" to the
    // left of where it stands without them.
    layout.layout(font(), "Hi   ", kSize, {400, 200}, TextAlign::MiddleRight, false, padded);
    ASSERT_EQ(padded.size(), quads.size());
    EXPECT_FLOAT_EQ(inkBox(padded).x1, inkBox(quads).x1);

    layout.layout(font(), "", kSize, {400, 200}, TextAlign::MiddleCenter, true, quads);
    // The vector still held the two quads of "Hi", so this also shows that a layout replaces the
    // old quads rather than adding to them.
    EXPECT_TRUE(quads.empty());
}

TEST(TextLayoutTest, WrapKeepsLinesInsideTheBoxAndBreaksBetweenWords) {
    const char* sentence = "Launch the missile when the moon has passed the pad";
    gles2::TextLayout layout;
    std::vector<GlyphQuad> quads;
    for (float width : {120.0f, 200.0f, 333.0f}) {
        SCOPED_TRACE(width);
        layout.layout(font(), sentence, kSize, {width, 600}, TextAlign::UpperLeft, true, quads);
        const Box b = inkBox(quads);
        EXPECT_GT(layout.lineCount(), 1);
        EXPECT_LE(layout.widestLine(), width);
        // The box is centred on the origin, so its left edge is at -width / 2: -60 for the 120
        // box, with 4 units of slack for the ink.
        EXPECT_GE(b.x0 + kPad, -width / 2 - 0.1f * kSize);
        EXPECT_LE(b.x1 - kPad, width / 2 + 0.1f * kSize);
    }
    // Word breaks: in a box too narrow for two words, each line holds one whole word.
    layout.layout(font(), "aaaa aaaa aaaa", kSize, {3.5f * kSize, 600}, TextAlign::UpperLeft, true, quads);
    // The box is 140 units wide: room for one word of four letters, but not for two with a blank
    // between.
    EXPECT_EQ(layout.lineCount(), 3);
    ASSERT_EQ(quads.size(), 12u);
    // Blanks give no quads, so each run of four quads is one word; i / 4 * 4 is the first glyph of
    // the word, for example 4 for glyph 6.
    for (std::size_t i = 0; i < quads.size(); ++i)
        EXPECT_FLOAT_EQ(quads[i].y0, quads[i / 4 * 4].y0) << "glyph " << i << " left its word's line";
    layout.layout(font(), sentence, kSize, {200, 600}, TextAlign::UpperLeft, false, quads);
    EXPECT_EQ(layout.lineCount(), 1) << "without wrap the line overflows";
    EXPECT_GT(layout.widestLine(), 200);

    // A word longer than the box breaks inside itself rather than overflowing.
    layout.layout(font(), "Supercalifragilistic", kSize, {100, 600}, TextAlign::UpperLeft, true, quads);
    // Breaking inside the word must neither lose a letter nor add a hyphen: twenty letters in,
    // twenty quads out.
    EXPECT_EQ(quads.size(), 20u);
    EXPECT_GT(layout.lineCount(), 2);
    EXPECT_LE(layout.widestLine(), 100);
}

TEST(TextLayoutTest, Utf8SymbolsAndBrokenBytes) {
    gles2::TextLayout layout;
    std::vector<GlyphQuad> quads;
    layout.layout(font(), "3\xC3\x97 \xE2\x80\xA2 90\xC2\xB0\xE2\x80\xA6", kSize, {400, 200}, TextAlign::MiddleCenter,
                  false, quads);
    // Fifteen bytes decode to nine characters, two of them blanks without a quad.
    EXPECT_EQ(quads.size(), 7u);  // 3 × • 9 0 ° …
    // The last two bytes begin a three-byte character that the string ends before completing; they
    // must give one replacement, not one for each byte.
    layout.layout(font(), "a\xE2\x80", kSize, {400, 200}, TextAlign::MiddleCenter, false, quads);
    EXPECT_EQ(quads.size(), 2u) << "a truncated sequence shows as one '?'";
}

// --- batching ---------------------------------------------------------------------------------

engine::Texture makeTexture() {
    engine::Texture t;
    t.width = t.height = 1;
    t.rgba = {255, 255, 255, 255};
    // Each texture gets an id of its own, so two with the same pixels still count as different.
    t.id = engine::makeTextureId();
    return t;
}

// An item that passes as visible unless a test changes it: no rotation, and well inside the 400 x
// 400 target the tests build for.
engine::DrawItem item(const engine::Texture* t, engine::DrawItem::Kind kind = engine::DrawItem::Kind::Quad) {
    engine::DrawItem i;
    i.kind = kind;
    i.texture = t;
    i.transform = engine::Affine2::trs({100, 100}, 0, {50, 50});
    return i;
}

TEST(GeometryTest, BatchesBreakOnlyWhereTheTextureChanges) {
    const engine::Texture a = makeTexture(), b = makeTexture();
    // Text batches carry this pointer in place of a texture the list supplied, so it can be
    // compared like the others.
    const engine::Texture* atlas = gles2::Geometry::fontAtlas();
    engine::DrawList list;
    list.items = {item(nullptr), item(&a), item(nullptr, engine::DrawItem::Kind::Disc),
                  item(&a),      item(&b), item(nullptr)};
    engine::DrawItem label = item(nullptr);
    label.transform = engine::Affine2::trs({200, 200}, 0, {1, 1});
    label.fontSize = 20;
    label.box = {200, 40};
    list.addText(label, "ab");
    // The same texture as before the label, but it must open a new batch: joining the earlier one
    // would draw it before the text and change what covers what.
    list.items.push_back(item(&b));
    list.items.push_back(item(nullptr));

    gles2::Geometry geometry;
    geometry.build(list, 400, 400, &font());
    struct Expected {
        const engine::Texture* texture;
        std::uint32_t first, count;
    };
    // Untextured items join the open batch; the first batch takes the first texture it meets.
    const Expected expected[] = {{&a, 0, 4}, {&b, 4, 2}, {atlas, 6, 2}, {&b, 8, 2}};
    ASSERT_EQ(geometry.batches().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(geometry.batches()[i].texture, expected[i].texture) << i;
        EXPECT_EQ(geometry.batches()[i].firstQuad, expected[i].first) << i;
        EXPECT_EQ(geometry.batches()[i].quadCount, expected[i].count) << i;
    }
    EXPECT_EQ(geometry.quadCount(), 10u);
}

TEST(GeometryTest, DropsWhatCannotBeSeen) {
    engine::DrawList list;
    engine::DrawItem off = item(nullptr);
    off.transform = engine::Affine2::trs({-100, 100}, 0, {50, 50});
    engine::DrawItem transparent = item(nullptr);
    transparent.color.a = 0;
    engine::DrawItem flat = item(nullptr);
    // Scaled to no width, so it covers no area.
    flat.transform = engine::Affine2::trs({100, 100}, 0, {0, 50});
    engine::DrawItem edge = item(nullptr);
    edge.transform = engine::Affine2::trs({-20, 100}, 0, {50, 50});  // pokes into the target
    list.items = {off, transparent, flat, edge};
    gles2::Geometry geometry;
    geometry.build(list, 400, 400, &font());
    // Only the item that crosses the edge is left; dropping by its centre, which lies outside the
    // target, would lose it too.
    EXPECT_EQ(geometry.quadCount(), 1u);
}

TEST(GeometryTest, AnOutlineIsTheTextInItsColourInEightDirectionsUnderTheLetters) {
    engine::DrawList list;
    engine::DrawItem label = item(nullptr);
    // Turned and doubled, so an offset applied in screen units instead of the text's own would
    // show up as a wrong length.
    label.transform = engine::Affine2::trs({200, 200}, 90, {2, 2});
    label.color = {1, 1, 1, 1};
    label.fontSize = 20;
    label.box = {200, 40};
    list.addText(label, "ab");
    gles2::Geometry plain;
    plain.build(list, 400, 400, &font());
    ASSERT_EQ(plain.quadCount(), 2u);

    // Set on the item already in the list; the plain build above has its own vertices and stays
    // the reference.
    list.items[0].outline = {1, 0, 0, 0.5f};
    list.items[0].outlineOffset = 3;
    gles2::Geometry outlined;
    outlined.build(list, 400, 400, &font());
    // Two letters, each drawn eight times for the outline and once for itself.
    ASSERT_EQ(outlined.quadCount(), 18u);
    const auto& letters = plain.vertices();
    const auto& all = outlined.vertices();
    std::vector<std::pair<float, float>> shifts;
    for (std::size_t v = 0; v < all.size(); ++v) {
        const gles2::Vertex& seen = all[v];
        // The letters have eight vertices in all, so the remainder pairs a vertex of any copy with
        // the same corner of the same letter.
        const gles2::Vertex& letter = letters[v % letters.size()];
        // Sixteen outline quads of four vertices come first, so vertices 0 to 63 are outline and
        // the letters after them are drawn on top.
        const bool ring = v < 16 * 4;
        EXPECT_EQ(seen.r, 255) << v;
        EXPECT_EQ(seen.g, ring ? 0 : 255) << v;
        // An alpha of 0.5 is 127.5 in a byte and rounds up to 128.
        EXPECT_EQ(seen.a, ring ? 128 : 255) << v;
        EXPECT_EQ(seen.u, letter.u) << v;
        const float dx = seen.x - letter.x, dy = seen.y - letter.y;
        // Each copy is shifted as a whole, by the offset in the text's own frame (here doubled).
        EXPECT_NEAR(std::hypot(dx, dy), ring ? 6.0f : 0.0f, 1e-3f) << v;
        // The first vertex of a copy records its shift for the rest of that copy to match.
        // Rounding removes float noise, so equal directions compare equal below; a diagonal of
        // length 6 becomes 4 and 4.
        if (ring && v % letters.size() == 0) shifts.emplace_back(std::round(dx), std::round(dy));
        if (ring && v % letters.size() != 0) {
            EXPECT_NEAR(dx, shifts.back().first, 0.5f) << v;
            EXPECT_NEAR(dy, shifts.back().second, 0.5f) << v;
        }
    }
    // unique only finds neighbours that are equal, so the shifts have to be sorted first.
    std::sort(shifts.begin(), shifts.end());
    EXPECT_EQ(std::unique(shifts.begin(), shifts.end()), shifts.end()) << "eight different directions";
    EXPECT_EQ(shifts.size(), 8u);
}

TEST(GeometryTest, RebuildingTheSameListDoesNotAllocate) {
    const engine::Texture a = makeTexture();
    engine::DrawList list;
    // Every third item has no texture, so both kinds go through the build.
    for (int i = 0; i < 500; ++i) list.items.push_back(item(i % 3 ? &a : nullptr));
    engine::DrawItem label = item(nullptr);
    label.transform = engine::Affine2::trs({200, 200}, 0, {1, 1});
    label.fontSize = 24;
    label.box = {150, 200};
    // Wrapping and the newline bring the layout's own working storage into the count as well as
    // the vertex and batch buffers.
    label.wrap = true;
    for (int i = 0; i < 20; ++i) list.addText(label, "Wrapped words of a label\nand a second line");
    gles2::Geometry geometry;
    // The first build may allocate while its buffers grow; counting starts only after it.
    geometry.build(list, 400, 400, &font());
    desktop_test::startCountingAllocations();
    for (int i = 0; i < 3; ++i) geometry.build(list, 400, 400, &font());
    EXPECT_EQ(desktop_test::stopCountingAllocations(), 0);
}

}  // namespace

namespace {

engine::Texture plainTexture(int w, int h, bool repeat = false) {
    engine::Texture t;
    t.width = w;
    t.height = h;
    t.repeat = repeat;
    t.rgba.assign(std::size_t(w) * std::size_t(h) * 4, 200);
    t.id = engine::makeTextureId();
    return t;
}

}  // namespace

// Placed pictures never overlap (borders included), stay on their page, and a full page opens the
// next; a page is only as tall as its pictures need, and its slots follow it as it grows.
TEST(TextureAtlasTest, PlacesWithoutOverlapAndKeepsLargeAndRepeatingPicturesAlone) {
    gles2::TextureAtlas atlas;
    atlas.reset(1024);
    std::vector<engine::Texture> pictures;
    // Widths stay within 60 to 259 and heights within 40 to 259, in a mixed order. The vector is
    // filled before the atlas gets an address from it, as push_back can move its elements.
    for (int i = 0; i < 40; ++i) pictures.push_back(plainTexture(60 + (i * 37) % 200, 40 + (i * 53) % 220));
    struct Box {  // in texels, borders included
        int page;
        float x0, y0, x1, y1;
    };
    std::vector<Box> boxes;
    const float border = float(gles2::TextureAtlas::kBorder);
    // A slot's height is a fraction of its page's rows, so this holds only if the page opened with
    // kRowStep rows and no more.
    EXPECT_EQ(atlas.slot(&pictures[0])->h * float(gles2::TextureAtlas::kRowStep), float(pictures[0].height))
        << "a first page of its first rows";
    for (const engine::Texture& t : pictures) {
        const gles2::TextureAtlas::Slot* s = atlas.slot(&t);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(atlas.slot(&t), s) << "the same slot the second time";
        const int page = atlas.pageOf(s->page);
        // Read after slot(), because placing a picture can make the page taller, and v and h are
        // fractions of that height.
        const float rows = float(atlas.pageRows(page));
        // Back to texels, then widened by the border on each side, so the overlap check covers the
        // borders too.
        const Box box{page, s->u * 1024 - border, s->v * rows - border, (s->u + s->w) * 1024 + border,
                      (s->v + s->h) * rows + border};
        EXPECT_FLOAT_EQ(s->w * 1024, float(t.width));
        EXPECT_NEAR(s->h * rows, float(t.height), 1e-3);
        EXPECT_GE(box.x0, 0.0f);
        EXPECT_GE(box.y0, 0.0f);
        EXPECT_LE(box.x1, 1024.0f);
        EXPECT_LE(box.y1, rows);
        for (const Box& b : boxes) {
            // Two boxes are apart if they are on different pages or one ends where the other
            // begins, or earlier, on either axis. Touching is allowed: 0 to 64 and 64 to 100 do
            // not overlap.
            const bool apart = b.page != page || box.x1 <= b.x0 || b.x1 <= box.x0 || box.y1 <= b.y0 || b.y1 <= box.y0;
            EXPECT_TRUE(apart) << "overlap";
        }
        boxes.push_back(box);
    }
    for (std::size_t i = 0; i < pictures.size(); ++i) {  // where they are now, the pages grown
        const gles2::TextureAtlas::Slot* s = atlas.slot(&pictures[i]);
        const float rows = float(atlas.pageRows(atlas.pageOf(s->page)));
        // When a page grows, v shrinks but the row must not move: 0.5 of 256 rows and 0.25 of 512
        // are both row 128. A slot left with its old fraction would point at other texels.
        EXPECT_NEAR(s->v * rows - border, boxes[i].y0, 1e-2) << i;
    }
    EXPECT_GE(atlas.pageCount(), 2) << "40 pictures of this size do not fit one 1024 page";
    // One entry for each picture, although slot() was called several times for it.
    EXPECT_EQ(atlas.pending().size(), pictures.size());

    // A repeating texture wraps at the edges of the whole texture, which on a shared page would
    // bring in its neighbours.
    const engine::Texture large = plainTexture(600, 100), tiled = plainTexture(32, 32, true);
    engine::Texture notMadeYet = plainTexture(32, 32), backdrop = plainTexture(32, 32);
    // The size stays set while the pixels are gone, so the atlas has to look at the pixels and not
    // only at the size.
    notMadeYet.rgba.clear();
    backdrop.ownTexture = true;
    EXPECT_EQ(atlas.slot(&large), nullptr);
    EXPECT_EQ(atlas.slot(&tiled), nullptr);
    EXPECT_EQ(atlas.slot(&backdrop), nullptr);
    EXPECT_EQ(atlas.slot(&notMadeYet), nullptr);
    notMadeYet.rgba.assign(32 * 32 * 4, 9);
    // The earlier refusal must not be remembered, or a picture asked for too soon would stay off
    // the page.
    EXPECT_NE(atlas.slot(&notMadeYet), nullptr) << "placed once its pixels are there";
}

// A picture made again for a new screen (larger, a new revision) gets a place of its new size on a
// page of a new generation; the glyphs and pictures still at hand follow it there, one whose pixels
// were let go stays until the old page goes, after a while without use; one grown too large goes alone.
TEST(TextureAtlasTest, PicturesMadeAgainMoveToANewPageAndTheOldOneGoes) {
    gles2::TextureAtlas atlas;
    atlas.reset(2048);
    engine::Texture grows = plainTexture(40, 40), outgrows = plainTexture(100, 100), kept = plainTexture(30, 30),
                    letGo = plainTexture(20, 20);
    // Gives the atlas a way to get the pixels back after their release. The value 5 tells remade
    // pixels from the 200 that plainTexture writes.
    letGo.remake = [] { return std::vector<std::uint8_t>(20 * 20 * 4, 5); };
    // Not a plain lookup: it asks for the slot, which can place the picture and counts as a use of
    // its page. It gives -1 for a picture that gets no slot.
    const auto pageOf = [&](const engine::Texture& t) {
        const gles2::TextureAtlas::Slot* s = atlas.slot(&t);
        return s ? atlas.pageOf(s->page) : -1;
    };
    atlas.beginFrame();
    for (const engine::Texture* t : {&grows, &outgrows, &kept, &letGo}) EXPECT_EQ(pageOf(*t), 0);
    ASSERT_NE(atlas.fontSlot(font()), nullptr);
    letGo.releasePixels();
    ASSERT_FALSE(letGo.hasPixels());
    // Idle frames before the change. The loop further down still expects the full wait after the
    // page's last use, so these must not shorten it.
    for (std::uint64_t f = 0; f < gles2::TextureAtlas::kOldPageFrames; ++f) atlas.beginFrame();

    const std::uint32_t id = grows.id;
    grows = plainTexture(80, 80);
    // The assignment brought a fresh id, which would make this a different picture. The old id
    // with a higher revision marks it as the same one made again.
    grows.id = id;  // the same texture, its pixels replaced
    grows.revision = 1;
    atlas.beginFrame();
    const gles2::TextureAtlas::Slot* s = atlas.slot(&grows);
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->w * 2048, 80.0f) << "a place of the new size";
    EXPECT_EQ(atlas.pageOf(s->page), 1) << "on a new page";
    EXPECT_EQ(atlas.pageOf(atlas.fontSlot(font())->page), 1) << "the glyphs follow";
    EXPECT_EQ(pageOf(kept), 1) << "pixels at hand: moved";
    // This call is also the last use of page 0, so the wait for its removal starts in this frame.
    EXPECT_EQ(pageOf(letGo), 0) << "its pixels were let go: it stays";
    outgrows.width = outgrows.height = 1100;
    outgrows.rgba.assign(1100 * 1100 * 4, 7);
    outgrows.revision = 1;
    EXPECT_EQ(atlas.slot(&outgrows), nullptr) << "too large now: a texture of its own";

    int page = -1;
    // Each pass asks before it begins the next frame, so the page is refused at 0 to
    // kOldPageFrames - 1 frames without use and given up at kOldPageFrames. Only pictures on the
    // new page are drawn here; asking for letGo would keep the old page in use.
    for (std::uint64_t f = 0; f < gles2::TextureAtlas::kOldPageFrames; ++f) {
        EXPECT_FALSE(atlas.takeUnusedPage(page)) << "still in use, or not long enough unused";
        atlas.beginFrame();
        atlas.slot(&grows);
        atlas.fontSlot(font());
    }
    ASSERT_TRUE(atlas.takeUnusedPage(page));
    EXPECT_EQ(page, 0);
    // An unused page is handed over once, so its caller frees it once.
    EXPECT_FALSE(atlas.takeUnusedPage(page));
    EXPECT_EQ(atlas.livePageCount(), 1);
    // Empties the list of placements so far, leaving the one made by the next call as its only
    // entry.
    atlas.clearPending();
    EXPECT_EQ(pageOf(letGo), 1) << "placed anew when drawn again";
    ASSERT_EQ(atlas.pending().size(), 1u);
    std::vector<std::uint8_t> pixels;
    int w = 0, h = 0;
    gles2::placementPixels(atlas.pending()[0], font(), pixels, w, h);
    // The first byte of the texel one across and one down: a row is w texels of four bytes, so
    // that texel has index w + 1.
    EXPECT_EQ(pixels[std::size_t(w + 1) * 4], 5) << "with its pixels made again";
    std::vector<std::uint8_t> inBands, band;
    for (int y = 0; y < h; y += 3) {  // bands of 3 rows: the last one short, the borders in the first and last
        // Each call writes w and h again while the loop runs on h, so h must remain the height of
        // the whole placement: given the band's height of 3, the loop would stop after one band.
        // The band vector must be replaced as well, since its whole content is appended each time.
        gles2::placementPixels(atlas.pending()[0], font(), band, w, h, y, 3);
        inBands.insert(inBands.end(), band.begin(), band.end());
    }
    EXPECT_EQ(inBands, pixels) << "the same texels a band at a time";
}
