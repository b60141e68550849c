/*
 * Pins the text form of saved integer settings by comparing the encoder's output byte for byte,
 * including its sorted keys and its closing entry count and checksum. A map holding the most
 * entries allowed then goes through encode and parse together and must come back equal. The number
 * parser is also called directly, with a table of accepted and refused spellings.
 */
#include "platform/common/prefs_file_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace fmt = platform::prefs_format;

TEST(PrefsFileFormat, WritesTheExactTextWithAZlibCompatibleChecksum) {
    EXPECT_EQ(fmt::crc32("123456789"), 0xCBF43926u);  // the standard check value
    // Keys sorted bytewise; crc computed independently (Python's zlib.crc32 of the first four lines).
    const fmt::Values values{{"music", 1}, {"level_3", 7}, {"best-score", -42}};
    EXPECT_EQ(fmt::encode(values),
              "zentrova-prefs 1\n"
              "best-score=-42\n"
              "level_3=7\n"
              "music=1\n"
              "end 3 e633171f\n");
}

TEST(PrefsFileFormat, RoundTripsExtremesAndTheLargestAllowedFile) {
    fmt::Values values{{"min", INT_MIN}, {"max", INT_MAX}, {"zero", 0}};
    // Three entries exist already, so counting from values.size() ends at exactly kMaxEntries.
    // Casting i first keeps the product signed.
    for (std::size_t i = values.size(); i < fmt::kMaxEntries; ++i)
        values.emplace("k" + std::to_string(i) + std::string(50, 'x'), static_cast<int>(i) * -97);
    const std::string file = fmt::encode(values);
    ASSERT_LE(file.size(), fmt::kMaxFileBytes);
    const fmt::ParseResult parsed = fmt::parse(file);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(parsed.values, values);
}

TEST(PrefsFileFormat, AcceptsOnlyPlainDecimalInt32) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    // Both int32 limits have a neighbour one past them that is refused. The 20-digit row is too
    // large even for 64 bits.
    const Case cases[] = {
        {"0", true, 0},
        {"-1", true, -1},
        {"2147483647", true, INT_MAX},
        {"-2147483648", true, INT_MIN},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"+1", false, 0},
        {" 1", false, 0},
        {"1 ", false, 0},
        {"1\r", false, 0},
        {"0x10", false, 0},
        {"1e3", false, 0},
        {"12a", false, 0},
        {"--1", false, 0},
    };
    for (const Case& c : cases) {
        // No row expects 12345, so returning true without storing a result would fail the test.
        int value = 12345;
        EXPECT_EQ(fmt::parseInt32(c.text, value), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}
