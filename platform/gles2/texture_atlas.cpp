#include "platform/gles2/texture_atlas.h"

#include <algorithm>

namespace gles2 {
namespace {

bool fitsAPage(const engine::Texture& t, int largestSide) {
    return !t.repeat && t.smooth && !t.ownTexture && t.id != 0 && t.width > 0 && t.height > 0 &&
           t.width <= largestSide && t.height <= largestSide &&
           (t.remake || t.rgba.size() >= std::size_t(t.width) * std::size_t(t.height) * 4);
}

}  // namespace

void TextureAtlas::reset(int pageSize) {
    pageSize_ = pageSize;
    pageKeys_.clear();
    pages_.clear();
    shelves_.clear();
    slots_.clear();
    slots_.reserve(256);
    fontSlot_ = {};
    fontTried_ = false;
    generation_ = 0;
    grew_ = false;
    generationStart_ = frame_;
    pending_.clear();
    pending_.reserve(64);
}

int TextureAtlas::livePageCount() const {
    return int(std::count_if(pages_.begin(), pages_.end(), [](const Page& p) { return !p.released; }));
}

int TextureAtlas::pageOf(const engine::Texture* key) const {
    for (std::size_t i = 0; i < pageKeys_.size(); ++i)
        if (&pageKeys_[i] == key) return int(i);
    return -1;
}

// Shelf packing on the newest generation's pages: a picture goes on the first shelf of its height
// class with room, else on a new shelf below the last (the page grows to hold it), else on any
// taller shelf with room, else on a new page.
bool TextureAtlas::place(int width, int height, int& page, int& x, int& y) {
    const int w = width + 2 * kBorder, h = height + 2 * kBorder;
    if (w > pageSize_ || h > pageSize_) return false;
    const auto takeShelf = [&](bool sameClass) {
        for (Shelf& s : shelves_)
            if (current(s.page) && h <= s.height && (!sameClass || h * 4 >= s.height * 3) && s.x + w <= pageSize_) {
                page = s.page;
                x = s.x + kBorder;
                y = s.y + kBorder;
                s.x += w;
                return true;
            }
        return false;
    };
    if (takeShelf(true)) return true;
    if (pages_.empty() || !current(int(pages_.size()) - 1) || pages_.back().fill + h > pageSize_) {
        // The last page is full below its shelves: a taller shelf with room wastes less than a new page.
        if (takeShelf(false)) return true;
        pages_.push_back({generation_, frame_, false, 0});
        pageKeys_.emplace_back();
    }
    page = int(pages_.size()) - 1;
    shelves_.push_back({page, pages_.back().fill, h, w});
    pages_.back().fill += h;
    fitRows(page);
    x = kBorder;
    y = shelves_.back().y + kBorder;
    return true;
}

// Grows a page's rows to hold its shelves; the slots on it keep their texels, so their texture
// coordinates shrink with the growth.
void TextureAtlas::fitRows(int page) {
    Page& p = pages_[std::size_t(page)];
    if (p.fill <= p.rows) return;
    const int rows = std::min(pageSize_, (p.fill + kRowStep - 1) / kRowStep * kRowStep);
    if (p.rows > 0) {
        const float k = float(p.rows) / float(rows);
        for (auto& [id, s] : slots_)
            if (s.pageIndex == page) {
                s.v *= k;
                s.h *= k;
            }
        if (fontSlot_.page && fontSlot_.pageIndex == page) {
            fontSlot_.v *= k;
            fontSlot_.h *= k;
        }
        grew_ = true;
    }
    p.rows = rows;
}

int TextureAtlas::pageRows(int page) const {
    const Page& p = pages_[std::size_t(page)];
    return p.released ? 0 : p.rows;
}

bool TextureAtlas::takeGrowth() {
    const bool grew = grew_;
    grew_ = false;
    return grew;
}

TextureAtlas::Slot TextureAtlas::makeSlot(int page, int x, int y, int width, int height, std::uint32_t revision) const {
    const float size = float(pageSize_), rows = float(pages_[std::size_t(page)].rows);
    return {pageKey(page), float(x) / size, float(y) / rows, float(width) / size, float(height) / rows, revision, page};
}

const TextureAtlas::Slot* TextureAtlas::slot(const engine::Texture* texture) {
    if (!texture || pageSize_ <= 0) return nullptr;
    if (const auto it = slots_.find(texture->id); it != slots_.end()) {
        Slot& found = it->second;
        const bool same = found.revision == texture->revision;
        if (same && (found.pageIndex < 0 || current(found.pageIndex) || !texture->hasPixels())) {
            if (found.pageIndex >= 0) used(found.pageIndex);
            return found.page ? &found : nullptr;
        }
        // Made again, or still at hand on an older page (it moves to the newest): placed anew. The
        // first picture made again on the newest pages opens the next generation; the pictures made
        // again in the frames just after it (first seen while their screen's set came in) join it.
        if (!same && found.pageIndex >= 0 && current(found.pageIndex) && frame_ - generationStart_ >= kOldPageFrames) {
            ++generation_;
            generationStart_ = frame_;
        }
        slots_.erase(it);
    }
    // Not made yet (filled in after the first frame): asked again once it is.
    if (!fitsAPage(*texture, largestSide())) {
        if (texture->id != 0 && (texture->hasPixels() || texture->remake))
            slots_.emplace(texture->id, Slot{.revision = texture->revision});
        return nullptr;
    }
    int page = 0, x = 0, y = 0;
    if (!place(texture->width, texture->height, page, x, y)) {
        slots_.emplace(texture->id, Slot{.revision = texture->revision});
        return nullptr;
    }
    Slot& s = slots_[texture->id];
    s = makeSlot(page, x, y, texture->width, texture->height, texture->revision);
    used(page);
    pending_.push_back({page, x, y, texture});
    return &s;
}

bool TextureAtlas::knows(const engine::Texture& texture) const {
    const auto it = slots_.find(texture.id);
    return it != slots_.end() && it->second.revision == texture.revision;
}

const TextureAtlas::Slot* TextureAtlas::fontSlot(const Font& font) {
    if (pageSize_ <= 0 || !font.loaded()) return nullptr;
    // The glyphs are always at hand: they follow the pictures onto the newest pages.
    if (fontSlot_.page && !current(fontSlot_.pageIndex)) {
        fontSlot_ = {};
        fontTried_ = false;
    }
    if (!fontTried_) {
        fontTried_ = true;
        int page = 0, x = 0, y = 0;
        if (place(font.atlasWidth(), font.atlasHeight(), page, x, y)) {
            fontSlot_ = makeSlot(page, x, y, font.atlasWidth(), font.atlasHeight(), 0);
            pending_.push_back({page, x, y, nullptr});
        }
    }
    if (!fontSlot_.page) return nullptr;
    used(fontSlot_.pageIndex);
    return &fontSlot_;
}

void TextureAtlas::forgetFont() {
    fontSlot_ = {};
    fontTried_ = false;
    std::erase_if(pending_, [](const Placement& p) { return !p.texture; });  // not copied up yet: the old glyphs
}

bool TextureAtlas::takeUnusedPage(int& page) {
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        Page& p = pages_[i];
        if (p.released || p.generation == generation_ || frame_ - p.lastUsed < kOldPageFrames) continue;
        p.released = true;
        std::erase_if(slots_, [i](const auto& entry) { return entry.second.pageIndex == int(i); });
        std::erase_if(shelves_, [i](const Shelf& s) { return s.page == int(i); });
        page = int(i);
        return true;
    }
    return false;
}

