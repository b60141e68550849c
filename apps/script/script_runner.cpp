// The scenario runner's interpreter: reads a script line by line and drives the game through a
// host. See runner.h for the commands and what each prints.
#include <stdlib.h>  // mkdtemp

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <istream>
#include <limits>
#include <mutex>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "apps/driver/tap_aim.h"
#include "apps/script/bindings.h"
#include "apps/script/headless_host.h"
#include "apps/script/runner.h"
#include "engine/log.h"
#include "engine/renderers.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "scene/game_app.h"

namespace script {
namespace {

// A fault of the script itself (as opposed to an exception from the game).
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws a ScriptError, which run() turns into a numbered error line and status 2. Because it
// never returns, callers may use a pointer or index straight after the check that guards it, and
// root() and platformValue() can end on it without a return.
[[noreturn]] void fail(const std::string& message) { throw ScriptError(message); }

// Errors quote what they complain about, but never more than a short prefix of it.
constexpr std::size_t kQuotedCharacters = 40;
// Longer lines are no script's: they are refused unread.
constexpr std::size_t kLongestLine = 1024;

// A text of exactly 40 characters is quoted whole; one of 41 shows its first 40 followed by "..."
// inside the quotes.
std::string inQuotes(std::string_view text) {
    if (text.size() <= kQuotedCharacters) return "'" + std::string(text) + "'";
    return "'" + std::string(text.substr(0, kQuotedCharacters)) + "...'";
}

// End means that nothing was left to read. A last line without a newline still comes back as Line,
// and the next read then gives End.
enum class LineRead { Line, TooLong, End };

// One line into `line` (without its end); a line over kLongestLine characters is not kept.
LineRead readLine(std::istream& in, std::string& line) {
    line.clear();
    std::streambuf& buffer = *in.rdbuf();
    for (;;) {
        const int c = buffer.sbumpc();
        if (c == std::char_traits<char>::eof()) return line.empty() ? LineRead::End : LineRead::Line;
        if (c == '\n') return LineRead::Line;
        // The length is tested before the character is stored: 1024 characters followed by a
        // newline pass, while a 1025th character gives TooLong. The rest of such a line stays
        // unread in the stream, so the caller must not go on reading as if a new line began there.
        if (line.size() == kLongestLine) return LineRead::TooLong;
        line.push_back(static_cast<char>(c));
    }
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trim(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The line without its comment: `#` at the start or after a blank.
std::string_view stripComment(std::string_view line) {
    // The blank before '#' matters because names may contain the character: "tap a#b" stays whole,
    // while "tap a # note" becomes "tap a ".
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || isBlank(line[i - 1]))) return line.substr(0, i);
    return line;
}

// The first word of text, and what follows it (trimmed).
std::pair<std::string_view, std::string_view> splitWord(std::string_view text) {
    // For "  tap  Menu/Play  now " the result is "tap" and "Menu/Play  now": blanks inside the
    // remainder are kept, which call() relies on for string arguments. Both halves are views into
    // the caller's text and live only as long as it does.
    text = trim(text);
    std::size_t end = 0;
    while (end < text.size() && !isBlank(text[end])) ++end;
    return {text.substr(0, end), trim(text.substr(end))};
}

std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    for (;;) {
        // Peels off one word per turn until only blanks or nothing remain, so an empty text gives
        // an empty list. The words are views and copy no characters.
        const auto [word, rest] = splitWord(text);
        if (word.empty()) return out;
        out.push_back(word);
        text = rest;
    }
}

bool parseInteger(std::string_view text, long long& out) {
    // Twenty characters are just enough for the smallest long long, -9223372036854775808. On
    // failure `out` keeps its old value.
    if (text.empty() || text.size() > 20) return false;
    // strtoll needs a terminated string, which a view does not promise, hence the copy.
    const std::string s(text);
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    // A value out of range sets errno, and trailing characters leave `end` short of the text's
    // end, so "12x" and "99999999999999999999" are both refused.
    if (errno != 0 || end != s.c_str() + s.size() || !(std::isdigit(static_cast<unsigned char>(s.back()))))
        return false;
    // strtoll skips leading white space by itself; checking the first character keeps such text
    // from passing as a number.
    if (s.front() != '-' && s.front() != '+' && !std::isdigit(static_cast<unsigned char>(s.front()))) return false;
    out = v;
    return true;
}

int parseInt(std::string_view text, std::string_view what) {
    long long v = 0;
    // The range test comes before the cast, so 3000000000 is reported as not an integer instead of
    // being cut down to fit an int.
    if (!parseInteger(text, v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        fail(std::string(what) + ": " + inQuotes(text) + " is not an integer");
    return static_cast<int>(v);
}

double parseNumber(std::string_view text, std::string_view what) {
    const std::string s(text);
    char* end = nullptr;
    const double v = s.empty() ? 0 : std::strtod(s.c_str(), &end);
    // strtod also takes "inf", "nan" and hex: a script means plain decimal numbers.
    const bool plain = !s.empty() && s.find_first_not_of("0123456789+-.eE") == std::string::npos;
    // The character filter accepts "1e999", which strtod turns into infinity, so the finite check
    // is still needed. "1e" passes the filter too, but strtod stops after the 1 and the end check
    // refuses it.
    if (s.empty() || end != s.c_str() + s.size() || !plain || !std::isfinite(v))
        fail(std::string(what) + ": " + inQuotes(text) + " is not a number");
    return v;
}

void expectArguments(std::string_view command, const std::vector<std::string_view>& args, std::size_t min,
                     std::size_t max, std::string_view needs) {
    // `needs` is used only when there are too few arguments, so commands that take none may pass
    // an empty text.
    if (args.size() < min) fail(std::string(command) + " needs " + std::string(needs));
    if (args.size() > max)
        fail(max == 0 ? std::string(command) + " takes no argument" : "too many arguments to " + std::string(command));
}

// A parsed PATH: Class.field then [i] and .member steps.
struct Path {
    // All names here are views into the text given to parsePath(), which must outlive the Path.
    std::string_view className;
    std::string_view field;
    struct Step {
        // Tells which of the other two members counts: `position` when true, `member` when false.
        bool index = false;
        std::size_t position = 0;
        std::string_view member;
    };
    std::vector<Step> steps;
};

// Splits at the first dot, then reads steps until the text is used up. "A.items[2].name" gives
// class "A", field "items", then an index step 2 and a member step "name". It checks the form
// only; whether the class or field exists is settled in root().
Path parsePath(std::string_view text) {
    Path path;
    const std::size_t dot = text.find('.');
    if (dot == std::string_view::npos || dot == 0) fail("bad path " + inQuotes(text) + " (expected Class.field)");
    path.className = text.substr(0, dot);
    std::size_t i = dot + 1;
    // Reads from `i` up to the next '.', '[' or ']' and leaves `i` on that character. An empty
    // name fails, so "A." and "A.b..c" are refused.
    auto name = [&]() {
        const std::size_t start = i;
        while (i < text.size() && text[i] != '.' && text[i] != '[' && text[i] != ']') ++i;
        if (i == start) fail("bad path " + inQuotes(text));
        return text.substr(start, i - start);
    };
    path.field = name();
    while (i < text.size()) {
        Path::Step step;
        if (text[i] == '.') {
            ++i;
            step.member = name();
        } else if (text[i] == '[') {
            const std::size_t close = text.find(']', i);
            if (close == std::string_view::npos) fail("bad path " + inQuotes(text) + " (missing ])");
            long long v = 0;
            const std::string_view digits = text.substr(i + 1, close - i - 1);
            // parseInteger() refuses empty text, so "[]" fails before front() is reached. The sign
            // tests also refuse "[+1]" and "[-0]", which would otherwise parse as valid positions.
            if (!parseInteger(digits, v) || v < 0 || digits.front() == '+' || digits.front() == '-')
                fail("bad index " + inQuotes(digits) + " in " + inQuotes(text));
            step.index = true;
            step.position = static_cast<std::size_t>(v);
            i = close + 1;
        } else {
            // Reached when a name is followed by a stray ']' or a closing bracket by plain text,
            // as in "A.b[1]c".
            fail("bad path " + inQuotes(text));
        }
        path.steps.push_back(step);
    }
    return path;
}

// These two names are answered by root() itself and have no ClassBinding, so target() has to ask
// for them separately from findClass().
bool isPseudoClass(std::string_view name) { return name == "time" || name == "platform"; }

// Builds the list of accepted class names for error messages. The two pseudo classes always end
// it, so each bound name can carry its own comma.
std::string classList() {
    std::string out;
    for (const ClassBinding& c : classes()) out += c.name + ", ";
    return out + "time, platform";
}

}  // namespace

struct Runner::Impl {
    Impl(Options o, std::ostream& outStream, std::ostream& errStream, HostFactory factory)
        : options(std::move(o)), out(outStream), err(errStream), makeHost(std::move(factory)) {}

    // Only a folder made by makeStoreFolder() is deleted; one given in the options is left in
    // place. The error_code overload keeps a failed removal from throwing out of the destructor.
    ~Impl() {
        if (host) host->stop();
        host.reset();  // the store's last write is done before its folder goes
        if (temporaryFolder) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    }

    // The streams are held by reference and must outlive the Runner.
    Options options;
    std::ostream& out;
    std::ostream& err;
    HostFactory makeHost;

    // Empty until ensureHost() has run makeStoreFolder().
    std::string folder;
    bool temporaryFolder = false;
    std::unique_ptr<Host> host;
    // Set by `quit` and cleared by `launch`, which reopens the store first when it finds this set.
    bool stoppedByQuit = false;
    // Frames per simulated second. It sets the step of `frames`, `wait` and `tap`, and keeps its
    // value from one run() to the next on the same Runner.
    int fps = 60;
    // Counts from 1 within each run, blank and comment lines included, so that report() names the
    // line as an editor shows it.
    int lineNumber = 0;

    std::mutex logMutex;  // the store's writer thread may log too
    // Collected by the log sink and emptied by the `log` command; logMutex must be held for both.
    std::vector<std::string> logLines;

    // --- setting up

    bool makeStoreFolder() {
        std::error_code error;
        if (options.storeFolder) {
            folder = *options.storeFolder;
            // An existing folder is no error for create_directories. The is_directory test then
            // confirms that the path really is a folder.
            std::filesystem::create_directories(folder, error);
            if (error || !std::filesystem::is_directory(folder)) {
                err << "cannot use the store folder " << folder << ": " << error.message() << '\n';
                return false;
            }
            return true;
        }
        // mkdtemp replaces the six X characters inside the string's own buffer, so `pattern` holds
        // the real folder name afterwards. If no temporary directory was found, the test stops at
        // `error` and mkdtemp is not called.
        std::string pattern = (std::filesystem::temp_directory_path(error) / "zentrova-script-XXXXXX").string();
        if (error || !mkdtemp(pattern.data())) {
            err << "cannot make a temporary store folder\n";
            return false;
        }
        folder = pattern;
        temporaryFolder = true;
        return true;
    }

    // Makes the folder and the host on first use; later runs share them, so state in the host
    // carries over from script to script. The folder must come first because its path is part of
    // the host's settings. Without a factory a HeadlessHost is made.
    bool ensureHost() {
        if (host) return true;
        if (!makeStoreFolder()) return false;
        const HostSettings settings{options.seed, folder, options.width, options.height, options.memoryMB};
        host = makeHost ? makeHost(settings) : std::make_unique<HeadlessHost>(settings);
        return host != nullptr;
    }

    // --- the script

    int run(std::istream& script) {
        // Returns 0 when the whole script ran and 2 on any reported failure. The first failing
        // line ends the script.
        if (!ensureHost()) return 2;
        // Debug lines go to `log` while the script runs; the previous sink comes back afterwards.
        struct SinkGuard {
            engine::LogSink previous;
            ~SinkGuard() { engine::setLogSink(std::move(previous)); }
        } guard{engine::setLogSink([this](std::string_view line) {
            std::lock_guard<std::mutex> lock(logMutex);
            logLines.emplace_back(line);
        })};

        int status = 0;
        std::string line;
        lineNumber = 0;
        for (LineRead read; status == 0 && (read = readLine(script, line)) != LineRead::End;) {
            ++lineNumber;
            if (read == LineRead::TooLong) {
                status = report("the line is longer than " + std::to_string(kLongestLine) + " characters");
                break;
            }
            try {
                execute(line);
            } catch (const ScriptError& e) {
                status = report(e.what());
            } catch (const std::exception& e) {
                status = report(std::string("the game threw: ") + e.what());
            }
        }
        // The app is stopped after a failure as well as after a normal end. An exception while
        // closing is reported only if nothing failed before, so the first error stays the one
        // shown.
        try {
            stopApp();
        } catch (const std::exception& e) {
            if (status == 0) status = report(std::string("the game threw while closing: ") + e.what());
        }
        out.flush();
        return status;
    }

    // Output is flushed before the message is written, so when both streams reach the same
    // terminal the results appear ahead of the error. The result is run()'s exit status. Needs a
    // host.
    int report(const std::string& message) {
        // Whatever the script wrote to the store so far must survive the error.
        host->platform().prefs().flush();
        out.flush();
        err << "line " << lineNumber << ": " << message << '\n';
        err.flush();
        return 2;
    }

    void execute(std::string_view rawLine) {
        // `command`, `rest` and `args` are all views into the caller's line, valid until run()
        // reads the next one. `rest` is kept beside `args` because string arguments need the
        // original spacing.
        const std::string_view line = trim(stripComment(rawLine));
        if (line.empty()) return;
        const auto [command, rest] = splitWord(line);
        const std::vector<std::string_view> args = words(rest);

        if (command == "launch") {
            expectArguments(command, args, 0, 0, "");
            launch();
        } else if (command == "relaunch") {
            expectArguments(command, args, 0, 0, "");
            if (!app()) fail("relaunch needs a running app (use launch)");
            // The order matters: the old app has to be stopped before its store is reopened, and
            // the new app must start on the reopened store.
            host->stop();
            host->reopenStore();
            host->launch();
        } else if (command == "quit") {
            expectArguments(command, args, 0, 0, "");
            requireApp(command);
            stopApp();
            stoppedByQuit = true;
        } else if (command == "frames") {
            expectArguments(command, args, 1, 1, "a number of frames");
            const int n = parseInt(args[0], "frames");
            if (n < 0) fail("frames: the count must not be negative");
            runFrames(command, n);
        } else if (command == "wait") {
            expectArguments(command, args, 1, 1, "a number of seconds");
            const double seconds = parseNumber(args[0], "wait");
            if (seconds < 0) fail("wait: the time must not be negative");
            // The cap also protects the cast below, since 1e8 frames fit an int while a larger
            // product might not.
            if (seconds * fps > 1e8) fail("wait: too long");
            // Rounds to the nearest frame: at 60 fps, 0.5 seconds is 30 frames, 0.01 (0.6 of a
            // frame) is 1, and 0.001 is none.
            runFrames(command, static_cast<int>(std::lround(seconds * fps)));
        } else if (command == "fps") {
            expectArguments(command, args, 1, 1, "a frame rate");
            // Needs no running app, so a script may choose the rate before `launch`. Only later
            // commands are affected.
            const int rate = parseInt(args[0], "fps");
            if (rate < 1 || rate > 1000) fail("fps: the frame rate must be 1 to 1000");
            fps = rate;
        } else if (command == "tap") {
            expectArguments(command, args, 1, 1, "a target");
            tap(args[0]);
        } else if (command == "call") {
            if (args.empty()) fail("call needs Class.operation");
            // Drops the operation's name and keeps everything after it unsplit, so "call A.b two
            // words" passes "two  words" with both spaces.
            call(args[0], splitWord(rest).second);
        } else if (command == "key") {
            expectArguments(command, args, 1, 1, "a key (back)");
            if (args[0] != "back") fail("unknown key " + inQuotes(args[0]) + " (only back)");
            requireApp(command);
            host->pressBack();
        } else if (command == "get") {
            expectArguments(command, args, 1, 1, "a path (Class.field)");
            print(args[0], evaluate(args[0]));
        } else if (command == "text") {
            expectArguments(command, args, 1, 1, "a target");
            requireApp(command);
            engine::Object& object = target(args[0]);
            // A label on the object itself wins; only without one are its children searched, so a
            // button can be named directly to read its caption.
            const engine::Text* label = object.get<engine::Text>();
            if (!label) label = object.getInChildren<engine::Text>(true);
            if (!label) fail(inQuotes(args[0]) + " has no label");
            out << args[0] << '=' << escapeLine(label->text) << '\n';
        } else if (command == "active") {
            expectArguments(command, args, 1, 1, "a target");
            requireApp(command);
            out << args[0] << '=' << (target(args[0]).activeSelf() ? "true" : "false") << '\n';
        } else if (command == "children") {
            expectArguments(command, args, 1, 2, "a target");
            requireApp(command);
            const engine::Object& object = target(args[0]);
            if (args.size() == 1) {
                out << args[0] << ".children=" << object.childCount() << '\n';
            } else {
                // Counts the children whose tag equals the second argument exactly; none matching
                // prints 0 and is not an error.
                std::size_t n = 0;
                for (const engine::Object* child : object.children())
                    if (child->tag == args[1]) ++n;
                out << args[0] << ".children[" << args[1] << "]=" << n << '\n';
            }
        } else if (command == "prefs") {
            prefs(args);
        } else if (command == "sounds") {
            expectArguments(command, args, 0, 0, "");
            out << "sounds=";
            // Puts commas between names only, so with no sounds the line is just "sounds=".
            bool first = true;
            for (const std::string& name : host->takeSoundsPlayed()) {
                out << (first ? "" : ",") << name;
                first = false;
            }
            out << '\n';
        } else if (command == "log") {
            expectArguments(command, args, 0, 0, "");
            std::vector<std::string> lines;
            {
                // Swapping takes the lines and empties the list in one short locked step, and
                // printing happens unlocked, so a logging thread never waits for output. Each line
                // is therefore printed by one `log` command only.
                std::lock_guard<std::mutex> lock(logMutex);
                lines.swap(logLines);
            }
            for (const std::string& l : lines) out << "log=" << escapeLine(l) << '\n';
        } else if (command == "screenshot") {
            expectArguments(command, args, 1, 1, "a file name (FILE.png)");
            requireApp(command);
            const std::string path(args[0]);
            // Five characters is the shortest valid name, such as "a.png". The ending is compared
            // by case, so ".PNG" is refused.
            if (path.size() < 5 || path.compare(path.size() - 4, 4, ".png") != 0)
                fail("screenshot needs a .png file name, not " + inQuotes(path));
            // A host that cannot take the picture prints "unavailable" and the script goes on, so
            // scripts can run on hosts without rendering.
            out << "screenshot=" << (host->screenshot(path) ? path : std::string("unavailable")) << '\n';
        } else {
            fail("unknown command " + inQuotes(command));
        }
    }

    // --- the app

    void requireApp(std::string_view command) {
        if (!app()) fail(std::string(command) + " needs a running app (no launch yet)");
    }

    void launch() {
        if (app()) fail("the app is already running (use relaunch)");
        // After `quit` the store has to be reopened before the app starts. A first launch uses the
        // store as the host made it.
        if (stoppedByQuit) host->reopenStore();
        stoppedByQuit = false;
        host->launch();
    }

    void stopApp() {
        // Doing nothing without an app lets run() call this at its end whether or not the script
        // has already quit.
        if (!app()) return;
        host->stop();
    }

    void runFrames(std::string_view command, int n) {
        requireApp(command);
        // Each frame gets the same step, 1/60 of a second by default, independent of real time. A
        // count of 0 still demands a running app.
        const double seconds = 1.0 / fps;
        for (int i = 0; i < n; ++i) host->frame(seconds);
    }

    // Null both before the host exists and while no app is running, so callers need only one test.
    game::GameApp* app() { return host ? host->app() : nullptr; }
    engine::Scene& scene() { return app()->scene(); }

    void tap(std::string_view name) {
        requireApp("tap");
        engine::Object& object = target(name);
        // The aim is worked out before the frame runs, since that frame may move or remove the
        // object. Afterwards only the stored result is read.
        const driver::TapAim aim = driver::aimTap(scene(), object);
        if (aim.onCanvas) host->tap(aim.point);
        // The frame runs even when no tap was sent, so a `tap` always advances the game by one
        // frame. A miss is printed as a result with its reason and does not end the script.
        host->frame(1.0 / fps);
        if (aim.takes())
            out << "tapped " << name << '\n';
        else
            out << "missed " << name << ": " << aim.miss << '\n';
    }

    // An object named by a field, by its name, or by a path of child names.
    engine::Object& target(std::string_view text) {
        const std::size_t dot = text.find('.');
        if (dot != std::string_view::npos) {
            const std::string_view className = text.substr(0, dot);
            // A dot alone does not make a path, because object names may contain one. "v1.2" falls
            // through to the name search unless "v1" is a known class.
            if (findClass(className) || isPseudoClass(className)) {
                const Value value = evaluate(text);
                if (engine::Object* object = value.object()) return *object;
                fail(std::string(text) + (value.isNull() ? " is null" : " is not an object"));
            }
        }
        std::vector<std::string_view> names;
        // Splits at each slash: "Menu/Panel/Play" gives three names. An empty part, as in
        // "Menu//Play", is kept here and refused below.
        for (std::size_t start = 0;;) {
            const std::size_t slash = text.find('/', start);
            names.push_back(text.substr(start,
                                        slash == std::string_view::npos ? std::string_view::npos : slash - start));
            if (slash == std::string_view::npos) break;
            start = slash + 1;
        }
        // Only the first name is searched for in the scene; each later one must be found by
        // findChild() on the object before it.
        engine::Object* object = names[0].empty() ? nullptr : scene().find(names[0]);
        if (!object) fail("no object named " + inQuotes(names[0]));
        // Holds the part already resolved, so an error can say that 'Menu/Panel' has no child
        // named 'Play'.
        std::string walked(names[0]);
        for (std::size_t k = 1; k < names.size(); ++k) {
            engine::Object* child = names[k].empty() ? nullptr : object->findChild(names[k]);
            if (!child) fail(inQuotes(walked) + " has no child named " + inQuotes(names[k]));
            object = child;
            walked += "/" + std::string(names[k]);
        }
        return *object;
    }

    // --- values

    Value evaluate(std::string_view text) {
        const Path path = parsePath(text);
        Value value = root(path, text);
        std::string walked(path.className);
        walked += "." + std::string(path.field);
        for (const Path::Step& step : path.steps) {
            if (step.index) {
                const List* list = std::get_if<List>(&value.v);
                if (!list) fail(walked + " is not a list");
                if (step.position >= list->count)
                    fail("index " + std::to_string(step.position) + " out of range for " + walked + " (count " +
                         std::to_string(list->count) + ")");
                // `list` points into `value`, so the entry is fetched completely before `value` is
                // overwritten. After that `list` must not be used; the same holds for `record`
                // below.
                Value entry = list->at(step.position);
                value = std::move(entry);
                walked += "[" + std::to_string(step.position) + "]";
            } else {
                const Record* record = std::get_if<Record>(&value.v);
                if (!record) fail(walked + " has no member " + inQuotes(step.member));
                const Record::Member* found = nullptr;
                for (const Record::Member& m : record->members)
                    if (m.name == step.member) found = &m;
                if (!found) fail(walked + " has no member " + inQuotes(step.member));
                Value member = found->get();
                value = std::move(member);
                walked += "." + std::string(step.member);
            }
        }
        return value;
    }

    Value root(const Path& path, std::string_view text) {
        // Answered before the app check, so a script can still read platform.quit or platform.url
        // after the app has stopped.
        if (path.className == "platform") return platformValue(path.field);
        // The message can name `get` because the commands that come here through target() have
        // already made their own check.
        requireApp("get");
        if (path.className == "time") {
            const engine::Time& time = scene().time();
            if (path.field == "scale") return toValue(time.timeScale);
            if (path.field == "frame") return toValue(static_cast<long long>(time.frameCount));
            if (path.field == "deltaTime") return toValue(time.deltaTime);
            if (path.field == "unscaledDeltaTime") return toValue(time.unscaledDeltaTime);
            if (path.field == "time") return toValue(time.time);
            if (path.field == "unscaledTime") return toValue(time.unscaledTime);
            if (path.field == "targetFrameRate") return toValue(time.targetFrameRate);
            fail("time has no field " + inQuotes(path.field));
        }
        const ClassBinding* binding = findClass(path.className);
        if (!binding)
            fail("unknown class " + inQuotes(path.className) + " in " + inQuotes(text) + " (" + classList() + ")");
        const FieldBinding* field = binding->field(path.field);
        if (!field) fail(binding->name + " has no field " + inQuotes(path.field));
        void* instance = nullptr;
        // A field that needs no instance is read with a null one. Otherwise the instance is looked
        // up at every read, so a script sees the current object and gets an error while there is
        // none.
        if (field->needsInstance) {
            instance = binding->instance();
            if (!instance)
                fail(binding->name + "." + binding->instanceName + " is null (no " + binding->name + " yet)");
        }
        return field->get(instance);
    }

    Value platformValue(std::string_view field) {
        // These fields exist only on the headless platform; with another one the cast gives null
        // and the script gets an error.
        auto* headless = dynamic_cast<platform::HeadlessPlatform*>(&host->platform());
        if (!headless) fail("platform." + std::string(field) + " needs the headless host");
        // True if either the platform was asked to quit or a running app wants to. The app is
        // tested for null because this may be read without one.
        if (field == "quit") return toValue(headless->quitRequested() || (app() && app()->wantsQuit()));
        if (field == "url")
            return toValue(headless->openedUrls().empty() ? std::string() : headless->openedUrls().back());
        if (field == "urls") return toValue(static_cast<long long>(headless->openedUrls().size()));
        if (field == "refusedUrls") return toValue(static_cast<long long>(headless->refusedUrls().size()));
        if (field == "resolution") {
            // No resolution set yet prints "none"; otherwise the form is "1080x2340".
            const auto& r = headless->lastResolution();
            return toValue(r ? std::to_string(r->width) + "x" + std::to_string(r->height) : std::string("none"));
        }
        fail("platform has no field " + inQuotes(field));
    }

    void print(std::string_view key, const Value& value) {
        // A record has no single line of its own: each member is printed under key.member, and a
        // record inside it adds a further part to the key. Lists are not expanded; format() gives
        // their count.
        if (const Record* record = std::get_if<Record>(&value.v)) {
            for (const Record::Member& m : record->members) print(std::string(key) + "." + m.name, m.get());
            return;
        }
        out << key << '=' << format(value) << '\n';
    }

    // --- call

    void call(std::string_view what, std::string_view argumentText) {
        requireApp("call");
        // The first dot separates the two names, and both must be non-empty, so ".b" and "A." are
        // refused.
        const std::size_t dot = what.find('.');
        if (dot == std::string_view::npos || dot == 0 || dot + 1 == what.size())
            fail("call needs Class.operation, not " + inQuotes(what));
        const std::string_view className = what.substr(0, dot);
        const std::string_view name = what.substr(dot + 1);
        const ClassBinding* binding = findClass(className);
        if (!binding) fail("unknown class " + inQuotes(className) + " (" + classList() + ")");
        const OperationBinding* operation = binding->operation(name);
        if (!operation) fail(binding->name + " has no operation " + inQuotes(name));

        const std::string full = std::string(what);
        const std::vector<std::string_view> args = words(argumentText);
        Argument argument;
        // The argument is checked and converted before the instance is looked up, so a wrongly
        // written call fails the same way whether or not the object exists.
        switch (operation->arg) {
            case ArgKind::None:
                if (!args.empty()) fail(full + " takes no argument");
                break;
            case ArgKind::Int:
            case ArgKind::Float:
            case ArgKind::Target:
                if (args.empty()) fail(full + " needs an argument");
                if (args.size() > 1) fail(full + " takes one argument");
                argument.present = true;
                if (operation->arg == ArgKind::Int)
                    argument.integer = parseInt(args[0], full);
                else if (operation->arg == ArgKind::Float)
                    argument.number = parseNumber(args[0], full);
                else
                    argument.target = &target(args[0]);
                break;
            // Strings use the raw text instead of the word list, so they may contain blanks. An
            // optional string shares the code but accepts empty text and then leaves `present`
            // false.
            case ArgKind::String:
                if (argumentText.empty()) fail(full + " needs an argument");
                [[fallthrough]];
            case ArgKind::OptionalString:
                argument.present = !argumentText.empty();
                argument.text = std::string(argumentText);
                break;
        }

        void* instance = nullptr;
        if (operation->needsInstance) {
            instance = binding->instance();
            if (!instance)
                fail(binding->name + "." + binding->instanceName + " is null (no " + binding->name + " yet)");
        }
        // An operation without a result prints nothing; otherwise the result appears under the
        // name as the script wrote it, a record member by member.
        if (const std::optional<Value> result = operation->call(instance, argument)) print(full, *result);
    }

    // --- prefs

    void prefs(const std::vector<std::string_view>& args) {
        if (args.empty()) fail("prefs needs get KEY or set KEY VALUE");
        // The store belongs to the host, so preferences can be prepared before `launch` or read
        // after `quit`.
        engine::PrefsStore& store = host->platform().prefs();
        if (args[0] == "get") {
            if (args.size() != 2) fail("prefs get needs one key");
            out << args[1] << '=' << store.getInt(args[1]) << '\n';
        } else if (args[0] == "set") {
            if (args.size() != 3) fail("prefs set needs a key and a value");
            // The value is parsed before the store is touched, so bad text leaves the old
            // preference as it was. Only integers can be set.
            store.setInt(args[1], parseInt(args[2], "prefs set"));
        } else {
            fail("prefs needs get or set, not " + inQuotes(args[0]));
        }
    }
};

// Only stores its arguments; the folder and the host are made by the first run().
Runner::Runner(Options options, std::ostream& out, std::ostream& err, HostFactory makeHost)
    : impl_(std::make_unique<Impl>(std::move(options), out, err, std::move(makeHost))) {}

// Defined here, where Impl is a complete type, because unique_ptr needs that to delete it.
Runner::~Runner() = default;

int Runner::run(std::istream& script) { return impl_->run(script); }

// Null until a run has made the host. The Runner keeps ownership, so the pointer dies with it.
Host* Runner::host() { return impl_->host.get(); }

// Empty before the first run. A temporary folder is removed together with the Runner, so anything
// needed from it must be read earlier.
const std::string& Runner::storeFolder() const { return impl_->folder; }

// --- the command line

tool::OptionParser commandLineOptions(std::string program, CommandLine& line) {
    // The handlers capture `line` by reference and write to it when the parser calls them, so
    // `line` must outlive the returned parser.
    tool::OptionParser parser(std::move(program),
                              "Runs a scenario script (a file, or standard input) against the whole game.");
    parser
        .option("--seed", "N", "the game's random seed (1)",
                [&line](std::string_view v) {
                    line.options.seed = static_cast<std::uint64_t>(tool::integer(v, 0, tool::kMaxSeed));
                })
        .option("--store", "DIR", "keep the preferences in DIR (a fresh temporary folder)",
                [&line](std::string_view v) {
                    if (v.empty()) throw tool::BadValue("needs a folder");
                    line.options.storeFolder = std::string(v);
                })
        .option("--screen", "WxH", "the screen size in pixels (1080x2340)",
                [&line](std::string_view v) {
                    // "1080x2340" splits at the first 'x' into 1080 and 2340. In "10x20x30" the
                    // second part is "20x30", which does not parse. The limit of 100000 also makes
                    // the casts to int lossless.
                    const std::size_t x = v.find('x');
                    long long w = 0, h = 0;
                    if (x == std::string_view::npos || !parseInteger(v.substr(0, x), w) ||
                        !parseInteger(v.substr(x + 1), h) || w < 1 || h < 1 || w > 100000 || h > 100000)
                        throw tool::BadValue(inQuotes(v) + " is not WIDTHxHEIGHT");
                    line.options.width = static_cast<int>(w);
                    line.options.height = static_cast<int>(h);
                })
        .option("--memory", "MB", "the system memory the game sees (8192)",
                [&line](std::string_view v) { line.options.memoryMB = tool::integer(v, 1, 1LL << 40); })
        .operands("SCRIPT", "the script to run (standard input when none)", 1,
                  [&line](std::string_view v) { line.scriptPath = std::string(v); });
    return parser;
}

}  // namespace script
