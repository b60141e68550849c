// The frame-rate readout: the frame time smoothed over the last frames, and its frame rate.
#include "menus/fps.h"

#include <cmath>

#include "engine/gui.h"
#include "engine/number_text.h"
#include "engine/scene.h"
#include "engine/time.h"

namespace game {

FPS* FPS::instance = nullptr;

FPS::~FPS() {
    if (instance == this) instance = nullptr;
}

void FPS::created() {
    if (instance == nullptr) {
        instance = this;
        scene().keepAcrossLoads(object());
    } else {
        destroy(object());  // only one readout
    }
}

void FPS::update() {
    // Real frame time as it passed (not the game's capped one), so the readout keeps going while
    // the game is paused and shows slow frames as slow as they are.
    deltaTime += (engineTime().realDeltaTime - deltaTime) * 0.1f;
}

void FPS::gui(engine::Gui& gui) {
    const int w = gui.screenWidth();
    const int h = gui.screenHeight();
    engine::GuiStyle style;
    style.alignment = engine::TextAlign::UpperLeft;
    style.fontSize = h * 2 / 40;
    style.textColor = engine::Color::white();
    const engine::Rect rect{0, 0, static_cast<float>(w), static_cast<float>(h * 2 / 100)};
    // Halves round away from zero, as the readout's number pattern does ("0.0" and "0.").
    const double msec = std::round(static_cast<double>(deltaTime) * 10000.0) / 10.0;
    const double fps = deltaTime > 0 ? std::round(1.0 / static_cast<double>(deltaTime)) : 0.0;
    gui.label(rect, engine::fixedDecimals(msec, 1) + " ms (" + engine::fixedDecimals(fps, 0) + " fps)", style);
}

}  // namespace game
