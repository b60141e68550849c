/*
 * Turns a TrueType file into a distance-field atlas with glyph metrics and a kerning table, and
 * decodes UTF-8 for looking glyphs up. Loading picks the characters, makes their fields, packs
 * them on shelves, copies them into one bitmap and then fills the lookup tables. Glyph indices tie
 * it all together: the same index selects a glyph's metrics, its bitmap and its row and column in
 * the kerning table. Loading rewrites all of this in place, so indices taken before a load should
 * not be used after it.
 */
#include "platform/gles2/font.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#if !defined(__EMSCRIPTEN__)
#include <thread>
#endif
#include <numeric>

// Internal linkage, so another part of the program may carry its own copy of stb_truetype.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace gles2 {
namespace {

constexpr char32_t kExtras[] = {
    0x2022,                          // • bullet
    0x00D7,                          // × multiplication sign
    0x2026,                          // … ellipsis
    0x00B0,                          // ° degree
    0x00B7,                          // · middle dot
    0x00A9,                          // © copyright
    0x2212,                          // − minus
    0x2190, 0x2191, 0x2192, 0x2193,  // arrows
    0x2605,                          // ★
    0x2665,                          // ♥
    0x2713,                          // ✓
};

constexpr int kAtlasWidth = 512;
constexpr int kGutter = 1;  // empty texels between glyphs so linear filtering never bleeds

// The smallest power of two not below v: 300 gives 512, 512 stays 512, and anything up to 1 gives
// 1.
int nextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

// One glyph's distance field as stb_truetype allocated it, held until it is copied into the atlas
// and freed. pixels stays null for a blank glyph, and the packing and copying loops skip it on
// that.
struct Bitmap {
    unsigned char* pixels = nullptr;
    int w = 0, h = 0, xoff = 0, yoff = 0;
};

}  // namespace

std::span<const char32_t> Font::extraCodepoints() { return kExtras; }

bool Font::load(std::span<const std::uint8_t> ttf) {
    // The glyphs are cleared before the first check, so a failed load leaves loaded() false even
    // if a font was there before.
    glyphs_.clear();
    kerning_.clear();
    atlas_.clear();
    atlasWidth_ = atlasHeight_ = 0;
    if (ttf.empty()) return false;

    stbtt_fontinfo info;
    const unsigned char* data = ttf.data();
    const int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !stbtt_InitFont(&info, data, offset)) return false;

    const float scale = stbtt_ScaleForMappingEmToPixels(&info, emSize());
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    ascent_ = float(ascent) * scale;
    descent_ = float(descent) * scale;
    lineGap_ = float(lineGap) * scale;

    // The character set: printable ASCII, then the extras the font really has.
    std::vector<char32_t> codepoints;
    // All 95 characters go in even if the font lacks some, so the glyph for c sits at index c -
    // 32. glyphIndex relies on this when it starts looking for the extras at 95.
    for (char32_t c = 32; c < 127; ++c) codepoints.push_back(c);
    for (char32_t c : kExtras)
        if (stbtt_FindGlyphIndex(&info, int(c)) != 0) codepoints.push_back(c);

    const int padding = int(spread());
    // The field changes by 128 / 8 = 16 per atlas pixel: 4 pixels outside the outline gives 128 -
    // 64 = 64, and 8 pixels outside gives 0, so a padding of 8 holds the whole ramp.
    const float distScale = 128.0f / spread();
    std::vector<Bitmap> bitmaps(codepoints.size());
    std::vector<int> fontGlyphs(codepoints.size());
    glyphs_.resize(codepoints.size());
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        const int g = stbtt_FindGlyphIndex(&info, int(codepoints[i]));
        fontGlyphs[i] = g;
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info, g, &advance, &bearing);
        Glyph& glyph = glyphs_[i];
        glyph.codepoint = codepoints[i];
        glyph.advance = float(advance) * scale;
    }
    // The distance fields are the slow part (a few ms a glyph) and independent of each other:
    // where there are threads, glyphs are shared out among them. The atlas is the same either way.
    const auto makeFields = [&](std::size_t first, std::size_t step) {
        // With 4 workers, worker 1 takes glyphs 1, 5, 9 and so on. No two workers write the same
        // Bitmap and the vector is already at full size, so no lock is needed.
        for (std::size_t i = first; i < codepoints.size(); i += step) {
            Bitmap& b = bitmaps[i];
            if (!stbtt_IsGlyphEmpty(&info, fontGlyphs[i]))
                b.pixels = stbtt_GetGlyphSDF(&info, scale, fontGlyphs[i], padding, 128, distScale, &b.w, &b.h, &b.xoff,
                                             &b.yoff);
        }
    };
#if defined(__EMSCRIPTEN__)
    makeFields(0, 1);
