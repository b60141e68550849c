// libFuzzer target: any bytes as a scenario script. The runner (in process, a fresh one per input)
// must end with 0 or 2, never crash or hang. Inputs that would run more than a few hundred frames
// or start the app more than a few times are skipped before they run, to keep each input cheap.
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "apps/script/runner.h"
#include "content/content.h"
#include "engine/log.h"

namespace {

constexpr double kMaxFrames = 300;
constexpr int kMaxLaunches = 4;
constexpr std::size_t kMaxLines = 80;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The first two words of a line, comments (# at the start or after a blank) cut.
void words(std::string_view line, std::string_view& first, std::string_view& second) {
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || isBlank(line[i - 1]))) {
            line = line.substr(0, i);
            break;
        }
    auto next = [&]() {
        while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
        std::size_t end = 0;
        while (end < line.size() && !isBlank(line[end])) ++end;
        const std::string_view word = line.substr(0, end);
        line.remove_prefix(end);
        return word;
    };
    first = next();
    second = next();
}

// A generous estimate of what the script would run (numbers the runner would reject count as
// large, so such lines never make an input expensive).
bool cheap(std::string_view script) {
    double frames = 0;
    double fps = 60;
    int launches = 0;
    std::size_t lines = 0;
    while (!script.empty()) {
        const std::size_t end = script.find('\n');
        const std::string_view line = script.substr(0, end);
        script.remove_prefix(end == std::string_view::npos ? script.size() : end + 1);
        if (++lines > kMaxLines) return false;
        std::string_view command, argument;
        words(line, command, argument);
        const double value = argument.empty() ? 0 : std::strtod(std::string(argument).c_str(), nullptr);
        const double n = std::isfinite(value) ? std::fabs(value) : 1e18;
        if (command == "frames") frames += n;
        if (command == "wait") frames += n * fps + 1;
        if (command == "fps") fps = std::max(fps, std::min(n, 1000.0));
        if (command == "tap") frames += 1;
        if (command == "launch" || command == "relaunch") ++launches;
        if (frames > kMaxFrames || launches > kMaxLaunches) return false;
    }
    return true;
}

}  // namespace

// The pictures and sounds are made once per process; made here, their cost is not charged to the
// first input's time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](std::string_view) {});
    (void)content::library();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!cheap(bytes)) return 0;
    std::istringstream script{std::string(bytes)};
    std::ostringstream out, err;
    script::Runner runner(script::Options{}, out, err);
    const int code = runner.run(script);
    if (code != 0 && code != 2) std::abort();
    return 0;
}
