#include "platform/web/local_storage_prefs_store.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/log.h"
#include "platform/common/prefs_file_format.h"
#include "platform/web/page.h"

namespace platform {
namespace {

namespace fmt = prefs_format;

// A valid value is an int32 in decimal: 11 characters, or a few more with leading zeros. A longer
// item is refused whole; one character past the limit is read to tell it apart without copying a
// huge value out of the page.
constexpr std::size_t kMaxValueLength = 16;
// Our prefix and the longest valid key, and one more to see that a key is longer.
constexpr std::size_t kMaxKeyRead = LocalStoragePrefsStore::kPrefix.size() + fmt::kMaxKeyLength + 1;
// Refused items go again about every two seconds (a flush is a frame) until the browser takes them.
constexpr int kRetryFrames = 120;

struct FreeDeleter {
    void operator()(char* p) const { std::free(p); }
};
using PageString = std::unique_ptr<char, FreeDeleter>;

}  // namespace

LocalStoragePrefsStore::LocalStoragePrefsStore() {
    pending_.reserve(32);
    load();
}

void LocalStoragePrefsStore::load() {
    available_ = zentrova_storage_available() != 0;
    if (!available_) {
        engine::log("prefs: this browser keeps no local storage; progress lasts until the page closes");
        return;
    }
    std::size_t rejected = 0;
    std::string firstRejected;
    const int count = zentrova_storage_count();
    for (int i = 0; i < count; ++i) {
        const PageString rawKey(zentrova_storage_key(i, int(kMaxKeyRead)));
        if (!rawKey) continue;
        const std::string_view fullKey(rawKey.get());
        if (fullKey.substr(0, kPrefix.size()) != kPrefix) continue;  // not ours
        const std::string_view key = fullKey.substr(kPrefix.size());
        const PageString rawValue(zentrova_storage_get(rawKey.get(), int(kMaxValueLength + 1)));
        const std::string_view text = rawValue ? std::string_view(rawValue.get()) : std::string_view();
        int value = 0;
        const bool good = rawValue && text.size() <= kMaxValueLength && fmt::isValidKey(key) &&
                          fmt::parseInt32(text, value) && values_.size() < fmt::kMaxEntries;
        if (good) {
            values_.emplace(std::string(key), value);
            continue;
        }
        if (rejected++ == 0) firstRejected = fmt::printableKey(key);
    }
    if (rejected > 0)
        engine::log("prefs: " + std::to_string(rejected) + " stored value" + (rejected == 1 ? "" : "s") +
                    " not valid, read as missing (first: \"" + firstRejected + "\")");
}

int LocalStoragePrefsStore::getInt(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

void LocalStoragePrefsStore::setInt(std::string_view key, int value) {
    if (!fmt::isValidKey(key)) {
        engine::log("prefs: ignoring a write to the invalid key \"" + fmt::printableKey(key) + "\"");
        return;
    }
    auto it = values_.lower_bound(key);
    if (it != values_.end() && it->first == key) {
        if (it->second == value) return;
        it->second = value;
    } else {
        it = values_.emplace_hint(it, std::string(key), value);
    }
    if (std::find(pending_.begin(), pending_.end(), key) == pending_.end()) pending_.push_back(it->first);
    retryIn_ = 0;
}

void LocalStoragePrefsStore::flush() {
    if (!available_) pending_.clear();
    if (pending_.empty()) return;
    if (retryIn_ > 0) {
        --retryIn_;
        return;
    }
    std::string item(kPrefix);
    // Refused items stay pending and go again with the next change or a while later, not every frame.
    const auto stored = std::remove_if(pending_.begin(), pending_.end(), [&](const std::string& key) {
        item.resize(kPrefix.size());
        item += key;
        return zentrova_storage_set(item.c_str(), std::to_string(getInt(key)).c_str()) != 0;
    });
    pending_.erase(stored, pending_.end());
    const bool failed = !pending_.empty();
    if (failed && !failing_) engine::log("prefs: the browser refused to store progress (storage full?)");
    failing_ = failed;
    retryIn_ = failed ? kRetryFrames : 0;
}

}  // namespace platform
