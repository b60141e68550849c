#pragma once
#include <string>

namespace platform {

// The per-user folder for the game's files: $XDG_DATA_HOME/zentrova, else ~/.local/share/zentrova.
// Created on demand; returns an empty string when no folder can be made.
std::string dataFolder();

}  // namespace platform
