#pragma once
// Lays a text out in its box: '\n' breaks, optional word wrap, alignment per engine::TextAlign.
// Reuses its scratch buffers, so steady frames allocate nothing.
#include <string_view>
#include <vector>

#include "engine/draw_list.h"
#include "engine/math.h"
#include "platform/gles2/font.h"

namespace gles2 {

// One glyph in the text box's local pixels (origin at the box centre, y up).
struct GlyphQuad {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
};

class TextLayout {
public:
    // Replaces out with the visible glyphs of text set at fontSize pixels in a box of size box.
    void layout(const Font& font, std::string_view text, float fontSize, engine::Vec2 box, engine::TextAlign align,
                bool wrap, std::vector<GlyphQuad>& out);

    // The line count and the widest line of the last layout, local pixels.
    int lineCount() const { return static_cast<int>(lines_.size()); }
    float widestLine() const;

private:
    struct Char {
        int glyph;
        bool space;
        bool newline;
    };
    struct Line {
        std::size_t begin, end;  // chars_[begin, end), trailing blanks excluded
        float width;
    };
    float advance(const Font& font, std::size_t from, std::size_t to) const;

    std::vector<Char> chars_;
    std::vector<Line> lines_;
    float scale_ = 1;
};

}  // namespace gles2
