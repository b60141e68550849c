#pragma once
// A store in front of another: reads see the sandbox's own writes first, then the store behind;
// writes stay in the sandbox and never reach the store behind. Lets a run be played again without
// touching what the player has saved.
#include <map>
#include <string>
#include <string_view>

#include "engine/prefs_store.h"

namespace engine {

class SandboxPrefsStore final : public PrefsStore {
public:
    explicit SandboxPrefsStore(const PrefsStore& behind) : behind_(behind) {}

    int getInt(std::string_view key) const override {
        const auto it = written_.find(key);
        return it != written_.end() ? it->second : behind_.getInt(key);
    }
    void setInt(std::string_view key, int value) override { written_.insert_or_assign(std::string(key), value); }
    void flush() override {}

private:
    const PrefsStore& behind_;
    std::map<std::string, int, std::less<>> written_;
};

}  // namespace engine