#else
    // hardware_concurrency may return 0 when the count is unknown, which the clamp lifts to 1. The
    // calling thread does share 0 itself, and the joins must come before the bitmaps are read
    // below.
    const std::size_t workers = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
    std::vector<std::thread> threads;
    for (std::size_t w = 1; w < workers; ++w) threads.emplace_back(makeFields, w, workers);
    makeFields(0, workers);
    for (std::thread& t : threads) t.join();
#endif

    // Shelf packing, tallest first.
    std::vector<std::size_t> order(codepoints.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        // Equal heights fall back to the index, so the order, and with it the atlas, is the same
        // on every run.
        return bitmaps[a].h != bitmaps[b].h ? bitmaps[a].h > bitmaps[b].h : a < b;
    });
    std::vector<int> px(codepoints.size()), py(codepoints.size());
    int x = kGutter, y = kGutter, shelf = 0;
    for (std::size_t i : order) {
        const Bitmap& b = bitmaps[i];
        if (!b.pixels) continue;
        if (x + b.w + kGutter > kAtlasWidth) {
            x = kGutter;
            y += shelf + kGutter;
            shelf = 0;
        }
        px[i] = x;
        py[i] = y;
        x += b.w + kGutter;
        shelf = std::max(shelf, b.h);
    }
    atlasWidth_ = kAtlasWidth;
    // y + shelf is the bottom of the last shelf, since y only moves down when a new shelf opens.
    atlasHeight_ = nextPowerOfTwo(y + shelf + kGutter);
    atlas_.assign(std::size_t(atlasWidth_) * std::size_t(atlasHeight_), 0);

    const float invW = 1.0f / float(atlasWidth_), invH = 1.0f / float(atlasHeight_);
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        Bitmap& b = bitmaps[i];
        if (!b.pixels) continue;
        for (int row = 0; row < b.h; ++row)
            std::memcpy(&atlas_[std::size_t(py[i] + row) * std::size_t(atlasWidth_) + std::size_t(px[i])],
                        b.pixels + std::size_t(row) * std::size_t(b.w), std::size_t(b.w));
        stbtt_FreeSDF(b.pixels, nullptr);
        Glyph& glyph = glyphs_[i];
        glyph.visible = true;
        glyph.x0 = float(b.xoff);
        glyph.x1 = float(b.xoff + b.w);
        // stb_truetype measures yoff downwards from the baseline to the bitmap's top, so the signs
        // flip for y up: yoff -50 with h 60 gives y1 = 50 and y0 = -10.
        glyph.y1 = float(-b.yoff);
        glyph.y0 = float(-b.yoff - b.h);
        glyph.u0 = float(px[i]) * invW;
        glyph.u1 = float(px[i] + b.w) * invW;
        glyph.v0 = float(py[i]) * invH;
        glyph.v1 = float(py[i] + b.h) * invH;
    }

    // Control characters and 127 keep -1, which glyphIndex turns into the fallback.
    ascii_.fill(-1);
    for (std::size_t i = 0; i < codepoints.size(); ++i)
        if (codepoints[i] < 128) ascii_[codepoints[i]] = int(i);
    fallback_ = ascii_['?'];

    // Dense pair table: the set is small, and layout then never searches the font's tables.
    const std::size_t n = codepoints.size();
    std::vector<float> kern(n * n, 0.0f);
    bool any = false;
    for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = 0; b < n; ++b) {
            const int k = stbtt_GetGlyphKernAdvance(&info, fontGlyphs[a], fontGlyphs[b]);
            if (k != 0) {
                kern[a * n + b] = float(k) * scale;
                any = true;
            }
        }
    // A font without any pair adjustment leaves kerning_ empty, and kerning() then returns 0 at
    // once.
    if (any) kerning_ = std::move(kern);
    return true;
}

int Font::glyphIndex(char32_t codepoint) const {
    if (codepoint < 128) {
        const int i = ascii_[codepoint];
        return i >= 0 ? i : fallback_;
    }
    for (std::size_t i = 95; i < glyphs_.size(); ++i)
        if (glyphs_[i].codepoint == codepoint) return int(i);
    return fallback_;
}

float Font::kerning(int left, int right) const {
    if (kerning_.empty() || left < 0 || right < 0) return 0.0f;
    return kerning_[std::size_t(left) * glyphs_.size() + std::size_t(right)];
}

// pos must be below text.size() on entry, and it moves on by at least one byte, so a loop over the
// text ends.
char32_t decodeUtf8(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char c = byte(pos++);
    if (c < 0x80) return c;
    int extra = 0;
    char32_t cp = 0;
    if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        return 0xFFFD;
    }
    for (int i = 0; i < extra; ++i) {
        // pos stays on the byte that broke the sequence, so the next call decodes it as a start of
        // its own.
        if (pos >= text.size() || (byte(pos) & 0xC0) != 0x80) return 0xFFFD;
        // Each following byte adds six bits: E2 80 A2 goes from 2 to 0x80 to 0x2022, the bullet.
        cp = (cp << 6) | (byte(pos++) & 0x3F);
    }
    return cp;
}

}  // namespace gles2
