#pragma once
// What the first start of the game writes, in order, before it marks itself done with "first" = 1.
#include <cstdint>
#include <string_view>

#include "state/keys.h"

namespace state {

struct FirstRunValue {
    enum class Source : std::uint8_t {
        Constant,          // value
        GraphicsByMemory,  // 1 when the device has more than 4000 MB of memory, else 0 (half resolution)
        ScreenWidth,       // the screen size in pixels at the first start
        ScreenHeight,
    };
    std::string_view key;
    Source source;
    int value;
};

inline constexpr FirstRunValue kFirstRunDefaults[] = {
    {"miss0", FirstRunValue::Source::Constant, 1},  // the starting missile and satellite are owned
    {"sat0", FirstRunValue::Source::Constant, 1},
    {kMusic, FirstRunValue::Source::Constant, 1},
    {kSound, FirstRunValue::Source::Constant, 1},
    {"level_m-1", FirstRunValue::Source::Constant, 1},  // level 0 counts as unlocked in both level modes
    {"level_s-1", FirstRunValue::Source::Constant, 1},
    {kGraphics, FirstRunValue::Source::GraphicsByMemory, 0},
    {kWidth, FirstRunValue::Source::ScreenWidth, 0},
    {kHeight, FirstRunValue::Source::ScreenHeight, 0},
};

inline constexpr std::int64_t kFullGraphicsMemoryMB = 4000;

constexpr int firstRunValue(const FirstRunValue& entry, std::int64_t memoryMB, int screenWidth, int screenHeight) {
    switch (entry.source) {
        case FirstRunValue::Source::Constant: return entry.value;
        case FirstRunValue::Source::GraphicsByMemory: return memoryMB > kFullGraphicsMemoryMB ? 1 : 0;
        case FirstRunValue::Source::ScreenWidth: return screenWidth;
        case FirstRunValue::Source::ScreenHeight: return screenHeight;
    }
    return 0;
}

}  // namespace state
