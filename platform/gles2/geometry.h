#pragma once
// Turns a DrawList into one interleaved vertex array of quads plus the batches to draw it with.
// Pure CPU (no GL), so it can be tested and measured on its own. A batch breaks only where the
// texture changes; untextured items join whatever batch is open. With an atlas, pictures and text
// that sit on one of its pages share that page's batch. Each vertex carries its item's clip (the
// shader drops what falls outside), so a scroll view's clip does not break a batch either.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/texture.h"
#include "platform/gles2/font.h"
#include "platform/gles2/text_layout.h"
#include "platform/gles2/texture_atlas.h"

namespace gles2 {

// What the fragment shader does with the texture sample.
enum class ShadeMode : std::uint8_t { Plain = 0, Textured = 1, Distance = 2 };

struct Vertex {
    float x, y;  // render-target pixels
    float u, v;
    std::uint8_t r, g, b, a;  // straight alpha
    float lx, ly;             // disc: position on the unit disc (-1..1); others 0
    float mode;               // ShadeMode
    float aa;                 // disc: one pixel in disc units; text: half the edge ramp in field units
    std::uint16_t clipX0, clipY0, clipX1, clipY1;  // whole target pixels drawn: [x0, x1) x [y0, y1)
};
static_assert(sizeof(Vertex) == 44, "the shader's attribute layout assumes a packed vertex");

// The clip of an item that has none: every pixel a target can have.
constexpr std::uint16_t kNoClip = 0xFFFF;

struct Batch {
    const engine::Texture* texture;  // null: no texture needed; fontAtlas(): the glyph atlas; or an atlas page
    std::uint32_t firstQuad;
    std::uint32_t quadCount;
};

class Geometry {
public:
    Geometry();

    // The batch key standing for the font's atlas.
    static const engine::Texture* fontAtlas();

    // Rebuilds vertices and batches for list in a target of width x height pixels. Items wholly
    // outside the target, fully transparent or degenerate are dropped. Text needs font (may be null).
    // atlas (may be null) places pictures and the glyphs on its pages as they are first seen.
    void build(const engine::DrawList& list, int width, int height, const Font* font, TextureAtlas* atlas = nullptr);

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<Batch>& batches() const { return batches_; }
    std::size_t quadCount() const { return vertices_.size() / 4; }

private:
    void addQuad(const engine::Texture* texture, const Vertex (&quad)[4]);
    void countQuad(const engine::Texture* texture);  // the quad just appended
    void setClip(Vertex& v) const;
    void addOutline(const engine::DrawList& list, const engine::DrawItem& item, const Font& font, TextureAtlas* atlas);
    void addText(const engine::DrawList& list, const engine::DrawItem& item, const Font& font, TextureAtlas* atlas);

    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<GlyphQuad> glyphs_;
    TextLayout layout_;
    // What glyphs_ holds the layout of, in this build.
    bool laidOut_ = false;
    std::string laidText_;
    float laidSize_ = 0;
    engine::Vec2 laidBox_;
    engine::TextAlign laidAlign_ = engine::TextAlign::MiddleCenter;
    bool laidWrap_ = false;
    float width_ = 0, height_ = 0;
    std::uint16_t clip_[4] = {0, 0, kNoClip, kNoClip};  // of the item being built, as the vertices carry it
    bool clipped_ = false;                              // the clip clip_ was made from
    engine::Rect clipRect_;
};

}  // namespace gles2
