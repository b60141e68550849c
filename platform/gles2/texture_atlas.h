#pragma once
// Puts the small pictures and the glyph atlas side by side on a few large pages, so that a frame
// of many different pictures and text draws with one texture and so in a handful of draw calls.
// CPU side only: it decides where each picture goes and lists what the renderer has to copy up.
// Pictures that repeat, that take more than half a page's side (backdrops) or are filtered nearest
// keep a texture of their own.
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "engine/texture.h"
#include "platform/gles2/font.h"

namespace gles2 {

class TextureAtlas {
public:
    static constexpr int kBorder = 1;  // each picture's edge repeated around it, so filtering never bleeds

    // Where a picture sits: its page (the batch key standing for the page's texture) and its
    // rectangle there in texture coordinates.
    struct Slot {
        const engine::Texture* page = nullptr;
        float u = 0, v = 0, w = 1, h = 1;
        std::uint32_t revision = 0;  // of the pixels placed
    };
    // A picture placed but not yet copied into its page: at x, y (its border starts one texel before).
    struct Placement {
        int page = 0;
        int x = 0, y = 0;
        const engine::Texture* texture = nullptr;  // null: the glyph atlas
    };

    // Forgets every page and placement (a new GL context): pages are made at pageSize x pageSize.
    void reset(int pageSize);
    int pageSize() const { return pageSize_; }
    int largestSide() const { return pageSize_ / 2; }  // larger pictures keep their own texture
    int pageCount() const { return int(pageKeys_.size()); }
    // The batch key of page i, and the page a key stands for (-1 when it is no page).
    const engine::Texture* pageKey(int i) const { return &pageKeys_[std::size_t(i)]; }
    int pageOf(const engine::Texture* key) const;

    // The picture's slot, placing it on first sight; null when it keeps a texture of its own. A
    // picture made again (a new revision) is placed anew, and the atlas asks to start over.
    const Slot* slot(const engine::Texture* texture);
    // Pictures were made again since the last reset: their old places are dead space, so the
    // renderer resets the atlas before its next frame and every picture is placed afresh.
    bool wantsReset() const { return wantsReset_; }
    // The glyph atlas's slot, placed on first use; null when it does not fit.
    const Slot* fontSlot(const Font& font);

    // What was placed since the last call, in order; the renderer copies these into the pages.
    const std::vector<Placement>& pending() const { return pending_; }
    void clearPending() { pending_.clear(); }

private:
    struct Shelf {
        int page, y, height, x;
    };
    bool place(int width, int height, int& page, int& x, int& y);

    int pageSize_ = 0;
    std::deque<engine::Texture> pageKeys_;  // stable addresses: batch keys
    std::vector<Shelf> shelves_;
    std::vector<int> pageFill_;                      // first free row below the shelves of each page
    std::unordered_map<std::uint32_t, Slot> slots_;  // by Texture::id; a default Slot (no page) stays alone
    Slot fontSlot_;
    bool fontTried_ = false;
    bool wantsReset_ = false;
    std::vector<Placement> pending_;
};

// The pixels of a placement with its border: (w + 2) x (h + 2) RGBA texels, the glyph atlas as
// white with its field in alpha.
void placementPixels(const TextureAtlas::Placement& p, const Font& font, std::vector<std::uint8_t>& out, int& width,
                     int& height);

}  // namespace gles2
