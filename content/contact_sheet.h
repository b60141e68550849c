#pragma once
// Every picture of the library on one sheet, each at the size it is made (and so drawn) at, for a
// look at all of them at once: planets and the planet light, moons, missiles (up and turned),
// satellites, icons and UI pieces, then the backdrops cut to the play area a screen shows of them.
#include <string>
#include <vector>

#include "content/content.h"

namespace content {

struct ContactSheet {
    engine::Texture picture;  // opaque: pictures over a dark checkerboard that shows transparency
    struct Place {
        const engine::Sprite* sprite;
        int x, y, width, height;  // where it is on the sheet (for a backdrop, the part shown)
    };
    std::vector<Place> places;
};

ContactSheet contactSheet(const Library& lib);

}  // namespace content
