#pragma once
// A run kept as what is needed to play it again exactly: where it started (mode, level, the day's
// seed, the items owned, the random generator's state, the frame rate, the turn of the rings that
// carry the orbiters) and the frame of every
// tap on the launch button. What the run came to is kept beside it (checkpoints: the frame and the
// score at every planet cleared, and the end), so a replay that no longer matches this build of
// the game is caught and stopped instead of showing something else.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game::records {

struct Checkpoint {
    std::uint32_t tick = 0;  // frames of game time since the set-up
    std::int32_t score = 0;
    std::int32_t health = 0;
    bool operator==(const Checkpoint&) const = default;
};

struct Replay {
    // Runs kept before the rings' turn was recorded have the first format; they still play.
    static constexpr std::uint8_t kFirstFormat = 1;
    static constexpr std::uint8_t kFormat = 2;

    std::uint8_t mode = 0;
    std::uint8_t level = 0;
    std::uint32_t day = 0;          // the daily planet's day, 0 for any other run
    std::uint32_t owned = 0;        // bit n: missile n (0..13); bit 14 + n: satellite n (0..15)
    std::uint64_t randomState = 0;  // the generator at the set-up
    std::uint32_t tickRate = 0;     // frames per second: every frame of the run was 1/tickRate s
    bool startedInPlay = false;     // set up while the game ran (a restart), not from the menu
    // Degrees of the two planets' orbit rings at the set-up: the rings keep turning from game to
    // game, and where the orbiters go depends, by the rounding of the turn's sums, on where they
    // start. None in a run of the first format.
    std::optional<std::array<float, 2>> ringTurns;
    std::vector<std::uint32_t> taps;  // frames at which the launch button was tapped, ascending
    std::vector<Checkpoint> checkpoints;
    Checkpoint end;  // the last frame of the run and its score and health

    bool operator==(const Replay&) const = default;
};

// Bytes: a format byte, the fields as variable-length integers (the rings' turns as their float
// bits), taps as differences, and a CRC-32 of all of it, so a record cut short by a crash is refused
// rather than played. A replay without ring turns is written in the first format.
std::vector<std::uint8_t> encode(const Replay& replay);
// The replay, or why the bytes are not one.
struct Decoded {
    std::optional<Replay> replay;
    std::string error;
};
Decoded decode(const std::vector<std::uint8_t>& bytes);

}  // namespace game::records
