#pragma once
// Where the desktop window opens: the size, position and mode it had when the game last closed,
// kept in a small file of its own beside the preferences, and put back on a monitor that still
// exists. Screen coordinates throughout (GLFW's: pixels on X11, logical units on HiDPI systems
// that scale).
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScreenRect&) const = default;
};

struct WindowState {
    ScreenRect windowed;  // the window's place when it is neither full screen nor maximised
    bool fullscreen = false;
    bool maximized = false;
    bool operator==(const WindowState&) const = default;
};

// A saved place on the monitor (a work area: the screen less its panels) it overlaps most, or
// centred on the first one when it overlaps none (its monitor is gone); shrunk to fit that monitor
// and moved wholly onto it. No monitors: the place as it is.
ScreenRect clampToMonitors(ScreenRect saved, std::span<const ScreenRect> workAreas);

// A first window of the given size, centred on the work area; shrunk to 95% of it at most, keeping
// its shape (a tall portrait window on a landscape monitor).
ScreenRect defaultPlacement(int width, int height, ScreenRect workArea);

// The file's text, and back; nullopt when the text is not a window state this game wrote.
std::string encodeWindowState(const WindowState& state);
std::optional<WindowState> parseWindowState(std::string_view text);

// The file itself (read at start-up, written at exit). A missing file is no state; a damaged
// one is no state with one log line.
std::optional<WindowState> loadWindowState(const std::string& path);
bool saveWindowState(const std::string& path, const WindowState& state);

}  // namespace platform
