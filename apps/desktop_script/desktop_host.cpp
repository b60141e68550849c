/*
 * Runs the game in a real window while a script supplies the time and the input. The host passes
 * itself to the game as platform and audio device, so most calls go straight to the window, while
 * the store, URLs and the log of started clips are handled here. Taps and back presses gather in
 * pending_ until frame() hands them over. launch() must come before frame() or screenshot(), since
 * both dereference app_.
 */
#include "apps/desktop_script/desktop_host.h"

#include <string>

#include "content/content.h"
#include "engine/log.h"
#include "platform/common/url_policy.h"
#include "scene/game_app.h"

namespace script {

DesktopHost::DesktopHost(const HostSettings& settings)
    : desktop_([&] {
          platform::DesktopOptions options;
          // A phone-sized window: half the phone's pixels keeps it on a 1080 x 1920 screen.
          options.width = settings.width / 2;
          options.height = settings.height / 2;
          options.vsync = false;
          options.storeFolder = settings.storeFolder;
          return options;
      }()),
      seed_(settings.seed),
      device_(&desktop_.audio()),
      storeFolder_(settings.storeFolder),
      memoryMB_(settings.memoryMB),
      prefs_(std::make_unique<platform::FilePrefsStore>(storeFolder_)) {
    content::setScreen(game::GameApp::pictureScreen(desktop_));
    desktop_.setFont(content::library().font);
}

DesktopHost::~DesktopHost() = default;

void DesktopHost::launch() { app_ = std::make_unique<game::GameApp>(platform(), seed_); }

void DesktopHost::stop() {
    // The app goes first, so anything it stores while being destroyed is still in the flush.
    app_.reset();
    prefs_->flush();
}

void DesktopHost::reopenStore() {
    // Resetting first closes the old store before the new one opens the same folder; a plain
    // assignment would overlap them. References from prefs() dangle afterwards, so no app should
    // be running.
    prefs_.reset();
    prefs_ = std::make_unique<platform::FilePrefsStore>(storeFolder_);
}

bool DesktopHost::openURL(std::string_view url) {
    // A scripted run never starts a browser; it only says what would have been opened.
    const bool allowed = platform::isAllowedUrl(url);
    engine::log(std::string(allowed ? "open url: " : "refused url: ") + std::string(url));
    return allowed;
}

void DesktopHost::frame(double seconds) {
    // The window's own events are drained (so it stays responsive) but only injected input counts.
    desktop_.processEvents(events_);
    events_.clear();
    app_->frame(seconds, pending_);
    // Cleared once the app has seen it, so a tap counts in one frame only.
    pending_.clear();
    desktop_.present(*app_);
}

void DesktopHost::tap(engine::Vec2 screenPixel) {
    pending_.pointers.push_back({engine::PointerEvent::Type::Down, 0, screenPixel});
    pending_.pointers.push_back({engine::PointerEvent::Type::Up, 0, screenPixel});
}

std::vector<std::string> DesktopHost::takeSoundsPlayed() {
    std::vector<std::string> out;
    out.swap(played_);
    return out;
}

bool DesktopHost::screenshot(const std::string& path) {
    desktop_.present(*app_);
    return desktop_.saveScreenshot(path);
}

void DesktopHost::destroyVoice(Voice v) {
    clips_.erase(v);
    device_->destroyVoice(v);
}

void DesktopHost::setClip(Voice v, const engine::AudioClip* clip) {
    clips_[v] = clip;
    device_->setClip(v, clip);
}

void DesktopHost::play(Voice v) {
    // A voice with no clip, or a null one, adds no name.
    if (auto it = clips_.find(v); it != clips_.end() && it->second) played_.push_back(it->second->name);
    device_->play(v);
}

}  // namespace script
