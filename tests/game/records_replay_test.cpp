// Runs recorded and played again in the real game: a replay comes to the same end as its run,
// writes nothing, and a recording that no longer matches the game is stopped and said so.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "apps/driver/headless_game.h"
#include "apps/driver/level_start.h"
#include "gameplay/game_manager.h"
#include "menus/main_menu.h"
#include "platform/headless/memory_prefs_store.h"
#include "records/records.h"
#include "records/records_menu.h"
#include "records/replay_player.h"
#include "records/run_recorder.h"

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

// Frame lengths as a display gives them, drawn from a fixed sequence: a steady one, a loaded phone
// (mostly 1/60 s, some frames of 50-250 ms that run several ticks or hit the stall cap), a fast
// display whose frames often run no tick at all.
struct FramePattern {
    const char* name;
    int steadyPercent;  // the rest are long frames
    double steady;
    std::mt19937 draw{7};
    double next() {
        if (static_cast<int>(draw() % 100) < steadyPercent) return steady;
        return 0.05 + 0.2 * static_cast<double>(draw() % 1000) / 1000.0;
    }
};

// An endless run tapped at uneven gaps, in frames of the recording's pattern, until it is lost.
game::records::Replay recordEndlessRun(driver::HeadlessGame& game, FramePattern& frames) {
    game.mainMenu().LoadGameMode3();
    game.seconds(2.5);
    std::mt19937 gaps(3);
    const engine::Vec2 at = game.aim(game.launchButton()).point;
    for (int tap = 0; tap < 400 && !game.gameManager().lost; ++tap) {
        // Down and up in separate frames now and then, as a finger on a slow phone gives them.
        game.platform().pendingInput().pointers.push_back({engine::PointerEvent::Type::Down, 0, at});
        if (tap % 3 == 0) game.frames(1, frames.next());
        game.platform().pendingInput().pointers.push_back({engine::PointerEvent::Type::Up, 0, at});
        const double wait = 0.15 + 0.6 * static_cast<double>(gaps() % 1000) / 1000.0;
        for (double t = 0; t < wait;) {
            const double frame = frames.next();
            game.frames(1, frame);
            t += frame;
        }
    }
    EXPECT_TRUE(game.gameManager().lost);
    auto run = game::records::RunRecorder::Instance->replaySoFar();
    EXPECT_TRUE(run);
    return run ? *run : game::records::Replay{};
}

TEST(Replays, AReplayRepeatsItsRunWhateverTheFramesAndWhateverCameBefore) {
    struct Case {
        FramePattern recording, playback;
        int speed;
    };
    Case cases[] = {
        {{"steady", 100, 1.0 / 60}, {"steady", 100, 1.0 / 60}, 1},
        {{"loaded", 75, 1.0 / 60}, {"steady", 100, 1.0 / 60}, 4},
        {{"steady", 100, 1.0 / 60}, {"loaded", 75, 1.0 / 60}, 1},
        {{"fast display", 90, 1.0 / 144}, {"loaded", 80, 1.0 / 60}, 4},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(std::string(c.recording.name) + " recorded, " + c.playback.name + " played at " +
                     std::to_string(c.speed) + "x");
        driver::HeadlessGame game({}, 1, {.fixedTickSeconds = game::GameApp::kGameTickSeconds});
        returningPlayer(game);
        const game::records::Replay recorded = recordEndlessRun(game, c.recording);
        ASSERT_GE(recorded.checkpoints.size(), 2u) << "a run of several planets";
        game::GameManager& gm = game.gameManager();
        gm.mainMenu();
        game.seconds(1);
        // The games played since the record was set leave the rings that carry the orbiters
        // turned far round.
        gm.planet1->child(1).localRotation = 1234567.8f;
        gm.planet2->child(1).localRotation = -43210.9f;

        RecordsMenu::Instance->openRecords();
        RecordsMenu::Instance->replayEndless(0);
        game.frames(1, c.playback.next());
        ReplayPlayer::Instance->setSpeed(c.speed);
        for (int f = 0; f < 100000 && ReplayPlayer::Instance->playing(); ++f) game.frames(1, c.playback.next());
        ASSERT_FALSE(ReplayPlayer::Instance->playing());
        EXPECT_EQ(game.mainMenu().messageText->text, "") << "no mismatch";
        const auto replayed = game::records::RunRecorder::Instance->replaySoFar();
        ASSERT_TRUE(replayed);
        EXPECT_EQ(replayed->taps, recorded.taps);
        EXPECT_EQ(replayed->checkpoints, recorded.checkpoints);
        EXPECT_EQ(replayed->end, recorded.end);
        EXPECT_EQ(gm.score, recorded.end.score);
    }
}

}  // namespace
