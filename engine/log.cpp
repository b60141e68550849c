/*
 * Hands each line to one sink shared by the whole program, created on first use so that logging
 * works even during static initialisation.
 */
#include "engine/log.h"

#include <cstdio>
#include <string>
#include <utility>

namespace engine {
namespace {

void writeToStderr(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

LogSink& currentSink() {
    static LogSink sink = writeToStderr;
    return sink;
}

}  // namespace

void log(std::string_view line) { currentSink()(line); }

LogSink setLogSink(LogSink sink) {
    // Taken out before the slot is overwritten, so the caller can put it back later.
    LogSink previous = std::move(currentSink());
    currentSink() = sink ? std::move(sink) : LogSink(writeToStderr);
    return previous;
}

}  // namespace engine
