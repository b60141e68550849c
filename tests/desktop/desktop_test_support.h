#pragma once
// Helpers shared by the window, renderer, audio and opener tests.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/app.h"
#include "engine/draw_list.h"
#include "platform/desktop/desktop_platform.h"

namespace content {
// The game font, embedded at build time.
extern const std::uint8_t embeddedFontData[];
extern const std::size_t embeddedFontSize;
}  // namespace content

namespace desktop_test {

inline std::span<const std::uint8_t> gameFont() { return {content::embeddedFontData, content::embeddedFontSize}; }

// A fresh empty folder under the system temp folder, removed by the destructor.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// A test window: no vsync (frames as fast as they come), its store in `store`.
inline platform::DesktopOptions testWindowOptions(const TempDir& store) {
    platform::DesktopOptions options;
    options.vsync = false;
    options.storeFolder = store.path();
    return options;
}

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& text);
bool fileExists(const std::string& path);

// Where screenshots go (ZENTROVA_TEST_OUT), created on demand; empty when not set.
std::string screenshotFolder();

// Runs one test of this executable in a fresh process with env changed (nullopt: unset), and
// returns its exit status; the child's output is appended to output. Needed where a library reads
// its configuration once per process (OpenAL).
int runIsolated(const std::string& testName, const std::vector<std::pair<std::string, std::optional<std::string>>>& env,
                std::string& output);

// Counts operator new calls made while counting is on (this thread or any other).
void startCountingAllocations();
long stopCountingAllocations();

// An app that draws whatever paint() puts in the list and records what the loop did to it.
class ScriptedApp : public engine::App {
public:
    std::function<void(engine::DrawList&, int width, int height)> paint;
    int fps = 60;
    int quitAfterFrames = -1;
    int frames = 0, draws = 0;
    int lastWidth = 0, lastHeight = 0;
    std::vector<double> deltas;
    std::vector<bool> focusChanges;

    void frame(double unscaledSeconds, const engine::InputFrame&) override {
        ++frames;
        deltas.push_back(unscaledSeconds);
    }
    void draw(engine::DrawList& out, int width, int height) override {
        ++draws;
        lastWidth = width;
        lastHeight = height;
        out.targetWidth = width;
        out.targetHeight = height;
        out.viewport = {0, 0, float(width), float(height)};
        if (paint) paint(out, width, height);
    }
    int targetFrameRate() const override { return fps; }
    void focusChanged(bool focused) override { focusChanges.push_back(focused); }
    bool wantsQuit() const override { return quitAfterFrames >= 0 && frames >= quitAfterFrames; }
};

// Window pixels, top row first, with helpers that take lower-left-origin coordinates like the
// draw list does.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    struct Pixel {
        int r, g, b, a;
    };
    Pixel at(int x, int yFromBottom) const {
        const std::size_t i = (std::size_t(height - 1 - yFromBottom) * std::size_t(width) + std::size_t(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
    // How many pixels in [x0, x1) x [y0, y1) satisfy pred.
    int count(int x0, int y0, int x1, int y1, const std::function<bool(Pixel)>& pred) const;
};

// Colour close to (r, g, b) in 0..255, within tolerance per channel.
bool near(Image::Pixel p, int r, int g, int b, int tolerance = 8);

}  // namespace desktop_test
