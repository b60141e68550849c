#include "engine/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace engine {

std::string fixedDecimals(double value, int decimals) {
    double scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    // A float times a power of ten up to 10^9 is exact in a double, so for a float this one
    // rounding is printf's; nearbyint rounds ties to even, as printf does.
    const auto units = static_cast<std::uint64_t>(std::nearbyint(std::fabs(value) * scale));
    const auto divisor = static_cast<std::uint64_t>(scale);
    std::string text = std::signbit(value) ? "-" : "";
    text += std::to_string(units / divisor);
    if (decimals > 0) {
        const std::string fraction = std::to_string(units % divisor);
        text += '.';
        text.append(static_cast<std::size_t>(decimals) - fraction.size(), '0');
        text += fraction;
    }
    return text;
}

std::string zeroPadded(int value, int width) {
    std::string text = value < 0 ? "-" : "";
    const std::string digits = std::to_string(std::abs(static_cast<long long>(value)));
    const int zeros = width - static_cast<int>(text.size() + digits.size());
    if (zeros > 0) text.append(static_cast<std::size_t>(zeros), '0');
    return text + digits;
}

}  // namespace engine
