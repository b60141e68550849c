#include "platform/common/url_policy.h"

#include <cstddef>

namespace platform {
namespace {

// Far above any link the game has, far below what could choke a command line or a browser.
constexpr std::size_t kMaxUrlLength = 2048;

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// ASCII controls and DEL, and the C1 controls as UTF-8 (U+0080..U+009F): none belongs in a link,
// and a newline or escape could split or disguise what the opener is handed.
bool hasControlCharacters(std::string_view url) {
    for (std::size_t i = 0; i < url.size(); ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        if (c < 0x20 || c == 0x7F) return true;
        if (c == 0xC2 && i + 1 < url.size()) {
            const auto next = static_cast<unsigned char>(url[i + 1]);
            if (next >= 0x80 && next <= 0x9F) return true;
        }
    }
    return false;
}

}  // namespace

bool isAllowedUrl(std::string_view url) {
    if (url.empty() || url.size() > kMaxUrlLength || hasControlCharacters(url)) return false;
    std::string_view rest;
    if (startsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (startsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else if (startsWithNoCase(url, "mailto:")) {
        // An address (or at least a ?subject=) must follow.
        return url.size() > 7 && url[7] != ' ';
    } else {
        return false;
    }
    // A web link needs a host: "https://" alone or "https:///path" opens nothing sensible.
    return !rest.empty() && rest[0] != '/' && rest[0] != '?' && rest[0] != '#' && rest[0] != ' ';
}

}  // namespace platform
