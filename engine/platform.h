#pragma once
// The one narrow interface through which the engine and the game reach the outside world.
// Each platform (desktop, web, headless) implements it; nothing else touches devices.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio_device.h"
#include "engine/math.h"
#include "engine/prefs_store.h"

namespace engine {

// A finger (or the mouse) on the screen, in framebuffer pixels with the origin at the lower-left.
struct PointerEvent {
    enum class Type : std::uint8_t { Down, Move, Up };
    Type type = Type::Down;
    int finger = 0;
    Vec2 position;
    // When it happened, seconds on the platform's real clock; negative: not told (the frame's time
    // stands in). A fling's speed is measured from these where a platform gives them.
    double time = -1;
};

// How a text was handed on for sharing.
enum class Shared : std::uint8_t { No, Sheet, Clipboard };

// Input gathered by the platform since the last frame.
struct InputFrame {
    std::vector<PointerEvent> pointers;
    bool backPressed = false;           // Escape / the phone's back button went down
    bool toggleOverlayPressed = false;  // F3: show or hide the frame-rate overlay
    void clear() {
        pointers.clear();
        backPressed = false;
        toggleOverlayPressed = false;
    }
};

class Platform {
public:
    virtual ~Platform() = default;

    // Seconds on a monotonic clock.
    virtual double realTime() = 0;
    // The screen (window framebuffer, canvas) in pixels.
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    // The render resolution (graphics setting); never changes a monitor's mode.
    virtual void setResolution(int width, int height, bool fullScreen) = 0;
    virtual std::int64_t systemMemoryMB() const = 0;
    // Opens an http, https or mailto link; any other scheme is refused (returns false).
    virtual bool openURL(std::string_view url) = 0;
    virtual void quit() = 0;
    // Seconds since 1970-01-01 UTC on the wall clock (the day of the daily planet).
    virtual std::int64_t wallClockSeconds() const {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
    // Hands a short text to the system's share sheet, or to the clipboard where there is none.
    virtual Shared shareText(std::string_view text) {
        (void)text;
        return Shared::No;
    }
    virtual AudioDevice& audio() = 0;
    virtual PrefsStore& prefs() = 0;

    // A phone's own facilities; where there is none (a desktop, a test) they do nothing.
    // A short buzz.
    virtual void vibrate(int /*milliseconds*/) {}
    // The system asks for less motion on screen (no shakes, no flashes).
    virtual bool prefersReducedMotion() const { return false; }
    // Keeps the screen from dimming and locking while on (a game in play).
    virtual void keepScreenOn(bool /*on*/) {}
    // Shows the game full screen, at once or at the next tap where the system wants one first.
    virtual void setFullScreen(bool /*on*/) {}
    virtual bool fullScreen() const { return false; }
    virtual bool canFullScreen() const { return false; }
};

}  // namespace engine
