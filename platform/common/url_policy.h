#pragma once
#include <string_view>

namespace platform {

// True only for links the game may hand to the system: http://, https:// and mailto: (scheme in
// any case), without control characters and of sane length. Every URL opener asks this first.
bool isAllowedUrl(std::string_view url);

}  // namespace platform
