#pragma once
// The desktop platform: a GLFW window with a GL ES 2 context, the mouse as a finger, OpenAL
// sound, the preferences file, and the frame loop that drives an engine::App.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app.h"
#include "engine/draw_list.h"
#include "engine/platform.h"
#include "platform/common/window_placement.h"
#include "platform/desktop/frame_pacer.h"
#include "platform/gles2/renderer.h"
#include "platform/openal/openal_audio_device.h"

struct GLFWwindow;

namespace platform {

class FilePrefsStore;

struct DesktopOptions {
    int width = 540;  // window size in screen units, portrait by default
    int height = 1170;
    bool vsync = true;
    std::string title = "Zentrova";
    std::string storeFolder;  // empty: platform::dataFolder()
    // Opens where the window was when the game last closed (size, position, full screen), kept in
    // window.txt beside the preferences. Off for test and script windows, which want a fixed size.
    bool rememberWindow = false;
};

// One per process: its GL context stays current on the thread that made it.
class DesktopPlatform final : public engine::Platform {
public:
    // Opens the window; throws std::runtime_error when no window or GL ES 2 context can be made.
    explicit DesktopPlatform(DesktopOptions options = {});
    ~DesktopPlatform() override;
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    // engine::Platform
    double realTime() override;
    int screenWidth() const override { return framebufferWidth_; }
    int screenHeight() const override { return framebufferHeight_; }
    // Sets the render resolution: the scale min(width / screen width, height / screen height),
    // clamped to 0.25..1, kept when the window is resized. Never touches the monitor; the
    // fullScreen flag is not used on the desktop.
    void setResolution(int width, int height, bool fullScreen) override;
    std::int64_t systemMemoryMB() const override;
    bool openURL(std::string_view url) override;
    void quit() override;
    // The desktop has no share sheet: the text goes to the clipboard.
    engine::Shared shareText(std::string_view text) override;
    engine::AudioDevice& audio() override { return audio_; }
    engine::PrefsStore& prefs() override;

    // Runs frames until the window closes or the app wants to quit; flushes the store at the end.
    int run(engine::App& app);

    // For a driver that steps frames itself: gathers the input since the last call into `into`
    // (appended) and returns false once the window should close...
    bool processEvents(engine::InputFrame& into);
    // ...then draws the app's frame into the render target, shows it and swaps.
    void present(engine::App& app);

    // The game font for text (a TrueType file; the bytes are read at once). With afterFirstFrame the
    // atlas is made just before the second frame instead, so the first goes to the screen without
    // waiting for it, its text left out (for a first screen that shows none); the bytes must last.
    void setFont(std::span<const std::uint8_t> font, bool afterFirstFrame = false);
    // Writes the last presented frame, as the window shows it, to a PNG file.
    bool saveScreenshot(const std::string& pngPath);
    // The last presented frame's window pixels, RGBA, top row first; false before the first frame.
    bool captureFrame(std::vector<std::uint8_t>& rgba, int& width, int& height);

    // The size app.draw is given: the screen times the render scale.
    int renderWidth() const;
    int renderHeight() const;
    float renderScale() const { return renderScale_; }
    bool focused() const { return focused_; }
    // F11 and Alt+Enter: full screen on the monitor the window is on, and back to its place.
    void toggleFullscreen();
    bool fullscreen() const;
    OpenALAudioDevice& openAL() { return audio_; }
    // The renderer's figures: the last frame's draw calls, its textures' size on the GPU.
    const gles2::Renderer& renderer() const { return renderer_; }
    GLFWwindow* window() const { return window_; }

private:
    static void onFramebufferSize(GLFWwindow* window, int width, int height);
    static void onMouseButton(GLFWwindow* window, int button, int action, int mods);
    static void onCursorPos(GLFWwindow* window, double x, double y);
    static void onKey(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void onFocus(GLFWwindow* window, int focused);
    static void onIconify(GLFWwindow* window, int iconified);
    static void onWindowPos(GLFWwindow* window, int x, int y);
    static void onWindowSize(GLFWwindow* window, int width, int height);

    void placeWindow();
    void rememberWindowedPlace();
    void saveWindowPlace() const;
    void updateRenderTarget();
    void updateFocus();
    void pointer(engine::PointerEvent::Type type, double x, double y);
    void drawFrame();

    DesktopOptions options_;
    GLFWwindow* window_ = nullptr;
    int framebufferWidth_ = 0, framebufferHeight_ = 0;
    float renderScale_ = 1.0f;
    gles2::Renderer renderer_;
    gles2::RenderTarget target_;
    OpenALAudioDevice audio_;
    std::unique_ptr<FilePrefsStore> prefs_;
    engine::DrawList list_;
    bool presented_ = false;
    std::span<const std::uint8_t> fontAfterFirstFrame_;
    FramePacer pacer_;
    std::string windowFile_;  // empty: the window's place is not remembered
    ScreenRect windowed_;     // where the window goes back to from full screen
    bool fullscreenToggleRequested_ = false;

    // Input gathered while processEvents polls.
    engine::InputFrame* collecting_ = nullptr;
    bool mouseDown_ = false;
    bool hasFocus_ = true, iconified_ = false, focused_ = true;
    engine::App* app_ = nullptr;  // the app run() or present() last drove, told about focus changes
};

}  // namespace platform
