#pragma once
// Immediate-mode drawing on top of everything, for diagnostics such as a frame-rate readout.
// Coordinates are screen pixels with the origin at the top-left, as a text overlay expects.
#include <string_view>

#include "engine/draw_list.h"
#include "engine/math.h"

namespace engine {

struct GuiStyle {
    TextAlign alignment = TextAlign::UpperLeft;
    int fontSize = 14;
    Color textColor = Color::white();
};

class Gui {
public:
    Gui(DrawList& out, int screenWidth, int screenHeight, float pixelScale)
        : out_(out), screenWidth_(screenWidth), screenHeight_(screenHeight), pixelScale_(pixelScale) {}
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    // A label in the rectangle (x, y from the top-left corner, in screen pixels).
    void label(Rect rect, std::string_view text, const GuiStyle& style);

private:
    DrawList& out_;
    int screenWidth_;
    int screenHeight_;
    float pixelScale_;  // render-target pixels per screen pixel
};

}  // namespace engine
