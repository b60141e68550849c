#pragma once
// The preferences store for tests and tools: a plain map, nothing on disk. Keys are checked as the
// file store checks them, so a bad key shows up here too. Single-threaded, like the game.
#include <map>
#include <string>
#include <string_view>

#include "engine/prefs_store.h"

namespace platform {

class MemoryPrefsStore final : public engine::PrefsStore {
public:
    int getInt(std::string_view key) const override;
    // Invalid keys are ignored with one log line each.
    void setInt(std::string_view key, int value) override;
    void flush() override {}

    const std::map<std::string, int>& values() const { return values_; }
    // How many times setInt was called per (valid) key, same value or not: "written once" checks.
    const std::map<std::string, int>& writeCounts() const { return writeCounts_; }
    int writeCount(std::string_view key) const;
    void clearWriteCounts() { writeCounts_.clear(); }

private:
    const std::string& scratch(std::string_view key) const;

    std::map<std::string, int> values_;
    std::map<std::string, int> writeCounts_;
    mutable std::string lookup_;  // reused so a read per frame allocates nothing
};

}  // namespace platform
