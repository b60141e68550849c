#pragma once
// The platform without a window or a device, for tests and tools: a clock that moves only when
// told, input the driver injects, silent audio that records what played, and preferences in
// memory or in a real folder.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform.h"
#include "platform/headless/recording_audio_device.h"

namespace platform {

class FilePrefsStore;
class MemoryPrefsStore;

class HeadlessPlatform final : public engine::Platform {
public:
    struct Options {
        // A folder for a FilePrefsStore; none keeps the preferences in memory.
        std::optional<std::string> storeFolder;
        int width = 1080;
        int height = 2340;
        std::int64_t memoryMB = 8192;
    };

    struct ResolutionCall {
        int width = 0;
        int height = 0;
        bool fullScreen = false;
        bool operator==(const ResolutionCall&) const = default;
    };

    HeadlessPlatform();
    explicit HeadlessPlatform(Options options);
    ~HeadlessPlatform() override;
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    // engine::Platform
    double realTime() override { return now_; }
    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }
    void setResolution(int width, int height, bool fullScreen) override;
    std::int64_t systemMemoryMB() const override { return memoryMB_; }
    bool openURL(std::string_view url) override;
    void quit() override { quitRequested_ = true; }
    RecordingAudioDevice& audio() override { return audio_; }
    engine::PrefsStore& prefs() override { return *prefs_; }
    // The wall clock starts at a fixed moment and moves with the fake clock, so runs repeat.
    std::int64_t wallClockSeconds() const override { return wallClockStart_ + static_cast<std::int64_t>(now_); }
    engine::Shared shareText(std::string_view text) override {
        sharedTexts_.emplace_back(text);
        return engine::Shared::Clipboard;
    }
    // The phone's facilities, recorded for tests.
    void vibrate(int milliseconds) override { vibrations_.push_back(milliseconds); }
    bool prefersReducedMotion() const override { return reducedMotion_; }
    void keepScreenOn(bool on) override { screenKeptOn_ = on; }

    // The fake clock: the only way time passes, for the platform and its audio.
    void advanceTime(double seconds);

    void setScreenSize(int width, int height);
    void setSystemMemoryMB(std::int64_t megabytes) { memoryMB_ = megabytes; }
    const std::optional<ResolutionCall>& lastResolution() const { return lastResolution_; }

    // 2026-01-01 00:00 UTC unless a driver sets another moment.
    void setWallClockStart(std::int64_t unixSeconds) { wallClockStart_ = unixSeconds; }
    const std::vector<std::string>& sharedTexts() const { return sharedTexts_; }
    // The buzzes asked for, in milliseconds, oldest first.
    const std::vector<int>& vibrations() const { return vibrations_; }
    bool screenKeptOn() const { return screenKeptOn_; }
    void setPrefersReducedMotion(bool calm) { reducedMotion_ = calm; }

    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    const std::vector<std::string>& refusedUrls() const { return refusedUrls_; }

    bool quitRequested() const { return quitRequested_; }
    void clearQuitRequest() { quitRequested_ = false; }

    // The store's concrete type, or nullptr when it is the other kind.
    MemoryPrefsStore* memoryPrefs() { return memoryPrefs_; }
    FilePrefsStore* filePrefs() { return filePrefs_; }
    // A relaunch as far as the store can tell: a file store is flushed, closed and loaded again
    // from its folder; a memory store keeps its values. References from prefs() taken before
    // this call are no longer valid.
    void reopenPrefs();

    // Input for the next frame: the driver fills it, the frame loop takes it.
    engine::InputFrame& pendingInput() { return pending_; }
    // A finger down and up at position (framebuffer pixels, origin lower-left) in the same frame.
    void tap(engine::Vec2 position, int finger = 0);
    void pressBack() { pending_.backPressed = true; }
    // Hands the pending input to out and leaves an empty frame pending (buffers are kept, so a
    // steady frame allocates nothing).
    void takeInput(engine::InputFrame& out);

private:
    void makePrefs();

    Options options_;
    double now_ = 0.0;
    int width_;
    int height_;
    std::int64_t memoryMB_;
    std::optional<ResolutionCall> lastResolution_;
    std::vector<std::string> openedUrls_;
    std::vector<std::string> refusedUrls_;
    std::vector<std::string> sharedTexts_;
    std::int64_t wallClockStart_ = 1767225600;
    std::vector<int> vibrations_;
    bool reducedMotion_ = false;
    bool screenKeptOn_ = false;
    bool quitRequested_ = false;
    RecordingAudioDevice audio_;
    std::unique_ptr<engine::PrefsStore> prefs_;
    MemoryPrefsStore* memoryPrefs_ = nullptr;
    FilePrefsStore* filePrefs_ = nullptr;
    engine::InputFrame pending_;
};

}  // namespace platform
