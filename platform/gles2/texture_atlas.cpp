#include "platform/gles2/texture_atlas.h"

#include <algorithm>

namespace gles2 {
namespace {

bool fitsAPage(const engine::Texture& t, int largestSide) {
    return !t.repeat && t.smooth && t.id != 0 && t.width > 0 && t.height > 0 && t.width <= largestSide &&
           t.height <= largestSide && t.rgba.size() >= std::size_t(t.width) * std::size_t(t.height) * 4;
}

}  // namespace

void TextureAtlas::reset(int pageSize) {
    pageSize_ = pageSize;
    pageKeys_.clear();
    shelves_.clear();
    pageFill_.clear();
    slots_.clear();
    slots_.reserve(256);
    fontSlot_ = {};
    fontTried_ = false;
    wantsReset_ = false;
    pending_.clear();
    pending_.reserve(64);
}

int TextureAtlas::pageOf(const engine::Texture* key) const {
    for (std::size_t i = 0; i < pageKeys_.size(); ++i)
        if (&pageKeys_[i] == key) return int(i);
    return -1;
}

// Shelf packing: a picture goes on the first shelf of its height class with room, else on a new
// shelf below the last, else on any taller shelf with room, else on a new page.
bool TextureAtlas::place(int width, int height, int& page, int& x, int& y) {
    const int w = width + 2 * kBorder, h = height + 2 * kBorder;
    if (w > pageSize_ || h > pageSize_) return false;
    const auto takeShelf = [&](bool sameClass) {
        for (Shelf& s : shelves_)
            if (h <= s.height && (!sameClass || h * 4 >= s.height * 3) && s.x + w <= pageSize_) {
                page = s.page;
                x = s.x + kBorder;
                y = s.y + kBorder;
                s.x += w;
                return true;
            }
        return false;
    };
    if (takeShelf(true)) return true;
    if (pageFill_.empty() || pageFill_.back() + h > pageSize_) {
        // The last page is full below its shelves: a taller shelf with room wastes less than a new page.
        if (takeShelf(false)) return true;
        pageFill_.push_back(0);
        pageKeys_.emplace_back();
    }
    page = int(pageFill_.size()) - 1;
    shelves_.push_back({page, pageFill_.back(), h, w});
    pageFill_.back() += h;
    x = kBorder;
    y = shelves_.back().y + kBorder;
    return true;
}

const TextureAtlas::Slot* TextureAtlas::slot(const engine::Texture* texture) {
    if (!texture || pageSize_ <= 0) return nullptr;
    if (const auto it = slots_.find(texture->id); it != slots_.end()) {
        if (it->second.revision == texture->revision) return it->second.page ? &it->second : nullptr;
        slots_.erase(it);
        wantsReset_ = true;
    }
    // Not made yet (filled in after the first frame): asked again once it is.
    if (!fitsAPage(*texture, largestSide())) {
        if (texture->id != 0 && !texture->rgba.empty())
            slots_.emplace(texture->id, Slot{.revision = texture->revision});
        return nullptr;
    }
    int page = 0, x = 0, y = 0;
    if (!place(texture->width, texture->height, page, x, y)) {
        slots_.emplace(texture->id, Slot{.revision = texture->revision});
        return nullptr;
    }
    const float size = float(pageSize_);
    Slot& s = slots_[texture->id];
    s = {
        pageKey(page),    float(x) / size, float(y) / size, float(texture->width) / size, float(texture->height) / size,
        texture->revision};
    pending_.push_back({page, x, y, texture});
    return &s;
}

const TextureAtlas::Slot* TextureAtlas::fontSlot(const Font& font) {
    if (!fontTried_ && pageSize_ > 0 && font.loaded()) {
        fontTried_ = true;
        int page = 0, x = 0, y = 0;
        if (place(font.atlasWidth(), font.atlasHeight(), page, x, y)) {
            const float size = float(pageSize_);
            fontSlot_ = {pageKey(page), float(x) / size, float(y) / size, float(font.atlasWidth()) / size,
                         float(font.atlasHeight()) / size};
            pending_.push_back({page, x, y, nullptr});
        }
    }
    return fontSlot_.page ? &fontSlot_ : nullptr;
}

void placementPixels(const TextureAtlas::Placement& p, const Font& font, std::vector<std::uint8_t>& out, int& width,
                     int& height) {
    const int w = p.texture ? p.texture->width : font.atlasWidth();
    const int h = p.texture ? p.texture->height : font.atlasHeight();
    const int b = TextureAtlas::kBorder;
    width = w + 2 * b;
    height = h + 2 * b;
    out.resize(std::size_t(width) * std::size_t(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The border repeats the nearest edge texel.
            const int sx = std::clamp(x - b, 0, w - 1), sy = std::clamp(y - b, 0, h - 1);
            std::uint8_t* d = &out[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
            if (p.texture) {
                const std::uint8_t* s = &p.texture->rgba[(std::size_t(sy) * std::size_t(w) + std::size_t(sx)) * 4];
                std::copy_n(s, 4, d);
            } else {
                d[0] = d[1] = d[2] = 255;
                d[3] = font.atlas()[std::size_t(sy) * std::size_t(w) + std::size_t(sx)];
            }
        }
}

}  // namespace gles2
