#include "scene/game_app.h"

#include "content/content.h"
#include "gameplay/game_manager.h"
#include "scene/scene_builder.h"

namespace game {

GameApp::GameApp(engine::Platform& platform, std::uint64_t seed)
    : scene_(std::make_unique<engine::Scene>(platform, seed)) {
    buildScene(*scene_, content::library());
}

GameApp::~GameApp() = default;

void GameApp::frame(double unscaledSeconds, const engine::InputFrame& input) {
    if (input.toggleOverlayPressed)
        if (engine::Object* overlay = scene_->find(kFpsOverlayName)) overlay->setActive(!overlay->activeSelf());
    scene_->frame(unscaledSeconds, input);
}

void GameApp::draw(engine::DrawList& out, int width, int height) { scene_->draw(out, width, height); }

int GameApp::targetFrameRate() const { return scene_->time().targetFrameRate; }

void GameApp::focusChanged(bool focused) {
    // Going to the background pauses a game in play, as the back key would.
    GameManager* gm = GameManager::Instance;
    if (!focused && gm && gm->gameInProgress && scene_->time().timeScale == 1) gm->mainMenu();
}

}  // namespace game
