/*
 * Runs the game at wall-clock pace and filters which sounds reach the output. The host hands
 * itself to the app as platform and audio device, so the app's play calls come back here, where
 * the clip remembered by setClip decides. The app has to be launched before the first frame.
 */
#include "apps/mix/realtime_host.h"

#include <thread>

#include "platform/common/file_prefs_store.h"

namespace mix {
namespace {

bool isMusic(const engine::AudioClip* clip) { return clip && clip->name.rfind("music", 0) == 0; }

}  // namespace

RealTimeHost::RealTimeHost(const script::HostSettings& settings, Part part)
    : headless_(settings.headlessOptions()), seed_(settings.seed), part_(part) {}

void RealTimeHost::launch() { app_ = std::make_unique<game::GameApp>(platform(), seed_); }

void RealTimeHost::stop() {
    app_.reset();
    if (platform::FilePrefsStore* store = headless_.filePrefs()) store->flush();
}

void RealTimeHost::frame(double seconds) {
    if (!started_) {
        started_ = true;
        start_ = std::chrono::steady_clock::now();
    }
    headless_.advanceTime(seconds);
    headless_.takeInput(input_);
    app_->frame(seconds, input_);
    scriptSeconds_ += seconds;
    // The deadline counts from the first frame's start, not from the last wake-up, so a late frame
    // is made up by shorter waits.
    std::this_thread::sleep_until(start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(scriptSeconds_)));
}

std::vector<std::string> RealTimeHost::takeSoundsPlayed() {
    std::vector<std::string> out;
    out.swap(played_);
    return out;
}

void RealTimeHost::destroyVoice(Voice v) {
    clips_.erase(v);
    device_.destroyVoice(v);
}

void RealTimeHost::setClip(Voice v, const engine::AudioClip* clip) {
    clips_[v] = clip;
    device_.setClip(v, clip);
}

void RealTimeHost::play(Voice v) {
    const auto it = clips_.find(v);
    const engine::AudioClip* clip = it == clips_.end() ? nullptr : it->second;
    // Noted before the filter, so the list doesn't depend on the part let through.
    if (clip) played_.push_back(clip->name);
    // For Effects both sides must be false, for Music both true; a voice without a clip counts as
    // an effect.
    const bool heard = part_ == Part::Everything || (part_ == Part::Music) == isMusic(clip);
    if (heard) device_.play(v);
}

}  // namespace mix
