// The very first start: the defaults written once, the terms, the story and the tutorial card
// leading into level 0; and what a later start does instead.
#include <string>
#include <utility>

#include "menus_fixture.h"

namespace {

using menustest::MenuGame;

TEST(MenusFirstRun, FreshInstallWritesTheDefaultsOnceAndShowsTheTerms) {
    MenuGame g(menustest::phone(1080, 2340));
    g.launch();
    const std::pair<const char*, int> defaults[] = {
        {"miss0", 1},     {"sat0", 1}, {"music", 1},    {"sound", 1},     {"level_m-1", 1},
        {"level_s-1", 1}, {"gra", 1},  {"width", 1080}, {"height", 2340}, {"first", 1},
    };
    platform::MemoryPrefsStore& store = *g.platform().memoryPrefs();
    // Each default is checked for its value and for its number of writes, so a start that stored
    // the right value twice would fail too. The width and height expected are those of the phone
    // created above.
    for (const auto& [key, value] : defaults) {
        EXPECT_EQ(store.getInt(key), value) << key;
        EXPECT_EQ(store.writeCount(key), 1) << key;
    }
    // The count of writes tells a key that was never set from one that was stored as 0.
    EXPECT_EQ(store.writeCount("touch"), 0);
    EXPECT_TRUE(g.active("termsPanel"));
    EXPECT_FALSE(g.menu().buttonTouch->activeSelf());  // "touch" was never set
    // The last resolution is optional, so the test stops here if no call was made, before the next
    // line reads the value.
    ASSERT_TRUE(g.platform().lastResolution().has_value());
    EXPECT_EQ(*g.platform().lastResolution(), (platform::HeadlessPlatform::ResolutionCall{1080, 2340, true}));

    // A second start on another screen writes nothing and keeps the first start's size.
    store.clearWriteCounts();
    // The new size differs from the stored one, so a start that stored the screen's size again
    // would show as 720 and 1280.
    g.platform().setScreenSize(720, 1280);
    g.relaunch();
    EXPECT_TRUE(g.platform().memoryPrefs()->writeCounts().empty());
    EXPECT_EQ(g.pref("width"), 1080);
    EXPECT_EQ(g.pref("height"), 2340);
    EXPECT_FALSE(g.active("termsPanel"));
}

TEST(MenusFirstRun, GraphicsStartAtHalfResolutionUpTo4000MegabytesOfMemory) {
    // Exactly 4000 still gets the low setting and 4001 does not. With gra at 0 both sides are
    // halved: 1080 by 2340 becomes 540 by 1170.
    const std::pair<int, int> cases[] = {{4000, 0}, {4001, 1}, {2048, 0}};
    for (const auto& [memory, gra] : cases) {
        MenuGame g(menustest::phone(1080, 2340, memory));
        g.launch();
        EXPECT_EQ(g.pref("gra"), gra) << memory;
        const auto expected = gra == 1 ? platform::HeadlessPlatform::ResolutionCall{1080, 2340, true}
                                       : platform::HeadlessPlatform::ResolutionCall{540, 1170, true};
        EXPECT_EQ(*g.platform().lastResolution(), expected) << memory;
    }
}

TEST(MenusFirstRun, TermsStoryAndTutorialLeadIntoLevelZero) {
    MenuGame g;
    g.launch();
    // Gives the start-up cover time to go before the first press.
    g.seconds(1.1);
    g.press("TermsAccept");
    EXPECT_FALSE(g.active("termsPanel"));
    EXPECT_TRUE(g.active("storyPanel"));
    // The card opens together with the story, so it is already there when the story is skipped.
    EXPECT_TRUE(g.active("tutoPanel"));
    EXPECT_EQ(g.text("firstTutoText"), "Tap to launch and Deploy satellites");
    EXPECT_EQ(g.takeSounds(), menustest::Strings{"click"});

    g.seconds(1);
    g.press("StorySkip");
    EXPECT_FALSE(g.active("storyPanel"));

    g.press("TutorialCard");
    EXPECT_FALSE(g.active("tutoPanel"));
    // The flag is stored at the tap itself, before the game has started.
    EXPECT_EQ(g.pref("firsttuto"), 1);
    EXPECT_TRUE(g.active("animationBlock"));  // the cover goes up at once
    // The waits of 0.9 and then 0.2 seconds stand on either side of the one-second delay: at 0.9
    // the game has not started and time is still stopped, at 1.1 both have changed.
    g.seconds(0.9);
    EXPECT_FALSE(g.menu().gameStarted);
    EXPECT_EQ(g.timeScale(), 0);

    g.seconds(0.2);  // one second after the tap the game is handed over
    EXPECT_TRUE(g.menu().gameStarted);
    EXPECT_EQ(g.timeScale(), 1);
    EXPECT_EQ(g.pref("level"), 0);
    EXPECT_EQ(g.pref("gamemode"), 0);
    EXPECT_FALSE(g.active("theMainMenu"));
    EXPECT_TRUE(game::GameManager::Instance->gameInProgress);
    EXPECT_EQ(game::GameManager::Instance->currentLevel, 0);
}

TEST(MenusFirstRun, TheBackKeyWalksThroughTermsStoryAndTutorial) {
    MenuGame g;
    g.launch();
    g.frames(1);
    g.back();  // the start-up cover is still up: ignored
    EXPECT_TRUE(g.active("termsPanel"));

    g.seconds(2.1);  // the menu's and the hidden game's uncoverings are over
    g.back();
    EXPECT_FALSE(g.active("termsPanel"));
    EXPECT_TRUE(g.active("storyPanel"));
    EXPECT_TRUE(g.active("tutoPanel"));
    // Story and card are both open now, and one press closes only the story.
    g.back();
    EXPECT_FALSE(g.active("storyPanel"));
    EXPECT_TRUE(g.active("tutoPanel"));
    // On the first run, back on the card does the same as a tap on it: it stores the flag and
    // starts level 0 after the same delay, which the 1.1 seconds below cover.
    g.back();
    EXPECT_FALSE(g.active("tutoPanel"));
    EXPECT_EQ(g.pref("firsttuto"), 1);
    g.seconds(1.1);
    EXPECT_EQ(g.timeScale(), 1);
    EXPECT_EQ(g.pref("level"), 0);
}

TEST(MenusFirstRun, LaterTheTutorialCardOnlyCloses) {
    MenuGame g;
    g.launchReturning();
    EXPECT_FALSE(g.active("termsPanel"));
    g.press("TutorialButton");
    EXPECT_TRUE(g.active("tutoPanel"));
    g.press("TutorialCard");
    EXPECT_FALSE(g.active("tutoPanel"));
    // A first-run card hands the game over after one second, so 1.5 seconds are enough to show
    // that no start is pending.
    g.seconds(1.5);
    EXPECT_FALSE(g.menu().gameStarted);
    EXPECT_EQ(g.timeScale(), 0);
    EXPECT_TRUE(g.active("theMainMenu"));
}

TEST(MenusFirstRun, TheTutorialCardExplainsTheStoredMode) {
    struct Case {
        int mode;
        const char* text;
        bool pickups;
    };
    // The order of the rows matters, because one menu serves them all. Mode 7 shows the text of
    // mode 1 only because that row comes just before it; after mode 0 it would show the satellite
    // text. Mode 1 follows mode 2 so that the pick-ups have to be hidden again.
    const Case cases[] = {
        {0, "Tap to launch and Deploy satellites", false},
        {2, "Tap to launch and Deploy satellites\ncollect stars and hearts", true},
        {1, "Tap to launch Missiles outside the atmosphere", false},
        {7, "Tap to launch Missiles outside the atmosphere", false},  // unknown: the last text stays
    };
    MenuGame g;
    g.launchReturning();
    for (const Case& c : cases) {
        g.setPref("gamemode", c.mode);
        // The stored mode is read at each opening, so a changed preference takes effect without a
        // restart, even with the card still open from the row before.
        g.menu().openTutorial();
        EXPECT_TRUE(g.active("tutoPanel"));
        EXPECT_EQ(g.menu().firstTutoText->text, c.text) << c.mode;
        EXPECT_EQ(g.menu().stars->activeSelf(), c.pickups) << c.mode;
        EXPECT_EQ(g.menu().hearts->activeSelf(), c.pickups) << c.mode;
    }
}

}  // namespace
