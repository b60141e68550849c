// Numbers as text: the same characters printf writes, for the values the game shows and logs.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/number_text.h"

namespace {

std::string printed(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

TEST(NumberText, FixedDecimalsWriteWhatPrintfWrites) {
    // Ties of the exact value round to even (1/128 at six decimals, 0.125 at two), a negative
    // zero keeps its sign, and the float readouts of the game (speeds, frame times) come out whole.
    const double values[] = {0,     -0.0,       1.0 / 128, -1.0 / 128, 0.125,     0.375,  2.5,   3.5,
                             16.7,  1e-9f,      -1e-9f,    1.5f,       0.1f,      0.3f,   33.3f, 1234.5,
                             59.94, 8388607.5f, 0.05f,     1e-7f,      123456.7f, -42.25f};
    for (const double v : values) {
        EXPECT_EQ(engine::fixedDecimals(v, 6), printed("%.6f", v)) << v;
        EXPECT_EQ(engine::fixedDecimals(v, 2), printed("%.2f", v)) << v;
        EXPECT_EQ(engine::fixedDecimals(v, 1), printed("%.1f", v)) << v;
        EXPECT_EQ(engine::fixedDecimals(v, 0), printed("%.0f", v)) << v;
    }
}

TEST(NumberText, ZeroPaddedWritesWhatPrintfWrites) {
    for (const int v : {0, 7, 42, 2026, 12345, -5, -2026})
        for (const int width : {0, 2, 4}) {
            char text[32];
            std::snprintf(text, sizeof text, "%0*d", width, v);
            EXPECT_EQ(engine::zeroPadded(v, width), text) << v << " " << width;
        }
}

}  // namespace
