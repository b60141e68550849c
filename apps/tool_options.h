#pragma once
// The command-line helpers the proof tools share: one error line plus the usage, exit 2.
#include <cstdio>
#include <cstdlib>
#include <string>

namespace tool {

struct Usage {
    const char* name;  // e.g. "zentrova-soak"
    const char* line;  // the usage line
};

// Prints the error (when there is one) and the usage, then exits: 0 for --help, 2 for an error.
[[noreturn]] inline void fail(const Usage& usage, const std::string& error) {
    if (!error.empty()) std::fprintf(stderr, "%s: %s\n", usage.name, error.c_str());
    std::fprintf(stderr, "%s\n", usage.line);
    std::exit(error.empty() ? 0 : 2);
}

// The whole of text as a number, or fail() naming the option.
inline double number(const Usage& usage, const char* text, const char* what) {
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    if (!text[0] || *end) fail(usage, std::string(what) + ": '" + text + "' is not a number");
    return v;
}

}  // namespace tool
