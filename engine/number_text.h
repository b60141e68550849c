#pragma once
// Numbers as text the way printf writes them, without bringing the C library's printf machinery
// into the web game: fixed decimals ("%.1f") and zero-padded whole numbers ("%04d").
#include <string>

namespace engine {

// value with exactly `decimals` digits after the point (0..9; none and no point for 0), rounded to
// the nearest, ties to even, as printf's "%.Nf" does. For values whose magnitude times 10^decimals
// stays below 2^53, where every float and the game's readouts are.
std::string fixedDecimals(double value, int decimals);

// value in at least `width` characters, its sign included, zeros after the sign, as printf's
// "%0Nd" does.
std::string zeroPadded(int value, int width);

}  // namespace engine
