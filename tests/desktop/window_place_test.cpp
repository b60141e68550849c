// The window under Xvfb (one 1080 x 1920 screen, no window manager): it reopens where it was,
// comes back onto the screen from a monitor that is gone, goes full screen and back, and on a
// HiDPI screen opens at the screen's pixel ratio.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "desktop_test_support.h"
#include "platform/common/window_placement.h"
#include "platform/desktop/desktop_platform.h"
#include "x11_resources.h"

namespace {

constexpr int kScreenW = 1080, kScreenH = 1920;

platform::DesktopOptions remembering(const desktop_test::TempDir& folder) {
    platform::DesktopOptions options;
    options.width = 300;
    options.height = 500;
    options.vsync = false;
    options.storeFolder = folder.path();
    options.rememberWindow = true;
    return options;
}

void pump(platform::DesktopPlatform& desktop) {
    engine::InputFrame input;
    for (int i = 0; i < 3; ++i) desktop.processEvents(input);
}

// The X server answers a change in its own time: read events until `done` or two seconds pass.
bool pumpUntil(platform::DesktopPlatform& desktop, const std::function<bool()>& done) {
    engine::InputFrame input;
    for (int i = 0; i < 200; ++i) {
        desktop.processEvents(input);
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

platform::ScreenRect placeOf(const platform::DesktopPlatform& desktop) {
    platform::ScreenRect r;
    glfwGetWindowPos(desktop.window(), &r.x, &r.y);
    glfwGetWindowSize(desktop.window(), &r.width, &r.height);
    return r;
}

TEST(WindowPlace, ReopensAtItsLastSizeAndPosition) {
    desktop_test::TempDir folder;
    {
        platform::DesktopPlatform first(remembering(folder));
        // The first window is centred on the screen.
        EXPECT_EQ(placeOf(first), (platform::ScreenRect{390, 710, 300, 500}));
        glfwSetWindowSize(first.window(), 420, 760);
        glfwSetWindowPos(first.window(), 130, 170);
        pump(first);
    }
    platform::DesktopPlatform again(remembering(folder));
    EXPECT_EQ(placeOf(again), (platform::ScreenRect{130, 170, 420, 760}));
    EXPECT_EQ(again.screenWidth(), 420);
    EXPECT_EQ(again.screenHeight(), 760);
}

TEST(WindowPlace, AWindowLeftOnAMonitorThatIsGoneOpensOnTheScreen) {
    desktop_test::TempDir folder;
    ASSERT_TRUE(platform::saveWindowState(folder.file("window.txt"), {{3000, 200, 600, 2500}, false, false}));
    platform::DesktopPlatform desktop(remembering(folder));
    const platform::ScreenRect r = placeOf(desktop);
    EXPECT_EQ(r.width, 600);
    EXPECT_EQ(r.height, kScreenH);
    EXPECT_GE(r.x, 0);
    EXPECT_LE(r.x + r.width, kScreenW);
    EXPECT_EQ(r.y, 0);
}

TEST(WindowPlace, FullScreenAndBackKeepsTheWindowedPlaceAcrossARestart) {
    desktop_test::TempDir folder;
    {
        platform::DesktopPlatform desktop(remembering(folder));
        glfwSetWindowPos(desktop.window(), 50, 60);
        pump(desktop);
        desktop.toggleFullscreen();
        EXPECT_TRUE(desktop.fullscreen());
        EXPECT_TRUE(pumpUntil(desktop, [&] { return desktop.screenWidth() == kScreenW; }));
        EXPECT_EQ(desktop.screenHeight(), kScreenH);
    }
    platform::DesktopPlatform desktop(remembering(folder));
    EXPECT_TRUE(desktop.fullscreen()) << "closed in full screen, opened in full screen";
    desktop.toggleFullscreen();
    EXPECT_FALSE(desktop.fullscreen());
    EXPECT_TRUE(pumpUntil(desktop, [&] { return desktop.screenWidth() == 300; }));
    EXPECT_EQ(placeOf(desktop), (platform::ScreenRect{50, 60, 300, 500}));
}

TEST(WindowPlace, ScriptAndTestWindowsKeepNoPlace) {
    desktop_test::TempDir folder;
    platform::DesktopOptions options = remembering(folder);
    options.rememberWindow = false;
    { platform::DesktopPlatform desktop(options); }
    EXPECT_FALSE(desktop_test::fileExists(folder.file("window.txt")));
}

// X11 takes the pixel ratio from the Xft.dpi resource, read when GLFW starts (no window open).
TEST(WindowPlace, OnAHiDpiScreenTheFirstWindowDrawsAtTheScreensPixelRatio) {
    const desktop_test::X11Resources doubleDensity("Xft.dpi:\t192\n");
    ASSERT_TRUE(doubleDensity.ok());
    desktop_test::TempDir folder;
    platform::DesktopOptions options;
    options.width = 300;
    options.height = 500;
    options.vsync = false;
    options.storeFolder = folder.path();
    int width = 0, height = 0;
    {
        platform::DesktopPlatform desktop(options);
        width = desktop.screenWidth();
        height = desktop.screenHeight();
    }
    EXPECT_EQ(width, 600);
    EXPECT_EQ(height, 1000);
}

}  // namespace
