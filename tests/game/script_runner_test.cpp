// The scenario runner in-process: scripts against the whole game, their output and their errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "apps/script/bindings.h"
#include "apps/script/runner.h"
#include "engine/log.h"

namespace {

// Scripts run through script::Runner over string streams, and the tests compare exit status,
// printed text and error text exactly. runScript builds a new Runner for each call, so two runs in
// one test share only what a store folder keeps on disk. Tests about stored values therefore
// create one StoreFolder and pass its options() to each run. A script that runs to its end gives
// status 0; a bad line ends the run with status 2 and one line in err.
struct Result {
    // Starts at a value that is neither success (0) nor a script error (2), so a Result that was
    // never filled in matches no expectation.
    int status = -1;
    std::string out;
    std::string err;
};

// The streams are declared before the runner that writes to them, so they are destroyed after it.
// Both texts are copied while the runner still exists; output written only by its destructor would
// not be in the Result.
Result runScript(const std::string& text, script::Options options = {}) {
    std::istringstream in(text);
    std::ostringstream out, err;
    script::Runner runner(std::move(options), out, err);
    Result r;
    r.status = runner.run(in);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// A store folder of the test's own, removed afterwards.
struct StoreFolder {
    std::string path;
    StoreFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "script-test-XXXXXX").string();
        // mkdtemp replaces the six X characters inside the buffer it is given, so the pattern has
        // to be a writable string. path keeps its own copy because the pattern ends with the
        // constructor.
        path = mkdtemp(pattern.data());
    }
    // The folder goes with this object, so it has to outlive each run that uses it. Don't copy a
    // StoreFolder: the first copy to end would remove the folder the other still names.
    ~StoreFolder() { std::filesystem::remove_all(path); }
    // Sets the folder and leaves the other options at their defaults, so a test can still adjust
    // the returned copy.
    script::Options options() const {
        script::Options o;
        o.storeFolder = path;
        return o;
    }
};

TEST(ScriptRunner, BadLinesExitTwoNamingTheLine) {
    const struct {
        const char* script;
        const char* message;  // the whole error line
    } cases[] = {
        {"frobnicate 3", "line 1: unknown command 'frobnicate'"},
        {"# a comment\n\nframes", "line 3: frames needs a number of frames"},
        {"fps sixty", "line 1: fps: 'sixty' is not an integer"},
        {"wait 1.5s", "line 1: wait: '1.5s' is not a number"},
        {"frames -1", "line 1: frames: the count must not be negative"},
        {"launch 2", "line 1: launch takes no argument"},
        {"key forward", "line 1: unknown key 'forward' (only back)"},
        {"prefs set stars many", "line 1: prefs set: 'many' is not an integer"},
        {"prefs get", "line 1: prefs get needs one key"},
        {"get GameManager.health", "line 1: get needs a running app (no launch yet)"},
        {"call MainMenu.agreed", "line 1: call needs a running app (no launch yet)"},
        {"relaunch", "line 1: relaunch needs a running app (use launch)"},
        {"launch\nlaunch", "line 2: the app is already running (use relaunch)"},
        {"launch\ntap NoSuchButton", "line 2: no object named 'NoSuchButton'"},
        {"launch\ntap PlayButton ShopButton", "line 2: too many arguments to tap"},
        {"launch\nchildren", "line 2: children needs a target"},
        {"launch\nget GameManager", "line 2: bad path 'GameManager' (expected Class.field)"},
        {"launch\nactive GameManager.health", "line 2: GameManager.health is not an object"},
        {"launch\ntext GameManager.currentPlanet",
         "line 2: GameManager.currentPlanet is null"},  // set up in the first frame
        {"launch\ntext AudioManager/Nope", "line 2: 'AudioManager' has no child named 'Nope'"},
        {"launch\nget GameManager.healthh", "line 2: GameManager has no field 'healthh'"},
        {"launch\nget Nobody.health",
         "line 2: unknown class 'Nobody' in 'Nobody.health' "
         "(GameManager, MainMenu, Shop, Levels, AudioManager, FPS, RunRecorder, ReplayPlayer, RecordsMenu, time, "
         "platform)"},
        {"launch\nget GameManager.health[0]", "line 2: GameManager.health is not a list"},
        {"launch\nget AudioManager.sounds[99]", "line 2: index 99 out of range for AudioManager.sounds (count 22)"},
        {"launch\nget AudioManager.sounds[0].nope", "line 2: AudioManager.sounds[0] has no member 'nope'"},
        {"launch\nget time.speed", "line 2: time has no field 'speed'"},
        {"launch\ncall GameManager.loadLevel", "line 2: GameManager.loadLevel needs an argument"},
        {"launch\ncall GameManager.loadLevel two", "line 2: GameManager.loadLevel: 'two' is not an integer"},
        {"launch\ncall GameManager.launch now", "line 2: GameManager.launch takes no argument"},
        {"launch\ncall GameManager.fly", "line 2: GameManager has no operation 'fly'"},
        {"launch\ncall AudioManager.Play", "line 2: AudioManager.Play needs an argument"},
        {"launch\nscreenshot shot.jpg", "line 2: screenshot needs a .png file name, not 'shot.jpg'"},
        {"launch\nget Shop.title", "line 2: Shop.Instance is null (no Shop yet)"},
        {"launch\ncall Levels.getText AudioManager",
         "line 2: the game threw: child 0 of 'AudioManager' does not exist"},
    };
    // A new runner for each case means no app left running by one script can change the message of
    // the next. err is compared whole, newline included, so a second error line would fail the
    // case as well.
    for (const auto& c : cases) {
        const Result r = runScript(c.script);
        EXPECT_EQ(r.status, 2) << c.script;
        EXPECT_EQ(r.err, std::string(c.message) + "\n") << c.script;
    }
}

