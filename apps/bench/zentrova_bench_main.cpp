// zentrova-bench: every benchmark figure of the project in one table, each beside its goal.
//
//   zentrova-bench [--quick] [--web DIR] [--compare PAGE_DIR]
//
// The figures come from the programs that measure them, found next to this one (a Release build):
// the engine and play-frame benchmarks (google benchmark, JSON output), the renderer benchmark, the
// desktop game's own start-up and memory measurements (ZENTROVA_BENCH_STARTUP, ZENTROVA_BENCH_MEMORY)
// the generation of the content and of the music in a fresh process of this program, and the mix of
// a scripted level recorded in real time by zentrova-mix (about 30 s). Figures that need a
// display run under xvfb-run when DISPLAY is unset (the whole program is started again under it).
// A figure whose program is missing is listed as skipped, with the reason. The web figures come
// from the browser tests' Chromium (tests/browser/measure.js); --compare gives a folder with a page
// (index.html, setting window.firstFrame when it first draws) to measure the same way beside them.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apps/tool_options.h"
#include "content/content.h"
#include "content/generate.h"

namespace fs = std::filesystem;

namespace {

// One line of the printed table. The fields hold finished text and are filled by position in
// braces, so a change of their order here must be made in every push_back too.
struct Row {
    std::string figure;
    std::string value;
    std::string goal;
    std::string verdict;  // "ok", "MISSED", "skipped", or "" when there is no goal
    std::string note;
};

// Shared by the measuring functions: they append their rows, and print() shows them in that order,
// so the order of the calls in main is the order of the table.
std::vector<Row> rows;

// f must be a printf format with exactly one conversion for a double, such as "%.1f ms", which
// turns 12.34 into "12.3 ms". Text beyond 63 characters is cut off.
std::string format(const char* f, double v) {
    char text[64];
    std::snprintf(text, sizeof text, f, v);
    return text;
}

// The folder of the running executable, read from Linux's /proc link, so the other programs are
// found whatever folder the command was started from. If the link can't be read, the current
// folder stands in.
fs::path selfDir() {
    std::error_code e;
    const fs::path self = fs::read_symlink("/proc/self/exe", e);
    return e ? fs::current_path() : self.parent_path();
}

// A program next to this one (or in its apps/ folder).
std::optional<fs::path> sibling(const std::string& name) {
    // The order matters when both exist: the copy in the program's own folder wins.
    for (const fs::path& p : {selfDir() / name, selfDir() / "apps" / name})
        if (fs::exists(p)) return p;
    return std::nullopt;
}

// Makes a string a single shell word for run(). Between single quotes the shell leaves everything
// alone except a single quote, which is written by closing the quotes, adding an escaped one and
// opening them again: it's becomes 'it'\''s'.
std::string quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs a shell command line and returns its standard output (nullopt when it failed).
std::optional<std::string> run(const std::string& command) {
    // popen hands the line to the shell, so callers can use environment prefixes, pipes and
    // redirections, and must pass paths through quote(). Only standard output is captured; a
    // caller that wants standard error as well adds 2>&1.
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    const int status = ::pclose(pipe);
    // Whatever a failed command printed is dropped here. The status is that of the last command in
    // the line, so a caller that wants the output of a program that may fail ends the line with ";
    // true".
    if (status != 0) return std::nullopt;
    return out;
}

// `key=NUMBER` in a program's output.
std::optional<double> keyed(const std::string& text, const std::string& key) {
    // The first match wins, and it may lie inside a longer key: "first-frame-ms=" is also found in
    // "warm-first-frame-ms=". A program must therefore print the shorter key before a longer one
    // that ends in it.
    const std::size_t at = text.find(key + "=");
    if (at == std::string::npos) return std::nullopt;
    // The + 1 steps over the equals sign. strtod stops at the first character that doesn't belong
    // to the number, so more text may follow on the line. Something that isn't a number reads as
    // 0.
    return std::strtod(text.c_str() + at + key.size() + 1, nullptr);
}

// Takes a copy, so sorting leaves the caller's list alone. For an even count it picks the upper of
// the two middle values: {1, 2, 3, 4} gives v[2], which is 3. An empty list gives 0, so the
// callers test for that first.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// --- google benchmark JSON: one benchmark's numbers -------------------------------------------

std::optional<double> jsonNumber(const std::string& object, const std::string& field) {
    // The colon has to follow the quoted field name directly. The + 3 below steps over the two
    // quotes and the colon, and strtod itself skips the space before the number.
    const std::size_t at = object.find("\"" + field + "\":");
    if (at == std::string::npos) return std::nullopt;
    return std::strtod(object.c_str() + at + field.size() + 3, nullptr);
}

// The JSON object of the benchmark named `name` (its text), from google benchmark's output.
std::optional<std::string> benchmarkObject(const std::string& json, const std::string& name) {
    const std::size_t at = json.find("\"name\": \"" + name + "\"");
    if (at == std::string::npos) return std::nullopt;
    // Reaches back to the nearest opening brace before the name and on to the nearest closing
    // brace after it. This holds only while a benchmark's entry is flat: a nested object after the
    // name would cut it short.
    const std::size_t start = json.rfind('{', at);
    const std::size_t end = json.find('}', at);
    if (start == std::string::npos || end == std::string::npos) return std::nullopt;
    return json.substr(start, end - start + 1);
}

// Time per iteration in microseconds and allocations per frame.
struct BenchFigure {
    double micros = 0;
    // -1 when the program reported no count; timeRow then leaves it out of the text.
    double allocations = 0;
};

std::optional<BenchFigure> benchFigure(const std::string& json, const std::string& name) {
    const auto object = benchmarkObject(json, name);
    if (!object) return std::nullopt;
    const auto time = jsonNumber(*object, "real_time");
    if (!time) return std::nullopt;
    BenchFigure f;
    f.micros = *time;
    // The output names the unit of its times in time_unit, so nanoseconds and milliseconds are
    // brought to microseconds here: 2.5 with "ms" becomes 2500. With "us" neither line applies.
    if (object->find("\"time_unit\": \"ns\"") != std::string::npos) f.micros /= 1000;
    if (object->find("\"time_unit\": \"ms\"") != std::string::npos) f.micros *= 1000;
    // The benchmark programs use two names for this counter: allocs/frame in the engine and play
    // ones, allocs_per_frame in the renderer one.
    f.allocations = jsonNumber(*object, "allocs/frame").value_or(jsonNumber(*object, "allocs_per_frame").value_or(-1));
    return f;
}

// Appends the row of one timed benchmark. An empty f gives a skipped row with the reason passed in
// skipped. A goalMicros of 0 or less means there is no goal and leaves the verdict empty.
void timeRow(const std::string& figure, const std::optional<BenchFigure>& f, double goalMicros, const char* goalText,
             const std::string& skipped) {
    if (!f) {
        rows.push_back({figure, "-", goalText, "skipped", skipped});
        return;
    }
    // The goal covers both figures: the time within the limit and no allocation at all. 40 us
    // against a goal of 50 with 0.01 allocations per frame is MISSED, and so is a missing count,
    // since -1 is not 0.
    const bool ok = f->micros <= goalMicros && f->allocations == 0;
    // From 1000 us up the time is shown in milliseconds: 1234 becomes "1.234 ms", while 42.04
    // stays "42.0 us".
    const std::string value = (f->micros >= 1000 ? format("%.3f ms", f->micros / 1000) : format("%.1f us", f->micros)) +
                              (f->allocations < 0 ? std::string() : ", " + format("%.2f", f->allocations) + " allocs");
    rows.push_back({figure, value, goalText, goalMicros <= 0 ? "" : ok ? "ok" : "MISSED", ""});
}

void googleBenchmarks(bool quick) {
    const std::string minTime = quick ? " --benchmark_min_time=0.1" : " --benchmark_min_time=1";
    // env goes in front of the command unquoted, because the shell has to read it as a NAME=value
    // prefix, so it must be empty or end in a space. The program's standard error is discarded to
    // keep it off this program's terminal.
    auto runBench = [&](const std::string& program, const std::string& env) -> std::optional<std::string> {
        const auto path = sibling(program);
        if (!path) return std::nullopt;
        return run(env + quote(path->string()) + " --benchmark_format=json" + minTime + " 2>/dev/null");
    };

    const auto engine = runBench("bench_engine", "");
    timeRow("engine frame (500 objects, 60 areas, 100 tweens)",
            engine ? benchFigure(*engine, "EngineFrame") : std::nullopt, 50, "<= 50 us, 0 allocs",
            engine ? "no EngineFrame in its output" : "bench_engine not built");

    const auto play = runBench("bench_play", "");
    const std::string playMissing = play ? "no PlayFrame in its output" : "bench_play not built";
    timeRow("heaviest play frame (tier 21+, 23 missiles, 11 spawners)",
            play ? benchFigure(*play, "PlayFrame") : std::nullopt, 170, "<= 0.17 ms, 0 allocs", playMissing);
    timeRow("  the same frame with its draw list", play ? benchFigure(*play, "PlayFrameAndDraw") : std::nullopt, 0,
            "(no goal)", playMissing);

    // GL needs a display (this program runs under xvfb-run when there was none): every benchmark
    // of the renderer's program, by its own name.
    const auto renderer = runBench("bench_renderer", "ALSOFT_DRIVERS=null ");
    // Counts the rows added, so that a program that is absent, failed or gave no usable figure
    // still leaves one skipped row in the table.
    int shown = 0;
    if (renderer)
        for (std::size_t at = renderer->find("\"name\": \""); at != std::string::npos;
             at = renderer->find("\"name\": \"", at + 1)) {
            // 9 is the length of the searched text, so the name runs from at + 9 up to the next
            // quote. A key such as "run_name" isn't matched, because the searched text begins with
            // a quote directly before name.
            const std::size_t end = renderer->find('"', at + 9);
            const std::string name = renderer->substr(at + 9, end - at - 9);
            if (const auto f = benchFigure(*renderer, name)) {
                timeRow("renderer: " + name + " (2000 draw items, GL ES 2)", f, 0, "(no goal)", "");
                ++shown;
            }
        }
    if (shown == 0)
        timeRow("renderer (2000 draw items, GL ES 2)", std::nullopt, 0, "(no goal)",
                renderer ? "no result (no display?)" : "bench_renderer not built or failed");
}

// --- content generation, in a fresh process -----------------------------------------------------

int measureContent() {
    // Runs in the child that contentRow starts with --measure-content. contentRow looks for the
    // content-ms key printed below, so the two must change together.
    const auto start = std::chrono::steady_clock::now();
    const content::Library& library = content::library();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("content-ms=%.2f textures=%zu\n", ms, library.planetSkins.size());
    return 0;
}

void contentRow(int runs) {
    // Collects only the runs that succeeded and reported, so the median may rest on fewer than
    // runs values; the row prints how many there were.
    std::vector<double> times;
    // The child is this same program, found by name, so the executable must keep the name
    // zentrova-bench.
    const std::string self = (selfDir() / "zentrova-bench").string();
    for (int i = 0; i < runs; ++i)
        if (const auto out = run(quote(self) + " --measure-content"))
            if (const auto ms = keyed(*out, "content-ms")) times.push_back(*ms);
    if (times.empty()) {
        rows.push_back({"content generation (content::library(), fresh process)", "-", "<= 100 ms", "skipped",
                        "the child did not report"});
        return;
    }
    const double ms = median(times);
    rows.push_back({"content generation (content::library(), fresh process)",
                    format("%.1f ms", ms) + " (median of " + std::to_string(times.size()) + ")", "<= 100 ms",
                    ms <= 100 ? "ok" : "MISSED", ""});
}

// --- the desktop game -----------------------------------------------------------------------------

void gameRows(int runs) {
    const auto game = sibling("zentrova");
    if (!game) {
        rows.push_back({"cold start to the first drawn frame", "-", "<= 150 ms", "skipped",
                        "build/zentrova not built"});
        rows.push_back({"resident memory after 10 s of play", "-", "<= 60 MB", "skipped", "build/zentrova not built"});
        return;
    }
    // A store of its own, so the measurement neither reads nor changes the player's.
    char pattern[] = "/tmp/zentrova-bench-XXXXXX";
    // mkdtemp replaces the X's in pattern and returns a pointer to it, so pattern has to stay in
    // scope as long as home is used. On failure home is null: the game then gets /tmp itself, and
    // nothing is removed at the end.
    const char* home = ::mkdtemp(pattern);
    const std::string env = std::string("ALSOFT_DRIVERS=null XDG_DATA_HOME=") + (home ? home : "/tmp") + " ";

    std::vector<double> starts;
    // One list for each entry of phaseKeys, in the same order; the two sizes must stay equal, as
    // one index serves both.
    std::vector<std::vector<double>> phases(5);
    const char* const phaseKeys[5] = {"window-ms", "content-ms", "font-ms", "scene-ms", "present-ms"};
    // Holds the reason of the latest run without a figure. It is shown only if no run gave one.
    std::string failure;
    for (int i = 0; i < runs; ++i) {
        const auto out = run(env + "ZENTROVA_BENCH_STARTUP=1 " + quote(game->string()) + " 2>&1");
        const auto ms = out ? keyed(*out, "first-frame-ms") : std::nullopt;
        if (ms)
            starts.push_back(*ms);
        else
            failure = out ? "no first-frame-ms in its output (an older build?)" : "the game failed to start";
        // Phases are taken from each run that ended well, even one without first-frame-ms, and a
        // phase the game doesn't print leaves its list empty.
        for (std::size_t p = 0; p < phases.size() && out; ++p)
            if (const auto v = keyed(*out, phaseKeys[p])) phases[p].push_back(*v);
    }
    // Joins the phase medians into the note. size() - 3 cuts the "-ms" off the key, so window-ms
    // with a median of 41.6 gives "window 42". Each phase has its own median, perhaps from
    // different runs, so the parts need not add up to the start time.
    std::string breakdown;
    for (std::size_t p = 0; p < phases.size(); ++p)
        if (!phases[p].empty())
            breakdown += std::string(breakdown.empty() ? "" : ", ") +
                         std::string(phaseKeys[p], std::string_view(phaseKeys[p]).size() - 3) + " " +
                         format("%.0f", median(phases[p]));
    if (starts.empty()) {
        rows.push_back({"cold start to the first drawn frame", "-", "<= 150 ms", "skipped", failure});
    } else {
        const double ms = median(starts);
        rows.push_back({"cold start to the first drawn frame",
                        format("%.1f ms", ms) + " (median of " + std::to_string(starts.size()) + ")", "<= 150 ms",
                        ms <= 150 ? "ok" : "MISSED", breakdown.empty() ? "" : "ms: " + breakdown});
    }

    // A single run, whatever runs says. All rows down to the clean-up come from its output, and
    // rss-mb decides whether there are any figures to show.
    const auto out = run(env + "ZENTROVA_BENCH_MEMORY=10 " + quote(game->string()) + " 2>&1");
    const auto mb = out ? keyed(*out, "rss-mb") : std::nullopt;
    if (mb) {
        rows.push_back({"resident memory after 10 s of play", format("%.1f MB", *mb), "<= 60 MB",
                        *mb <= 60 ? "ok" : "MISSED", ""});
        // The heap row is shown only together with the library row, which is worded as a part of
        // it. For these and the keys below, one that the game doesn't print just leaves its row
        // out.
        const auto heap = keyed(*out, "heap-mib"), library = keyed(*out, "content-mib");
        if (heap && library)
            rows.push_back({"heap after 10 s (malloc's main arena)", format("%.1f MiB", *heap), "(no goal)", "",
                            "holds the GL driver's and OpenAL's copies too"});
        if (library)
            rows.push_back({"  of it, the library's CPU copies of pictures and sounds", format("%.1f MiB", *library),
                            "<= 40 MiB of our own", *library <= 40 ? "ok" : "MISSED", ""});
        if (const auto gpu = keyed(*out, "gpu-mib"))
            rows.push_back({"  beside it, the renderer's textures on the GPU", format("%.1f MiB", *gpu), "(no goal)",
                            "", "pictures, atlas pages, glyphs"});
        if (const auto draws = keyed(*out, "draw-calls"))
            rows.push_back({"desktop: draw calls per frame, main menu", format("%.0f", *draws), "<= 8",
                            *draws <= 8 ? "ok" : "MISSED", ""});
        if (const auto over = keyed(*out, "frames-over-budget"))
            rows.push_back({"desktop frames over 16.7 ms (menu, seconds 1-10)", format("%.0f", *over), "0",
                            *over == 0 ? "ok" : "MISSED", "software GL under Xvfb"});
    } else
        rows.push_back({"resident memory after 10 s of play", "-", "<= 60 MB", "skipped",
                        out ? "no rss-mb in its output" : "the game failed to start"});
    if (home) {
        // Passing an error code keeps a failed removal from throwing, which would lose the table.
        // The folder goes only now, because the start-up runs and the memory run share it.
        std::error_code ignored;
        fs::remove_all(home, ignored);
    }
}

// --- sound: the mix of a scripted level, recorded in real time, and the music tracks ---------------

int measureMusic() {
    double seconds[3] = {}, slowest = 0;
    int channels = 0;
    // This clock runs over all three tracks, while the one in the loop starts afresh for each.
    // music-ms is therefore the whole time and slowest-track-ms the largest share of it.
    const auto start = std::chrono::steady_clock::now();
    for (int t = 0; t < 3; ++t) {
        const auto one = std::chrono::steady_clock::now();
        const engine::AudioClip clip = content::gen::music(t);
        slowest = std::max(slowest,
                           std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - one).count());
        seconds[t] = clip.seconds();
        channels = clip.channels;
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("music-ms=%.1f slowest-track-ms=%.1f channels=%d seconds1=%.1f seconds2=%.1f seconds3=%.1f\n", ms,
                slowest, channels, seconds[0], seconds[1], seconds[2]);
    return 0;
}

void musicRows() {
    // A child process again, so the music is timed apart from whatever this process has already
    // done. It runs once, with or without --quick.
    const auto out = run(quote((selfDir() / "zentrova-bench").string()) + " --measure-music");
    const auto ms = out ? keyed(*out, "music-ms") : std::nullopt;
    if (!ms) {
        rows.push_back({"music tracks", "-", "stereo, >= 90 s each", "skipped", "the child did not report"});
        return;
    }
    const double channels = keyed(*out, "channels").value_or(0);
    // Starts far above any real length, so the first track replaces it. A missing key counts as 0
    // s and so misses the goal; 95, 90 and 120 s give 90, which still meets it.
    double shortest = 1e9;
    std::string lengths;
    for (const char* key : {"seconds1", "seconds2", "seconds3"}) {
        const double s = keyed(*out, key).value_or(0);
        shortest = std::min(shortest, s);
        lengths += (lengths.empty() ? "" : " / ") + format("%.0f", s);
    }
    rows.push_back({"music tracks (channels, seconds before the loop)",
                    std::string(channels == 2 ? "stereo" : "mono") + ", " + lengths + " s", "stereo, >= 90 s each",
                    channels == 2 && shortest >= 90 ? "ok" : "MISSED", ""});
    rows.push_back({"  music generation, 3 tracks in a row (slowest track)",
                    format("%.0f ms", *ms) + " (" + format("%.0f ms", keyed(*out, "slowest-track-ms").value_or(0)) +
                        ")",
                    "(no goal)", "", ""});
}

void mixRows() {
    const auto tool = sibling("zentrova-mix");
    const std::string script = std::string(ZENTROVA_SOURCE_DIR) + "/tests/mix/level_one.zs";
    // The check exits 1 when a goal is missed; its figures are wanted either way.
    const auto out =
        tool ? run(quote(tool->string()) + " check " + quote(script) + " 2>/dev/null; true") : std::nullopt;
    // The figure for the whole mix stands for the recording: without it each row below is skipped,
    // even if its own key was printed.
    const auto whole = out ? keyed(*out, "mix-lufs") : std::nullopt;
    const std::string why = tool ? "the recording failed" : "zentrova-mix not built";
    // low and high are both inclusive: -16.4 LUFS between -17 and -15 is ok. A bound of -1e9
    // leaves the lower side open, and a low above high, like the 1 and 0 given for the effects,
    // means there is no goal.
    auto row = [&](const std::string& figure, const char* key, const char* unit, const std::string& goal, double low,
                   double high) {
        const auto v = out ? keyed(*out, key) : std::nullopt;
        if (!whole || !v) {
            rows.push_back({figure, "-", goal, "skipped", why});
            return;
        }
        const bool hasGoal = low <= high;
        rows.push_back({figure, format("%.1f ", *v) + unit, goal,
                        !hasGoal                  ? ""
                        : *v >= low && *v <= high ? "ok"
                                                  : "MISSED",
                        ""});
    };
    row("mix in play (first level, recorded), integrated", "mix-lufs", "LUFS", "-16 +- 1 LUFS", -17, -15);
    row("  true peak of the mix", "mix-true-peak-dbtp", "dBTP", "<= -1 dBTP", -1e9, -1);
    row("  effects alone", "effects-lufs", "LUFS", "(no goal)", 1, 0);
    row("  music alone, under the effects", "music-under-effects-lu", "LU", "4 to 10 LU", 4, 10);
    row("  music through a 300 Hz high-pass, loss", "music-highpass-loss-lu", "LU", "<= 4 LU", -1e9, 4);
}

// --- the web build --------------------------------------------------------------------------------

void webRow(const fs::path& site) {
    // With an error code, a missing folder simply reads as "not a directory" instead of throwing,
    // and leads to the skipped row.
    std::error_code e;
    if (!fs::is_directory(site, e)) {
        rows.push_back({"web site (raw / gzipped)", "-", "<= 512 KB gzipped", "skipped",
                        site.string() + " not built (tools/build-web.sh)"});
        return;
    }
    double raw = 0, gzipped = 0;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(site, e)) {
        if (!entry.is_regular_file()) continue;
        // The host's pre-compressed copies are other forms of the same files.
        if (const auto ext = entry.path().extension(); ext == ".gz" || ext == ".br") continue;
        // Counted after the filters above, so the number of files in the row matches the files in
        // both sums.
        ++files;
        raw += static_cast<double>(entry.file_size());
        // Each file as a server sends it compressed.
        if (const auto out = run("gzip -9 -c " + quote(entry.path().string()) + " | wc -c"))
            gzipped += std::strtod(out->c_str(), nullptr);
    }
    // KB means 1024 bytes here, so the limit is 524288 bytes. The verdict uses the unrounded
    // value: 512.3 is shown as "512 KB" and still counts as MISSED.
    const double kb = gzipped / 1024;
    rows.push_back({"web site (raw / gzipped)",
                    format("%.0f KB", raw / 1024) + " / " + format("%.0f KB", kb) + " (" + std::to_string(files) +
                        " files)",
                    "<= 512 KB gzipped", kb <= 512 ? "ok" : "MISSED", ""});
}

