#pragma once
// zentrova-script: the whole game (game::GameApp: the same scene, controllers and content as the
// real game) driven by a script, one command a line. Blank lines are skipped; `#` at the start of
// a line, or after a blank, starts a comment that runs to the end of the line. Words are
// separated by blanks. Output is plain `key=value` lines on the output stream; commands not
// listed with an output print nothing.
//
//   launch                 builds the app: the scene is made and its created() calls run; no frame
//                          runs (first-active calls come with the first frame). After `quit`, the
//                          store is reopened first, as a new start of the app would see it.
//   relaunch               destroys the app, reopens the store from its folder and builds it again
//   quit                   destroys the app and flushes the store
//   frames N               runs N frames (N >= 0) of 1/fps seconds each
//   wait SECONDS           runs round(SECONDS x fps) frames
//   fps N                  frame rate of the frames that follow (1..1000; 60 at the start)
//   tap TARGET             a finger goes down and up at the centre of TARGET's rect in the next
//                          frame, and that one frame runs. Prints `tapped TARGET` when the hit
//                          test gives the tap to TARGET's own control and it is interactable, else
//                          `missed TARGET: REASON` with REASON one of
//                            not active            (TARGET is not active in the hierarchy)
//                            not a UI object       (TARGET is not under a canvas)
//                            not interactable      (its control is switched off)
//                            covered by NAME       (NAME's control or picture takes it)
//                            not a control         (TARGET is on top but takes no taps;
//                                                   "(NAME takes it)" follows when a control
//                                                   it sits in takes the tap instead)
//                            nothing there         (nothing under the finger)
//                          The finger goes down (not for a non-UI object) and the frame runs
//                          either way.
//   call Class.op [ARG]    runs a public operation of a controller (see bindings.h): ARG is an
//                          int, a float, an object (a TARGET) or, for string operations, the rest
//                          of the line. Operations that return a value print `Class.op=VALUE`.
//   key back               the back key goes down in the next frame (no frame runs)
//   get PATH               `PATH=VALUE`; a record prints one line per member: `PATH.member=VALUE`
//   text TARGET            `TARGET=TEXT`: the label on TARGET, or else the first one under it
//   active TARGET          `TARGET=true|false`: TARGET's own active flag
//   children TARGET [TAG]  `TARGET.children=N`, or `TARGET.children[TAG]=N` counting only the
//                          children tagged TAG
//   prefs get KEY          `KEY=N` (0 when missing)
//   prefs set KEY N        writes N under KEY
//   sounds                 `sounds=a,b,c`: the clips started since the last `sounds`, in order
//                          (music included; nothing after `=` when none)
//   log                    one `log=LINE` per debug-log line since the last `log`
//   screenshot FILE.png    `screenshot=FILE.png` once written, `screenshot=unavailable` when the
//                          host has no renderer
//
// PATH is `Class.field`, followed by any number of `[i]` (an entry of a list) and `.member` (a
// member of a record, e.g. `get Shop.missleInfo[2].price`, `get Levels.levels[0].planet.name`).
// Classes: GameManager, MainMenu, Shop, Levels, AudioManager, FPS (each also has its shared
// instance as a field: `get Shop.Instance` is `null` until the shop exists), and
//   time.scale time.frame time.deltaTime time.unscaledDeltaTime time.time time.targetFrameRate
//   platform.quit (the game asked to quit) platform.url (the last URL opened, empty when none)
//   platform.urls (how many) platform.refusedUrls platform.resolution (`WxH` last set, or none)
// (the platform.* values need the headless host).
//
// VALUE: int as decimal; float integral without a decimal point (38, -5), else up to 6
// significant digits (22.5); bool true/false; string as is; list or array: its count; Text: its
// text; Slider: value/max (2/3); Toggle: isOn; Button: interactable; Scrollbar: its value;
// Window: isOpen; Image, SpriteRenderer and colours: r,g,b,a with up to 3 decimals each (1,0.5,0,1);
// an object, or a behaviour: the object's own active flag; a sequence handle: whether it runs;
// a sprite or clip: its name; a vector: x,y[,z]; a null pointer: null. Newlines in strings print
// as \n (backslashes as \\), so a value never leaves its line.
//
// TARGET is a PATH to a field holding an object or a component (its object), the name of an
// object anywhere in the scene (PlayButton, levelButtons[4]), or `Name/Child/...` through the
// names of direct children.
//
// Errors: an unknown command, a missing, extra or bad argument, an unknown class, field or
// target, a null shared instance, an index out of range, a command that needs the app before
// `launch`, or an exception from the game: the store is flushed, one line `line N: MESSAGE` goes
// to the error stream and run() returns 2. A clean end of the script destroys the app, flushes
// the store and returns 0.
//
// The game's random generator is seeded with the seed, so the same seed and script give the same
// output, always. The debug log is captured for `log` while run() runs.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "apps/script/host.h"
#include "apps/tool_options.h"

namespace script {

struct Options {
    std::uint64_t seed = 1;
    // Where the store keeps its file; none: a fresh temporary folder, removed with the runner.
    std::optional<std::string> storeFolder;
    int width = 1080;
    int height = 2340;
    std::int64_t memoryMB = 8192;
};

// Makes the host the game runs on; the default makes a HeadlessHost.
using HostFactory = std::function<std::unique_ptr<Host>(const HostSettings&)>;

class Runner {
public:
    Runner(Options options, std::ostream& out, std::ostream& err, HostFactory makeHost = {});
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // Runs a script to its end or its first error; the exit code (0, or 2 on an error). The app
    // is destroyed at the end of every run; a later run goes on with the same store.
    int run(std::istream& script);

    // The host, once run() has made it (nullptr before).
    Host* host();
    // The store folder in use (the temporary one when no folder was given), once run() made it.
    const std::string& storeFolder() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The command line of the runner: [--seed N] [--store DIR] [--screen WxH] [--memory MB] [SCRIPT].
struct CommandLine {
    Options options;
    std::optional<std::string> scriptPath;  // none: standard input
};
// The runner's options as `program` takes them, filling line as they are parsed.
tool::OptionParser commandLineOptions(std::string program, CommandLine& line);

}  // namespace script
