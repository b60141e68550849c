/*
 * Opens an OpenGL ES window through GLFW and runs the game in it: each pass polls events, advances
 * the app, has it fill a display list, draws and swaps, then sleeps until the pacer's deadline.
 * GLFW callbacks find their platform through the window's user pointer and put input into the
 * frame that processEvents() is collecting. The framebuffer size and renderScale_ decide whether
 * the list goes straight to the window or through a smaller target that is stretched over it.
 * windowed_ holds the plain window's place through full screen and until it is saved at exit. GLFW
 * expects these calls on the main thread.
 */
#include "platform/desktop/desktop_platform.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "platform/common/data_folder.h"
#include "platform/common/file_prefs_store.h"
#include "platform/desktop/png_writer.h"
#include "platform/desktop/url_opener.h"

namespace platform {
namespace {

// Counted without a lock, so platforms must be made and destroyed on the same thread.
int glfwUsers = 0;  // GLFW is initialised once for every platform alive

// A null description is replaced, since building a string from null is undefined.
void logGlfwError(int code, const char* description) {
    engine::log("GLFW error " + std::to_string(code) + ": " + (description ? description : ""));
}

// Call once for each counted user, after its window is destroyed: the last call shuts GLFW down
// for the whole process.
void releaseGlfw() {
    if (--glfwUsers == 0) glfwTerminate();
}

// A steady clock, so a change of the system time neither stretches a frame nor upsets a sleep.
// sleepUntil() is given this same function, so deadlines and waiting share one time base.
double monotonicSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

DesktopPlatform& self(GLFWwindow* window) { return *static_cast<DesktopPlatform*>(glfwGetWindowUserPointer(window)); }

// Hints persist between windows in GLFW, hence the reset first. The caller owns the window; null
// means that both context APIs failed.
GLFWwindow* createWindow(const DesktopOptions& options) {
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 0);
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    // Shown once it has its place, so it never jumps.
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    // On a HiDPI monitor the first window has the same look, drawn at the monitor's pixel ratio.
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
    // The menu entry's StartupWMClass: the desktop groups the window under the game's icon.
    glfwWindowHintString(GLFW_X11_CLASS_NAME, "Zentrova");
    glfwWindowHintString(GLFW_X11_INSTANCE_NAME, "zentrova");
    // GLFW refuses a width or height below 1.
    const int width = std::max(options.width, 1), height = std::max(options.height, 1);
    // EGL is the usual way to GL ES; the native API (GLX) serves where EGL is missing.
    for (int api : {GLFW_EGL_CONTEXT_API, GLFW_NATIVE_CONTEXT_API}) {
        // Only this hint changes between the tries. A failed EGL try still reaches logGlfwError(),
        // so that log line alone does not mean there is no window.
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, api);
        if (GLFWwindow* window = glfwCreateWindow(width, height, options.title.c_str(), nullptr, nullptr))
            return window;
    }
    return nullptr;
}

// The work areas of the monitors connected now, the primary first.
std::vector<ScreenRect> monitorWorkAreas() {
    // GLFW lists the primary monitor first, and placeWindow() relies on that when it takes the
    // front area. With no monitors the count is 0 and the list is empty.
    std::vector<ScreenRect> areas;
    int count = 0;
    GLFWmonitor** monitors = glfwGetMonitors(&count);
    for (int i = 0; i < count; ++i) {
        ScreenRect area;
        glfwGetMonitorWorkarea(monitors[i], &area.x, &area.y, &area.width, &area.height);
        if (area.width > 0 && area.height > 0) areas.push_back(area);
    }
    return areas;
}

