// Whole planets played by tapping: a careful player (who launches only into a clear path) wins
// the first levels of both modes and later ones too; tapping without looking does not.
#include "tests/game/gameplay_fixture.h"

namespace {

using playtest::PlayScene;

TEST(GameplayPlay, ACarefulPlayerWinsTheFirstAndLaterLevelsOfBothModes) {
    const std::pair<int, int> levels[] = {{0, 0},  {1, 0},  {0, 5},  {0, 12}, {0, 24},
                                          {0, 40}, {1, 10}, {1, 25}, {1, 38}, {1, 50}};
    for (const auto& [mode, level] : levels) {
        SCOPED_TRACE("mode " + std::to_string(mode) + " level " + std::to_string(level));
        PlayScene s;
        s.startGame(mode, level);
        EXPECT_TRUE(s.playCarefully());
        EXPECT_EQ(s.gm->health, 2);
        EXPECT_EQ(s.pref((mode == 0 ? "level_s" : "level_m") + std::to_string(level)), 1);
    }
}

TEST(GameplayPlay, TappingWithoutLookingLosesOnceTheRingFillsUp) {
    // Discovery levels 6 to 15, a tap every third of a second.
    int lost = 0;
    for (int level = 5; level < 15; ++level) {
        PlayScene s;
        s.startGame(1, level);
        for (int frame = 0; frame < 60 * 60 && !s.gm->lost && s.gm->numberofMission > 0; ++frame) {
            if (frame % 20 == 0 && s.gm->creators.empty())
                s.tapField();
            else
                s.frames(1);
        }
        lost += s.gm->lost;
    }
    EXPECT_GE(lost, 8);
}

}  // namespace
