// Skeleton: to be written.
#include "menus/fps.h"

namespace game {

FPS* FPS::instance = nullptr;


FPS::~FPS() {}

void FPS::created() {}

void FPS::update() {}

void FPS::gui(engine::Gui&) {}

}  // namespace game