// The monitor holding most of the window, for full screen.
GLFWmonitor* monitorUnder(GLFWwindow* window) {
    ScreenRect place;
    glfwGetWindowPos(window, &place.x, &place.y);
    glfwGetWindowSize(window, &place.width, &place.height);
    int count = 0;
    GLFWmonitor** monitors = glfwGetMonitors(&count);
    // The starting choice, so a window lying off every monitor still gets one. It is null when no
    // monitor is connected.
    GLFWmonitor* best = glfwGetPrimaryMonitor();
    long long bestOverlap = 0;
    for (int i = 0; i < count; ++i) {
        const GLFWvidmode* mode = glfwGetVideoMode(monitors[i]);
        if (!mode) continue;
        int mx = 0, my = 0;
        glfwGetMonitorPos(monitors[i], &mx, &my);
        const long long w = std::min(place.x + place.width, mx + mode->width) - std::max(place.x, mx);
        const long long h = std::min(place.y + place.height, my + mode->height) - std::max(place.y, my);
        // Both sides are tested because two negative ones would multiply to a positive area.
        if (w > 0 && h > 0 && w * h > bestOverlap) {
            best = monitors[i];
            bestOverlap = w * h;
        }
    }
    return best;
}

}  // namespace

// Goes up in order of need: GLFW, window, context, renderer, callbacks, preferences, placement. A
// destructor does not run for an object whose constructor threw, so each failure here undoes the
// earlier steps by hand.
DesktopPlatform::DesktopPlatform(DesktopOptions options) : options_(std::move(options)) {
    glfwSetErrorCallback(logGlfwError);
    // The error callback is already set, so a failed start is logged too. The count rises only
    // after success, which leaves nothing to release when this throws.
    if (glfwUsers == 0 && !glfwInit()) throw std::runtime_error("no display: the window system could not start");
    ++glfwUsers;

    window_ = createWindow(options_);
    if (!window_) {
        releaseGlfw();
        throw std::runtime_error("no window with an OpenGL ES 2.0 context could be made");
    }
    // Must come before the callbacks are registered: self() dereferences this pointer without a
    // check.
    glfwSetWindowUserPointer(window_, this);
    // The swap interval applies to the current context, so this has to come first.
    glfwMakeContextCurrent(window_);
    glfwSwapInterval(options_.vsync ? 1 : 0);
    if (!renderer_.init()) {
        glfwDestroyWindow(window_);
        releaseGlfw();
        throw std::runtime_error("the renderer could not start");
    }
    glfwGetFramebufferSize(window_, &framebufferWidth_, &framebufferHeight_);

    glfwSetFramebufferSizeCallback(window_, onFramebufferSize);
    glfwSetMouseButtonCallback(window_, onMouseButton);
    glfwSetCursorPosCallback(window_, onCursorPos);
    glfwSetKeyCallback(window_, onKey);
    glfwSetWindowFocusCallback(window_, onFocus);
    glfwSetWindowIconifyCallback(window_, onIconify);
    glfwSetWindowPosCallback(window_, onWindowPos);
    glfwSetWindowSizeCallback(window_, onWindowSize);

    // Stays 0 when the monitor or its mode is unknown.
    double refresh = 0;
    if (GLFWmonitor* monitor = glfwGetPrimaryMonitor())
        if (const GLFWvidmode* mode = glfwGetVideoMode(monitor)) refresh = mode->refreshRate;
    pacer_.configure(options_.vsync, refresh);

    // If the folder is still empty, windowFile_ stays empty too, and that turns off both loading
    // and saving of the window's place.
    const std::string folder = options_.storeFolder.empty() ? dataFolder() : options_.storeFolder;
    prefs_ = std::make_unique<FilePrefsStore>(folder);
    if (options_.rememberWindow && !folder.empty()) windowFile_ = folder + "/window.txt";
    // Needs windowFile_ for the saved place and the current context for the render target.
    placeWindow();

    list_.items.reserve(4096);
    list_.chars.reserve(16384);
}

// The window's mode is read from the live window, so its place is saved before anything is torn
// down. The context is made current again because another platform may have taken it, and the
// target and renderer must go before the window that owns the context.
DesktopPlatform::~DesktopPlatform() {
    if (prefs_) prefs_->flush();
    saveWindowPlace();
    glfwMakeContextCurrent(window_);
    target_.release();
    renderer_.shutdown();
    glfwDestroyWindow(window_);
    releaseGlfw();
}

