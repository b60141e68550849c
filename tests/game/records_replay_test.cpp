// Runs recorded and played again in the real game: a replay comes to the same end as its run,
// writes nothing, and a recording that no longer matches the game is stopped and said so.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "apps/driver/headless_game.h"
#include "apps/driver/level_start.h"
#include "gameplay/game_manager.h"
#include "menus/main_menu.h"
#include "platform/headless/memory_prefs_store.h"
#include "records/records.h"
#include "records/records_menu.h"
#include "records/replay_player.h"

namespace {

using game::records::RecordsMenu;
using game::records::ReplayPlayer;

// Past the first run, with the first skins, on the main menu.
void returningPlayer(driver::HeadlessGame& game) {
    for (const char* key : {"first", "firsttuto", "miss0", "sat0"}) game.prefs().setInt(key, 1);
    game.launch();
    game.seconds(1.5);
}

// An endless run with quick taps, which crash soon enough.
void playEndlessUntilLost(driver::HeadlessGame& game) {
    game.mainMenu().LoadGameMode3();
    game.seconds(2.5);
    for (int tap = 0; tap < 400 && !game.gameManager().lost; ++tap) {
        game.tap(game.launchButton());
        game.seconds(0.15);
    }
    ASSERT_TRUE(game.gameManager().lost);
}

std::map<std::string, int> storeNow(driver::HeadlessGame& game) { return game.platform().memoryPrefs()->values(); }

// Plays the replay until it stops by itself (a minute of game time at most).
void watchReplay(driver::HeadlessGame& game) {
    game.seconds(1.5);
    ASSERT_TRUE(ReplayPlayer::Instance->playing());
    for (int s = 0; s < 600 && ReplayPlayer::Instance->playing(); ++s) game.seconds(0.1);
    ASSERT_FALSE(ReplayPlayer::Instance->playing());
}

TEST(Replays, AnEndlessReplayComesToTheSameEndAndWritesNothing) {
    driver::HeadlessGame game;
    returningPlayer(game);
    playEndlessUntilLost(game);
    const int score = game.gameManager().score, planets = game.gameManager().planetCounter();
    game.gameManager().mainMenu();
    game.seconds(1);
    const auto before = storeNow(game);

    RecordsMenu::Instance->openRecords();
    RecordsMenu::Instance->replayEndless(0);
    watchReplay(game);
    EXPECT_EQ(game.gameManager().score, score);
    EXPECT_EQ(game.gameManager().planetCounter(), planets);
    EXPECT_TRUE(game.gameManager().lost);
    EXPECT_EQ(game.mainMenu().messageText->text, "") << "no mismatch";
    EXPECT_TRUE(RecordsMenu::Instance->recordsPanel->activeSelf()) << "back on the records";
    EXPECT_EQ(storeNow(game), before) << "a replay writes nothing";
}

TEST(Replays, ALevelRecordKeepsTheRunThatSetItAndReplaysIt) {
    driver::HeadlessGame game;
    driver::startLevel(game, 0, 0);
    game.seconds(2.5);
    for (int tap = 0; tap < 6; ++tap) {
        game.tap(game.launchButton());
        game.seconds(0.5);
    }
    game.seconds(1);
    ASSERT_FALSE(game.gameManager().lost);
    ASSERT_LE(game.gameManager().numberofMission, 0);
    const auto record = game::records::Records(game.prefs()).level(0, 0);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->healthLost, 2 - game.gameManager().health);
    EXPECT_EQ(RecordsMenu::Instance->lastResult()->kind, game::records::RunResult::Kind::LevelWon);

    game.gameManager().mainMenu();
    game.seconds(1);
    const auto before = storeNow(game);
    RecordsMenu::Instance->replayLevel(0, 0);
    watchReplay(game);
    EXPECT_EQ(game.mainMenu().messageText->text, "");
    EXPECT_LE(game.gameManager().numberofMission, 0) << "cleared again";
    EXPECT_EQ(storeNow(game), before);
}

TEST(Replays, ARecordingThatNoLongerMatchesIsStoppedAndSaysSo) {
    driver::HeadlessGame game;
    returningPlayer(game);
    playEndlessUntilLost(game);
    game.gameManager().mainMenu();
    game.seconds(1);
    game::records::Records records(game.prefs());
    auto replay = records.endlessReplay(records.endless().front().slot);
    ASSERT_TRUE(replay);
    ASSERT_GE(replay->taps.size(), 3u);
    for (std::size_t i = 1; i < replay->taps.size(); ++i) replay->taps[i] += 37;  // as another build would have it
    records.addEndless(records.endless().front().score + 1, 1, 1, &*replay);

    RecordsMenu::Instance->openRecords();
    RecordsMenu::Instance->replayEndless(0);
    watchReplay(game);
    EXPECT_EQ(game.mainMenu().messageText->text, ReplayPlayer::kMismatch);
}

}  // namespace
