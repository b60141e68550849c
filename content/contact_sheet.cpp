/*
 * Collects the library's sprites into rows by kind, places them on shelves and blends them into
 * one picture. The layout comes first because it decides the height, which must be known before
 * the pixels are allocated. The checkerboard is then painted before any sprite, since pasting
 * blends with what is already there. The returned places are the very list used for pasting, so
 * they match the picture; they point at the library's sprites and do not own them.
 */
#include "content/contact_sheet.h"

#include <algorithm>
#include <cstdint>

namespace content {
namespace {

constexpr int kGap = 12;

struct Item {
    const engine::Sprite* sprite;
    int width, height;  // the part shown
};

// Shelves: left to right, a new line when the next one does not fit.
std::vector<ContactSheet::Place> layout(const std::vector<std::vector<Item>>& rows, int maxWidth, int& height) {
    std::vector<ContactSheet::Place> places;
    int y = kGap;
    for (const std::vector<Item>& row : rows) {
        int x = kGap, lineHeight = 0;
        for (const Item& item : row) {
            // The first item of a line is placed even if it is too wide, as wrapping it would only
            // leave an empty line. With a width of 100 and two items of 40, the second would start
            // at 64 and need 116, so it wraps.
            if (x > kGap && x + item.width + kGap > maxWidth) {
                x = kGap;
                y += lineHeight + kGap;
                lineHeight = 0;
            }
            places.push_back({item.sprite, x, y, item.width, item.height});
            x += item.width + kGap;
            lineHeight = std::max(lineHeight, item.height);
        }
        y += lineHeight + 3 * kGap;  // a wider gap between kinds
    }
    // Includes the wide gap after the last row, which becomes the bottom margin.
    height = y;
    return places;
}

// The part shown must not be larger than the texture, or the centring offsets turn negative and
// the reads leave the picture.
void paste(engine::Texture& sheet, const ContactSheet::Place& place) {
    const engine::Texture& t = *place.sprite->texture;
    // A picture larger than the part shown (a backdrop) shows its centre.
    const int x0 = (t.width - place.width) / 2, y0 = (t.height - place.height) / 2;
    const std::vector<std::uint8_t>& pixels = t.pixels();  // made again if a renderer let them go
    for (int y = 0; y < place.height; ++y)
        for (int x = 0; x < place.width; ++x) {
            const std::uint8_t* s = &pixels[(std::size_t(y0 + y) * std::size_t(t.width) + std::size_t(x0 + x)) * 4];
            std::uint8_t* d =
                &sheet.rgba[(std::size_t(place.y + y) * std::size_t(sheet.width) + std::size_t(place.x + x)) * 4];
            // Blends by the source's alpha, with 127 added so that the division rounds to nearest.
            // A source of 200 at alpha 128 over 28 gives 29283 / 255, which is 114. The sheet's
            // own alpha is left at 255.
            for (int c = 0; c < 3; ++c) d[c] = std::uint8_t((s[c] * s[3] + d[c] * (255 - s[3]) + 127) / 255);
        }
}

}  // namespace

ContactSheet contactSheet(const Library& lib) {
    const auto items = [](const std::vector<const engine::Sprite*>& sprites) {
        std::vector<Item> out;
        for (const engine::Sprite* s : sprites) out.push_back({s, s->texture->width, s->texture->height});
        return out;
    };
    std::vector<Item> planets = items(lib.planetSkins);
    planets.push_back({lib.planetLight, lib.planetLight->texture->width, lib.planetLight->texture->height});
    std::vector<Item> missiles = items(lib.misselSkins), turned = items(lib.misselSkins_r);
    missiles.insert(missiles.end(), turned.begin(), turned.end());
    const std::vector<const engine::Sprite*> pieces = {
        lib.iconRestart, lib.iconMenu,    lib.iconStar,      lib.iconHeart,     lib.iconLock,
        lib.iconCheck,   lib.iconArrow,   lib.iconCross,     lib.panel,         lib.button,
        lib.circle,      lib.ring,        lib.glow,          lib.white,         lib.tile,
        lib.mapMarker,   lib.particleDot, lib.particleSpark, lib.particleSmoke, lib.flame};
    std::vector<Item> backdrops;
    // Cropped to the screen's size, and to the texture's where that is smaller, which keeps the
    // paste inside the picture.
    for (const engine::Sprite* s : lib.backgroundImages)
        backdrops.push_back({s, std::min(lib.screen.width, s->texture->width),
                             std::min(lib.screen.height, s->texture->height)});
    const std::vector<std::vector<Item>> rows = {
        planets, items(lib.moonSkins), missiles, items(lib.satSkins), items(pieces), backdrops};

    int widest = 0;
    for (const auto& row : rows)
        for (const Item& item : row) widest = std::max(widest, item.width);
    // Room for four screen-wide backdrops on one line, or for the widest item if that is more. For
    // a 400-pixel screen, 4 * 400 + 36 + 24 is 1660, and the fourth backdrop ends exactly at the
    // margin without wrapping.
    const int width = std::max(widest, 4 * lib.screen.width + 3 * kGap) + 2 * kGap;
    ContactSheet sheet;
    int height = 0;
    sheet.places = layout(rows, width, height);
    engine::Texture& t = sheet.picture;
    t.width = width;
    t.height = height;
    t.rgba.resize(std::size_t(width) * std::size_t(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &t.rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
            // Squares of 16 pixels alternate between two dark shades, so the see-through parts of
            // a sprite show up as a pattern.
            const std::uint8_t shade = ((x / 16 + y / 16) & 1) ? 38 : 28;
            p[0] = p[1] = shade;
            p[2] = std::uint8_t(shade + 10);
            p[3] = 255;
        }
    for (const ContactSheet::Place& place : sheet.places) paste(t, place);
    return sheet;
}

}  // namespace content