void placementPixels(const TextureAtlas::Placement& p, const Font& font, std::vector<std::uint8_t>& out, int& width,
                     int& height, int firstRow, int rows) {
    const int w = p.texture ? p.texture->width : font.atlasWidth();
    const int h = p.texture ? p.texture->height : font.atlasHeight();
    const int b = TextureAtlas::kBorder;
    width = w + 2 * b;
    height = h + 2 * b;
    firstRow = std::clamp(firstRow, 0, height);
    const int lastRow = rows < 0 ? height : std::min(height, firstRow + rows);
    out.resize(std::size_t(width) * std::size_t(lastRow - firstRow) * 4);
    static const std::vector<std::uint8_t> none;
    const std::vector<std::uint8_t>& pixels = p.texture ? p.texture->pixels() : none;  // made again if let go
    if (p.texture && pixels.size() < std::size_t(w) * std::size_t(h) * 4) {
        std::fill(out.begin(), out.end(), std::uint8_t{0});  // no pixels to be had: a clear place
        return;
    }
    for (int y = firstRow; y < lastRow; ++y)
        for (int x = 0; x < width; ++x) {
            // The border repeats the nearest edge texel.
            const int sx = std::clamp(x - b, 0, w - 1), sy = std::clamp(y - b, 0, h - 1);
            std::uint8_t* d = &out[(std::size_t(y - firstRow) * std::size_t(width) + std::size_t(x)) * 4];
            if (p.texture) {
                const std::uint8_t* s = &pixels[(std::size_t(sy) * std::size_t(w) + std::size_t(sx)) * 4];
                std::copy_n(s, 4, d);
            } else {
                d[0] = d[1] = d[2] = 255;
                d[3] = font.atlas()[std::size_t(sy) * std::size_t(w) + std::size_t(sx)];
            }
        }
}

}  // namespace gles2
