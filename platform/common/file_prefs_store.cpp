#include "platform/common/file_prefs_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/log.h"
#include "platform/common/prefs_file_format.h"

namespace platform {
namespace {

namespace fmt = prefs_format;

// Long enough to fold a burst of changes (a level end writes a dozen keys) into one write, short
// enough that a crash right after loses almost nothing.
constexpr auto kCoalesceDelay = std::chrono::milliseconds(150);
// After a failed write (disk full, folder gone) try again at this pace rather than spin.
constexpr auto kRetryDelay = std::chrono::milliseconds(2000);

std::string errorText(int error) { return std::error_code(error, std::generic_category()).message(); }

// One file as found on disk.
struct FileCheck {
    enum class State { Missing, Unreadable, Corrupt, Good };
    State state = State::Missing;
    std::string reason;
    fmt::Values values;
    std::string contents;
};

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

FileCheck checkFile(const std::string& path) {
    FileCheck check;
    // O_NONBLOCK: a FIFO planted under the file's name must not hang the start-up.
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        // No folder yet (or a file in its place) means no file: the first save reports the rest.
        if (errno != ENOENT && errno != ENOTDIR) {
            check.state = FileCheck::State::Unreadable;
            check.reason = errorText(errno);
        }
        return check;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        check.state = FileCheck::State::Unreadable;
        check.reason = errorText(errno);
        return check;
    }
    if (!S_ISREG(info.st_mode)) {
        check.state = FileCheck::State::Unreadable;
        check.reason = "not a regular file";
        return check;
    }
    check.state = FileCheck::State::Corrupt;
    if (info.st_size > static_cast<off_t>(fmt::kMaxFileBytes)) {
        check.reason = "too large";
        return check;
    }
    // Read one byte past the limit so a file that grew since fstat is still caught.
    std::string contents(fmt::kMaxFileBytes + 1, '\0');
    std::size_t size = 0;
    while (size < contents.size()) {
        const ssize_t n = ::read(fd.get(), contents.data() + size, contents.size() - size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            check.state = FileCheck::State::Unreadable;
            check.reason = errorText(errno);
            return check;
        }
        if (n == 0) break;
        size += static_cast<std::size_t>(n);
    }
    contents.resize(size);
    fmt::ParseResult parsed = fmt::parse(contents);
    if (!parsed.ok) {
        check.reason = std::move(parsed.error);
        return check;
    }
    check.state = FileCheck::State::Good;
    check.values = std::move(parsed.values);
    check.contents = std::move(contents);
    return check;
}

// "prefs.txt is corrupt (bad checksum)", "the backup cannot be read (Permission denied)".
std::string describe(const std::string& subject, const FileCheck& check) {
    switch (check.state) {
        case FileCheck::State::Missing: return subject + " is missing";
        case FileCheck::State::Unreadable: return subject + " cannot be read (" + check.reason + ")";
        case FileCheck::State::Corrupt: return subject + " is corrupt (" + check.reason + ")";
        case FileCheck::State::Good: break;
    }
    return subject + " is fine";
}

bool writeAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

FilePrefsStore::FilePrefsStore(std::string folder, std::string fileName)
    : folder_(std::move(folder)), fileName_(std::move(fileName)) {
    try {
        load();
        removeStaleTempFile();
    } catch (...) {
        // Out of memory at start-up, most likely: play on with defaults rather than crash.
        values_.clear();
        mainRejected_ = false;
        lastContents_.clear();
        engine::log("prefs: could not load " + fileName_ + "; starting empty");
    }
    try {
        writer_ = std::thread([this] { writerLoop(); });
    } catch (...) {
        // flush() and the destructor then write on the caller's thread, at exit only.
        engine::log("prefs: cannot start the writer thread; saving only at exit");
    }
}

FilePrefsStore::~FilePrefsStore() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_one();
    if (writer_.joinable()) {
        writer_.join();
    } else {
        flush();
    }
}

std::string FilePrefsStore::path(std::string_view suffix) const {
    std::string result = folder_;
    if (!result.empty() && result.back() != '/') result += '/';
    result += fileName_;
    result += suffix;
    return result;
}

void FilePrefsStore::load() {
    const FileCheck main = checkFile(path(""));
    if (main.state == FileCheck::State::Good) {
        values_ = main.values;
        lastContents_ = main.contents;
        return;
    }
    // The bad file stays until a good one replaces it, then moves to .corrupt for a look later.
    mainRejected_ = main.state != FileCheck::State::Missing;
    const FileCheck backup = checkFile(path(".bak"));
    const bool mainMissing = main.state == FileCheck::State::Missing;
    switch (backup.state) {
        case FileCheck::State::Good:
            values_ = backup.values;
            engine::log("prefs: " + describe(fileName_, main) + "; using the backup");
            break;
        case FileCheck::State::Missing:
            // Missing and no backup is simply the first run: nothing to say.
            if (!mainMissing) engine::log("prefs: " + describe(fileName_, main) + "; no backup, starting empty");
            break;
        case FileCheck::State::Unreadable:
        case FileCheck::State::Corrupt:
            engine::log("prefs: " + describe(fileName_, main) + (mainMissing ? " and " : ", and ") +
                        describe("the backup", backup) + "; starting empty");
            break;
    }
}

