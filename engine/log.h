#pragma once
// The debug log: plain lines without levels. One sink at a time (stderr by default; the web
// platform sends lines to the console; tests capture them).
#include <string_view>
#include "engine/callback.h"

namespace engine {

using LogSink = Callback<void(std::string_view line)>;

// Writes one line to the current sink.
void log(std::string_view line);
// Replaces the sink; an empty function restores the default (stderr). Returns the previous sink.
LogSink setLogSink(LogSink sink);

}  // namespace engine
