/*
 * Keeps integer preferences in one map and the writes per key in another; a key absent from either
 * reads as 0.
 */
#include "platform/headless/memory_prefs_store.h"

#include "engine/log.h"
#include "platform/common/prefs_file_format.h"

namespace platform {

// The result refers to the shared lookup_, which the next call overwrites, so use it at once.
const std::string& MemoryPrefsStore::scratch(std::string_view key) const {
    lookup_.assign(key);
    return lookup_;
}

int MemoryPrefsStore::getInt(std::string_view key) const {
    const auto it = values_.find(scratch(key));
    return it == values_.end() ? 0 : it->second;
}

void MemoryPrefsStore::setInt(std::string_view key, int value) {
    if (!prefs_format::isValidKey(key)) {
        engine::log("prefs: ignoring a write to the invalid key \"" + prefs_format::printableKey(key) + "\"");
        return;
    }
    values_[std::string(key)] = value;
    // A new entry starts at 0, so the first write counts 1.
    ++writeCounts_[std::string(key)];
}

int MemoryPrefsStore::writeCount(std::string_view key) const {
    const auto it = writeCounts_.find(scratch(key));
    return it == writeCounts_.end() ? 0 : it->second;
}

}  // namespace platform
