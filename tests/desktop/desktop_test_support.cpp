/*
 * Gives the desktop tests their shared tools: temporary folders, file access, a fresh process for
 * one test, pixel checks and a count of heap allocations. The count works by replacing the global
 * operator new, with two atomics shared by all threads. runIsolated builds on the other helpers:
 * the child writes to a log in a TempDir, which is read back once the child has ended.
 */
#include "desktop_test_support.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>

extern char** environ;

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

// The window tests must not depend on a sound card: OpenAL gets its silent null output unless
// the caller chose a driver or a configuration. Runs before any test opens a device.
const bool quietAudio = [] {
    if (!std::getenv("ALSOFT_CONF")) setenv("ALSOFT_DRIVERS", "null", 0);
    return true;
}();

}  // namespace

// Replacing the global allocator pairs malloc with free by design.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    // Only the total matters and no other data is passed along with it, so relaxed order is
    // enough.
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Forwards to the single form, which counts the call once.
void* operator new[](std::size_t size) { return operator new(size); }
// The nothrow forms too: every plain delete below must meet an allocation made here.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace desktop_test {

TempDir::TempDir() {
    // mkdtemp writes the chosen name over the X's in place, so it needs a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "zentrova-desktop-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    // With an error_code a failed removal does not throw, and an exception leaving a destructor
    // would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

bool fileExists(const std::string& path) { return std::filesystem::exists(path); }

std::string screenshotFolder() {
    const char* out = std::getenv("ZENTROVA_TEST_OUT");
    if (!out || !*out) return {};
    std::error_code ignored;
    std::filesystem::create_directories(out, ignored);
    return out;
}

int runIsolated(const std::string& testName, const std::vector<std::pair<std::string, std::optional<std::string>>>& env,
                std::string& output) {
    std::vector<std::string> vars;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string key = entry.substr(0, entry.find('='));
        bool replaced = false;
        // An overridden variable is dropped here and added below only if it has a value, so
        // nullopt unsets it and no stale entry remains beside the new one.
        for (const auto& [k, v] : env) replaced = replaced || k == key;
        if (!replaced) vars.push_back(entry);
    }
    for (const auto& [k, v] : env)
        if (v) vars.push_back(k + "=" + *v);

    TempDir dir;
    const std::string log = dir.file("child.log");
    std::vector<std::string> args = {"/proc/self/exe", "--gtest_filter=" + testName, "--gtest_also_run_disabled_tests"};
    // These hold pointers into args and vars, so neither may change before the spawn.
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& v : vars) envp.push_back(v.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Duplicated after the open, so both streams share one file offset and do not overwrite each
    // other.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        output += std::string("spawn failed: ") + std::strerror(error);
        return -1;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Must happen before dir is destroyed, which deletes the log.
    output += readFile(log);
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // A child killed by a signal returns 128 plus its number, as in a shell: signal 11 gives 139.
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

void startCountingAllocations() {
    // Zeroed before counting starts, or an allocation on another thread could be wiped out.
    allocations = 0;
    counting = true;
}

long stopCountingAllocations() {
    counting = false;
    return allocations.load();
}

int Image::count(int x0, int y0, int x1, int y1, const std::function<bool(Pixel)>& pred) const {
    int n = 0;
    // The rectangle is cut to the image, since at() does no range check: x from -5 to 3 visits 0,
    // 1 and 2.
    for (int y = std::max(y0, 0); y < std::min(y1, height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, width); ++x)
            if (pred(at(x, y))) ++n;
    return n;
}

// Alpha is not compared.
bool near(Image::Pixel p, int r, int g, int b, int tolerance) {
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

}  // namespace desktop_test