// Quoted names are cut to their first 40 characters and then "...". In the second case
// "frobnicate" takes 10 of them, leaving 30 of the 100 b's. The 1024 limit applies to the raw
// line, so even a comment of 2002 characters is refused.
TEST(ScriptRunner, ErrorsQuoteAShortPrefixAndOverLongLinesAreRefused) {
    // 200 characters are more than the quoting limit but keep the line under 1024, so the script
    // gets as far as looking the object up.
    const std::string name(200, 'x');
    const struct {
        std::string script;
        std::string message;
    } cases[] = {
        {"launch\ntap " + name, "line 2: no object named '" + std::string(40, 'x') + "...'"},
        {"frobnicate" + std::string(100, 'b'), "line 1: unknown command 'frobnicate" + std::string(30, 'b') + "...'"},
        {"prefs get stars\n" + std::string(10 * 1024 * 1024, 'z') + "\nprefs get stars",
         "line 2: the line is longer than 1024 characters"},
        {"# " + std::string(2000, 'c'), "line 1: the line is longer than 1024 characters"},
    };
    for (const auto& c : cases) {
        const Result r = runScript(c.script);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_EQ(r.err, c.message + "\n");
    }
}

// The second "prefs get stars" sits after the bad line, so out would hold "stars=7" twice if the
// run went on.
TEST(ScriptRunner, StopsAtTheFirstErrorAndKeepsWhatWasStored) {
    // Declared before both runs because the second reads what the first left in this folder.
    const StoreFolder store;
    const Result bad = runScript("prefs set stars 7\nprefs get stars\nbogus\nprefs get stars\n", store.options());
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "stars=7\n");
    EXPECT_EQ(bad.err, "line 3: unknown command 'bogus'\n");

    // A new runner on the same folder never sets stars, so the 7 can only come from what the
    // failed run stored.
    const Result again = runScript("prefs get stars\n", store.options());
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, "stars=7\n");
}

