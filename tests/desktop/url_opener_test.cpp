// Links go to xdg-open as one argument, never through a shell; other schemes never leave the game.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "desktop_test_support.h"
#include "platform/desktop/url_opener.h"

namespace {

// Puts a fake xdg-open first on PATH that writes its argument count and arguments to a file.
class FakeOpener {
public:
    // The script writes to a temporary name and then renames it, so a record that exists is
    // complete and the waiting test cannot read half of it. The old PATH stays behind the new
    // folder because the script itself needs mv.
    FakeOpener() {
        const std::string script = dir_.file("xdg-open");
        desktop_test::writeFile(script,
                                "#!/bin/sh\n"
                                "{ echo \"$#\"; for a in \"$@\"; do echo \"[$a]\"; done; } > '" +
                                    record() +
                                    ".tmp'\n"
                                    "mv '" +
                                    record() + ".tmp' '" + record() + "'\n");
        // The search along PATH passes over a file that is not executable.
        chmod(script.c_str(), 0755);
        const char* path = std::getenv("PATH");
        // Copied before setenv, which may invalidate the pointer getenv gave; an unset PATH is
        // kept as empty.
        oldPath_ = path ? path : "";
        setenv("PATH", (dir_.path() + ":" + oldPath_).c_str(), 1);
    }
    // Runs before the members are destroyed, so PATH stops naming the folder while dir_ still
    // exists.
    ~FakeOpener() { setenv("PATH", oldPath_.c_str(), 1); }

    std::string record() const { return dir_.file("argv.txt"); }
    std::string marker() const { return dir_.file("x"); }
    // What the opener received, once it has run (empty if it did not within the time).
    std::string waitForRecord(double seconds) const {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!desktop_test::fileExists(record()) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return desktop_test::fileExists(record()) ? desktop_test::readFile(record()) : std::string();
    }

private:
    desktop_test::TempDir dir_;
    std::string oldPath_;
};

TEST(UrlOpenerTest, HandsTheLinkOverAsOneArgumentWithoutAShell) {
    FakeOpener opener;
    // The blank would split the link into two arguments in a shell, and the part after the
    // semicolon would create the marker file.
    const std::string url = "https://example.com/a b;touch " + opener.marker();
    ASSERT_TRUE(platform::openUrlWithSystem(url));
    EXPECT_EQ(opener.waitForRecord(10), "1\n[" + url + "]\n");
    // A stray command could finish after the record is written, so it gets a little time to show
    // itself.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(desktop_test::fileExists(opener.marker())) << "part of the link was run as a command";
}

TEST(UrlOpenerTest, RefusesOtherSchemesWithoutStartingAnything) {
    FakeOpener opener;
    // Besides other schemes, the list has text with no scheme, something that reads as an option,
    // and an https link refused for its line break.
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com/", "", "xdg-open", "--help",
                            "https://example.com/\nrm -rf ~"}) {
        EXPECT_FALSE(platform::openUrlWithSystem(url)) << url;
    }
    // Nothing should arrive, so this waits out the full 0.3 seconds.
    EXPECT_EQ(opener.waitForRecord(0.3), "");
}

TEST(UrlOpenerTest, ReportsAMissingOpener) {
    desktop_test::TempDir empty;
    const char* path = std::getenv("PATH");
    const std::string old = path ? path : "";
    // PATH holds only an empty folder, so the lookup cannot find any opener, not even one
    // installed on the machine.
    setenv("PATH", empty.path().c_str(), 1);
    EXPECT_FALSE(platform::openUrlWithSystem("mailto:team@example.com"));
    setenv("PATH", old.c_str(), 1);
}

}  // namespace
