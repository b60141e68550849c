/*
 * Joins a prefix and an unpadded decimal number into a store key.
 */
#include "state/keys.h"

namespace state {

std::string key(std::string_view prefix, int number) {
    std::string k(prefix);
    k += std::to_string(number);
    return k;
}

}  // namespace state
