#pragma once
// Puts the pictures and the glyph atlas side by side on a few large pages, so that a frame of many
// different pictures and text draws with one texture and so in a handful of draw calls.
// CPU side only: it decides where each picture goes and lists what the renderer has to copy up.
// Pictures that repeat, that take more than half a page's side, are filtered nearest or ask for it
// (backdrops) keep a texture of their own.
//
// Pictures made again for a new screen size come in a few a frame while the old ones are still
// drawn. The first of them opens a new generation of pages (at most one every kOldPageFrames): what
// is placed from then on goes on new pages (the glyphs move there too), and a page of an older
// generation is let go once nothing on it has been drawn for kOldPageFrames. So no page ever needs
// a picture's pixels again once they are up.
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
    // Frames an older generation's page stays after its last use (pictures still being made again).
    static constexpr std::uint64_t kOldPageFrames = 120;
    // A page is as tall as its pictures need, in steps of this many rows: a small screen's pictures
    // take a fraction of a 4096 page.
    static constexpr int kRowStep = 512;

    // Where a picture sits: its page (the batch key standing for the page's texture) and its
    // rectangle there in texture coordinates (of the page's rows now: they change as it grows).
    struct Slot {
        const engine::Texture* page = nullptr;
        float u = 0, v = 0, w = 1, h = 1;
        std::uint32_t revision = 0;  // of the pixels placed
        int pageIndex = -1;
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
    int livePageCount() const;
    // The rows page i's texture has now (its width is pageSize()); 0 once the page is let go.
    int pageRows(int page) const;
    // Whether a page grew since the last call: slots' texture coordinates changed, so geometry
    // built before it needs building again.
    bool takeGrowth();
    // The batch key of page i, and the page a key stands for (-1 when it is no page).
    const engine::Texture* pageKey(int i) const { return &pageKeys_[std::size_t(i)]; }
    int pageOf(const engine::Texture* key) const;

    // Call once before each frame's slots are asked for.
    void beginFrame() { ++frame_; }
    // The picture's slot, placing it on first sight; null when it keeps a texture of its own. A
    // picture made again (a new revision) is placed anew, on a page of the newest generation.
    const Slot* slot(const engine::Texture* texture);
    // Whether the picture, as it is now, already has its slot (on a page or alone).
    bool knows(const engine::Texture& texture) const;
    // The glyph atlas's slot, placed on first use; null when it does not fit.
    const Slot* fontSlot(const Font& font);
    // Another font: its glyphs are placed anew on first use; the pictures keep their places.
    void forgetFont();
    // An older generation's page that nothing was drawn from for kOldPageFrames: its places are
    // forgotten and the renderer deletes its texture. False when there is none (call until false).
    bool takeUnusedPage(int& page);

    // What was placed since the last call, in order; the renderer copies these into the pages.
    const std::vector<Placement>& pending() const { return pending_; }
    void clearPending() { pending_.clear(); }

private:
    struct Shelf {
        int page, y, height, x;
    };
    struct Page {
        int generation = 0;
        std::uint64_t lastUsed = 0;  // frame
        bool released = false;
        int fill = 0;  // first free row below the shelves
        int rows = 0;  // of its texture
    };
    void fitRows(int page);
    bool place(int width, int height, int& page, int& x, int& y);
    Slot makeSlot(int page, int x, int y, int width, int height, std::uint32_t revision) const;
    void used(int page) { pages_[std::size_t(page)].lastUsed = frame_; }
    bool current(int page) const { return pages_[std::size_t(page)].generation == generation_; }

    int pageSize_ = 0;
    std::deque<engine::Texture> pageKeys_;  // stable addresses: batch keys
    std::vector<Page> pages_;
    std::vector<Shelf> shelves_;
    std::unordered_map<std::uint32_t, Slot> slots_;  // by Texture::id; a default Slot (no page) stays alone
    Slot fontSlot_;
    bool fontTried_ = false;
    bool grew_ = false;
    int generation_ = 0;
    std::uint64_t frame_ = 0, generationStart_ = 0;
    std::vector<Placement> pending_;
};

// The pixels of a placement with its border: (w + 2) x (h + 2) RGBA texels, the glyph atlas as
// white with its field in alpha; or of its rows [firstRow, firstRow + rows) only, so a big picture
// goes up in bands without a whole copy beside it (out then holds width x rows texels).
void placementPixels(const TextureAtlas::Placement& p, const Font& font, std::vector<std::uint8_t>& out, int& width,
                     int& height, int firstRow = 0, int rows = -1);

}  // namespace gles2
