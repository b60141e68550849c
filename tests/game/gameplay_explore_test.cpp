/*
 * Plays the endless mode under five seeds, up to 30 planets each, and prints how far each run got;
 * a lost or timed-out planet just ends that seed's run.
 */
#include "tests/game/gameplay_fixture.h"

TEST(GameplayExplore, Endless) {
    for (int seed = 1; seed <= 5; ++seed) {
        playtest::PlayScene s({}, seed);
        s.startGame(2);
        s.frames(1);
        int planets = 0;
        while (planets < 30) {
            bool won = s.playCarefully(240);
            if (!won) break;
            ++planets;
            s.tapField();
            s.seconds(2.2);
        }
        std::printf("seed %d: planets %d diff %d lost %d score %d stars %d health %d\n", seed, planets, s.gm->planetCounter(), s.gm->lost, s.gm->score, s.pref("stars"), s.gm->health);
    }
}
