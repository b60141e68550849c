// Stored values the game never writes (a tampered store) are met with a sound fallback and one
// log line: a star balance below 0 counts as 0, a level outside the table as the first level.
// Additions of stars never wrap.
#include <climits>

#include "tests/game/gameplay_fixture.h"
#include "tests/game/menus_fixture.h"

namespace {

using playtest::PlayScene;

int linesStartingWith(const std::vector<std::string>& log, std::string_view start) {
    int n = 0;
    for (const std::string& line : log) n += line.rfind(start, 0) == 0;
    return n;
}

TEST(HostileStore, AStarPickupStopsAtTheLargestBalanceAndStartsFromZeroBelowIt) {
    const struct {
        int stored, doubleStars, expected;
    } cases[] = {
        {INT_MAX, 0, INT_MAX},
        {INT_MAX, 1, INT_MAX},
        {INT_MAX - 1, 1, INT_MAX},
        {INT_MAX - 1, 0, INT_MAX},
        {5, 1, 7},
        {-1, 0, 1},
        {INT_MIN, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + (c.doubleStars ? " with double stars" : ""));
        PlayScene s({{"stars", c.stored}, {"miss10", c.doubleStars}});
        s.startGame(2);
        s.gm->updateStars1();  // what a star touched in the endless mode does
        EXPECT_EQ(s.pref("stars"), c.expected);
        EXPECT_EQ(s.gm->starText->text, std::to_string(c.expected));
    }
}

TEST(HostileStore, ABalanceBelowZeroIsShownAsZeroWithOneLogLine) {
    for (const int stored : {-1, -7, INT_MIN}) {
        SCOPED_TRACE(stored);
        menustest::MenuGame game;
        game.launchReturning();
        menustest::LogCapture log;
        game.setPref("stars", stored);
        game.relaunch();
        game.seconds(2.5);
        EXPECT_EQ(linesStartingWith(log.lines, "Star balance "), 1);
        EXPECT_EQ(game::GameManager::Instance->starText->text, "0");
        game.press("PlayButton");
        game.press("MapButton");
        EXPECT_EQ(game.menu().starsText->text, "0 Star");
        game.back();
        game.back();
        game.press("ShopButton");
        EXPECT_EQ(game.text("totalStarCount"), "0");
        EXPECT_EQ(linesStartingWith(log.lines, "Star balance "), 1);
    }
}

TEST(HostileStore, ALevelOutsideTheTableStartsTheFirstLevelWithOneLogLine) {
    for (const int mode : {0, 1})
        for (const int stored : {999, 51, -7, INT_MIN}) {
            SCOPED_TRACE("mode " + std::to_string(mode) + ", level " + std::to_string(stored));
            PlayScene s({{"gamemode", mode}, {"level", stored}});  // the start-up sets it up
            game::GameManager& gm = *s.gm;
            EXPECT_EQ(linesStartingWith(s.log, "error:"), 0);
            EXPECT_EQ(linesStartingWith(s.log, "Stored level "), 1);
            EXPECT_EQ(gm.currentLevel, 0);
            EXPECT_EQ(s.pref("level"), 0);
            EXPECT_EQ(gm.planetNameText->text, "1: Velmora");
            EXPECT_EQ(gm.numberOfMissles, 6);
            EXPECT_EQ(gm.missles.size(), 1u);
            EXPECT_EQ(gm.buttonText->text, "Launch");
            EXPECT_EQ(gm.misslesNumberText->text, "6");
            // A win then writes the key of the level played.
            gm.deleteAllMissles();
            gm.numberOfMissles = gm.numberofMission = 0;
            gm.updateScore();
            EXPECT_EQ(s.pref(std::string(mode == 0 ? "level_s" : "level_m") + "0"), 1);
        }
}

}  // namespace
