// A set-up starts from a clean field: nothing an earlier game left in play (a missile in flight,
// a flame, an effect, the timers of a planet change) acts in the new game.
#include "gameplay/destory_engine.h"
#include "tests/game/gameplay_fixture.h"
#include "tests/game/menus_fixture.h"

namespace {

using menustest::MenuGame;
using playtest::PlayScene;

// What of a game is alive in play: missiles in flight and flames anywhere in the scene.
struct Leftovers {
    int inFlight = 0;
    int flames = 0;
};

void count(const engine::Object& o, Leftovers& out) {
    if (o.destroyed()) return;
    if (const auto* m = o.get<game::Missle>(); m && m->moving) ++out.inFlight;
    if (o.get<game::DestoryEngine>() && o.activeInHierarchy()) ++out.flames;
    for (const engine::Object* child : o.children()) count(*child, out);
}

Leftovers leftovers(engine::Scene& scene) {
    Leftovers out;
    for (const engine::Object* root : scene.roots()) count(*root, out);
    return out;
}

// A missile launched, the back key at once (the game pauses with it frozen in flight), then a new
// level from the menu: the missile is gone, it resolves nothing and installs nothing.
TEST(CleanSetUp, AMissilePausedInFlightIsGoneFromTheNextGame) {
    MenuGame game;
    game.launchReturning();
    game.setPref("level_s0", 1);
    game.press("PlayButton");
    game.press("ModeButton0");
    game.frames(2);
    game.press("levelButtons[0]");
    game.seconds(3.2);
    game::GameManager& gm = *game::GameManager::Instance;
    game.seconds(1);  // the first moon has turned away from pad 0
    game.press("launchButton");
    game.back();
    ASSERT_EQ(game.timeScale(), 0);
    ASSERT_EQ(leftovers(game.scene()).inFlight, 1);

    game.press("PlayButton");
    game.press("ModeButton0");
    game.frames(2);
    game.press("levelButtons[1]");
    game.seconds(1.05);  // the set-up, then its end of frame
    EXPECT_EQ(leftovers(game.scene()).inFlight, 0);
    EXPECT_EQ(leftovers(game.scene()).flames, 0);
    game.seconds(3);
    EXPECT_EQ(gm.numberofMission, gm.numberOfMissles);
    int satellites = 0;
    for (const engine::Object* o : gm.currentOrbetingAura->children()) satellites += o->tag == "sattalite";
    EXPECT_EQ(satellites, 0);
}

// Win, move on, restart during the slide, lose the restarted planet at once: the slide's timers
// belong to the planet change and end with the set-up.
TEST(CleanSetUp, ARestartDuringAPlanetChangeCancelsItsTimers) {
    PlayScene s({{"level_s1", 1}});
    game::GameManager& gm = *s.gm;
    s.startGame(0, 0);
    s.seconds(1);
    gm.deleteAllMissles();
    gm.numberOfMissles = gm.numberofMission = 0;
    gm.updateScore();  // the planet is won
    ASSERT_EQ(gm.buttonText->text, "Next Planet");
    ASSERT_TRUE(s.tapField());
    ASSERT_TRUE(gm.transition);
    gm.restart();
    s.seconds(1.05);  // set up afresh on the stored level 1
    ASSERT_EQ(gm.planetNameText->text, "2: Quintar");
    EXPECT_FALSE(gm.transition);
    gm.health = 0;
    gm.updateHealth();  // lost at once, as a crash on the last health point does
    ASSERT_TRUE(gm.lost);
    const engine::Texture* backdrop = gm.background->require<engine::ShapeRenderer>().fillTexture;
    s.seconds(2.5);  // past the slide's 2 s
    EXPECT_FALSE(gm.launchButton->interactable);
    EXPECT_FALSE(gm.touchButton->interactable);
    EXPECT_EQ(gm.buttonText->text, "Failed :(");
    EXPECT_EQ(gm.background->require<engine::ShapeRenderer>().fillTexture, backdrop);
    EXPECT_EQ(gm.animatedBackground->require<engine::SpriteRenderer>().color.a, 0);
}

}  // namespace
