#include "scene/game_app.h"

#include <cmath>

#include "content/content.h"
#include "gameplay/game_manager.h"
#include "scene/scene_builder.h"

namespace game {
namespace {

// What a frame may spend making content where there are no threads (the rest of 16.7 ms is the frame's).
constexpr double kContentSliceSeconds = 0.006;

}  // namespace

GameApp::GameApp(engine::Platform& platform, std::uint64_t seed)
    : scene_(std::make_unique<engine::Scene>(platform, seed)) {
    buildScene(*scene_, content::library());
}

GameApp::~GameApp() = default;

void GameApp::frame(double unscaledSeconds, const engine::InputFrame& input) {
    // Content made after the first frame comes in between frames, within a slice of the frame.
    if (!content::libraryComplete())
        for (const engine::AudioClip* clip : content::advanceLibrary(kContentSliceSeconds)) scene_->audio().clipFilled(clip);
    if (input.toggleOverlayPressed)
        if (engine::Object* overlay = scene_->find(kFpsOverlayName)) overlay->setActive(!overlay->activeSelf());
    scene_->frame(unscaledSeconds, input);
}

void GameApp::draw(engine::DrawList& out, int width, int height) {
    // Pictures follow the play area they are drawn in (window size, resolution setting).
    const engine::Rect area = scene_->viewportFor(width, height);
    content::followScreen({int(std::lround(area.w)), int(std::lround(area.h))}, kContentSliceSeconds);
    scene_->draw(out, width, height);
}

content::Screen GameApp::pictureScreen(const engine::Platform& platform) {
    const engine::Rect area = engine::Camera{}.playArea(platform.screenWidth(), platform.screenHeight());
    return {int(std::lround(area.w)), int(std::lround(area.h))};
}

int GameApp::targetFrameRate() const { return scene_->time().targetFrameRate; }

void GameApp::focusChanged(bool focused) {
    if (!focused && GameManager::Instance) GameManager::Instance->appLostFocus();
}

}  // namespace game
