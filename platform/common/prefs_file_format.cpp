/*
 * Turns a map of integer settings into checksummed text and reads such text back. Writing goes
 * from encode() through seal(), which appends the count and the checksum; parse() checks the outer
 * rules first (size, header, end line, checksum) and only then reads the entries. A file is taken
 * whole or not at all: the first broken rule gives a result with ok false, no values and a reason.
 * No state is kept between calls, so nothing has to be called first.
 */
#include "platform/common/prefs_file_format.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace platform::prefs_format {
namespace {

// One entry per byte value, worked out bit by bit at compile time, so that crc32() needs a single
// lookup for each byte.
constexpr std::array<std::uint32_t, 256> makeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
constexpr std::array<std::uint32_t, 256> kCrcTable = makeCrcTable();

bool isKeyChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

std::string hex8(std::uint32_t value) {
    char buffer[9];
    std::snprintf(buffer, sizeof buffer, "%08x", static_cast<unsigned>(value));
    return buffer;
}

// Upper-case digits are refused: hex8() writes lower case, so a checksum has just one accepted
// spelling. `out` is untouched on failure.
bool parseHex8(std::string_view text, std::uint32_t& out) {
    if (text.size() != 8) return false;
    std::uint32_t value = 0;
    for (char c : text) {
        std::uint32_t digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<std::uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<std::uint32_t>(c - 'a' + 10);
        else
            return false;
        value = value << 4 | digit;
    }
    out = value;
    return true;
}

// At most nine digits: 999999999 fits even a 32-bit size_t, so the multiplication cannot overflow.
// Leading zeros pass.
bool parseCount(std::string_view text, std::size_t& out) {
    if (text.empty() || text.size() > 9) return false;
    std::size_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<std::size_t>(c - '0');
    }
    out = value;
    return true;
}

ParseResult reject(std::string error) {
    ParseResult result;
    result.error = std::move(error);
    return result;
}

}  // namespace

bool isValidKey(std::string_view key) {
    if (key.empty() || key.size() > kMaxKeyLength) return false;
    for (char c : key)
        if (!isKeyChar(c)) return false;
    return true;
}

// The inversion on entry undoes the one a previous call made on exit, so crc32(b, crc32(a)) equals
// the checksum of a followed by b.
std::uint32_t crc32(std::string_view bytes, std::uint32_t crc) {
    crc = ~crc;
    for (char ch : bytes) crc = kCrcTable[(crc ^ static_cast<unsigned char>(ch)) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

bool parseInt32(std::string_view text, int& out) {
    if (text.empty()) return false;
    // from_chars takes a leading '-' but no '+' or spaces; it must also consume everything.
    const char* end = text.data() + text.size();
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
    if (ec != std::errc() || ptr != end) return false;
    out = value;
    return true;
}

// The body must end in a newline, or the end line would be glued to the last entry and parse()
// would not find it.
std::string seal(std::string_view body, std::size_t count) {
    std::string file(body);
    file += "end ";
    file += std::to_string(count);
    file += ' ';
    file += hex8(crc32(body));
    file += '\n';
    return file;
}

// Keys are written unchecked: one that isValidKey() refuses makes a file that parse() rejects. The
// map's own order is the increasing order parse() asks for.
std::string encode(const Values& values) {
    std::string body;
    body.reserve(32 + values.size() * 24);
    body += kHeader;
    body += '\n';
    for (const auto& [key, value] : values) {
        body += key;
        body += '=';
        body += std::to_string(value);
        body += '\n';
    }
    return seal(body, values.size());
}

ParseResult parse(std::string_view file) {
    if (file.size() > kMaxFileBytes) return reject("too large");
    if (file.empty()) return reject("empty");
    if (file.size() <= kHeader.size() || file.substr(0, kHeader.size()) != kHeader || file[kHeader.size()] != '\n')
        return reject("bad header");
    if (file.back() != '\n') return reject("truncated");

    // The end line is the last line; the checksum covers everything before it.
    const std::size_t endStart = file.rfind('\n', file.size() - 2) + 1;
    // A file of the header line alone has no earlier newline: rfind() gives npos, adding 1 wraps
    // it to 0, and the file is refused here.
    if (endStart < kHeader.size() + 1) return reject("truncated");
    const std::string_view endLine = file.substr(endStart, file.size() - 1 - endStart);
    if (endLine.substr(0, 4) != "end ") return reject("truncated");
    const std::string_view endFields = endLine.substr(4);
    const std::size_t space = endFields.find(' ');
    std::size_t count = 0;
    std::uint32_t crc = 0;
    if (space == std::string_view::npos || !parseCount(endFields.substr(0, space), count) ||
        !parseHex8(endFields.substr(space + 1), crc))
        return reject("bad end line");
    const std::string_view body = file.substr(0, endStart);
    if (crc32(body) != crc) return reject("bad checksum");
    if (count > kMaxEntries) return reject("too many entries");

    ParseResult result;
    std::size_t lineNumber = 1;
    std::size_t pos = kHeader.size() + 1;
    std::string_view previousKey;
    while (pos < body.size()) {
        ++lineNumber;
        // The body ends just after a newline, so this search succeeds for every line and `newline
        // + 1` cannot wrap.
        const std::size_t newline = body.find('\n', pos);
        const std::string_view line = body.substr(pos, newline - pos);
        pos = newline + 1;
        if (result.values.size() >= kMaxEntries) return reject("too many entries");
        const std::size_t eq = line.find('=');
        int value = 0;
        if (eq == std::string_view::npos || !isValidKey(line.substr(0, eq)) || !parseInt32(line.substr(eq + 1), value))
            return reject("bad line " + std::to_string(lineNumber));
        const std::string_view key = line.substr(0, eq);
        // Strictly increasing: also rules out a key written twice.
        if (!result.values.empty() && !(previousKey < key))
            return reject("keys out of order at line " + std::to_string(lineNumber));
        // A view into `file`, not a copy; it stays valid because `file` outlives the loop.
        previousKey = key;
        // The order check above makes the end the right hint, so each insertion takes constant
        // time instead of a search.
        result.values.emplace_hint(result.values.end(), std::string(key), value);
    }
    if (result.values.size() != count) return reject("entry count mismatch");
    result.ok = true;
    return result;
}

std::string printableKey(std::string_view key) {
    constexpr std::size_t kShown = 80;
    std::string out;
    for (char c : key.substr(0, kShown)) {
        const auto u = static_cast<unsigned char>(c);
        out += (u >= 0x20 && u < 0x7F) ? c : '?';
    }
    if (key.size() > kShown) out += "...";
    return out;
}

}  // namespace platform::prefs_format
