#pragma once
// The web preferences store: one localStorage item per key ("zentrova.level_s3" = "2"), held in
// memory for reads. Writes land in memory at once and reach localStorage at flush(), which the web
// frame loop calls after every frame and when the page is hidden, so a burst of changes costs one
// pass. What another script or a tampering user left in localStorage is checked like the desktop
// file: an item whose key or value is not valid loads as missing, with one console line.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs_store.h"

namespace platform {

class LocalStoragePrefsStore final : public engine::PrefsStore {
public:
    static constexpr std::string_view kPrefix = "zentrova.";

    LocalStoragePrefsStore();

    int getInt(std::string_view key) const override;
    void setInt(std::string_view key, int value) override;
    void flush() override;
    bool failing() const override { return failing_; }

    // False when the browser refuses storage (private mode, blocked cookies): the game then plays
    // from memory and forgets on reload.
    bool persistent() const { return available_; }

private:
    void load();

    std::map<std::string, int, std::less<>> values_;
    std::vector<std::string> pending_;  // keys written since the last flush, each once
    bool available_ = false;
    bool failing_ = false;  // the last write was refused; logged once per run of failures
    int retryIn_ = 0;       // flushes (frames) until refused items are tried again; a change tries at once
};

}  // namespace platform
