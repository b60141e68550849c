// The four settings switches, the stored values across a relaunch, the graphics resolution, and
// the music track that follows the game mode.
#include <string>

#include "menus_fixture.h"

namespace {

using menustest::MenuGame;
using menustest::Strings;
using Resolution = platform::HeadlessPlatform::ResolutionCall;

TEST(MenusSettings, EachSwitchFlipsItsSettingAndKeepsItAcrossARelaunch) {
    struct Case {
        const char* toggle;
        const char* key;
        bool before;  // as a fresh install has it
    };
    const Case cases[] = {
        {"musicToggle", "music", true},
        {"soundToggle", "sound", true},
        {"touchToggle", "touch", false},
        {"graphicToggle", "gra", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toggle);
        MenuGame g;
        g.launchReturning();
        g.press("SettingsButton");
        engine::Toggle& toggle = g.object(c.toggle).require<engine::Toggle>();
        EXPECT_EQ(toggle.isOn(), c.before);
        g.press(c.toggle);
        EXPECT_EQ(g.pref(c.key), c.before ? 0 : 1);
        EXPECT_EQ(toggle.isOn(), !c.before);

        g.relaunch();
        // The start-up cover has to be gone before the settings button can take a tap.
        g.seconds(2.5);
        // The start-up code has run again by now, so this also shows that it does not put a
        // default over the player's choice.
        EXPECT_EQ(g.pref(c.key), c.before ? 0 : 1);
        g.press("SettingsButton");
        // The switch is looked up again because the earlier reference belongs to the scene from
        // before the relaunch.
        EXPECT_EQ(g.object(c.toggle).require<engine::Toggle>().isOn(), !c.before);
    }
}

TEST(MenusSettings, TheTouchSwitchShowsTheOnScreenButtonAtOnceAndAtTheNextStart) {
    MenuGame g;
    g.launchReturning();
    engine::Object& button = *g.menu().buttonTouch;
    EXPECT_FALSE(button.activeSelf());
    g.press("SettingsButton");
    g.press("touchToggle");
    EXPECT_TRUE(button.activeSelf());
    g.relaunch();
    EXPECT_TRUE(g.menu().buttonTouch->activeSelf());
}

TEST(MenusSettings, AStoredValueOtherThanZeroOrOneIsLeftAloneByItsSwitch) {
    MenuGame g;
    g.launchReturning();
    g.setPref("music", 2);
    g.setPref("touch", 2);
    g.press("SettingsButton");
    engine::Toggle& music = g.object("musicToggle").require<engine::Toggle>();
    const bool shown = music.isOn();  // updateToggles leaves a switch alone for a 2
    // Empties the record, so the next check sees just what the tap on the music switch causes.
    g.takeAudioEvents();
    g.press("musicToggle");
    EXPECT_EQ(g.pref("music"), 2);
    EXPECT_EQ(g.takeAudioEvents(), Strings{"play click"});  // no music stopped or started
    // A tap normally flips the switch, so an unchanged state means the display was kept in line
    // with the untouched setting.
    EXPECT_EQ(music.isOn(), shown);
    g.press("touchToggle");
    EXPECT_EQ(g.pref("touch"), 2);
}

TEST(MenusSettings, TheClickOfTheSoundSwitchFollowsTheNewSetting) {
    MenuGame g;
    g.launchReturning();
    g.press("SettingsButton");
    g.takeSounds();
    g.press("soundToggle");  // off: its own click is already silent
    // The setting changes before the click is played. That order makes switching off silent and
    // switching on audible; playing the click first would reverse both results.
    EXPECT_EQ(g.pref("sound"), 0);
    EXPECT_TRUE(g.takeSounds().empty());
    g.press("soundToggle");
    EXPECT_EQ(g.pref("sound"), 1);
    EXPECT_EQ(g.takeSounds(), Strings{"click"});
}

TEST(MenusSettings, GraphicsSwitchBetweenTheRecordedSizeAndItsHalf) {
    // Both sides are odd to pin down the rounding: 1081 and 2341 halve to 540 and 1170. Returning
    // to 1081 by 2341 then proves that the full size was recorded, since doubling the half would
    // give 1080 by 2340.
    MenuGame g(menustest::phone(1081, 2341));
    g.launch();  // 8 GB: full resolution
    EXPECT_EQ(*g.platform().lastResolution(), (Resolution{1081, 2341, true}));
    g.menu().toggleGraphics();
    EXPECT_EQ(g.pref("gra"), 0);
    EXPECT_EQ(*g.platform().lastResolution(), (Resolution{540, 1170, true}));
    g.relaunch();  // applied again at the next start
    EXPECT_EQ(*g.platform().lastResolution(), (Resolution{540, 1170, true}));
    g.menu().toggleGraphics();
    EXPECT_EQ(*g.platform().lastResolution(), (Resolution{1081, 2341, true}));

    g.setPref("gra", 3);
    // A size that neither setting would produce serves as a marker: if the start applied any
    // resolution for the stored 3, the last call would no longer be this one.
    g.platform().setResolution(1, 1, false);
    g.relaunch();
    EXPECT_EQ(*g.platform().lastResolution(), (Resolution{1, 1, false}));  // left as it was
}

TEST(MenusSettings, TheMusicTrackFollowsTheMode) {
    MenuGame g;
    g.launch();
    g.frames(1);
    EXPECT_EQ(g.takeAudioEvents(), Strings{"play music1"});  // the very first start has its music too
    g.setPref("firsttuto", 1);
    g.setPref("gamemode", 1);
    g.relaunch();
    g.frames(1);
    EXPECT_EQ(g.takeAudioEvents(), (Strings{"stop music1", "play music2"}));

    // A Discovery level keeps the track; the endless mode changes it.
    g.setPref("level_s0", 1);
    // Level 0 opens in Discovery through level_s0 alone, so the start below is accepted once the
    // start-up is over.
    g.seconds(2.5);
    g.menu().gamemode = 1;
    g.menu().LoadGameMode1(0);
    g.seconds(1.1);
    EXPECT_EQ(g.takeAudioEvents(), Strings{"play click"});
    // Going back to the menu pauses the running level, and whatever that plays is dropped so that
    // the endless mode's events stand alone.
    g.back();
    g.takeAudioEvents();
    g.menu().LoadGameMode3();
    g.seconds(1.1);
    EXPECT_EQ(g.takeAudioEvents(), (Strings{"play click", "stop music2", "play music3"}));
}

TEST(MenusSettings, MusicOffAndOnAgainRestartsTheTrack) {
    MenuGame g;
    g.launchReturning();
    menustest::LogCapture log;
    g.press("SettingsButton");
    g.takeAudioEvents();
    g.press("musicToggle");
    // Switching off stops all three tracks by name, whichever one was playing, and the click
    // follows because the sound setting is separate.
    EXPECT_EQ(g.takeAudioEvents(), (Strings{"stop music1", "stop music2", "stop music3", "play click"}));
    EXPECT_EQ(g.menu().currentMusicPlaying, "stoped");
    EXPECT_TRUE(log.contains("stopMusic"));

    g.press("musicToggle");
    EXPECT_EQ(g.takeAudioEvents(), (Strings{"play music1", "play click"}));
    EXPECT_EQ(g.menu().currentMusicPlaying, "music1");
    EXPECT_TRUE(log.contains("playMusic"));
    // Switching on first stops the current track, whose name is now the marker "stoped". No clip
    // has that name, so the stop is logged as not found and music1 then starts normally; the
    // expected text depends on that exact spelling.
    EXPECT_TRUE(log.contains("Sound : stopednot found"));  // the stop of the "stoped" track
}

TEST(MenusSettings, MusicSwitchedOnAfterAStartWithoutMusicPlaysTheTrack) {
    MenuGame g;
    g.launchReturning();
    g.setPref("music", 0);
    g.relaunch();
    g.seconds(2.5);
    g.takeAudioEvents();
    // Called directly, without a tap, toggleMusic still yields the click, so the click comes from
    // the method and not from the control.
    g.menu().toggleMusic();
    EXPECT_EQ(g.takeAudioEvents(), (Strings{"play music1", "play click"}));
}

}  // namespace
