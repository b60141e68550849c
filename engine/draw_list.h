#pragma once
// One frame's drawing as plain data, in paint order. The engine fills it from the scene; a
// platform renderer draws it. Every transform is already in render-target pixels (origin at the
// lower-left corner, y up), so a renderer needs no knowledge of cameras, canvases or objects.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/texture.h"

namespace engine {

enum class TextAlign : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct DrawItem {
    enum class Kind : std::uint8_t {
        Quad,  // the unit square (-0.5..0.5) through transform, textured with uv (or white)
        Disc,  // the unit disc (radius 0.5) through transform, antialiased edge, textured with uv
        Text,  // a text box of size box (local pixels, centred on the origin) through transform
    };
    Kind kind = Kind::Quad;
    const Texture* texture = nullptr;  // null: plain colour
    Affine2 transform;
    Color color;
    Rect uv{0, 0, 1, 1};   // texture coordinates, v = 0 at the top row
    bool clipped = false;  // draw only inside clip (a scissor, target pixels): scroll views
    Rect clip;
    // Text only: the characters are chars[textOffset, textOffset + textLength) of the list.
    std::uint32_t textOffset = 0;
    std::uint32_t textLength = 0;
    float fontSize = 0;  // local pixels
    Vec2 box;            // local pixels
    TextAlign align = TextAlign::MiddleCenter;
    bool wrap = false;
    // Where outline.a > 0, the letters are drawn first in the outline's colour around the place,
    // outlineOffset local pixels away in eight directions, then the letters themselves.
    Color outline{0, 0, 0, 0};
    float outlineOffset = 0;
};

struct DrawList {
    int targetWidth = 0;  // render-target size in pixels
    int targetHeight = 0;
    Color clearColor{0, 0, 0, 1};
    Rect viewport;  // the play area (phone-shaped) inside the target, in pixels
    std::vector<DrawItem> items;
    std::string chars;  // text storage for the Text items
    // Pictures that will be drawn later: a renderer uploads a few of them a frame ahead of need, so
    // that their CPU copies can go too (a picture never shown would keep its copy otherwise).
    std::span<const Texture* const> preload;

    void clear() {
        items.clear();
        chars.clear();
    }
    std::string_view text(const DrawItem& item) const {
        return std::string_view(chars).substr(item.textOffset, item.textLength);
    }
    void addText(DrawItem item, std::string_view s) {
        item.kind = DrawItem::Kind::Text;
        item.textOffset = static_cast<std::uint32_t>(chars.size());
        item.textLength = static_cast<std::uint32_t>(s.size());
        chars.append(s);
        items.push_back(item);
    }
};

}  // namespace engine
