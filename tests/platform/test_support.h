/*
 * Two scope guards and two file helpers keep a test's side effects inside the test: one guard owns
 * a folder on disk, the other takes over the engine's log sink until it is destroyed.
 */
#pragma once
// Shared by the platform tests: a fresh temp folder per test, and the log captured (from any thread).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"

namespace platform_test {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zentrova-test-XXXXXX").string();
        // mkdtemp writes the unique name into pattern itself. If it fails, path_ stays empty,
        // which the destructor checks.
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }

private:
    std::string path_;
};

class LogCapture {
public:
    LogCapture() {
        // The sink holds this, so the object must stay where it is; hence the deleted copies.
        // Captures that overlap must end in reverse order to restore the right sink.
        previous_ = engine::setLogSink([this](std::string_view line) {
            std::lock_guard lock(mutex_);
            lines_.emplace_back(line);
        });
    }
    ~LogCapture() { engine::setLogSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    std::vector<std::string> lines() const {
        // The copy is made under the lock, so a caller can compare it while other threads still
        // log.
        std::lock_guard lock(mutex_);
        return lines_;
    }
    void clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    engine::LogSink previous_;
};

// Regular files only: reading a FIFO left by a test would block.
inline std::string readFile(const std::string& path) {
    std::error_code ignored;
    // A missing path also gives the placeholder text, while an empty file gives an empty string.
    if (!std::filesystem::is_regular_file(path, ignored)) return "(not a regular file)";
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::string& path, std::string_view contents) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
}

}  // namespace platform_test
