/*
 * Makes dropped pixels again on demand, frees them only when remake can restore them, and numbers
 * textures from 1.
 */
#include "engine/texture.h"

namespace engine {

const std::vector<std::uint8_t>& Texture::pixels() const {
    if (rgba.empty() && remake) rgba = remake();
    return rgba;
}

void Texture::releasePixels() const {
    if (remake) std::vector<std::uint8_t>().swap(rgba);
}

std::uint32_t makeTextureId() {
    static std::uint32_t next = 0;
    return ++next;
}

}  // namespace engine