// The web figures, measured in the browser tests' Chromium by tests/browser/measure.js (a fresh
// phone profile per visit, medians); with a comparison page, the same figures of that page beside them.
void browserRows(const fs::path& site, const std::optional<fs::path>& compare, int runs) {
    const fs::path measure = fs::path(ZENTROVA_SOURCE_DIR) / "tests" / "browser" / "measure.js";
    std::error_code e;
    const char* figure = "web: navigation to the first drawn frame (cold)";
    // The node_modules folder appears once the browser tests' packages are installed, so its
    // presence is checked before node is started at all.
    if (!fs::is_directory(site, e) || !fs::exists(fs::path(ZENTROVA_SOURCE_DIR) / "tests/browser/node_modules", e)) {
        rows.push_back({figure, "-", "<= 400 ms", "skipped", "needs the site and `npm ci` in tests/browser"});
        return;
    }
    const std::string command = "ZENTROVA_WEB_SITE=" + quote(site.string()) + " node " + quote(measure.string()) + " " +
                                std::to_string(runs) + (compare ? " --compare " + quote(compare->string()) : "") +
                                " 2>&1";
    const auto out = run(command);
    // Empty in two cases that the callers treat alike: the command failed, or its output lacks the
    // key.
    const auto value = [&](const char* key) { return out ? keyed(*out, key) : std::nullopt; };
    // This is the one figure that has to be there. Without it a single skipped row stands for all
    // the web figures.
    if (!value("first-frame-ms")) {
        rows.push_back({figure, "-", "<= 400 ms", "skipped", "the browser measurement failed"});
        return;
    }
    // Only a label: the script does the repeated visits itself and is passed the same runs. The
    // name hides the median() function for the rest of this function.
    const std::string median = " (median of " + std::to_string(runs) + ")";
    // unit is a whole printf format such as "%.1f KB", not just the unit, and goal is an inclusive
    // upper limit. A key that is absent adds no row, so a partial output shortens the table but
    // doesn't stop it.
    const auto row = [&](const std::string& name, const char* key, const char* unit, double goal, const char* goalText,
                         const std::string& note = "") {
        const auto v = value(key);
        if (!v) return;
        rows.push_back({name, format(unit, *v) + median, goalText, *v <= goal ? "ok" : "MISSED", note});
    };
    const auto ff = value("first-frame-ms"), otherFf = value("compare-first-frame-ms");
    row(figure, "first-frame-ms", "%.0f ms", 400, "<= 400 ms",
        "warm " + format("%.0f ms", value("warm-first-frame-ms").value_or(0)));
    row("  to the first screen uncovered (it takes taps)", "uncovered-ms", "%.0f ms", 1e9, "(no goal)");
    row("web: visit, every file fetched, gzipped", "visit-kb", "%.1f KB", 200, "<= 200 KB");
    row("web: wasm heap after play, every track made (its peak)", "heap-mib", "%.1f MiB", 32, "<= 32 MiB");
    row("web: draw calls per frame, play", "draws-play", "%.0f", 4, "<= 4");
    row("web: draw calls per frame, level selector", "draws-levels", "%.0f", 8, "<= 8");
    row("web: draw calls per frame, shop", "draws-shop", "%.0f", 8, "<= 8");
    row("web: frames over 16.7 ms in 10 s of play, after the first second", "frames-over-budget", "%.0f", 0, "0",
        "SwiftShader draws on the CPU");
    row("  the first 10 s of play, while the music is made", "making-frames-over-budget", "%.0f", 1e9, "(no goal)");
    row("  script time per frame then", "making-script-ms-per-frame", "%.2f ms", 1e9, "(no goal)");
    // Without a comparison page the script time gets a row of its own. With one, the row at the
    // end shows the ratio and puts both times in its note.
    const auto script = value("script-ms-per-frame"), otherScript = value("compare-script-ms-per-frame");
    if (script && !otherScript)
        row("web: script time per play frame", "script-ms-per-frame", "%.2f ms", 1e9, "(no goal)");
    // Below 1 this build is the faster one: 150 ms against 500 ms gives "0.30x", which is ok. The
    // limit is strict, so exactly 0.4 is MISSED.
    if (otherFf && ff)
        rows.push_back({"web: first frame against the framework page", format("%.2fx", *ff / *otherFf), "< 0.4x",
                        *ff / *otherFf < 0.4 ? "ok" : "MISSED", format("its first frame %.0f ms", *otherFf)});
    if (script && otherScript)
        rows.push_back({"web: script time per frame against the framework page",
                        format("%.2fx", *script / *otherScript), "<= 0.5x",
                        *script / *otherScript <= 0.5 ? "ok" : "MISSED",
                        format("%.2f ms", *script) + " vs " + format("%.2f ms", *otherScript)});
}