double DesktopPlatform::realTime() { return monotonicSeconds(); }

engine::PrefsStore& DesktopPlatform::prefs() { return *prefs_; }

// 0 means unknown. 4194304 pages of 4096 bytes give 16384; the factors are widened first because
// the product may not fit a 32-bit long.
std::int64_t DesktopPlatform::systemMemoryMB() const {
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    return std::int64_t(pages) * std::int64_t(pageSize) / (1024 * 1024);
}

bool DesktopPlatform::openURL(std::string_view url) { return openUrlWithSystem(url); }

// Only raises the flag: the next processEvents() returns false and run() leaves its loop.
void DesktopPlatform::quit() { glfwSetWindowShouldClose(window_, GLFW_TRUE); }

engine::Shared DesktopPlatform::shareText(std::string_view text) {
    // The copy supplies the terminating zero that a string_view may lack.
    glfwSetClipboardString(window_, std::string(text).c_str());
    return engine::Shared::Clipboard;
}

// A deferred font is kept as a span, not copied, so its bytes must stay alive until present()
// hands it on. Setting a font directly drops any deferred one, so an older font cannot replace a
// newer one later.
void DesktopPlatform::setFont(std::span<const std::uint8_t> font, bool afterFirstFrame) {
    if (afterFirstFrame && !presented_) {
        fontAfterFirstFrame_ = font;
        return;
    }
    fontAfterFirstFrame_ = {};
    renderer_.setFont(font);
}

// --- the window's place ----------------------------------------------------------------------

void DesktopPlatform::placeWindow() {
    const std::vector<ScreenRect> areas = monitorWorkAreas();
    const std::optional<WindowState> saved = windowFile_.empty() ? std::nullopt : loadWindowState(windowFile_);
    ScreenRect place;
    // Asked from GLFW instead of taken from options_, because scaling to the monitor may have
    // enlarged the window.
    glfwGetWindowSize(window_, &place.width, &place.height);
    if (saved)
        place = clampToMonitors(saved->windowed, areas);
    else if (!areas.empty())
        place = defaultPlacement(place.width, place.height, areas.front());
    glfwSetWindowSize(window_, place.width, place.height);
    // Without a known monitor the position is left to the window system.
    if (!areas.empty()) glfwSetWindowPos(window_, place.x, place.y);
    // Stored before maximising or going full screen, so there is a plain place to return to.
    windowed_ = place;
    glfwShowWindow(window_);
    if (saved && saved->maximized) glfwMaximizeWindow(window_);
    if (saved && saved->fullscreen) toggleFullscreen();
    // The callbacks for these changes may not have run yet, so the size is asked for directly
    // before the target is sized from it.
    glfwGetFramebufferSize(window_, &framebufferWidth_, &framebufferHeight_);
    updateRenderTarget();
}

// The place to go back to: only a plain window's, not a full-screen, maximised or iconified one.
void DesktopPlatform::rememberWindowedPlace() {
    if (glfwGetWindowMonitor(window_) || glfwGetWindowAttrib(window_, GLFW_MAXIMIZED) ||
        glfwGetWindowAttrib(window_, GLFW_ICONIFIED))
        return;
    glfwGetWindowPos(window_, &windowed_.x, &windowed_.y);
    glfwGetWindowSize(window_, &windowed_.width, &windowed_.height);
}

void DesktopPlatform::saveWindowPlace() const {
    if (windowFile_.empty()) return;
    WindowState state;
    state.windowed = windowed_;
    state.fullscreen = fullscreen();
    // At most one of the two flags is written as true: full screen wins.
    state.maximized = !state.fullscreen && glfwGetWindowAttrib(window_, GLFW_MAXIMIZED) == GLFW_TRUE;
    // The result can be dropped here, since saveWindowState() logs its own failures.
    saveWindowState(windowFile_, state);
}

bool DesktopPlatform::fullscreen() const { return glfwGetWindowMonitor(window_) != nullptr; }

