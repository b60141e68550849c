// The story typing itself letter by letter, its marks, skipping it; the link and contact buttons.
#include <string>
#include <utility>

#include "menus_fixture.h"

namespace {

using menustest::MenuGame;
using menustest::Strings;

const std::string kStory =
    "After years of colonizing half of our galaxy, it's your job to operate the installations of satellites and to "
    "launch missiles to discover and explore more planets.";

float markAlpha(MenuGame& g, int i) { return g.menu().xmarksStory[std::size_t(i)]->color.a; }

TEST(MenusStory, TypesItselfThenTheButtonReadsOk) {
    MenuGame g;
    g.launchReturning();
    g.press("StoryButton");
    EXPECT_TRUE(g.active("storyPanel"));
    EXPECT_EQ(g.text("textButton"), "Skip");
    EXPECT_EQ(g.text("storyText"), "");
    for (std::size_t i = 0; i < g.menu().xmarksStory.size(); ++i) EXPECT_EQ(markAlpha(g, int(i)), 0);

    g.seconds(1);
    const std::string early = g.text("storyText");
    EXPECT_GE(early.size(), 10u);  // about one letter every 0.07 s
    EXPECT_LE(early.size(), 15u);
    EXPECT_EQ(kStory.compare(0, early.size(), early), 0);
    EXPECT_EQ(g.menu().storyRemaining(), kStory.substr(early.size()));
    EXPECT_GT(markAlpha(g, 0), 0);  // the first mark fades in from 0.25 s
    EXPECT_EQ(markAlpha(g, int(g.menu().xmarksStory.size()) - 1), 0);

    g.seconds(15);
    EXPECT_EQ(g.text("storyText"), kStory);
    EXPECT_EQ(g.text("textButton"), "Ok");
    for (std::size_t i = 0; i < g.menu().xmarksStory.size(); ++i) EXPECT_FLOAT_EQ(markAlpha(g, int(i)), 1);

    g.press("StorySkip");  // now reads "Ok": nothing left to stop, the panel closes
    EXPECT_FALSE(g.active("storyPanel"));
}

TEST(MenusStory, SkippingStopsTheTypingWhereItIs) {
    MenuGame g;
    g.launchReturning();
    g.press("StoryButton");
    g.seconds(0.5);
    g.takeSounds();
    g.press("StorySkip");
    EXPECT_EQ(g.takeSounds(), Strings{"click"});
    EXPECT_FALSE(g.active("storyPanel"));
    const std::string typed = g.text("storyText");
    g.seconds(2);
    EXPECT_EQ(g.text("storyText"), typed);
    EXPECT_EQ(g.text("textButton"), "Skip");

    // Opening it again starts from the beginning; starting it once more while it types leaves one
    // typing sequence, not two interleaving their letters.
    g.press("StoryButton");
    g.seconds(0.5);
    g.menu().StoryBegin();
    g.seconds(1);
    const std::string again = g.text("storyText");
    EXPECT_EQ(kStory.compare(0, again.size(), again), 0);
    EXPECT_EQ(g.menu().storyRemaining(), kStory.substr(again.size()));
}

TEST(MenusStory, EscapesTextForALinkWithSpacesAsPercent20) {
    const std::pair<const char*, const char*> cases[] = {
        {"Zentrova", "Zentrova"},
        {"Zentrova Space Game", "Zentrova%20Space%20Game"},
        {"", ""},
        {"a+b", "a%2Bb"},  // a plus of the text is not a space
        {"x&y=z?", "x%26y%3Dz%3F"},
        {"-_.*", "-_.*"},
        {"\xC3\xA9t\xC3\xA9", "%C3%A9t%C3%A9"},  // UTF-8 bytes
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(game::MainMenu::MyEscapeURL(in), out) << in;
}

TEST(MenusStory, LinkAndContactButtonsOpenTheirAddressesWithAClick) {
    MenuGame g;
    g.launchReturning();
    g.press("LinkButton");
    g.press("ContactButton");
    EXPECT_EQ(g.platform().openedUrls(),
              (Strings{"https://zentrova.game", "mailto:contact@zentrova.game?subject=Zentrova&body="}));
    EXPECT_EQ(g.takeSounds(), (Strings{"click", "click"}));
}

}  // namespace
