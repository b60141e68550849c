#pragma once
#include <string_view>

namespace platform {

// Hands an allowed link (platform::isAllowedUrl) to the desktop's opener, xdg-open, as a single
// argument: no shell ever sees it. Does not wait for the opener; the child is reaped in the
// background. False when the link is refused or the opener cannot be started.
bool openUrlWithSystem(std::string_view url);

}  // namespace platform