void DesktopPlatform::toggleFullscreen() {
    if (fullscreen()) {
        glfwSetWindowMonitor(window_, nullptr, windowed_.x, windowed_.y, windowed_.width, windowed_.height,
                             GLFW_DONT_CARE);
    } else {
        // Has to happen before the switch: once the window is full screen, rememberWindowedPlace()
        // returns early and an outdated place would be kept.
        rememberWindowedPlace();
        GLFWmonitor* monitor = monitorUnder(window_);
        const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
        // With no monitor or no mode to use, the window simply stays as it is.
        if (!mode) return;
        // The monitor's own mode: full screen never switches the monitor's resolution.
        glfwSetWindowMonitor(window_, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
    }
    // Applied again after either switch, so the vsync option holds in the new mode.
    glfwSwapInterval(options_.vsync ? 1 : 0);
}

// --- render resolution ----------------------------------------------------------------------

void DesktopPlatform::setResolution(int width, int height, bool /*fullScreen*/) {
    if (width <= 0 || height <= 0 || framebufferWidth_ <= 0 || framebufferHeight_ <= 0) return;
    // The request becomes one share of the framebuffer, set by the tighter side, so the picture
    // keeps the window's shape. On 1920x1080, asking for 1280x1080 gives 0.667 and a 1280x720
    // target; asking for 320x200 gives 0.167, raised to 0.25, so 480x270.
    const float scale = std::min(float(width) / float(framebufferWidth_), float(height) / float(framebufferHeight_));
    renderScale_ = std::clamp(scale, 0.25f, 1.0f);
    updateRenderTarget();
}

void DesktopPlatform::updateRenderTarget() {
    if (framebufferWidth_ <= 0 || framebufferHeight_ <= 0) return;  // iconified
    // At full scale no target is held, and drawFrame() draws straight to the window.
    if (renderScale_ >= 1.0f) {
        target_.release();
        return;
    }
    const int w = std::max(1, int(std::lround(framebufferWidth_ * renderScale_)));
    const int h = std::max(1, int(std::lround(framebufferHeight_ * renderScale_)));
    if (!target_.resize(w, h)) engine::log("display: drawing at full resolution instead");
}

// These make the same valid() test as drawFrame(), so the app lays out for the surface that is
// really drawn to.
int DesktopPlatform::renderWidth() const { return target_.valid() ? target_.width() : framebufferWidth_; }
int DesktopPlatform::renderHeight() const { return target_.valid() ? target_.height() : framebufferHeight_; }

// --- frames ---------------------------------------------------------------------------------

bool DesktopPlatform::processEvents(engine::InputFrame& into) {
    // Set only during polling. A callback that fires at another time, such as during the switch
    // below, finds null and adds no input.
    collecting_ = &into;
    glfwPollEvents();
    collecting_ = nullptr;
    // However many times the key was pressed during one poll, the mode switches once.
    if (fullscreenToggleRequested_) {
        fullscreenToggleRequested_ = false;
        toggleFullscreen();
    }
    return !glfwWindowShouldClose(window_);
}

void DesktopPlatform::drawFrame() {
    if (target_.valid()) {
        renderer_.render(list_, target_);
        renderer_.blit(target_, framebufferWidth_, framebufferHeight_);
    } else {
        renderer_.render(list_);
    }
}

void DesktopPlatform::present(engine::App& app) {
    // Set here as well as in run(), so focus changes reach an app whose frames are presented
    // without run(). The pointer is not owned.
    app_ = &app;
    if (framebufferWidth_ <= 0 || framebufferHeight_ <= 0) return;
    // Holds from the second presented frame on, so the first one appears without waiting for the
    // font. The exchange empties the pending span, so the font is handed over once.
    if (presented_ && !fontAfterFirstFrame_.empty()) setFont(std::exchange(fontAfterFirstFrame_, {}));
    const int w = renderWidth(), h = renderHeight();
    list_.clear();
    app.draw(list_, w, h);
    // The list is drawn into the real target, whatever size the app wrote down.
    list_.targetWidth = w;
    list_.targetHeight = h;
    drawFrame();
    presented_ = true;
    glfwSwapBuffers(window_);
}

int DesktopPlatform::run(engine::App& app) {
    app_ = &app;
    // Wake-ups to the microsecond, so the sleeping limiter holds rates up to a few hundred fps.
    prctl(PR_SET_TIMERSLACK, 1000UL, 0UL, 0UL, 0UL);
    engine::InputFrame input;
    input.pointers.reserve(64);
    double previous = realTime();
    pacer_.reset(previous);
    for (;;) {
        input.clear();
        if (!processEvents(input) || app.wantsQuit()) break;
        // Taken once per pass and carried over as `previous`, so the deltas add up to the real
        // time passed, sleeps included.
        const double now = realTime();
        app.frame(now - previous, input);
        previous = now;
        // The frame itself may have asked to quit; then it is not drawn.
        if (app.wantsQuit()) break;
        // The app has already had its frame, so the game goes on at up to 20 passes a second while
        // iconified; only drawing and pacing are skipped.
        if (iconified_) {
            // Nothing to show: idle gently until the window comes back.
            sleepUntil(realTime() + 0.05, monotonicSeconds);
            continue;
        }
        present(app);
        sleepUntil(pacer_.frameDone(realTime(), app.targetFrameRate()), monotonicSeconds);
    }
    prefs_->flush();
    // Later focus events must not reach an app that may be gone once run() has returned.
    app_ = nullptr;
    return 0;
}

// --- screenshots ----------------------------------------------------------------------------

bool DesktopPlatform::captureFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (!presented_) return false;
    // The swap left the back buffer undefined: draw the same list again and read it back.
    drawFrame();
    // The window's size, not the render target's: the blit has already stretched a smaller picture
    // over the whole framebuffer.
    width = framebufferWidth_;
    height = framebufferHeight_;
    std::vector<std::uint8_t> bottomUp;
    renderer_.readPixels(width, height, bottomUp);
    rgba.resize(bottomUp.size());
    const std::size_t row = std::size_t(width) * 4;
    // OpenGL gives the bottom row first and the image wants the top one first: with a height of 3,
    // row 0 is copied from row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(&bottomUp[std::size_t(height - 1 - y) * row], row, &rgba[std::size_t(y) * row]);
    return true;
}

