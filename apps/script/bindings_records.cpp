// The records' tables: the run recorder, the replay player and the records screens.
#include "apps/script/bindings.h"
#include "records/records_menu.h"
#include "records/replay_player.h"
#include "records/run_recorder.h"

namespace game {

using records::RecordsMenu;
using records::ReplayPlayer;
using records::RunRecorder;

// These fields are computed by calling the recorder's methods, so scripts can watch a run but have
// no operation here to change one.
script::ClassBinding ScriptAccess::runRecorder() {
    using Bound = RunRecorder;
    using script::toValue;
    return script::Binder<RunRecorder>("RunRecorder", "Instance", &RunRecorder::Instance)
        .field("running", [](Bound& o) { return toValue(o.running()); })
        .field("replaying", [](Bound& o) { return toValue(o.replaying()); })
        .field("tick", [](Bound& o) { return toValue(static_cast<int>(o.tick())); })
        .field("dailyDay", [](Bound& o) { return toValue(o.dailyDay()); })
        .field("today", [](Bound& o) { return toValue(o.today()); })
        .field("replayBytes",
               [](Bound& o) {
                   // Without a replay the field reads 0 instead of failing, so a script can ask at
                   // any time while the recorder exists.
                   const auto replay = o.replaySoFar();
                   // The number is the size of the encoded form, not of the replay in memory, and
                   // the whole replay is encoded again on each read.
                   return toValue(replay ? static_cast<int>(records::encode(*replay).size()) : 0);
               })
        .done();
}

// playing and speed are read through methods, while controls is read straight from the member.
script::ClassBinding ScriptAccess::replayPlayer() {
    using Bound = ReplayPlayer;
    using script::toValue;
    // setSpeed passes the script's integer on unchanged: `call ReplayPlayer.setSpeed 4` becomes
    // setSpeed(4). Any limit on it has to come from the player itself, and `get
    // ReplayPlayer.speed` shows what speed() reports afterwards.
    return script::Binder<ReplayPlayer>("ReplayPlayer", "Instance", &ReplayPlayer::Instance)
        .field("playing", [](Bound& o) { return toValue(o.playing()); })
        .field("speed", [](Bound& o) { return toValue(o.speed()); })
        .ZS_FIELD(controls)
        .op("skip", [](Bound& o) { o.skip(); })
        .op("stop", [](Bound& o) { o.stop(); })
        .opInt("setSpeed", [](Bound& o, int speed) { o.setSpeed(speed); })
        .done();
}

script::ClassBinding ScriptAccess::recordsMenu() {
    using Bound = RecordsMenu;
    using script::toValue;
    // An operation carries at most one argument, but replayLevel() takes two, so it is bound twice
    // with the first one fixed: `call RecordsMenu.replayLevelS 4` runs replayLevel(0, 4), and
    // replayLevelD with the same argument runs replayLevel(1, 4).
    return script::Binder<RecordsMenu>("RecordsMenu", "Instance", &RecordsMenu::Instance)
        .ZS_FIELD(recordsPanel)
        .ZS_FIELD(endlessRows)
        .ZS_FIELD(summaryCard)
        .ZS_FIELD(summaryTitle)
        .ZS_FIELD(summaryLines)
        .ZS_FIELD(summaryBest)
        .ZS_FIELD(dailyText)
        .ZS_FIELD(shareButton)
        .op("openRecords", [](Bound& o) { o.openRecords(); })
        .op("closeRecords", [](Bound& o) { o.closeRecords(); })
        .opInt("replayEndless", [](Bound& o, int place) { o.replayEndless(place); })
        .opInt("replayLevelS", [](Bound& o, int level) { o.replayLevel(0, level); })
        .opInt("replayLevelD", [](Bound& o, int level) { o.replayLevel(1, level); })
        .op("playDaily", [](Bound& o) { o.playDaily(); })
        .op("playEndless", [](Bound& o) { o.playEndless(); })
        .op("again", [](Bound& o) { o.again(); })
        .op("toMenu", [](Bound& o) { o.toMenu(); })
        .op("shareDaily", [](Bound& o) { o.shareDaily(); })
        .opInt("replaySpeed", [](Bound& o, int speed) { o.replaySpeed(speed); })
        .op("replaySkip", [](Bound& o) { o.replaySkip(); })
        .op("replayStop", [](Bound& o) { o.replayStop(); })
        .done();
}

}  // namespace game