void print() {
    // The starting widths are the lengths of the headings "figure", "value" and "goal", so a
    // column is never narrower than its heading. print() must run last, since the widths depend on
    // all the rows.
    std::size_t w0 = 6, w1 = 5, w2 = 4;
    for (const Row& r : rows) {
        w0 = std::max(w0, r.figure.size());
        w1 = std::max(w1, r.value.size());
        w2 = std::max(w2, r.goal.size());
    }
    const auto line = [&](const std::string& a, const std::string& b, const std::string& c, const std::string& d,
                          const std::string& e) {
        // An asterisk in the format takes its width from an int argument, hence the casts. The
        // verdict column is fixed at 7, the length of "skipped", and the note comes last without
        // padding.
        std::printf("%-*s  %-*s  %-*s  %-7s %s\n", static_cast<int>(w0), a.c_str(), static_cast<int>(w1), b.c_str(),
                    static_cast<int>(w2), c.c_str(), d.c_str(), e.c_str());
    };
    line("figure", "value", "goal", "", "");
    for (const Row& r : rows) line(r.figure, r.value, r.goal, r.verdict, r.note);
}

}  // namespace

// The order of the steps matters: options first, then the two child measurements, then the restart
// under a virtual display, and only then the table. A restart after some figures were taken would
// throw them away.
int main(int argc, char** argv) {
    bool quick = false;
    fs::path site = fs::path(ZENTROVA_SOURCE_DIR) / "build-web" / "site";
    std::optional<fs::path> compare;
    // Two measurements the table runs in a process of their own.
    enum class Measure { Table, Content, Music } measure = Measure::Table;
    tool::OptionParser line("zentrova-bench", "Runs every benchmark of the game and prints one table of the figures.");
    line.flag("--quick", "one run of each measurement instead of three", [&] { quick = true; })
        .option("--web", "DIR", "the web site to measure (build-web/site)", [&](std::string_view v) { site = v; })
        .option("--compare", "PAGE_DIR", "compare the page in PAGE_DIR with this build's",
                [&](std::string_view v) { compare = fs::absolute(fs::path(v)); })
        .flag("--measure-content", "only time the content generation (run by the table)",
              [&] { measure = Measure::Content; })
        .flag("--measure-music", "only time the music generation (run by the table)",
              [&] { measure = Measure::Music; });
    // A returned value is the exit code to stop with; an empty one means the program goes on.
    if (const auto exit = line.handle(argc, argv, std::cout, std::cerr)) return *exit;
    // The child measurements return before the display check. They draw nothing, so they need no
    // virtual display, and the parent expects their key=value line and not a table.
    if (measure == Measure::Content) return measureContent();
    if (measure == Measure::Music) return measureMusic();
    // The renderer and the game need a display: start again under a virtual one.
    if (!std::getenv("DISPLAY") && !std::getenv("ZENTROVA_BENCH_UNDER_XVFB") &&
        ::access("/usr/bin/xvfb-run", X_OK) == 0) {
        ::setenv("ZENTROVA_BENCH_UNDER_XVFB", "1", 1);
        // execvp takes pointers to non-const characters but doesn't change the strings, so the
        // casts are harmless. The -a lets xvfb-run pick a free display number.
        std::vector<char*> args{const_cast<char*>("xvfb-run"), const_cast<char*>("-a"), const_cast<char*>("-s"),
                                const_cast<char*>("-screen 0 1080x1920x24")};
        // Needs a name of its own: args keeps a pointer into this string, which must stay valid
        // until execvp has read it.
        const std::string self = (selfDir() / "zentrova-bench").string();
        args.push_back(const_cast<char*>(self.c_str()));
        // Starts at 1 because the program's own path was added above. The user's options go along,
        // so the restarted program measures the same things.
        for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
        // execvp finds the end of the list by this null pointer.
        args.push_back(nullptr);
        ::execvp("xvfb-run", args.data());
        // Reached only when execvp failed, since on success it replaces this process and doesn't
        // return.
        std::perror("xvfb-run");  // went on without a display
    }

    // Each call adds its rows, skipped ones included, so a missing program doesn't keep the later
    // figures from being taken.
    googleBenchmarks(quick);
    contentRow(quick ? 1 : 3);
    gameRows(quick ? 1 : 3);
    musicRows();
    mixRows();
    webRow(site);
    browserRows(site, compare, quick ? 1 : 3);
    print();
    // The exit code is 0 whatever the verdicts are, so a script that wants to react to a missed
    // goal has to read the table.
    return 0;
}
