#pragma once
// The screens of the records: the records screen (the ten best endless runs and the best of every
// level, each with its replay), the daily planet's start, the summary card after a run and the
// replay's controls. It fills them from the records and the run recorder, and sends their taps to
// the gameplay controller, the menu and the replay player.
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/renderers.h"
#include "engine/ui.h"
#include "records/run_recorder.h"

namespace game::records {

class RecordsMenu : public engine::BehaviourOf<RecordsMenu> {
public:
    static RecordsMenu* Instance;

    // --- the records screen, in place of the main panel
    engine::Object* recordsPanel = nullptr;
    std::vector<engine::Text*> endlessRows;       // ten rows, best first
    std::vector<engine::Button*> endlessReplays;  // beside each row
    std::vector<engine::Text*> levelRows;         // one per level
    std::vector<engine::Button*> levelReplays;    // two per level: mode 0, mode 1
    engine::Text* dailyText = nullptr;            // today's daily planet and the streak

    // --- the summary card over the play field, clear of the launch button
    engine::Object* summaryCard = nullptr;
    engine::Text* summaryTitle = nullptr;
    engine::Text* summaryLines = nullptr;
    engine::Text* summaryBest = nullptr;
    engine::Button* shareButton = nullptr;

    // --- the replay's controls
    engine::Text* replaySpeedText = nullptr;

    void openRecords();
    void closeRecords();
    void replayEndless(int place);  // a row of the ten, 0 = best
    void replayLevel(int mode, int level);
    void playDaily();
    void playEndless();  // the endless mode, not the daily planet
    void again();
    void toMenu();
    void shareDaily();
    void replaySpeed(int speed);
    void replaySkip();
    void replayStop();

    // What the card says (tools and tests read it).
    const RunResult* lastResult() const { return shown_ ? &result_ : nullptr; }

    ~RecordsMenu() override;
    void created() override;
    void update() override;

private:
    void showResult(const RunResult& result);
    engine::Sequence cardAfter();
    void fillRecords();
    void replayStopped(std::string_view why);
    void fillCard();

    RunResult result_;
    bool shown_ = false;
    engine::SequenceHandle cardSequence_;
    std::vector<int> endlessSlots_;  // the store slot of each row
    std::uint32_t cardPlanet_ = 0;   // the planet counter when the card was filled
};

}  // namespace game::records
