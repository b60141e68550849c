#pragma once
// The game font as a signed-distance-field atlas: one greyscale bitmap with every glyph, rendered
// once at a fixed em size and scaled in the shader, so text stays crisp at any size or rotation.
// CPU side only; the renderer uploads the atlas.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace gles2 {

struct Glyph {
    char32_t codepoint = 0;
    float advance = 0;                     // pen advance, atlas pixels
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // bitmap quad relative to the pen on the baseline, y up
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas coordinates, v0 at the top of the glyph
    bool visible = false;                  // false for blanks (space)
};

class Font {
public:
    // Rasterises the atlas from a TrueType file. False (and an empty font) if the bytes are not a font.
    bool load(std::span<const std::uint8_t> ttf);
    bool loaded() const { return !glyphs_.empty(); }

    // The em size the atlas was rendered at; a text of fontSize pixels scales by fontSize / emSize().
    static constexpr float emSize() { return 64.0f; }
    // Distance in atlas pixels from a glyph edge at which the field saturates (0 or 1).
    static constexpr float spread() { return 8.0f; }

    float ascent() const { return ascent_; }    // atlas pixels above the baseline
    float descent() const { return descent_; }  // atlas pixels below the baseline (negative)
    float lineGap() const { return lineGap_; }

    // Index of the glyph for a code point; unknown code points map to '?'.
    int glyphIndex(char32_t codepoint) const;
    const Glyph& glyph(int index) const { return glyphs_[static_cast<std::size_t>(index)]; }
    int glyphCount() const { return static_cast<int>(glyphs_.size()); }
    // Extra advance between two glyphs, atlas pixels.
    float kerning(int left, int right) const;

    int atlasWidth() const { return atlasWidth_; }
    int atlasHeight() const { return atlasHeight_; }
    // One byte per texel, row 0 at the top; 0.5 (128) on the glyph outline, rising inside.
    const std::vector<std::uint8_t>& atlas() const { return atlas_; }

    // The characters beyond printable ASCII that the atlas carries (when the font has them).
    static std::span<const char32_t> extraCodepoints();

private:
    std::vector<Glyph> glyphs_;
    std::vector<float> kerning_;  // glyphCount x glyphCount, empty when the font has no kerning
    std::array<int, 128> ascii_{};
    std::vector<std::uint8_t> atlas_;
    int atlasWidth_ = 0, atlasHeight_ = 0;
    int fallback_ = 0;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

// Decodes one UTF-8 code point at text[pos] and advances pos; malformed bytes yield U+FFFD.
char32_t decodeUtf8(std::string_view text, std::size_t& pos);

}  // namespace gles2
