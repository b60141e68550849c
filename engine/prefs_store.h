#pragma once
// The preferences store: 32-bit integers under string keys, 0 when missing.
#include <string_view>

namespace engine {

class PrefsStore {
public:
    virtual ~PrefsStore() = default;
    // The value under key, or 0 when the key was never written.
    virtual int getInt(std::string_view key) const = 0;
    // Writes at once from the caller's view: the next getInt sees it. A store that persists may
    // commit to disk later, off the caller's thread.
    virtual void setInt(std::string_view key, int value) = 0;
    // Blocks until everything written so far is committed (called at exit).
    virtual void flush() = 0;
    // True while what was written could not be kept (a full disk, storage refused): the values
    // stay readable and the store keeps trying. A store that cannot fail never is.
    virtual bool failing() const { return false; }
};

}  // namespace engine
