/*
 * Turns a draw list into vertices, four per quad, and batches of neighbouring quads that can share
 * a texture. Items are taken in list order, so later ones come later in the vertex data. Sprites
 * and discs become one quad each; a text is laid out and becomes one quad per laid-out glyph,
 * preceded by eight shifted copies when it has an outline. The current clip is kept as state and
 * written into each vertex, so a change of clip does not split a batch. Vertices and batches start
 * empty at each build.
 */
#include "platform/gles2/geometry.h"

#include <algorithm>
#include <cmath>

namespace gles2 {
namespace {

// Clamps to 0..1 and rounds to the nearest step: 0.5 gives 127.5 + 0.5, stored as 128.
std::uint8_t toByte(float v) {
    const float c = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return static_cast<std::uint8_t>(c * 255.0f + 0.5f);
}

void setColor(Vertex& v, const engine::Color& c) {
    v.r = toByte(c.r);
    v.g = toByte(c.g);
    v.b = toByte(c.b);
    v.a = toByte(c.a);
}

// Corners in the order bottom-left, bottom-right, top-right, top-left.
constexpr float kCornerX[4] = {-0.5f, 0.5f, 0.5f, -0.5f};
constexpr float kCornerY[4] = {-0.5f, -0.5f, 0.5f, 0.5f};

// A clip edge as a whole pixel, the way a scissor box rounds it: outwards.
std::uint16_t clipPixel(float v, bool up) {
    const float p = up ? std::ceil(v) : std::floor(v);
    // The clamp comes before the cast because a negative or too large float has no defined value
    // as a 16-bit integer.
    return static_cast<std::uint16_t>(std::clamp(p, 0.0f, float(kNoClip)));
}

}  // namespace

// Only the address matters: it is a batch key for the font's own atlas, distinct from the address
// of any real texture and from the null of untextured quads.
const engine::Texture* Geometry::fontAtlas() {
    static const engine::Texture key;
    return &key;
}

Geometry::Geometry() {
    // Room for 4096 quads up front. Clearing a vector keeps its capacity, so later builds reuse
    // the memory.
    vertices_.reserve(4 * 4096);
    batches_.reserve(256);
    glyphs_.reserve(1024);
    laidText_.reserve(256);
}

void Geometry::setClip(Vertex& v) const {
    v.clipX0 = clip_[0];
    v.clipY0 = clip_[1];
    v.clipX1 = clip_[2];
    v.clipY1 = clip_[3];
}

void Geometry::addQuad(const engine::Texture* texture, const Vertex (&quad)[4]) {
    vertices_.insert(vertices_.end(), quad, quad + 4);
    countQuad(texture);
}

// Call this after the quad's four vertices are in: the index comes from the vertex count, so 12
// vertices mean quad 2. An untextured quad joins whatever batch is open. Plain, plain, A, plain, B
// thus gives two batches: A with four quads from quad 0, and B with one from quad 4.
void Geometry::countQuad(const engine::Texture* texture) {
    const auto quadIndex = static_cast<std::uint32_t>(vertices_.size() / 4 - 1);
    if (!batches_.empty()) {
        Batch& open = batches_.back();
        if (texture == nullptr || open.texture == texture) {
            ++open.quadCount;
            return;
        }
        if (open.texture == nullptr) {  // everything so far was untextured: adopt this texture
            open.texture = texture;
            ++open.quadCount;
            return;
        }
    }
    batches_.push_back({texture, quadIndex, 1});
}

void Geometry::build(const engine::DrawList& list, int width, int height, const Font* font, TextureAtlas* atlas) {
    vertices_.clear();
    batches_.clear();
    laidOut_ = false;  // a new font may have come since
    clipped_ = false;
    clip_[0] = clip_[1] = 0;
    clip_[2] = clip_[3] = kNoClip;
    width_ = float(width);
    height_ = float(height);

    for (const engine::DrawItem& item : list.items) {
        if (item.color.a <= 0.0f) continue;
        if (item.clipped && (item.clip.w <= 0 || item.clip.h <= 0)) continue;
        // Runs of items share a clip (the world keeps to the play area, the menus have none).
        const bool sameClip =
            item.clipped == clipped_ && (!item.clipped || (item.clip.x == clipRect_.x && item.clip.y == clipRect_.y &&
                                                           item.clip.w == clipRect_.w && item.clip.h == clipRect_.h));
        // The rounded clip is worked out only when the clip changes. A clip from 10.3 to 20.6
        // becomes pixels 10 to 21.
        if (!sameClip) {
            clipped_ = item.clipped;
            clipRect_ = item.clip;
            if (item.clipped) {
                clip_[0] = clipPixel(item.clip.x, false);
                clip_[1] = clipPixel(item.clip.y, false);
                clip_[2] = clipPixel(item.clip.x + item.clip.w, true);
                clip_[3] = clipPixel(item.clip.y + item.clip.h, true);
            } else {
                clip_[0] = clip_[1] = 0;
                clip_[2] = clip_[3] = kNoClip;
            }
        }
        const engine::Affine2& m = item.transform;
        const float det = m.a * m.d - m.b * m.c;
        // A zero determinant means the transform flattens the item to a line or a point, which
        // covers no area; a non-finite one would put unusable positions into the vertices.
        if (det == 0.0f || !std::isfinite(det)) continue;

        if (item.kind == engine::DrawItem::Kind::Text) {
            if (font && item.textLength > 0) {
                // The outline goes in first so that the letters themselves are drawn over it.
                if (item.outline.a > 0) addOutline(list, item, *font, atlas);
                addText(list, item, *font, atlas);
            }
            continue;
        }

        engine::Vec2 p[4];
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
        for (int i = 0; i < 4; ++i) {
            p[i] = m.apply({kCornerX[i], kCornerY[i]});
            minX = std::min(minX, p[i].x);
            maxX = std::max(maxX, p[i].x);
            minY = std::min(minY, p[i].y);
            maxY = std::max(maxY, p[i].y);
        }
        // The test uses the bounding box of the transformed corners, so a rotated quad just off a
        // screen corner may still be kept, but one that shows is not dropped.
        if (maxX < 0 || maxY < 0 || minX > width_ || minY > height_) continue;
        if (item.clipped && (maxX < item.clip.x || maxY < item.clip.y || minX > item.clip.x + item.clip.w ||
                             minY > item.clip.y + item.clip.h))
            continue;  // scrolled out of its view

        const bool disc = item.kind == engine::DrawItem::Kind::Disc;
        const float mode = float(item.texture ? ShadeMode::Textured : ShadeMode::Plain);
        // One pixel measured in unit-disc radii, along the disc's shorter axis.
        float aa = 1.0f;
        if (disc) {
            const float shorter = std::min(m.a * m.a + m.b * m.b, m.c * m.c + m.d * m.d);
            // A disc 100 pixels across has a radius of 50, so aa is 1 / 50 = 0.02. The radius
            // counts as at least 0.5, which keeps aa at 2 or below for tiny discs.
            aa = 1.0f / std::max(0.5f * std::sqrt(shorter), 0.5f);
        }
        const engine::Texture* texture = item.texture;
        engine::Rect uv = item.uv;
        // A texture with a slot in the atlas is drawn from its page, and its uv is mapped into the
        // slot: with s->u 0.5 and s->w 0.25, uv.x 0.5 becomes 0.625. The page is also the batch
        // key, so different images on one page can share a batch.
        if (const TextureAtlas::Slot* s = atlas && texture ? atlas->slot(texture) : nullptr) {
            texture = s->page;
            uv = {s->u + uv.x * s->w, s->v + uv.y * s->h, uv.w * s->w, uv.h * s->h};
        }
        Vertex v;
        setColor(v, item.color);
        v.mode = mode;
        v.aa = aa;
        setClip(v);
        for (int i = 0; i < 4; ++i) {
            v.x = p[i].x;
            v.y = p[i].y;
            v.u = uv.x + (kCornerX[i] + 0.5f) * uv.w;
            v.v = uv.y + (0.5f - kCornerY[i]) * uv.h;  // v = 0 is the texture's top row
            // Discs run from -1 to 1 across the quad, the unit-disc space aa is measured in; other
            // quads carry 0 at each corner.
            v.lx = disc ? kCornerX[i] * 2.0f : 0.0f;
            v.ly = disc ? kCornerY[i] * 2.0f : 0.0f;
            vertices_.push_back(v);
        }
        countQuad(texture);
    }
}

// The outline: the letters in the outline's colour, once in each of eight directions around the
// place (the same layout each time).
void Geometry::addOutline(const engine::DrawList& list, const engine::DrawItem& item, const Font& font,
                          TextureAtlas* atlas) {
    // The diagonals use 0.7071, about the square root of one half, so all eight copies lie equally
    // far from the centre.
    constexpr float kDirections[8][2] = {{1, 0},  {0.7071f, 0.7071f},   {0, 1},  {-0.7071f, 0.7071f},
                                         {-1, 0}, {-0.7071f, -0.7071f}, {0, -1}, {0.7071f, -0.7071f}};
    if (item.outline.a <= 0.0f) return;
    engine::DrawItem ring = item;
    ring.color = item.outline;
    const float w = item.outlineOffset;
    for (const auto& d : kDirections) {
        ring.transform = item.transform * engine::Affine2{1, 0, 0, 1, d[0] * w, d[1] * w};
        addText(list, ring, font, atlas);
    }
}

void Geometry::addText(const engine::DrawList& list, const engine::DrawItem& item, const Font& font,
                       TextureAtlas* atlas) {
    const engine::Affine2& m = item.transform;
    // Cull on the box (glyphs may overhang it a little, so with a margin of one line).
    {
        // For a 200 by 40 box at font size 30, the half extents are 130 and 50.
        const float hx = item.box.x * 0.5f + item.fontSize, hy = item.box.y * 0.5f + item.fontSize;
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
        for (int i = 0; i < 4; ++i) {
            const engine::Vec2 p = m.apply({kCornerX[i] * 2.0f * hx, kCornerY[i] * 2.0f * hy});
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        if (maxX < 0 || maxY < 0 || minX > width_ || minY > height_) return;
    }

    // An outlined text is the same text in the same box nine times over: laid out once.
    const std::string_view text = list.text(item);
    // The font is not compared, because one build uses a single font and clears laidOut_ at its
    // start. The text is compared with a copy by content, so equal strings from different items
    // share a layout too.
    const bool laidOut = laidOut_ && text == laidText_ && item.fontSize == laidSize_ && item.box.x == laidBox_.x &&
                         item.box.y == laidBox_.y && item.align == laidAlign_ && item.wrap == laidWrap_;
    if (!laidOut) {
        layout_.layout(font, text, item.fontSize, item.box, item.align, item.wrap, glyphs_);
        laidOut_ = true;
        laidText_.assign(text);
        laidSize_ = item.fontSize;
        laidBox_ = item.box;
        laidAlign_ = item.align;
        laidWrap_ = item.wrap;
    }
    if (glyphs_.empty()) return;

    // Screen pixels per atlas pixel; the edge ramp spans about one screen pixel at any size.
    const float transformScale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    const float atlasToScreen = item.fontSize / Font::emSize() * transformScale;
    const float fieldPerAtlasPixel = 0.5f / Font::spread();
    // At font size 32 with no scaling, atlasToScreen is 0.5 and the field changes by 0.0625 per
    // atlas pixel, so the ramp is 0.5 * 0.0625 / 0.5 = 0.0625. The 1e-3 floor prevents a division
    // by zero, and the 0.45 cap keeps the ramp within the field's range around 0.5 for tiny text.
    const float ramp = std::min(0.45f, 0.5f * fieldPerAtlasPixel / std::max(atlasToScreen, 1e-3f));

    const TextureAtlas::Slot* page = atlas ? atlas->fontSlot(font) : nullptr;
    // Without a slot for the font, a slot covering 0 to 1 leaves the glyph coordinates unchanged,
    // so the loop below serves both cases.
    const TextureAtlas::Slot whole{fontAtlas(), 0, 0, 1, 1};
    const TextureAtlas::Slot& at = page ? *page : whole;
    Vertex quad[4];
    // Colour, mode, ramp and clip are the same for the whole text, so they are set once and the
    // glyph loop overwrites only position and uv.
    for (Vertex& v : quad) {
        setColor(v, item.color);
        v.lx = v.ly = 0;
        v.mode = float(ShadeMode::Distance);
        v.aa = ramp;
        setClip(v);
    }
    for (const GlyphQuad& g : glyphs_) {
        const float xs[4] = {g.x0, g.x1, g.x1, g.x0};
        const float ys[4] = {g.y0, g.y0, g.y1, g.y1};
        const float us[4] = {g.u0, g.u1, g.u1, g.u0};
        // The two bottom corners take v1 and the two top ones v0, because y points up while v runs
        // down from the top row.
        const float vs[4] = {g.v1, g.v1, g.v0, g.v0};
        for (int i = 0; i < 4; ++i) {
            const engine::Vec2 p = m.apply({xs[i], ys[i]});
            quad[i].x = p.x;
            quad[i].y = p.y;
            quad[i].u = at.u + us[i] * at.w;
            quad[i].v = at.v + vs[i] * at.h;
        }
        addQuad(at.page, quad);
    }
}

}  // namespace gles2
