#pragma once
// The web platform: the GL ES 2 renderer on a WebGL 1 canvas that fills the page, touch and mouse
// from emscripten's html5 callbacks, Web Audio, localStorage preferences, the back
// button through the page's history, and the browser's animation-frame loop driving an engine::App.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/app.h"
#include "engine/draw_list.h"
#include "engine/platform.h"
#include "platform/gles2/renderer.h"
#include "platform/web/local_storage_prefs_store.h"
#include "platform/webaudio/page_audio_graph.h"
#include "platform/webaudio/webaudio_device.h"

struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;
struct EmscriptenKeyboardEvent;
struct EmscriptenVisibilityChangeEvent;
struct EmscriptenUiEvent;

namespace platform {

// One per page: it owns the canvas's WebGL context and the page's input callbacks.
class WebPlatform final : public engine::Platform {
public:
    // Makes the WebGL 1 context on the canvas (a CSS selector); when the browser has no WebGL,
    // failure() says so and the platform is not to be run.
    explicit WebPlatform(const char* canvasSelector = "#canvas");
    ~WebPlatform() override;
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    // engine::Platform
    double realTime() override;
    // The canvas's CSS size in device pixels (devicePixelRatio), whatever the render resolution.
    int screenWidth() const override { return screenWidth_; }
    int screenHeight() const override { return screenHeight_; }
    // The graphics setting: the canvas backing store at full or half of the screen, whichever is
    // nearer the request by area (so a browser bar that came or went, or a phone turned, since the
    // size was recorded changes nothing); the canvas keeps its CSS size and the browser stretches it.
    void setResolution(int width, int height, bool fullScreen) override;
    std::int64_t systemMemoryMB() const override;
    bool openURL(std::string_view url) override;
    // A page cannot close itself: the loop stops and the closing screen covers the canvas.
    void quit() override { quitRequested_ = true; }
    engine::Shared shareText(std::string_view text) override;
    engine::AudioDevice& audio() override { return audio_; }
    engine::PrefsStore& prefs() override { return prefs_; }
    void vibrate(int milliseconds) override;
    bool prefersReducedMotion() const override;
    void keepScreenOn(bool on) override;
    void setFullScreen(bool on) override;
    bool fullScreen() const override;
    bool canFullScreen() const override;

    // The font's atlas is made in the frame after the first, so the first goes to the screen without
    // waiting for it: text in the very first frame is left out (the game's first screen is its cover).
    void setFont(std::span<const std::uint8_t> font);
    // Starts the browser's frame loop and returns at once; the browser then calls it once per
    // display frame until the app quits. The app must outlive the page.
    void run(engine::App& app);
    // Why the page cannot show the game, for the player; null when it can.
    const char* failure() const { return failure_; }

    // A point in screen pixels (origin lower-left) as CSS pixels from the canvas's top-left corner.
    engine::Vec2 screenToCss(engine::Vec2 screenPixel) const;
    // The draw calls of the last frame (for the benchmark's browser measurement).
    int lastDrawCalls() const { return renderer_.lastFrame().drawCalls; }
    float renderScale() const { return renderScale_; }
    int renderWidth() const { return backingWidth_; }
    int renderHeight() const { return backingHeight_; }

private:
    static int onAnimationFrame(double timeMs, void* self);
    static int onTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static int onMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static int onMouseUpAnywhere(int type, const EmscriptenMouseEvent* event, void* self);
    static int onKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    static int onVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
    static int onResize(int type, const EmscriptenUiEvent* event, void* self);
    static int onContextLost(int type, const void* reserved, void* self);
    static int onContextRestored(int type, const void* reserved, void* self);

    bool frame(double now);
    void measureCanvas();
    void applyBackingSize();
    void userGesture();
    void pointer(engine::PointerEvent::Type type, int finger, double cssX, double cssY);
    int fingerFor(long identifier, bool allocate);
    void setFocused(bool focused);
    void finish();

    // The game's log goes to the page from the very first line (the store's, while it loads).
    struct PageLog {
        PageLog();
        ~PageLog();
        PageLog(const PageLog&) = delete;
        PageLog& operator=(const PageLog&) = delete;
    } pageLog_;
    const char* canvas_;
    const char* failure_ = nullptr;
    std::intptr_t context_ = 0;
    bool contextLost_ = false;
    double cssWidth_ = 1, cssHeight_ = 1, pixelRatio_ = 1;
    int screenWidth_ = 1, screenHeight_ = 1;
    int backingWidth_ = 0, backingHeight_ = 0;
    float renderScale_ = 1.0f;
    bool canvasMoved_ = false;  // a resize since the canvas was last measured

    gles2::Renderer renderer_;
    std::span<const std::uint8_t> font_;  // handed to the renderer after the first frame
    bool fontGiven_ = false;
    // Opened at the player's first tap or key, which a browser needs before it plays any sound:
    // the first frame does not wait for the audio context.
    PageAudioGraph audioGraph_;
    WebAudioDevice audio_{audioGraph_};
    LocalStoragePrefsStore prefs_;
    engine::DrawList list_;
    engine::InputFrame pending_;  // gathered by the callbacks between frames
    engine::InputFrame input_;    // handed to the app

    engine::App* app_ = nullptr;
    double previousFrame_ = -1;  // seconds
    double lastTouch_ = -1e9;    // the mouse events a browser makes up after a touch are dropped
    bool mouseDown_ = false;
    bool focused_ = true;
    bool quitRequested_ = false;
    bool finished_ = false;
    bool firstFramePresented_ = false;
    bool unlocked_ = false;
    bool fullScreenAtNextTouch_ = false;  // browsers go full screen only from a gesture

    // Browser touch identifiers by engine finger (1..); the mouse is finger 0.
    static constexpr int kMaxFingers = 10;
    std::array<long, kMaxFingers> touchIds_{};
    std::array<bool, kMaxFingers> touchUsed_{};
};

}  // namespace platform
