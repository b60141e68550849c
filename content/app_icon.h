#pragma once
// The game's own icon (desktop menus, the window list, the home screen): a lit planet with its
// atmosphere, an orbit ring with a moon, and a few stars on deep space.
#include "engine/texture.h"

namespace content {

// A square icon `size` pixels wide, opaque. planetScale < 1 shrinks the planet and its ring towards
// the centre (a maskable icon's safe zone).
engine::Texture appIcon(int size, float planetScale = 1.0f);

}  // namespace content