// None of these commands needs a launch. With nothing to report, sounds still prints its name and
// an empty list, while log prints no line at all; a key that was never written reads as 0.
TEST(ScriptRunner, CommentsBlankLinesAndEmptyOutputs) {
    const Result r = runScript("  # nothing here\n\n\t\nsounds   # none yet\nlog\nprefs get never_written\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "sounds=\nnever_written=0\n");
}

// The script only reads these keys and never sets them, so the values must have been stored during
// launch from the options. The uneven sizes 1081 and 2341 make a match with some usual screen size
// unlikely.
TEST(ScriptRunner, OptionsReachTheGame) {
    script::Options options;
    options.width = 1081;
    options.height = 2341;
    options.memoryMB = 2048;
    const Result r = runScript("launch\nprefs get gra\nprefs get width\nprefs get height\n", options);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "gra=0\nwidth=1081\nheight=2341\n");
}

// sounds and log hand over what has gathered and then start afresh. An unknown sound name leaves a
// log line and no entry in the sound list, so nosuch shows up only under log. The repeated sounds
// prints an empty list and the repeated log prints nothing.
TEST(ScriptRunner, SoundsAndLogAreTakenSinceTheLastCall) {
    const Result r = runScript(
        "launch\nlog\nsounds\n"  // whatever the start-up logged or played
        "call AudioManager.Play click\ncall AudioManager.Play lan3\ncall AudioManager.Play nosuch\n"
        "sounds\nsounds\nlog\nlog\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // Cuts away the start-up part, whose content is not fixed here. rfind takes the last match, so
    // a start-up list that also began with click would be passed over. If the text is missing
    // altogether, substr throws and the test fails.
    const std::string tail = r.out.substr(r.out.rfind("sounds=click"));
    EXPECT_EQ(tail, "sounds=click,lan3\nsounds=\nlog=Sound : nosuchnot found\n");
}

// Waits are turned into a whole number of frames at the current fps, so changing fps halfway
// alters how many frames the later waits run but leaves the frames already counted alone.
TEST(ScriptRunner, FramesWaitFpsAndTheBackKey) {
    const Result r = runScript(
        "launch\nget time.frame\nframes 3\nget time.frame\n"
        "key back\nget time.frame\n"  // no time passes
        "fps 30\nwait 1\nget time.frame\nget time.unscaledDeltaTime\n"
        "wait 0.01\nget time.frame\n"  // rounds to no frame at 30 fps
        "fps 60\nwait 0.5\nget time.frame\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // The frame count goes 0, then 3 after "frames 3", and stays there over the key press. One
    // second at 30 fps adds 30 for 33; 0.01 s is 0.3 of a frame and adds none; half a second at 60
    // fps adds 30 for 63. The frame time is 1/30, printed as 0.0333333.
    EXPECT_EQ(r.out,
              "time.frame=0\ntime.frame=3\ntime.frame=3\ntime.frame=33\ntime.unscaledDeltaTime=0.0333333\n"
              "time.frame=33\ntime.frame=63\n");
}

// relaunch has to keep stars=42 across the restart, and prefs must go on working after quit, when
// no app is running: score is set in that gap and read back by the next launch. The key first is
// never set by the script, so its 1 comes from the game.
TEST(ScriptRunner, RelaunchAndQuitReadTheStoreBackFromItsFolder) {
    const StoreFolder store;
    const Result r = runScript(
        "launch\nprefs get first\nprefs set stars 42\nrelaunch\nprefs get stars\nprefs get first\n"
        "quit\nprefs set score 9\nlaunch\nprefs get stars\nprefs get score\n",
        store.options());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "first=1\nstars=42\nfirst=1\nstars=42\nscore=9\n");

    // This run never launches, so the values come straight from the folder and not from anything
    // the game does at start-up.
    const Result later = runScript("prefs get stars\nprefs get first\n", store.options());
    EXPECT_EQ(later.out, "stars=42\nfirst=1\n");
}

// One read for each shape of value: a list prints its count, an element that is a record prints
// one line per member, a plain element prints itself, a vector prints its parts with commas, and
// an empty string prints nothing after the equals sign. A screenshot here reports "unavailable"
// without failing the script, which is why the status is still 0.
TEST(ScriptRunner, GetReadsFieldsListsRecordsAndPrivateState) {
    const Result r = runScript(
        "launch\nget AudioManager.instance\nget AudioManager.sounds\nget AudioManager.sounds[19]\n"
        "get GameManager.st\nget GameManager.rotatins\nget GameManager.rotatins[3]\nget GameManager.co1\n"
        "get MainMenu.angleMove\nget MainMenu.storyLines2\nget GameManager.lifeSpanN\nscreenshot shot.png\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "AudioManager.instance=true\nAudioManager.sounds=22\n"
              "AudioManager.sounds[19].name=music1\nAudioManager.sounds[19].clip=music1\n"
              "AudioManager.sounds[19].volume=0.45\nAudioManager.sounds[19].pitch=1\n"
              "AudioManager.sounds[19].loop=true\nAudioManager.sounds[19].source=false\n"
              "GameManager.st=ABCDEFGHIJKLMNOPQRSTUVWXYZ\nGameManager.rotatins=7\nGameManager.rotatins[3]=-45\n"
              "GameManager.co1=false\nMainMenu.angleMove=1,0,0\nMainMenu.storyLines2=\nGameManager.lifeSpanN="
              "3\nscreenshot=unavailable\n");
}

// Every field of every table reads in play and with the shop open, without tripping over the
// game's state (only the frame-rate overlay, off by default, has no instance).
TEST(ScriptRunner, EveryBoundFieldReads) {
    // Shop has no instance right after launch, so the script goes through the first-run panels,
    // plays for a moment and ends by opening the shop. Both probes below start from this same
    // state.
    const std::string start =
        "launch\nwait 1.5\ntap TermsAccept\ntap StorySkip\ntap TutorialCard\nwait 3\n"
        "call GameManager.launch\nwait 0.5\nkey back\nwait 1\ntap ShopButton\n";
    std::string probe = start;
    // The instance field is spelled Instance in some classes and instance in others, so its name
    // comes from the binding. Lines follow the order of script::classes(); a class added there
    // needs its line in the expected text too.
    for (const script::ClassBinding& c : script::classes()) probe += "get " + c.name + "." + c.instanceName + "\n";
    const Result instances = runScript(probe);
    ASSERT_EQ(instances.status, 0) << instances.err;
    // Drops what the taps in the start script printed, leaving only the reads.
    EXPECT_EQ(instances.out.substr(instances.out.find("GameManager.Instance")),
              "GameManager.Instance=true\nMainMenu.Instance=true\nShop.Instance=true\nLevels.Instance=true\n"
              "AudioManager.instance=true\nFPS.instance=null\nRunRecorder.Instance=true\n"
              "ReplayPlayer.Instance=true\nRecordsMenu.Instance=true\n");

    std::string all = start;
    std::size_t expected = 0;
    for (const script::ClassBinding& c : script::classes()) {
        // A read through a null instance is a script error, and the first error would end the run
        // before the remaining classes are read.
        if (c.name == "FPS") continue;
        for (const script::FieldBinding& f : c.fields) {
            all += "get " + c.name + "." + f.name + "\n";
            ++expected;
        }
    }
    const Result r = runScript(all);
    ASSERT_EQ(r.status, 0) << r.err;
    // Relies on the instance field being the first entry in GameManager's table. With another
    // field ahead of it, that field's line would be cut off here and the count would come out
    // short.
    const std::string reads = r.out.substr(r.out.find("GameManager.Instance"));
    std::size_t lines = 0;
    // Each field has to print exactly one line for this to equal expected. Lists qualify because
    // they print only their count, and text qualifies because line breaks inside it are escaped.
    for (char ch : reads) lines += ch == '\n';
    EXPECT_EQ(lines, expected);
}

TEST(ScriptRunner, SameSeedAndScriptGiveTheSameOutput) {
    // Endless mode: the launch sounds and the next planet are random choices.
    const std::string text =
        "launch\nwait 1.5\ncall MainMenu.LoadGameMode3\nwait 2.5\n"
        "call GameManager.launch\nwait 1\ncall GameManager.launch\nwait 3\nget GameManager.score\nsounds\n"
        "call GameManager.nextPlanet\nwait 3\nget GameManager.planetNameText\nget GameManager.orbetingSpeed\n"
        "get GameManager.rotatinSpeed\nget GameManager.moonNumber\nlog\n";
    script::Options seven, eight;
    // Both seeds are fixed, so the expected difference between them is repeatable and not left to
    // luck.
    seven.seed = 7;
    eight.seed = 8;
    const Result first = runScript(text, seven);
    const Result second = runScript(text, seven);
    const Result other = runScript(text, eight);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
    EXPECT_NE(first.out, other.out);
    // Equal outputs would also come from a script that never got into play; the score shows that
    // the endless game really ran.
    EXPECT_NE(first.out.find("GameManager.score=10\n"), std::string::npos) << first.out;
}

// engine::setLogSink swaps the current sink and returns the one before it. The runner puts in a
// sink of its own, and by the time runScript returns it is gone and this test's sink must be back.
// Exactly one collected line also means that nothing logged during the run reached this sink.
TEST(ScriptRunner, RestoresTheLogSinkItReplaced) {
    std::vector<std::string> lines;
    const engine::LogSink previous = engine::setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    runScript("prefs get first\n");
    engine::log("after the run");
    // The lambda holds a reference to lines, so it must be taken out before lines goes out of
    // scope.
    engine::setLogSink(previous);
    EXPECT_EQ(lines, std::vector<std::string>{"after the run"});
}

// The first run, through the real hit test: terms, story, tutorial card, then level 0 in play.
TEST(ScriptRunner, TapsPlayTheFirstRunIntoLevelZero) {
    const StoreFolder store;
    const Result r = runScript(
        "launch\nwait 1.5\n"
        "tap PlayButton\n"           // the terms panel lies over the main panel
        "tap ExitConfirm\n"          // its panel is closed
        "tap GameManager.planet1\n"  // a world object
        "tap TermsAccept\nactive MainMenu.storyPanel\ntext StorySkip\n"
        "tap StorySkip\nactive MainMenu.tutoPanel\n"
        "tap TutorialCard\nwait 3.5\n"  // the game is set up behind the cover, then it goes
        "get time.scale\nget GameManager.gameInProgress\nget GameManager.currentLevel\n"
        "tap GameManager.buttonText\n"  // the caption: the launch button under it launches
        "text launchButton\ntap launchButton\nget GameManager.numberOfMissles\n"
        "key back\nframes 1\nget time.scale\n"
        "relaunch\nprefs get gamemode\nprefs get level\nprefs get firsttuto\nget MainMenu.termsPanel\n",
        store.options());
    ASSERT_EQ(r.status, 0) << r.err;
    // The caption tap only reports which control would take it; the launch comes from the tap on
    // launchButton that follows. The back key then stops time, seen as scale 0 one frame later.
    // The last four lines are read after the relaunch, so they show what the first run stored.
    EXPECT_EQ(r.out,
              "missed PlayButton: covered by TermsCard\n"
              "missed ExitConfirm: not active\n"
              "missed GameManager.planet1: not a UI object\n"
              "tapped TermsAccept\nMainMenu.storyPanel=true\nStorySkip=Skip\n"
              "tapped StorySkip\nMainMenu.tutoPanel=true\n"
              "tapped TutorialCard\n"
              "time.scale=1\nGameManager.gameInProgress=true\nGameManager.currentLevel=0\n"
              "missed GameManager.buttonText: not a control (launchButton takes it)\n"
              "launchButton=Launch\ntapped launchButton\nGameManager.numberOfMissles=4\n"
              "time.scale=0\n"
              "gamemode=0\nlevel=0\nfirsttuto=1\nMainMenu.termsPanel=false\n");
}

}  // namespace
