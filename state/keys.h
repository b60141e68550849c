#pragma once
// The preferences keys of the game. A key formed from a prefix and a number is the prefix followed
// by the number in decimal, with a minus sign for negatives: "level_s" and -1 give "level_s-1".
#include <string>
#include <string_view>

namespace state {

inline constexpr std::string_view kFirst = "first";
inline constexpr std::string_view kGameMode = "gamemode";
inline constexpr std::string_view kLevel = "level";
inline constexpr std::string_view kLevelSPrefix = "level_s";
inline constexpr std::string_view kLevelMPrefix = "level_m";
inline constexpr std::string_view kMissPrefix = "miss";
inline constexpr std::string_view kSatPrefix = "sat";
inline constexpr std::string_view kStars = "stars";
inline constexpr std::string_view kScore = "score";
inline constexpr std::string_view kMusic = "music";
inline constexpr std::string_view kSound = "sound";
inline constexpr std::string_view kTouch = "touch";
inline constexpr std::string_view kGraphics = "gra";
inline constexpr std::string_view kWidth = "width";
inline constexpr std::string_view kHeight = "height";
inline constexpr std::string_view kFirstTuto = "firsttuto";
// The phone's settings, added later: missing (0) keeps each as it first was, so an older store
// plays as before. 1 turns vibration off, calms the motion, keeps the game out of full screen.
inline constexpr std::string_view kNoVibration = "novibrate";
inline constexpr std::string_view kReducedMotion = "calm";
inline constexpr std::string_view kNoFullScreen = "nofullscreen";

// prefix + decimal number, e.g. key("level_s", 12) == "level_s12", key("level_m", -1) == "level_m-1".
std::string key(std::string_view prefix, int number);

}  // namespace state
