/*
 * Turns a string into placed glyph rectangles in three passes: decode into chars_, cut chars_ into
 * index ranges in lines_, then walk the lines top down and emit quads. The breaking loop,
 * advance() and the placing loop all sum advance plus kerning in the same way and must stay in
 * step, or wrapping and alignment disagree with what is drawn. lines_ outlives the call, for
 * lineCount() and widestLine().
 */
#include "platform/gles2/text_layout.h"

#include <algorithm>

namespace gles2 {
namespace {

// No blank seen yet on this line; the largest size_t cannot be an index into chars_.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

bool isLeft(engine::TextAlign a) {
    return a == engine::TextAlign::UpperLeft || a == engine::TextAlign::MiddleLeft || a == engine::TextAlign::LowerLeft;
}
bool isRight(engine::TextAlign a) {
    return a == engine::TextAlign::UpperRight || a == engine::TextAlign::MiddleRight ||
           a == engine::TextAlign::LowerRight;
}
bool isUpper(engine::TextAlign a) {
    return a == engine::TextAlign::UpperLeft || a == engine::TextAlign::UpperCenter ||
           a == engine::TextAlign::UpperRight;
}
bool isLower(engine::TextAlign a) {
    return a == engine::TextAlign::LowerLeft || a == engine::TextAlign::LowerCenter ||
           a == engine::TextAlign::LowerRight;
}

}  // namespace

// Works in pixels through scale_, so layout() must have set that first. prev is -1 while there is
// no left neighbour.
float TextLayout::advance(const Font& font, std::size_t from, std::size_t to) const {
    float pen = 0;
    int prev = -1;
    for (std::size_t i = from; i < to; ++i) {
        const int g = chars_[i].glyph;
        pen += (font.glyph(g).advance + font.kerning(prev, g)) * scale_;
        prev = g;
    }
    return pen;
}

float TextLayout::widestLine() const {
    float w = 0;
    for (const Line& line : lines_) w = std::max(w, line.width);
    return w;
}

void TextLayout::layout(const Font& font, std::string_view text, float fontSize, engine::Vec2 box,
                        engine::TextAlign align, bool wrap, std::vector<GlyphQuad>& out) {
    out.clear();
    chars_.clear();
    lines_.clear();
    // Leaves no lines at all, whereas an empty text with a loaded font still gets one empty line.
    if (!font.loaded() || fontSize <= 0) return;
    scale_ = fontSize / Font::emSize();

    const int space = font.glyphIndex(U' ');
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t cp = decodeUtf8(text, pos);
        if (cp == U'\n') {
            chars_.push_back({space, false, true});
            continue;
        }
        if (cp == U'\t') cp = U' ';
        if (cp < 32) continue;  // \r and other controls take no room
        const int g = font.glyphIndex(cp);
        chars_.push_back({g, cp == U' ' || cp == 0x00A0, false});
    }

    // Break into lines.
    const float maxWidth = box.x;
    const bool wrapping = wrap && maxWidth > 0;
    const std::size_t n = chars_.size();
    std::size_t begin = 0;
    while (true) {
        std::size_t j = begin, breakAt = kNone;
        float pen = 0;
        int prev = -1;
        bool wrapped = false;
        for (; j < n && !chars_[j].newline; ++j) {
            const Char& c = chars_[j];
            const float adv = (font.glyph(c.glyph).advance + font.kerning(prev, c.glyph)) * scale_;
            // Blanks never start a wrap; they may hang past the edge and are trimmed later. j >
            // begin keeps at least one glyph on each line, so a box narrower than a glyph cannot
            // stall the loop. The 0.01 absorbs rounding when a text just fits.
            if (wrapping && !c.space && j > begin && pen + adv > maxWidth + 0.01f) {
                wrapped = true;
                break;
            }
            // A blank at the very start is no break point, as breaking there would not move begin
            // forward.
            if (c.space && j > begin) breakAt = j;
            pen += adv;
            prev = c.glyph;
        }
        // Steps over the newline. At the end of the text j is n, so next becomes n + 1 and stops
        // the loop. For "a\n" n is 2: the first line gives next = 2 and goes on, which adds the
        // empty second line.
        std::size_t end = j, next = j + 1;
        if (wrapped) {
            // Break at the last blank; a word longer than the box breaks where it overflows.
            if (breakAt != kNone) end = breakAt;
            next = end;
            while (next < n && chars_[next].space) ++next;
        }
        while (end > begin && chars_[end - 1].space) --end;
        // Measured again, since pen may include trimmed blanks or the part of a word that moved
        // down.
        lines_.push_back({begin, end, advance(font, begin, end)});
        if (next > n || (wrapped && next == n)) break;
        begin = next;
    }

    // Place the block in the box.
    const float ascent = font.ascent() * scale_, descent = font.descent() * scale_;
    const float lineHeight = (font.ascent() - font.descent() + font.lineGap()) * scale_;
    // At least one line was pushed, so size() - 1 cannot wrap around. With ascent 16, descent -4,
    // gap 2 and three lines, lineHeight is 22 and the block 2 * 22 + 20 = 64. Centred, top is 32
    // and the baselines are 16, -6 and -28, ending at -32.
    const float blockHeight = float(lines_.size() - 1) * lineHeight + (ascent - descent);
    float top = blockHeight * 0.5f;
    if (isUpper(align)) top = box.y * 0.5f;
    if (isLower(align)) top = -box.y * 0.5f + blockHeight;

    float baseline = top - ascent;
    for (const Line& line : lines_) {
        float pen = -line.width * 0.5f;
        if (isLeft(align)) pen = -box.x * 0.5f;
        if (isRight(align)) pen = box.x * 0.5f - line.width;
        int prev = -1;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const int g = chars_[i].glyph;
            const Glyph& glyph = font.glyph(g);
            pen += font.kerning(prev, g) * scale_;
            // Glyphs with nothing to draw, such as blanks, emit no quad but still move the pen.
            if (glyph.visible)
                out.push_back({pen + glyph.x0 * scale_, baseline + glyph.y0 * scale_, pen + glyph.x1 * scale_,
                               baseline + glyph.y1 * scale_, glyph.u0, glyph.v0, glyph.u1, glyph.v1});
            pen += glyph.advance * scale_;
            prev = g;
        }
        baseline -= lineHeight;
    }
}

}  // namespace gles2