bool DesktopPlatform::saveScreenshot(const std::string& pngPath) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    // Before the first presented frame there is nothing to capture, and this returns false without
    // a log line.
    if (!captureFrame(rgba, w, h)) return false;
    if (!writePng(pngPath, w, h, rgba.data())) {
        engine::log("screenshot: could not write " + pngPath);
        return false;
    }
    return true;
}

// --- window events --------------------------------------------------------------------------

void DesktopPlatform::pointer(engine::PointerEvent::Type type, double x, double y) {
    if (!collecting_) return;
    // Window coordinates (origin top-left) to framebuffer pixels (origin bottom-left).
    int windowW = 0, windowH = 0;
    glfwGetWindowSize(window_, &windowW, &windowH);
    // A window of 800x600 with a 1600x1200 framebuffer has ratio 2, so (100, 50) becomes (200,
    // 1100). A zero window size falls back to 1 instead of dividing by zero.
    const double sx = windowW > 0 ? double(framebufferWidth_) / windowW : 1.0;
    const double sy = windowH > 0 ? double(framebufferHeight_) / windowH : 1.0;
    const engine::Vec2 position{float(x * sx), float(framebufferHeight_ - y * sy)};
    auto& pointers = collecting_->pointers;
    // Many moves in one frame: only where the finger ended up matters.
    if (type == engine::PointerEvent::Type::Move && !pointers.empty() &&
        pointers.back().type == engine::PointerEvent::Type::Move && pointers.back().finger == 0) {
        // Only moves directly after one another merge; a Down or Up between them stays in its
        // place in the sequence.
        pointers.back().position = position;
        return;
    }
    pointers.push_back({type, 0, position});
}

