/*
 * Turns platform requests into state a driver can read back. URLs are sorted into opened and
 * refused lists, a resolution call is only remembered, and input waits in a pending frame until
 * taken. advanceTime() moves the clock and the audio together, while the preferences store is
 * chosen from the options at construction and rebuilt by reopenPrefs().
 */
#include "platform/headless/headless_platform.h"

#include <utility>

#include "platform/common/file_prefs_store.h"
#include "platform/common/url_policy.h"
#include "platform/headless/memory_prefs_store.h"

namespace platform {

HeadlessPlatform::HeadlessPlatform() : HeadlessPlatform(Options{}) {}

HeadlessPlatform::HeadlessPlatform(Options options)
    : options_(std::move(options)), width_(options_.width), height_(options_.height), memoryMB_(options_.memoryMB) {
    makePrefs();
}

HeadlessPlatform::~HeadlessPlatform() = default;

void HeadlessPlatform::makePrefs() {
    if (options_.storeFolder) {
        auto store = std::make_unique<FilePrefsStore>(*options_.storeFolder);
        // Taken before the move empties store; prefs_ owns the object, and only the pointer of the
        // chosen kind is set.
        filePrefs_ = store.get();
        prefs_ = std::move(store);
    } else {
        auto store = std::make_unique<MemoryPrefsStore>();
        memoryPrefs_ = store.get();
        prefs_ = std::move(store);
    }
}

void HeadlessPlatform::reopenPrefs() {
    if (!filePrefs_) return;
    // The old store must be gone (its last write done) before the new one reads the folder.
    filePrefs_ = nullptr;
    prefs_.reset();
    makePrefs();
}

void HeadlessPlatform::setResolution(int width, int height, bool fullScreen) {
    lastResolution_ = ResolutionCall{width, height, fullScreen};
}

bool HeadlessPlatform::openURL(std::string_view url) {
    if (!isAllowedUrl(url)) {
        refusedUrls_.emplace_back(url);
        return false;
    }
    openedUrls_.emplace_back(url);
    return true;
}

void HeadlessPlatform::advanceTime(double seconds) {
    // Negated so that NaN is turned away along with zero and negative steps.
    if (!(seconds > 0.0)) return;
    now_ += seconds;
    audio_.advance(seconds);
}

void HeadlessPlatform::setScreenSize(int width, int height) {
    width_ = width;
    height_ = height;
}

void HeadlessPlatform::tap(engine::Vec2 position, int finger) {
    pending_.pointers.push_back({engine::PointerEvent::Type::Down, finger, position});
    pending_.pointers.push_back({engine::PointerEvent::Type::Up, finger, position});
}

void HeadlessPlatform::takeInput(engine::InputFrame& out) {
    // Whatever out still held lands in pending_ and is dropped by the clear.
    std::swap(out, pending_);
    pending_.clear();
}

}  // namespace platform
