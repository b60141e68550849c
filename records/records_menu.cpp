/*
 * Drives the records screen, the start of daily and endless games, the replay controls and the
 * card shown after a run. The run recorder pushes each result into showResult, which keeps a copy
 * and starts a delayed sequence that fills the card; update withdraws the card once the recorder
 * moves to another planet. The records screen is rebuilt from the store whenever it opens, and it
 * remembers which store slot each row shows so that a tap can find the replay. When a replay
 * stops, the player calls back and the records screen returns.
 */
#include "records/records_menu.h"

#include <string>

#include "audio/audio_manager.h"
#include "engine/platform.h"
#include "engine/scene.h"
#include "gameplay/game_manager.h"
#include "menus/main_menu.h"
#include "records/replay_player.h"

namespace game::records {

RecordsMenu* RecordsMenu::Instance = nullptr;

namespace {

// Cut to tenths, not rounded: 12,990 ms gives "12.9 s".
std::string seconds(int millis) {
    return std::to_string(millis / 1000) + "." + std::to_string((millis % 1000) / 100) + " s";
}

std::string levelBest(const LevelRecord& r) {
    return (r.healthLost == 0 ? std::string("no hits")
                              : std::to_string(r.healthLost) + (r.healthLost == 1 ? " hit" : " hits")) +
           ", " + seconds(r.millis);
}

std::string planets(int n) { return std::to_string(n) + (n == 1 ? " planet" : " planets"); }

}  // namespace

RecordsMenu::~RecordsMenu() {
    if (Instance == this) Instance = nullptr;
}

// The recorder and the replay player must both exist by now, as their callbacks are set through
// their Instance pointers.
void RecordsMenu::created() {
    Instance = this;
    RunRecorder::Instance->onResult = [this](const RunResult& result) { showResult(result); };
    ReplayPlayer::Instance->onStopped = [this](std::string_view why) { replayStopped(why); };
}

void RecordsMenu::update() {
    // Back closes the screen only while the panel itself is active.
    if (recordsPanel && recordsPanel->activeSelf() && scene().backPressed()) closeRecords();
    // The card belongs to the planet it tells of: gone once the game moves on.
    if (shown_ && RunRecorder::Instance->planetSerial() != cardPlanet_) {
        shown_ = false;
        // Stopping the sequence matters when the planet changes during its wait: otherwise the
        // card would appear over the next game.
        stop(cardSequence_);
        if (summaryCard) summaryCard->setActive(false);
    }
}

// --- the records screen

void RecordsMenu::openRecords() {
    MainMenu& menu = *MainMenu::Instance;
    menu.clickSound();
    // Filled before the panel is shown, so it does not open with old rows.
    fillRecords();
    menu.mainMenuPanel->setActive(false);
    recordsPanel->setActive(true);
}

void RecordsMenu::closeRecords() {
    MainMenu::Instance->backsound();
    recordsPanel->setActive(false);
    MainMenu::Instance->mainMenuPanel->setActive(true);
}

// Rewrites each row, replay button and the daily line from the store. A button shows only if its
// replay loads and decodes completely, so a damaged replay has no button even though its record is
// still listed.
void RecordsMenu::fillRecords() {
    const Records records(prefs());
    const std::vector<EndlessRecord> best = records.endless();
    // Rows start at -1, which replayEndless takes as nothing to play. Row and slot numbers differ:
    // the best run may well sit in slot 7.
    endlessSlots_.assign(endlessRows.size(), -1);
    for (std::size_t i = 0; i < endlessRows.size(); ++i) {
        std::string row = std::to_string(i + 1) + ".";
        bool replay = false;
        if (i < best.size()) {
            row += "  " + std::to_string(best[i].score) + "   " + planets(best[i].planets) + "   " +
                   civilDate(best[i].day);
            endlessSlots_[i] = best[i].slot;
            replay = records.endlessReplay(best[i].slot).has_value();
        } else {
            row += "  -";
        }
        endlessRows[i]->text = row;
        if (i < endlessReplays.size()) endlessReplays[i]->object().setActive(replay);
    }
    for (std::size_t level = 0; level < levelRows.size(); ++level) {
        std::string row = std::to_string(level + 1) + ".";
        for (int mode = 0; mode < 2; ++mode) {
            const auto r = records.level(mode, static_cast<int>(level));
            row += std::string(mode == 0 ? "  S: " : "\n      D: ") + (r ? levelBest(*r) : "-");
            // Two buttons per level, side by side in the list: level index 3 has button 6 for mode
            // 0 and button 7 for mode 1.
            const std::size_t button = level * 2 + static_cast<std::size_t>(mode);
            if (button < levelReplays.size())
                levelReplays[button]->object().setActive(
                    records.levelReplay(mode, static_cast<int>(level)).has_value());
        }
        levelRows[level]->text = row;
    }
    if (dailyText) {
        // One day value serves both the standing and the printed date, so the two agree even
        // around midnight.
        const int day = RunRecorder::Instance->today();
        const DailyStanding s = dailyStanding(prefs(), day);
        dailyText->text =
            "Daily " + civilDate(day) + ": " +
            (s.counted ? std::to_string(s.score) + ", " + planets(s.planets) : std::string("not played yet")) +
            "   Streak " + std::to_string(s.streak) + " (best " + std::to_string(s.bestStreak) + ")";
    }
}

// Takes a row, not a slot, and depends on fillRecords having filled endlessSlots_. Rows out of
// range or without a run are ignored.
void RecordsMenu::replayEndless(int place) {
    if (place < 0 || place >= static_cast<int>(endlessSlots_.size()) ||
        endlessSlots_[static_cast<std::size_t>(place)] < 0)
        return;
    const auto replay = Records(prefs()).endlessReplay(endlessSlots_[static_cast<std::size_t>(place)]);
    if (!replay) return;
    recordsPanel->setActive(false);
    // Starting at speed 1 also resets the label, which may still show the speed of the last
    // replay.
    if (ReplayPlayer::Instance->play(*replay)) replaySpeed(1);
}

void RecordsMenu::replayLevel(int mode, int level) {
    const auto replay = Records(prefs()).levelReplay(mode, level);
    if (!replay) return;
    recordsPanel->setActive(false);
    if (ReplayPlayer::Instance->play(*replay)) replaySpeed(1);
}

void RecordsMenu::replayStopped(std::string_view why) {
    MainMenu& menu = *MainMenu::Instance;
    // The player has already removed its temporary store and gone to the main menu, so the rows
    // are read again and the records panel takes the main panel's place.
    fillRecords();
    menu.mainMenuPanel->setActive(false);
    recordsPanel->setActive(true);
    // A normal end or a stop by the player needs no message; a replay that went a different way
    // does.
    if (why == ReplayPlayer::kMismatch) menu.messageAppear(why);
}

void RecordsMenu::replaySpeed(int speed) {
    ReplayPlayer::Instance->setSpeed(speed);
    // The label reads the speed back from the player, because setSpeed ignores values other than
    // 1, 2 and 4. Asking for 3 at speed 2 leaves "Replay 2x".
    if (replaySpeedText) replaySpeedText->text = "Replay " + std::to_string(ReplayPlayer::Instance->speed()) + "x";
}

void RecordsMenu::replaySkip() { ReplayPlayer::Instance->skip(); }

void RecordsMenu::replayStop() { ReplayPlayer::Instance->stop(); }

// --- the daily planet

void RecordsMenu::playDaily() {
    // Daily and ordinary endless games start through the same menu call, so the recorder's daily
    // state has to be set before it, here and in playEndless.
    RunRecorder::Instance->enterDaily(RunRecorder::Instance->today());
    MainMenu::Instance->chooseEndless();
}

void RecordsMenu::playEndless() {
    RunRecorder::Instance->leaveDaily();
    MainMenu::Instance->chooseEndless();
}

void RecordsMenu::shareDaily() {
    MainMenu& menu = *MainMenu::Instance;
    menu.clickSound();
    // Needs a current result with a text to share; the click still sounds without one.
    if (!shown_ || result_.shareText.empty()) return;
    switch (platform().shareText(result_.shareText)) {
        case engine::Shared::Sheet: break;  // the system's sheet tells the player itself
        case engine::Shared::Clipboard: menu.messageAppear("Result copied: paste it anywhere"); break;
        case engine::Shared::No: menu.messageAppear("Sharing is not available here"); break;
    }
}

// --- the summary card

void RecordsMenu::showResult(const RunResult& result) {
    // A result from a replay gets no card and leaves the last real result untouched.
    if (result.replay) return;
    // A copy, since the card is filled only after the wait in cardAfter.
    result_ = result;
    shown_ = true;
    // Taken when the result arrives, not when the card appears, so update can also notice a new
    // planet during the wait.
    cardPlanet_ = RunRecorder::Instance->planetSerial();
    // A second result restarts the wait, leaving one sequence to fill the card.
    stop(cardSequence_);
    cardSequence_ = start(cardAfter());
}

engine::Sequence RecordsMenu::cardAfter() {
    // The game's own status and buttons come first; the card follows them.
    co_await engine::waitRealtime(1.2f);
    fillCard();
    if (summaryCard) summaryCard->setActive(true);
}

// Chooses the title, the figures and the closing line from the kind of run. Levels and places
// count from 0 in the result and from 1 on the card, so level 4 reads "Level 5" and place 2 reads
// "#3 of your ten".
void RecordsMenu::fillCard() {
    if (!summaryCard) return;
    const RunResult& r = result_;
    std::string title, lines, best;
    switch (r.kind) {
        case RunResult::Kind::LevelWon: title = "Planet cleared"; break;
        case RunResult::Kind::LevelLost: title = "Planet lost"; break;
        case RunResult::Kind::EndlessOver: title = r.daily ? "Daily planet over" : "Run over"; break;
    }
    if (r.kind == RunResult::Kind::EndlessOver) {
        lines = planets(r.planetsCleared) + "   Score " + std::to_string(r.score) + "   Stars +" +
                std::to_string(r.starsEarned) + "\n";
    } else {
        lines = "Level " + std::to_string(r.level + 1) + "   Time " + seconds(r.millis) + "\n";
    }
    lines += "Launched " + std::to_string(r.launched) + "   Hits " + std::to_string(r.hits);
    // Tested first because a daily run is also an endless one: its streak or practice note
    // replaces the line about the best score.
    if (r.daily && r.standing) {
        best = r.standing->counted ? "Today's try counted   Streak " + std::to_string(r.standing->streak)
                                   : "Practice: today's try is already counted";
    } else if (r.kind == RunResult::Kind::EndlessOver) {
        if (r.newBest)
            best = "New best!";
        else if (r.bestScore)
            best = "Best " + std::to_string(*r.bestScore) +
                   (r.place ? "   #" + std::to_string(*r.place + 1) + " of your ten" : "");
        else
            best = "";
    } else if (r.kind == RunResult::Kind::LevelWon) {
        best = r.newBest ? "New best!" : (r.bestLevel ? "Best: " + levelBest(*r.bestLevel) : "");
    } else {
        // A lost level shows the best to beat, or says that there is none yet.
        best = r.bestLevel ? "Best: " + levelBest(*r.bestLevel) : "Not cleared yet";
    }
    summaryTitle->text = title;
    summaryLines->text = lines;
    summaryBest->text = best;
    if (shareButton) shareButton->object().setActive(r.daily && !r.shareText.empty());
}

void RecordsMenu::again() {
    summaryCard->setActive(false);
    // Cleared by hand so that lastResult returns null at once, without waiting for update to see a
    // new planet.
    shown_ = false;
    GameManager::Instance->restart();
}

void RecordsMenu::toMenu() {
    summaryCard->setActive(false);
    shown_ = false;
    GameManager::Instance->mainMenu();
}

}  // namespace game::records