void DesktopPlatform::onMouseButton(GLFWwindow* window, int button, int action, int /*mods*/) {
    DesktopPlatform& p = self(window);
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    double x = 0, y = 0;
    glfwGetCursorPos(window, &x, &y);
    // mouseDown_ keeps Down and Up in pairs: a release after updateFocus() has already lifted the
    // finger sends no second Up.
    if (action == GLFW_PRESS && !p.mouseDown_) {
        p.mouseDown_ = true;
        p.pointer(engine::PointerEvent::Type::Down, x, y);
    } else if (action == GLFW_RELEASE && p.mouseDown_) {
        p.mouseDown_ = false;
        p.pointer(engine::PointerEvent::Type::Up, x, y);
    }
}

void DesktopPlatform::onCursorPos(GLFWwindow* window, double x, double y) {
    DesktopPlatform& p = self(window);
    // The mouse stands in for a finger, so movement without the button held is not reported.
    if (p.mouseDown_) p.pointer(engine::PointerEvent::Type::Move, x, y);
}

void DesktopPlatform::onKey(GLFWwindow* window, int key, int /*scancode*/, int action, int mods) {
    DesktopPlatform& p = self(window);
    // Repeats of a held key arrive as GLFW_REPEAT and are dropped, so holding F11 does not flicker
    // between modes.
    if (action != GLFW_PRESS) return;
    // Switched after the events are read: the window is not changed under GLFW's feet.
    if (key == GLFW_KEY_F11 || ((key == GLFW_KEY_ENTER || key == GLFW_KEY_KP_ENTER) && (mods & GLFW_MOD_ALT)))
        p.fullscreenToggleRequested_ = true;
    // A full-screen request is kept even when no input is being collected; the keys below need a
    // frame to write to.
    if (!p.collecting_) return;
    if (key == GLFW_KEY_ESCAPE) p.collecting_->backPressed = true;
    if (key == GLFW_KEY_F3) p.collecting_->toggleOverlayPressed = true;
}

void DesktopPlatform::onFramebufferSize(GLFWwindow* window, int width, int height) {
    DesktopPlatform& p = self(window);
    p.framebufferWidth_ = width;
    p.framebufferHeight_ = height;
    // renderScale_ is a share, so the target follows the window: at 0.5, a new 1000x800
    // framebuffer gives 500x400.
    p.updateRenderTarget();
}

// The arguments are not used: rememberWindowedPlace() asks for position and size together and
// ignores places that are not a plain window's.
void DesktopPlatform::onWindowPos(GLFWwindow* window, int /*x*/, int /*y*/) { self(window).rememberWindowedPlace(); }

void DesktopPlatform::onWindowSize(GLFWwindow* window, int /*width*/, int /*height*/) {
    self(window).rememberWindowedPlace();
}

void DesktopPlatform::onFocus(GLFWwindow* window, int focused) {
    DesktopPlatform& p = self(window);
    // This handler and onIconify() each store their own half of the state; updateFocus() combines
    // them, so the two events may come in either order.
    p.hasFocus_ = focused == GLFW_TRUE;
    p.updateFocus();
}

void DesktopPlatform::onIconify(GLFWwindow* window, int iconified) {
    DesktopPlatform& p = self(window);
    p.iconified_ = iconified == GLFW_TRUE;
    p.updateFocus();
}

void DesktopPlatform::updateFocus() {
    const bool focused = hasFocus_ && !iconified_;
    // Losing focus and being iconified often come as a pair; only a change of the combined state
    // goes further, so the app hears of it once.
    if (focused == focused_) return;
    focused_ = focused;
    if (!focused && mouseDown_) {  // the finger cannot stay down while the window is away
        mouseDown_ = false;
        double x = 0, y = 0;
        glfwGetCursorPos(window_, &x, &y);
        pointer(engine::PointerEvent::Type::Up, x, y);
    }
    audio_.setSuspended(!focused);
    // Null until run() or present() has been given an app, and again after run() ends.
    if (app_) app_->focusChanged(focused);
}

}  // namespace platform
