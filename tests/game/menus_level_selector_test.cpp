// Unlocking levels in both modes, the marks on the level buttons, the scroll position by progress,
// and the map.
#include <string>
#include <utility>
#include <vector>

#include "menus_fixture.h"
#include "state/keys.h"

namespace {

using menustest::MenuGame;

// The helpers rely on the order of a button's children: index 2 is the lock and index 3 the done
// mark, so a child inserted before them would make these tests read another object. Levels are
// zero-based indices from 0 to 50.
engine::Object& lockMark(MenuGame& g, int level) { return g.menu().levelButtons[std::size_t(level)]->child(2); }
engine::Object& doneMark(MenuGame& g, int level) { return g.menu().levelButtons[std::size_t(level)]->child(3); }

TEST(MenusLevelSelector, FreshInstallOpensOnlyTheFirstLevelOfSatteliteInstallation) {
    MenuGame g;
    g.launchReturning();
    g.press("PlayButton");
    g.press("ModeButton0");
    EXPECT_EQ(g.menu().levelSelectorPanel->findChild("Heading")->require<engine::Text>().text,
              "Sattelite Installation");
    EXPECT_EQ(g.menu().levelCount(), 1);
    EXPECT_FALSE(lockMark(g, 0).activeSelf());
    for (int n = 1; n < 51; ++n) EXPECT_TRUE(lockMark(g, n).activeSelf()) << n;
    for (int n = 0; n < 51; ++n) {
        // This mark shows while a level is still to be done and hides once it is, so a fresh
        // install has it on all 51 buttons, the open first one included. Its colour tells the
        // mode: cyan here, red in Discovery.
        EXPECT_TRUE(doneMark(g, n).activeSelf()) << n;
        EXPECT_EQ(doneMark(g, n).require<engine::Image>().color, g.menu().cyan) << n;
    }

    g.back();
    g.press("ModeButton1");
    EXPECT_EQ(g.menu().levelCount(), 0);  // level 0 is not yet done in Sattelite Installation
    for (int n = 0; n < 51; ++n) EXPECT_TRUE(lockMark(g, n).activeSelf()) << n;
    EXPECT_EQ(doneMark(g, 0).require<engine::Image>().color, g.menu().red);
}

TEST(MenusLevelSelector, MarksFollowTheStoredProgressAndIgnoreOddValues) {
    MenuGame g;
    g.launchReturning();
    g.setPref("level_s0", 1);
    g.setPref("level_s1", 1);
    g.setPref("level_m0", 1);
    // Progress was written after the launch, so the selector has to run before the marks reflect
    // it. In mode 1, level 1 opens because level_s1 and level_m0 are both 1; level 2 has neither
    // level_s2 nor level_m1.
    g.menu().gameModeSelector(1);
    EXPECT_EQ(g.menu().levelCount(), 2);  // 0 (installed) and 1 (installed, 0 discovered)
    EXPECT_FALSE(lockMark(g, 0).activeSelf());
    EXPECT_FALSE(lockMark(g, 1).activeSelf());
    EXPECT_TRUE(lockMark(g, 2).activeSelf());
    EXPECT_FALSE(doneMark(g, 0).activeSelf());
    EXPECT_TRUE(doneMark(g, 1).activeSelf());

    EXPECT_EQ(doneMark(g, 1).require<engine::Image>().color, g.menu().red);

    g.menu().gameModeSelector(0);
    EXPECT_EQ(g.menu().levelCount(), 3);
    EXPECT_FALSE(lockMark(g, 2).activeSelf());
    EXPECT_FALSE(doneMark(g, 1).activeSelf());

    // A stored 2 is neither done nor not done: the marks it decides stay as they were.
    g.setPref("level_s1", 2);
    // The count loses level 2 because its predecessor is no longer exactly 1, yet the lock stays
    // hidden as the call above left it. Without that earlier call there would be no hidden marks
    // to keep.
    g.menu().gameModeSelector(0);
    EXPECT_EQ(g.menu().levelCount(), 2);
    EXPECT_FALSE(lockMark(g, 2).activeSelf());
    EXPECT_FALSE(doneMark(g, 1).activeSelf());
}

TEST(MenusLevelSelector, TheListScrollsToTheNewestOpenLevels) {
    // The open counts sit on both sides of each step: 1 up to 12, 0.7 for 13 to 24, 0.4 for 25 to
    // 36 and 0 for 37 to 50. With all 51 open the value returns to 1.
    const std::pair<int, float> cases[] = {{0, 1},     {12, 1}, {13, 0.7f}, {24, 0.7f}, {25, 0.4f},
                                           {36, 0.4f}, {37, 0}, {50, 0},    {51, 1}};
    MenuGame g;
    g.launchReturning();
    g.press("PlayButton");
    g.press("ModeButton0");
    g.frames(1);
    ASSERT_EQ(g.menu().scrollbar, &g.object("scrollbar").require<engine::Scrollbar>());
    engine::ScrollRect& list = g.object("LevelList").require<engine::ScrollRect>();
    // The inner loop starts at -1 so that level 0 gets a stored predecessor too. For 13 open
    // levels, indices -1 to 11 are set to 1, which opens 0 to 12; for 0 open levels even index -1
    // is 0 and level 0 is locked.
    for (const auto& [open, value] : cases) {
        // Levels 0 .. open-1 are open in Sattelite Installation: their predecessors are done.
        for (int n = -1; n < 51; ++n) g.setPref(state::key("level_s", n), n < open - 1 ? 1 : 0);
        // No case expects 0.5, so a value left over from the case before cannot pass, as it could
        // for 0 and 12, which both expect 1.
        g.menu().scrollbar->setValue(0.5f);
        g.menu().gameModeSelector(0);
        ASSERT_EQ(g.menu().levelCount(), open);
        g.frames(1);  // the scrollbar is found and set one frame later
        EXPECT_FLOAT_EQ(g.menu().scrollbar->value(), value) << open;
        EXPECT_NEAR(list.normalizedPosition(), value, 1e-4) << open;
    }
}

TEST(MenusLevelSelector, LockedLevelsSayWhyAndOpenOnesStart) {
    struct Case {
        const char* name;
        int mode;
        std::vector<std::pair<const char*, int>> stored;
        int level;
        const char* message;  // nullptr: the level starts
    };
    // Messages count levels from 1 while the cases use indices: index 4 held back by level_s3
    // names level 4, but held back by its own level_s4 in mode 1 it names level 5.
    const Case cases[] = {
        {"first level, mode 0", 0, {}, 0, nullptr},
        {"predecessor not installed", 0, {}, 4, "Complete level 4 in Sattelite Installation to unlock this level"},
        {"predecessor stored as 2",
         0,
         {{"level_s3", 2}},
         4,
         "Complete level 4 in Sattelite Installation to unlock this level"},
        {"predecessor installed", 0, {{"level_s3", 1}}, 4, nullptr},
        {"discovered before, not installed",
         1,
         {{"level_m3", 1}},
         4,
         "Complete level 5 in Sattelite Installation to unlock this level"},
        {"installed, predecessor not discovered",
         1,
         {{"level_s4", 1}},
         4,
         "Complete level 4 in Discovery to unlock this level"},
        {"first level, mode 1, not installed",
         1,
         {},
         0,
         "Complete level 1 in Sattelite Installation to unlock this level"},
        {"discovered before and installed", 1, {{"level_m3", 1}, {"level_s4", 1}}, 4, nullptr},
        {"unknown mode",
         4,
         {},
         0,
         "That's a strange bug right there... Please report it to the developer, code 11. Restart the game to "
         "fix it in the mean time."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game per case keeps stored progress and a started level out of the next one.
        MenuGame g;
        g.launchReturning();
        for (const auto& [key, value] : c.stored) g.setPref(key, value);
        g.menu().gamemode = c.mode;
        g.menu().LoadGameMode1(c.level);
        EXPECT_EQ(g.takeSounds(), menustest::Strings{"click"});
        // An accepted level starts after a delay, so the wait comes before either outcome is read.
        // For a refusal it also shows that no late start follows.
        g.seconds(1.1);
        if (c.message) {
            EXPECT_TRUE(g.menu().messageWindow->isOpen());
            EXPECT_EQ(g.text("messageText"), c.message);
            EXPECT_FALSE(g.menu().gameStarted);
        } else {
            EXPECT_FALSE(g.menu().messageWindow->isOpen());
            EXPECT_TRUE(g.menu().gameStarted);
            EXPECT_EQ(g.pref("level"), c.level);
            EXPECT_EQ(g.pref("gamemode"), c.mode);
            EXPECT_EQ(g.timeScale(), 1);
        }
    }
}

TEST(MenusLevelSelector, ALockedButtonShowsTheMessageWhichItsButtonCloses) {
    MenuGame g;
    g.launchReturning();
    g.press("PlayButton");
    g.press("ModeButton0");
    g.press("levelButtons[4]");
    EXPECT_TRUE(g.active("messageWindow"));
    EXPECT_EQ(g.text("messageText"), "Complete level 4 in Sattelite Installation to unlock this level");
    g.press("MessageClose");
    EXPECT_FALSE(g.active("messageWindow"));
    EXPECT_TRUE(g.active("levelSelectorPanel"));  // a refusal leaves the screens as they were
    EXPECT_TRUE(g.active("gameModesPanel"));
    // This outlasts the 1.1 seconds after which an accepted level has started in the test above,
    // so a delayed hand-over from the refused tap would show here.
    g.seconds(1.2);
    EXPECT_TRUE(g.active("gameModesPanel"));
}

TEST(MenusLevelSelector, TheMapColoursEachLevelByBothModes) {
    MenuGame g;
    g.launchReturning();
    g.setPref("level_s0", 1);
    g.setPref("level_m0", 1);  // both modes: red
    g.setPref("level_s1", 1);  // installed only: cyan
    g.setPref("level_m2", 1);  // discovered but not installed (only through stored data): white
    g.setPref("level_s3", 1);
    g.setPref("level_m3", 2);  // an odd discovery value leaves the marker as it was
    g.setPref("score", 1234);
    g.press("PlayButton");
    g.press("MapButton");
    EXPECT_TRUE(g.active("mapPanel"));
    auto colour = [&](int n) { return g.menu().mapX[std::size_t(n)]->require<engine::Image>().color; };
    EXPECT_EQ(colour(0), g.menu().red);
    EXPECT_EQ(colour(1), g.menu().cyan);
    EXPECT_EQ(colour(2), engine::Color::white());
    EXPECT_EQ(colour(3), engine::Color::white());  // as built
    EXPECT_EQ(colour(50), engine::Color::white());
    EXPECT_EQ(g.text("highscoreText"), "HighScore: 1234");

    // The plural begins at 2, so 0 keeps the singular form. The map is already open, hence the
    // direct checkMap call to refresh the label after each change.
    const std::pair<int, const char*> stars[] = {{0, "0 Star"}, {1, "1 Star"}, {2, "2 Stars"}, {150, "150 Stars"}};
    for (const auto& [count, label] : stars) {
        g.setPref("stars", count);
        g.menu().checkMap();
        EXPECT_EQ(g.text("starsText"), label);
    }
}

}  // namespace
