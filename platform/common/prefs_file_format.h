#pragma once
// The preferences file as text, separate from the disk and threads so it can be checked on its own:
//   zentrova-prefs 1
//   key=value            (sorted by key, one per line)
//   end <count> <crc32 of every byte before this line, 8 lowercase hex digits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace platform::prefs_format {

using Values = std::map<std::string, int, std::less<>>;

inline constexpr std::string_view kHeader = "zentrova-prefs 1";
inline constexpr std::size_t kMaxKeyLength = 64;
inline constexpr std::size_t kMaxEntries = 10000;
inline constexpr std::size_t kMaxFileBytes = 1024 * 1024;

// 1..64 characters of [A-Za-z0-9_-].
bool isValidKey(std::string_view key);

// CRC-32 (IEEE, as zlib), continuing from a previous value.
std::uint32_t crc32(std::string_view bytes, std::uint32_t crc = 0);

// Decimal int32: an optional '-', then digits; nothing else, no overflow.
bool parseInt32(std::string_view text, int& out);

// The whole file for these values.
std::string encode(const Values& values);

// Completes a body (header and entry lines) with its end line. encode() uses it; tests use it to
// build files that pass the checksum but break another rule.
std::string seal(std::string_view body, std::size_t count);

struct ParseResult {
    bool ok = false;
    std::string error;  // why the file was rejected, for the log line
    Values values;
};
ParseResult parse(std::string_view file);

// A key as it may appear in a log line: printable ASCII only, cut to a sane length.
std::string printableKey(std::string_view key);

}  // namespace platform::prefs_format
