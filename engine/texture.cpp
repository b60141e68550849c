#include "engine/texture.h"

namespace engine {

std::uint32_t makeTextureId() {
    static std::uint32_t next = 0;
    return ++next;
}

}  // namespace engine
