/*
 * Works out where a window fits on the monitors, and keeps its place and mode as six entries in
 * the preferences text format. Loading reads the file and hands the text to parseWindowState(),
 * whose range checks keep the later rectangle sums far from overflow; the caller then passes the
 * place to clampToMonitors(). Saving encodes the state and replaces the file in one rename.
 * Failures come back as nullopt or false.
 */
#include "platform/common/window_placement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/log.h"
#include "platform/common/prefs_file_format.h"

namespace platform {
namespace {

// Larger than any monitor wall; a value beyond it was not written by this game.
constexpr int kMaxCoordinate = 1 << 20;

// Rectangles that only touch overlap by 0. The sides are 64-bit because the product of two sides
// of 1 << 20 needs 40 bits.
std::int64_t overlap(const ScreenRect& a, const ScreenRect& b) {
    const std::int64_t w = std::int64_t(std::min(a.x + a.width, b.x + b.width)) - std::max(a.x, b.x);
    const std::int64_t h = std::int64_t(std::min(a.y + a.height, b.y + b.height)) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

// Example: 800x600 saved at (1800, 100), with 1920x1080 areas at x 0 and x 1920. The overlaps are
// 120 * 600 and 680 * 600, so the second area wins and x is clamped from 1800 to 1920, while y
// stays 100.
ScreenRect clampToMonitors(ScreenRect saved, std::span<const ScreenRect> workAreas) {
    const ScreenRect* best = nullptr;
    std::int64_t bestOverlap = 0;
    for (const ScreenRect& area : workAreas) {
        if (area.width <= 0 || area.height <= 0) continue;
        const std::int64_t o = overlap(saved, area);
        // The first usable area is taken even with no overlap, which makes it the fallback; after
        // that only a strictly larger overlap replaces it, so a tie keeps the earlier one.
        if (!best || o > bestOverlap) {
            best = &area;
            bestOverlap = o;
        }
    }
    if (!best) return saved;
    const ScreenRect& area = *best;
    ScreenRect placed;
    // Size before position: std::clamp below needs its upper limit no smaller than its lower one,
    // which holds only once the size fits the area.
    placed.width = std::clamp(saved.width, 1, area.width);
    placed.height = std::clamp(saved.height, 1, area.height);
    if (bestOverlap == 0) {
        placed.x = area.x + (area.width - placed.width) / 2;
        placed.y = area.y + (area.height - placed.height) / 2;
    } else {
        placed.x = std::clamp(saved.x, area.x, area.x + area.width - placed.width);
        placed.y = std::clamp(saved.y, area.y, area.y + area.height - placed.height);
    }
    return placed;
}

ScreenRect defaultPlacement(int width, int height, ScreenRect workArea) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (workArea.width > 0 && workArea.height > 0) {
        // A 1080x1920 window on a 1920x1080 work area: the height allows 0.95 * 1080 / 1920 =
        // 0.534, the width more, so the window becomes 577x1026 at (671, 27). The 1.0 keeps a
        // small window from being enlarged.
        const double fit = std::min({1.0, 0.95 * workArea.width / width, 0.95 * workArea.height / height});
        width = std::max(1, int(std::lround(width * fit)));
        height = std::max(1, int(std::lround(height * fit)));
    }
    return {workArea.x + (workArea.width - width) / 2, workArea.y + (workArea.height - height) / 2, width, height};
}

// The map sorts the keys, so the order they are listed in here does not reach the file.
std::string encodeWindowState(const WindowState& state) {
    return prefs_format::encode({{"x", state.windowed.x},
                                 {"y", state.windowed.y},
                                 {"width", state.windowed.width},
                                 {"height", state.windowed.height},
                                 {"fullscreen", state.fullscreen ? 1 : 0},
                                 {"maximized", state.maximized ? 1 : 0}});
}

std::optional<WindowState> parseWindowState(std::string_view text) {
    const prefs_format::ParseResult file = prefs_format::parse(text);
    if (!file.ok) return std::nullopt;
    const auto value = [&](const char* key) -> std::optional<int> {
        const auto it = file.values.find(key);
        return it == file.values.end() ? std::nullopt : std::optional<int>(it->second);
    };
    const auto x = value("x"), y = value("y"), width = value("width"), height = value("height");
    const auto fullscreen = value("fullscreen"), maximized = value("maximized");
    // All six keys found and exactly six entries: nothing is missing and nothing unknown is let
    // through.
    if (!x || !y || !width || !height || !fullscreen || !maximized || file.values.size() != 6) return std::nullopt;
    const auto coordinate = [](int v) { return v > -kMaxCoordinate && v < kMaxCoordinate; };
    const auto flag = [](int v) { return v == 0 || v == 1; };
    // With these limits x + width stays below 1 << 21, so the int sums in overlap() and
    // clampToMonitors() cannot overflow.
    if (!coordinate(*x) || !coordinate(*y) || *width < 1 || *width > kMaxCoordinate || *height < 1 ||
        *height > kMaxCoordinate || !flag(*fullscreen) || !flag(*maximized))
        return std::nullopt;
    return WindowState{{*x, *y, *width, *height}, *fullscreen == 1, *maximized == 1};
}

std::optional<WindowState> loadWindowState(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Any failure to open ends here without a log line, not only a missing file.
    if (!in) return std::nullopt;
    std::string text;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Emptied text is refused by the parser, so an oversized file takes the same path as a damaged
    // one.
    if (text.size() > prefs_format::kMaxFileBytes) text.clear();
    auto state = parseWindowState(text);
    if (!state) engine::log("window: ignoring the damaged " + path + "; the window opens at its first size");
    return state;
}

bool saveWindowState(const std::string& path, const WindowState& state) {
    // A whole new file or none: written aside, then renamed over the old one. Not synced: losing
    // it in a power cut only means a window at its first size.
    const std::string temp = path + ".tmp";
    {
        // The inner block closes the file before it is renamed.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << encodeWindowState(state);
        out.flush();
        // One test covers opening, writing and flushing. It comes after the flush because a full
        // disk may show only when the buffered bytes go out.
        if (!out) {
            engine::log("window: could not save " + path);
            std::remove(temp.c_str());
            return false;
        }
    }
    // When this fails the old file is still in place; only the new one is removed.
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        engine::log("window: could not save " + path);
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace platform
