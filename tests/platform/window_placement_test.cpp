// The desktop window's remembered place: put back on a monitor that still exists, and its file.
#include "platform/common/window_placement.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/common/prefs_file_format.h"
#include "test_support.h"

namespace {

using platform::ScreenRect;
using platform::WindowState;
namespace fmt = platform::prefs_format;

// A laptop panel with a bar along the bottom, and a monitor to its right.
const std::vector<ScreenRect> kTwoMonitors = {{0, 0, 1920, 1040}, {1920, 0, 1280, 1024}};

TEST(WindowPlacement, SavedPlaceIsPutOnAMonitorThatExists) {
    struct Case {
        const char* what;
        ScreenRect saved;
        std::vector<ScreenRect> areas;
        ScreenRect expected;
    };
    // The monitor holding most of the window wins. At x = 1500, 420 of 540 columns lie on the
    // first, so the window moves left to 1920 - 540 = 1380; at 1800 only 120 do, so it moves right
    // to 1920. With no overlap it is centred on the first: (1920 - 540) / 2 = 690 and (1040 - 900)
    // / 2 = 70. A size is cut only when it exceeds the work area, and an empty monitor list leaves
    // the place unchanged.
    const Case cases[] = {
        {"inside the first monitor", {100, 80, 540, 900}, kTwoMonitors, {100, 80, 540, 900}},
        {"inside the second monitor", {2000, 50, 500, 800}, kTwoMonitors, {2000, 50, 500, 800}},
        {"its monitor is gone", {5000, 100, 540, 900}, kTwoMonitors, {690, 70, 540, 900}},
        {"mostly on the first, over the edge", {1500, 100, 540, 900}, kTwoMonitors, {1380, 100, 540, 900}},
        {"mostly on the second", {1800, 100, 540, 900}, kTwoMonitors, {1920, 100, 540, 900}},
        {"taller than the work area", {100, 0, 540, 1170}, kTwoMonitors, {100, 0, 540, 1040}},
        {"title bar above the screen", {100, -300, 540, 900}, kTwoMonitors, {100, 0, 540, 900}},
        {"bigger than the monitor", {-50, -50, 4000, 3000}, kTwoMonitors, {0, 0, 1920, 1040}},
        {"a monitor left of the primary",
         {-1000, 200, 600, 500},
         {{0, 0, 1920, 1080}, {-1280, 0, 1280, 1024}},
         {-1000, 200, 600, 500}},
        {"work area below a top panel", {300, 0, 540, 900}, {{0, 32, 1920, 1048}}, {300, 32, 540, 900}},
        {"no monitor at all", {5000, 100, 540, 900}, {}, {5000, 100, 540, 900}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::clampToMonitors(c.saved, c.areas), c.expected);
    }
}

TEST(WindowPlacement, FirstWindowIsCentredAndShrunkKeepingItsShape) {
    // This one fits at full size, so it is only centred: (1080 - 540) / 2 = 270 and (1920 - 1170)
    // / 2 = 375.
    EXPECT_EQ(platform::defaultPlacement(540, 1170, {0, 0, 1080, 1920}), (ScreenRect{270, 375, 540, 1170}));
    // 95% of 1040 is 988 high; the width follows the portrait shape.
    EXPECT_EQ(platform::defaultPlacement(540, 1170, {0, 0, 1920, 1040}), (ScreenRect{732, 26, 456, 988}));
}

TEST(WindowPlacement, FileKeepsTheStateAndRefusesWhatTheGameDidNotWrite) {
    // A negative x is valid, as a monitor may lie left of the primary one.
    const WindowState state{{-1200, 40, 610, 980}, true, false};
    EXPECT_EQ(platform::parseWindowState(platform::encodeWindowState(state)), state);

    const fmt::Values good = {{"x", 10},       {"y", 20},         {"width", 300},
                              {"height", 400}, {"fullscreen", 0}, {"maximized", 1}};
    // The unchanged set must parse first, or the refusals below would prove nothing.
    ASSERT_TRUE(platform::parseWindowState(fmt::encode(good)));
    struct Bad {
        const char* what;
        const char* key;
        int value;
    };
    const Bad bad[] = {{"zero width", "width", 0},
                       {"negative height", "height", -5},
                       {"a flag of 2", "fullscreen", 2},
                       {"far away", "x", 2000000000},
                       {"a key of another file", "music", 1}};
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.what);
        fmt::Values values = good;
        // This replaces a value or, for "music", adds a seventh key. Encoding again gives a
        // matching checksum, so the refusal has to come from the window rules and not from the
        // file format.
        values[b.key] = b.value;
        EXPECT_FALSE(platform::parseWindowState(fmt::encode(values)));
    }
    fmt::Values missing = good;
    missing.erase("maximized");
    EXPECT_FALSE(platform::parseWindowState(fmt::encode(missing)));
    std::string flipped = fmt::encode(good);
    // The first "300" is the width, which becomes 900. That is a legal width, so only the checksum
    // can reveal the change.
    flipped[flipped.find("300")] = '9';  // the checksum no longer matches
    EXPECT_FALSE(platform::parseWindowState(flipped));
    EXPECT_FALSE(platform::parseWindowState(""));
}

TEST(WindowPlacement, SavedFileLoadsBackAndADamagedOneIsIgnoredWithOneLogLine) {
    platform_test::TempDir dir;
    platform_test::LogCapture log;
    const std::string path = dir.file("window.txt");
    // A missing file gives no state and logs nothing, unlike a file that exists but cannot be
    // parsed.
    EXPECT_FALSE(platform::loadWindowState(path));
    EXPECT_TRUE(log.lines().empty()) << "a first start is not a fault";

    const WindowState state{{120, 60, 700, 900}, false, true};
    ASSERT_TRUE(platform::saveWindowState(path, state));
    EXPECT_EQ(platform::loadWindowState(path), state);
    // No temporary file may stay beside the saved one after a successful save.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    platform_test::writeFile(path, "zentrova-prefs 1\nwidth=oops\n");
    EXPECT_FALSE(platform::loadWindowState(path));
    // The count covers the whole test so far, so the missing file and the good load added no
    // lines.
    EXPECT_EQ(log.lines().size(), 1u);
    // Saving does not create missing folders; it reports failure through its result.
    EXPECT_FALSE(platform::saveWindowState(dir.file("no-such-folder/window.txt"), state));
}

}  // namespace