// A temp file is only ever left by a write cut short (a crash, power lost): never the saved file.
void FilePrefsStore::removeStaleTempFile() {
    const std::string tmpPath = path(".tmp");
    if (::unlink(tmpPath.c_str()) == 0) engine::log("prefs: removed " + fileName_ + ".tmp left by an unfinished save");
}

int FilePrefsStore::getInt(std::string_view key) const {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

void FilePrefsStore::setInt(std::string_view key, int value) {
    if (!fmt::isValidKey(key)) {
        engine::log("prefs: ignoring a write to the invalid key \"" + fmt::printableKey(key) + "\"");
        return;
    }
    std::lock_guard lock(mutex_);
    const auto it = values_.lower_bound(key);
    if (it != values_.end() && it->first == key) {
        if (it->second == value) return;
        it->second = value;
    } else {
        values_.emplace_hint(it, std::string(key), value);
    }
    const bool wasClean = version_ == committedVersion_;
    ++version_;
    // The writer sleeps only while clean; once dirty it times its own write.
    if (wasClean) changed_.notify_one();
}

void FilePrefsStore::flush() {
    std::unique_lock lock(mutex_);
    if (version_ == committedVersion_) return;
    if (!writer_.joinable()) {
        commitPending(lock);
        return;
    }
    const std::uint64_t target = version_;
    const std::uint64_t attemptsBefore = attempts_;
    ++flushWaiters_;
    changed_.notify_one();
    // Done when the file holds this version, or when a write of it was tried and failed (already
    // logged): waiting forever at exit on a full disk would be worse than losing the last change.
    committed_.wait(lock, [&] {
        return committedVersion_ >= target || (attempts_ > attemptsBefore && attemptedVersion_ >= target);
    });
    --flushWaiters_;
}

std::uint64_t FilePrefsStore::commitCount() const {
    std::lock_guard lock(mutex_);
    return commitCount_;
}

std::thread::id FilePrefsStore::lastWriterThread() const {
    std::lock_guard lock(mutex_);
    return lastWriter_;
}

void FilePrefsStore::writerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || version_ != committedVersion_; });
        if (version_ == committedVersion_) return;  // stopping, nothing left to write
        if (!stopping_) {
            // A flush hurries a write, but not the retry after a failure: the disk gets its pause.
            const bool retrying = failing_;
            changed_.wait_for(lock, retrying ? kRetryDelay : kCoalesceDelay,
                              [&] { return stopping_ || (flushWaiters_ > 0 && !retrying); });
        }
        const bool ok = commitPending(lock);
        if (!ok && stopping_) return;  // one last try at exit; the failure is logged
    }
}

bool FilePrefsStore::commitPending(std::unique_lock<std::mutex>& lock) {
    const std::uint64_t version = version_;
    bool ok = false;
    try {
        std::string contents = fmt::encode(values_);
        lock.unlock();
        if (contents == lastContents_) {
            ok = true;  // changed and changed back: the file already says this
        } else {
            ok = commit(contents);
            if (ok) lastContents_ = std::move(contents);
        }
    } catch (...) {
        engine::log("prefs: could not save " + fileName_ + " (out of memory)");
    }
    if (!lock.owns_lock()) lock.lock();
    ++attempts_;
    attemptedVersion_ = version;
    if (ok) committedVersion_ = version;
    committed_.notify_all();
    return ok;
}

bool FilePrefsStore::commit(const std::string& contents) {
    const std::string mainPath = path("");
    const std::string tmpPath = path(".tmp");
    auto fail = [&](const char* step, int error) {
        // The saved file is untouched; a half-written temp file is no use to anyone.
        ::unlink(tmpPath.c_str());
        if (!failing_) engine::log("prefs: could not save " + fileName_ + " (" + step + ": " + errorText(error) + ")");
        failing_ = true;
        return false;
    };

    std::error_code folderError;
    std::filesystem::create_directories(folder_, folderError);
    if (folderError) return fail("creating the folder", folderError.value());

    {
        Fd fd(::open(tmpPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (fd.get() < 0) return fail("opening the temp file", errno);
        if (!writeAll(fd.get(), contents)) return fail("writing the temp file", errno);
        if (::fsync(fd.get()) != 0) return fail("syncing the temp file", errno);
        if (::close(fd.release()) != 0) return fail("closing the temp file", errno);
    }
    // Keep the previous good file as the backup; a rejected one goes aside instead so it never
    // overwrites the backup we may be living on.
    const std::string aside = path(mainRejected_ ? ".corrupt" : ".bak");
    // A failure here is not fatal: the rename below still replaces the file atomically, only the
    // backup stays older (and there is no file at all on the first save).
    ::rename(mainPath.c_str(), aside.c_str());
    if (::rename(tmpPath.c_str(), mainPath.c_str()) != 0) return fail("replacing the file", errno);
    mainRejected_ = false;
    {
        Fd dir(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        // Some file systems cannot sync a folder; the data itself is already synced.
        if (dir.get() >= 0) ::fsync(dir.get());
    }
    failing_ = false;
    {
        std::lock_guard lock(mutex_);
        ++commitCount_;
        lastWriter_ = std::this_thread::get_id();
    }
    return true;
}

}  // namespace platform
