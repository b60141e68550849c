#pragma once
// What a platform's frame loop drives: one frame of the whole app, then its drawing.
#include "engine/draw_list.h"
#include "engine/platform.h"

namespace engine {

class App {
public:
    virtual ~App() = default;
    // Advances the app by one frame of unscaledSeconds of real time, with the input gathered since
    // the last frame.
    virtual void frame(double unscaledSeconds, const InputFrame& input) = 0;
    // Fills out with this frame's drawing for a render target of width x height pixels.
    virtual void draw(DrawList& out, int width, int height) = 0;
    // The frame rate the app asks for (the loop caps itself there when there is no vsync).
    virtual int targetFrameRate() const = 0;
    // The app was sent to the background (focus lost, page hidden) or came back.
    virtual void focusChanged(bool focused) = 0;
    virtual bool wantsQuit() const = 0;
};

}  // namespace engine
