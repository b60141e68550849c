#pragma once
#include <cstdint>
#include <string>

namespace platform {

// Writes width x height RGBA pixels, top row first, as a PNG file.
bool writePng(const std::string& path, int width, int height, const std::uint8_t* rgba);

}  // namespace platform
