/*
 * Checks one yes-or-no link filter against a table of whole URLs. The accepted rows show that the
 * scheme may be in either case but must come first and be followed by an address, and that plain
 * text beyond ASCII may pass. The refused rows cover other schemes, missing hosts, excess length
 * and control characters.
 */
#include "platform/common/url_policy.h"

#include <gtest/gtest.h>

#include <string>

TEST(UrlPolicy, AllowsOnlyWebAndMailLinks) {
    struct Case {
        // A std::string carries its own length, which the last row needs: 20 characters, a NUL and
        // an x make 22, where a C string would end at the NUL.
        std::string url;
        bool allowed;
    };
    // Bytes above 0x7f cannot be judged singly: C3 A9 is a letter and passes, while C2 85 is a
    // control and is refused.
    const Case cases[] = {
        {"http://example.com", true},
        {"https://example.com/path?q=1#top", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"hTtP://example.com", true},
        {"mailto:team@example.com", true},
        {"MAILTO:team@example.com?subject=Zentrova", true},
        // Spaces and shell characters are fine: openers pass the link as one argument, never to a shell.
        {"https://example.com/a b;touch /tmp/x", true},
        {"https://example.com/caf\xc3\xa9", true},
        {"https://" + std::string(2040, 'a'), true},  // 2048 characters
        {"https://" + std::string(2041, 'a'), false},
        {"", false},
        {"http", false},
        {"https", false},
        {"http:example.com", false},
        {"https:/example.com", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"mailto:", false},
        {"javascript:alert(1)", false},
        {"JavaScript://example.com/%0Aalert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://example.com", false},
        {"data:text/html,<b>hi</b>", false},
        {"intent://example.com", false},
        {"xhttps://example.com", false},
        {" https://example.com", false},
        {"-https://example.com", false},
        {"https://example.com/\nrm -rf /", false},
        {"https://exa\rmple.com", false},
        {"https://example.com/\tx", false},
        {"https://example.com/\x1b[2J", false},
        {"https://example.com/\x7f", false},
        {"https://example.com/\xc2\x85", false},  // NEL, a C1 control
        {std::string("https://example.com/\0x", 22), false},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::isAllowedUrl(c.url), c.allowed) << '"' << c.url << '"';
}
