// libFuzzer target: the preferences file parser must reject or accept any bytes without crashing,
// and whatever it accepts must encode back to a file it accepts with the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/common/prefs_file_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace format = platform::prefs_format;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const format::ParseResult result = format::parse(bytes);
    if (!result.ok) return 0;
    for (const auto& [key, value] : result.values)
        if (!format::isValidKey(key)) std::abort();
    const format::ParseResult again = format::parse(format::encode(result.values));
    if (!again.ok || again.values != result.values) std::abort();
    return 0;
}
