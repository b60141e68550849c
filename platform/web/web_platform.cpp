#include "platform/web/web_platform.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/fault.h"
#include "engine/log.h"
#include "platform/common/url_policy.h"
#include "platform/web/page.h"

namespace platform {
namespace {

WebPlatform& self(void* p) { return *static_cast<WebPlatform*>(p); }

// A finger that leaves by a cancel (a system gesture, an alert) must not tap what it was on: it
// is released far outside any control.
constexpr double kNowhere = -1.0e6;

// Compatibility mouse events follow a touch within a few hundred milliseconds.
constexpr double kMouseAfterTouchSeconds = 1.0;

// The display may run faster than the app wants; a frame this early is still taken, since
// animation-frame times jitter by a millisecond or two.
constexpr double kFrameSlackSeconds = 0.002;

// A release build keeps the console quiet; the log stays readable in the page.
#ifdef NDEBUG
constexpr int kEchoLog = 0;
#else
constexpr int kEchoLog = 1;
#endif

float snapScale(float requested) {
    if (requested >= 0.75f) return 1.0f;
    if (requested >= 0.375f) return 0.5f;
    return 0.25f;
}

}  // namespace

WebPlatform::PageLog::PageLog() {
    engine::setLogSink([](std::string_view line) { zentrova_page_log(line.data(), line.size(), kEchoLog); });
}

WebPlatform::PageLog::~PageLog() { engine::setLogSink({}); }

WebPlatform::WebPlatform(const char* canvasSelector) : canvas_(canvasSelector) {
    // A fault aborts the page before the frame's flush: what the frame wrote is kept all the same.
    engine::setLastStepBeforeFault([this] { prefs_.flush(); });
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;  // an opaque canvas: the game paints every pixel
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;  // discs and text smooth their own edges
    attributes.premultipliedAlpha = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    context_ = emscripten_webgl_create_context(canvas_, &attributes);
    if (context_ <= 0) {
        failure_ = "this browser cannot show WebGL";
        return;
    }
    emscripten_webgl_make_context_current(context_);
    if (!renderer_.init()) {
        failure_ = "the renderer could not start";
        emscripten_webgl_destroy_context(context_);
        context_ = 0;
        return;
    }

    measureCanvas();
    applyBackingSize();

    emscripten_set_touchstart_callback(canvas_, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(canvas_, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(canvas_, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(canvas_, this, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(canvas_, this, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(canvas_, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(canvas_, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onMouseUpAnywhere);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, onVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onResize);
    emscripten_set_webglcontextlost_callback(canvas_, this, EM_FALSE, onContextLost);
    emscripten_set_webglcontextrestored_callback(canvas_, this, EM_FALSE, onContextRestored);
    zentrova_page_install_back_button();

    pending_.pointers.reserve(64);
    input_.pointers.reserve(64);
    list_.items.reserve(4096);
    list_.chars.reserve(16384);
}

WebPlatform::~WebPlatform() {
    engine::setLastStepBeforeFault({});
    prefs_.flush();
    if (context_ > 0) {
        renderer_.shutdown();
        emscripten_webgl_destroy_context(context_);
    }
}

double WebPlatform::realTime() { return emscripten_get_now() / 1000.0; }

std::int64_t WebPlatform::systemMemoryMB() const {
    const double gib = zentrova_page_device_memory();
    return gib > 0 ? std::int64_t(std::llround(gib * 1024)) : 4096;
}

bool WebPlatform::openURL(std::string_view url) {
    if (!isAllowedUrl(url)) {
        engine::log("links: refused a link that is not http, https or mailto");
        return false;
    }
    if (!zentrova_page_open_url(std::string(url).c_str())) {
        engine::log("links: the browser blocked the new tab");
        return false;
    }
    return true;
}

engine::Shared WebPlatform::shareText(std::string_view text) {
    switch (zentrova_page_share(std::string(text).c_str())) {
        case 1: return engine::Shared::Sheet;
        case 2: return engine::Shared::Clipboard;
        default: return engine::Shared::No;
    }
}

void WebPlatform::vibrate(int milliseconds) { zentrova_page_vibrate(milliseconds); }

bool WebPlatform::prefersReducedMotion() const { return zentrova_page_reduced_motion() != 0; }

void WebPlatform::keepScreenOn(bool on) { zentrova_page_keep_awake(on ? 1 : 0); }

void WebPlatform::setFullScreen(bool on) {
    fullScreenAtNextTouch_ = false;
    if (!on) {
        zentrova_page_full_screen(0);
    } else if (zentrova_page_gesture_active()) {
        zentrova_page_full_screen(1);
    } else {
        // On a phone, the first tap takes the game full screen; a mouse click does not.
        fullScreenAtNextTouch_ = true;
    }
}

bool WebPlatform::fullScreen() const { return zentrova_page_is_full_screen() != 0; }

bool WebPlatform::canFullScreen() const { return zentrova_page_can_full_screen() != 0; }

void WebPlatform::setFont(std::span<const std::uint8_t> font) {
    font_ = font;
    if (fontGiven_) renderer_.setFont(font_);
}

engine::Vec2 WebPlatform::screenToCss(engine::Vec2 p) const {
    const double kx = cssWidth_ / std::max(screenWidth_, 1), ky = cssHeight_ / std::max(screenHeight_, 1);
    return {float(p.x * kx), float((screenHeight_ - p.y) * ky)};
}

// --- the canvas -----------------------------------------------------------------------------

void WebPlatform::measureCanvas() {
    double w = 0, h = 0;
    emscripten_get_element_css_size(canvas_, &w, &h);
    cssWidth_ = std::max(w, 1.0);
    cssHeight_ = std::max(h, 1.0);
    pixelRatio_ = std::max(emscripten_get_device_pixel_ratio(), 0.5);
    screenWidth_ = std::max(1, int(std::lround(cssWidth_ * pixelRatio_)));
    screenHeight_ = std::max(1, int(std::lround(cssHeight_ * pixelRatio_)));
}

void WebPlatform::applyBackingSize() {
    const int w = std::max(1, int(std::lround(screenWidth_ * renderScale_)));
    const int h = std::max(1, int(std::lround(screenHeight_ * renderScale_)));
    if (w == backingWidth_ && h == backingHeight_) return;
    backingWidth_ = w;
    backingHeight_ = h;
    emscripten_set_canvas_element_size(canvas_, w, h);
}

void WebPlatform::setResolution(int width, int height, bool /*fullScreen*/) {
    if (width <= 0 || height <= 0) return;
    // By area, so a phone turned since the size was recorded still gets what it asked for.
    const double requested = std::sqrt(double(width) * double(height) / (double(screenWidth_) * double(screenHeight_)));
    renderScale_ = snapScale(float(requested));
    applyBackingSize();
}

// --- the frame loop -------------------------------------------------------------------------

void WebPlatform::run(engine::App& app) {
    app_ = &app;
    previousFrame_ = -1;
    emscripten_request_animation_frame_loop(onAnimationFrame, this);
}

int WebPlatform::onAnimationFrame(double timeMs, void* p) {
    return self(p).frame(timeMs / 1000.0) ? EM_TRUE : EM_FALSE;
}

bool WebPlatform::frame(double now) {
    if (finished_ || !app_) return false;
    engine::App& app = *app_;
    const bool first = previousFrame_ < 0;
    const int target = app.targetFrameRate();
    if (!first && target > 0 && now - previousFrame_ < 1.0 / target - kFrameSlackSeconds) return true;

    // Reading the canvas's size makes the browser lay the page out: only after a resize of the
    // window or of the canvas itself, or a change of the pixel ratio (a zoom, another monitor).
    if (zentrova_page_canvas_resized() != 0 || canvasMoved_) {
        canvasMoved_ = false;
        measureCanvas();
        applyBackingSize();
    }
    // The first frame went to the screen without waiting for the font.
    if (firstFramePresented_ && !fontGiven_) {
        fontGiven_ = true;
        if (!font_.empty()) renderer_.setFont(font_);
    }

    if (zentrova_page_take_back()) pending_.backPressed = true;
    std::swap(input_, pending_);
    pending_.clear();
    app.frame(first ? 0.0 : now - previousFrame_, input_);
    previousFrame_ = now;
    input_.clear();

    if (quitRequested_ || app.wantsQuit()) {
        finish();
        return false;
    }
    if (!contextLost_) {
        list_.clear();
        app.draw(list_, backingWidth_, backingHeight_);
        list_.targetWidth = backingWidth_;
        list_.targetHeight = backingHeight_;
        renderer_.render(list_);
        if (!firstFramePresented_) {
            firstFramePresented_ = true;
            zentrova_page_first_frame();
        }
    }
    prefs_.flush();
    return true;
}

void WebPlatform::finish() {
    finished_ = true;
    prefs_.flush();
    audio_.setSuspended(true);
    zentrova_page_show_closing();
}

// --- input ----------------------------------------------------------------------------------

void WebPlatform::userGesture() {
    if (!unlocked_) unlocked_ = audio_.unlock();
}

void WebPlatform::pointer(engine::PointerEvent::Type type, int finger, double cssX, double cssY) {
    const double kx = screenWidth_ / cssWidth_, ky = screenHeight_ / cssHeight_;
    const engine::Vec2 position{float(cssX * kx), float(screenHeight_ - cssY * ky)};
    auto& pointers = pending_.pointers;
    // Many moves of one finger between two frames: only where it ended up matters.
    if (type == engine::PointerEvent::Type::Move)
        for (auto it = pointers.rbegin(); it != pointers.rend(); ++it) {
            if (it->finger != finger) continue;
            if (it->type == engine::PointerEvent::Type::Move) {
                it->position = position;
                it->time = realTime();
                return;
            }
            break;
        }
    pointers.push_back({type, finger, position, realTime()});
}

int WebPlatform::fingerFor(long identifier, bool allocate) {
    for (int i = 0; i < kMaxFingers; ++i)
        if (touchUsed_[std::size_t(i)] && touchIds_[std::size_t(i)] == identifier) return i + 1;
    if (!allocate) return -1;
    for (int i = 0; i < kMaxFingers; ++i)
        if (!touchUsed_[std::size_t(i)]) {
            touchUsed_[std::size_t(i)] = true;
            touchIds_[std::size_t(i)] = identifier;
            return i + 1;
        }
    return -1;  // more fingers than anyone needs: the extra ones are ignored
}

int WebPlatform::onTouch(int type, const EmscriptenTouchEvent* event, void* p) {
    WebPlatform& w = self(p);
    w.lastTouch_ = w.realTime();
    if (w.finished_) return EM_FALSE;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        if (!t.isChanged) continue;  // the other fingers on the glass, unchanged
        const double x = double(t.targetX), y = double(t.targetY);
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                if (const int finger = w.fingerFor(t.identifier, true); finger > 0)
                    w.pointer(engine::PointerEvent::Type::Down, finger, x, y);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                if (const int finger = w.fingerFor(t.identifier, false); finger > 0)
                    w.pointer(engine::PointerEvent::Type::Move, finger, x, y);
                break;
            case EMSCRIPTEN_EVENT_TOUCHEND:
            case EMSCRIPTEN_EVENT_TOUCHCANCEL:
                if (const int finger = w.fingerFor(t.identifier, false); finger > 0) {
                    const bool cancel = type == EMSCRIPTEN_EVENT_TOUCHCANCEL;
                    w.pointer(engine::PointerEvent::Type::Up, finger, cancel ? kNowhere : x, cancel ? kNowhere : y);
                    w.touchUsed_[std::size_t(finger - 1)] = false;
                }
                break;
            default: break;
        }
    }
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) {
        w.userGesture();
        if (w.fullScreenAtNextTouch_) {
            w.fullScreenAtNextTouch_ = false;
            zentrova_page_full_screen(1);
        }
    }
    // Taken: no scrolling, zooming or made-up mouse clicks.
    return EM_TRUE;
}

int WebPlatform::onMouse(int type, const EmscriptenMouseEvent* event, void* p) {
    WebPlatform& w = self(p);
    if (w.finished_ || w.realTime() - w.lastTouch_ < kMouseAfterTouchSeconds) return EM_FALSE;
    const double x = double(event->targetX), y = double(event->targetY);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (event->button != 0 || w.mouseDown_) return EM_FALSE;
            w.mouseDown_ = true;
            w.pointer(engine::PointerEvent::Type::Down, 0, x, y);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            if (w.mouseDown_) w.pointer(engine::PointerEvent::Type::Move, 0, x, y);
            return EM_FALSE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (event->button != 0 || !w.mouseDown_) return EM_FALSE;
            w.mouseDown_ = false;
            w.pointer(engine::PointerEvent::Type::Up, 0, x, y);
            w.userGesture();
            return EM_TRUE;
        default: return EM_FALSE;
    }
}

int WebPlatform::onMouseUpAnywhere(int /*type*/, const EmscriptenMouseEvent* event, void* p) {
    WebPlatform& w = self(p);
    // Released outside the canvas (the canvas's own handler runs first when inside it).
    if (event->button == 0 && w.mouseDown_) {
        w.mouseDown_ = false;
        w.pointer(engine::PointerEvent::Type::Up, 0, kNowhere, kNowhere);
    }
    return EM_FALSE;
}

int WebPlatform::onKey(int /*type*/, const EmscriptenKeyboardEvent* event, void* p) {
    WebPlatform& w = self(p);
    w.userGesture();
    if (w.finished_ || event->repeat) return EM_FALSE;
    const std::string_view key = event->key;
    if (key == "Escape") {
        w.pending_.backPressed = true;
        return EM_TRUE;
    }
    if (key == "F3") {
        w.pending_.toggleOverlayPressed = true;
        return EM_TRUE;
    }
    return EM_FALSE;
}

// --- focus and the context ------------------------------------------------------------------

int WebPlatform::onResize(int /*type*/, const EmscriptenUiEvent* /*event*/, void* p) {
    self(p).canvasMoved_ = true;
    return EM_FALSE;
}

int WebPlatform::onVisibility(int /*type*/, const EmscriptenVisibilityChangeEvent* event, void* p) {
    self(p).setFocused(!event->hidden);
    return EM_FALSE;
}

void WebPlatform::setFocused(bool focused) {
    if (focused == focused_ || finished_) return;
    focused_ = focused;
    if (!focused) {
        // A finger cannot stay down while the page is away.
        for (int i = 0; i < kMaxFingers; ++i)
            if (touchUsed_[std::size_t(i)]) {
                pointer(engine::PointerEvent::Type::Up, i + 1, kNowhere, kNowhere);
                touchUsed_[std::size_t(i)] = false;
            }
        if (mouseDown_) {
            mouseDown_ = false;
            pointer(engine::PointerEvent::Type::Up, 0, kNowhere, kNowhere);
        }
        prefs_.flush();
    }
    // A phone may stop the sound output while the page is away; the next tap starts it again.
    if (focused) unlocked_ = false;
    audio_.setSuspended(!focused);
    if (app_) app_->focusChanged(focused);
}

int WebPlatform::onContextLost(int /*type*/, const void* /*reserved*/, void* p) {
    self(p).contextLost_ = true;
    engine::log("display: the WebGL context was lost; waiting for it to come back");
    return EM_TRUE;  // ask the browser to restore it
}

int WebPlatform::onContextRestored(int /*type*/, const void* /*reserved*/, void* p) {
    WebPlatform& w = self(p);
    emscripten_webgl_make_context_current(w.context_);
    // Every GL object died with the old context: make them again (the font atlas included).
    w.renderer_.shutdown();
    w.contextLost_ = !w.renderer_.init();
    if (w.contextLost_) engine::log("display: the renderer could not start again");
    return EM_TRUE;
}

}  // namespace platform
