#pragma once
// The desktop preferences store: one small text file, replaced atomically with the previous good
// file kept as a backup. Writes are coalesced and committed by a background thread, never on the
// caller's (frame) thread; flush() and the destructor wait for the last commit.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "engine/prefs_store.h"

namespace platform {

class FilePrefsStore final : public engine::PrefsStore {
public:
    explicit FilePrefsStore(std::string folder, std::string fileName = "prefs.txt");
    ~FilePrefsStore() override;
    FilePrefsStore(const FilePrefsStore&) = delete;
    FilePrefsStore& operator=(const FilePrefsStore&) = delete;

    int getInt(std::string_view key) const override;
    void setInt(std::string_view key, int value) override;
    void flush() override;
    bool failing() const override { return failing_.load(std::memory_order_relaxed); }

    // For tests: how many times the file was committed, and which thread did the last commit.
    std::uint64_t commitCount() const;
    std::thread::id lastWriterThread() const;

private:
    using Values = std::map<std::string, int, std::less<>>;

    void load();
    void removeStaleTempFile();
    void writerLoop();
    // Encodes the current values under the lock, writes them with the lock released, and records
    // the outcome. Returns false when the disk refused.
    bool commitPending(std::unique_lock<std::mutex>& lock);
    bool commit(const std::string& contents);
    std::string path(std::string_view suffix) const;

    std::string folder_;
    std::string fileName_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;    // wakes the writer
    std::condition_variable committed_;  // wakes flush()
    Values values_;
    std::uint64_t version_ = 0;           // bumped by every real change
    std::uint64_t committedVersion_ = 0;  // the version the file holds
    std::uint64_t attemptedVersion_ = 0;  // the version of the last commit attempt, good or not
    std::uint64_t attempts_ = 0;
    std::uint64_t commitCount_ = 0;
    std::thread::id lastWriter_;
    int flushWaiters_ = 0;
    bool stopping_ = false;
    // Touched only by whoever commits (the writer thread once it runs):
    bool mainRejected_ = false;         // the file on disk is bad: move it aside, never over the backup
    std::atomic<bool> failing_{false};  // the last commit failed; logged once per run of failures
    std::string lastContents_;          // what the file holds, so an undone change costs no write
    std::thread writer_;
};

}  // namespace platform
