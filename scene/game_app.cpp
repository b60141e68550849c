#include "scene/game_app.h"

#include <algorithm>
#include <cmath>

#include "content/content.h"
#include "gameplay/game_manager.h"
#include "records/replay_player.h"
#include "scene/scene_builder.h"

namespace game {
namespace {

// What a frame may spend making content where there are no threads (the rest of 16.7 ms is the frame's).
constexpr double kContentSliceSeconds = 0.006;
// While the cover waits for the menu's pictures nothing on screen moves: a frame may take longer.
constexpr double kCoveredSliceSeconds = 0.25;

}  // namespace

namespace {
// A stall runs at most this many ticks; the rest is dropped, as a capped frame time would be.
constexpr int kMaxTicksPerFrame = 12;
}  // namespace

GameApp::GameApp(engine::Platform& platform, std::uint64_t seed) : GameApp(platform, seed, Options{}) {}

GameApp::GameApp(engine::Platform& platform, std::uint64_t seed, Options options)
    : scene_(std::make_unique<engine::Scene>(platform, seed)) {
    if (options.fixedTickSeconds > 0) fixedStep_.emplace(options.fixedTickSeconds, kMaxTicksPerFrame);
    pending_.pointers.reserve(16);
    replayInput_.pointers.reserve(16);
    const content::Library& library = content::library();
    buildScene(*scene_, library);
    for (const engine::Texture& t : library.textures) pictures_.push_back(&t);
}

GameApp::~GameApp() = default;

void GameApp::frame(double unscaledSeconds, const engine::InputFrame& input) {
    // Content made after the first frame comes in between frames, within a slice of the frame; the
    // first frame waits for none of it.
    if (drawn_ && !content::libraryComplete())
        for (const engine::AudioClip* clip :
             content::advanceLibrary(content::libraryReadyFor(content::Stage::Menu) ? kContentSliceSeconds
                                                                                    : kCoveredSliceSeconds,
                                     &scene_->audio()))
            scene_->audio().clipFilled(clip);
    if (input.toggleOverlayPressed)
        if (engine::Object* overlay = scene_->find(kFpsOverlayName)) overlay->setActive(!overlay->activeSelf());
    // Input waits for the next tick, so no tap is lost on a frame that runs none.
    pending_.pointers.insert(pending_.pointers.end(), input.pointers.begin(), input.pointers.end());
    pending_.backPressed = pending_.backPressed || input.backPressed;
    if (!fixedStep_) {
        step(unscaledSeconds, pending_);
        return;
    }
    // The frame-rate readout tells the frames shown, not the ticks.
    scene_->time().realTimeFromLoop = true;
    scene_->time().realDeltaTime = static_cast<float>(unscaledSeconds > 0 ? unscaledSeconds : 0);
    const int ticks = fixedStep_->advance(unscaledSeconds);
    for (int i = 0; i < ticks; ++i) step(fixedStep_->tickSeconds(), pending_);
}

void GameApp::step(double seconds, engine::InputFrame& input) {
    const records::ReplayPlayer* player = records::ReplayPlayer::Instance;
    if (player && player->playing()) {
        replayStep(input);
    } else {
        scene_->frame(seconds, input);
    }
    input.clear();
}

// A replay's frames have the recording's length, and the player's own taps reach only the
// replay's controls (the back key stops it); the player taps launch itself, where the recording did.
void GameApp::replayStep(engine::InputFrame& input) {
    records::ReplayPlayer& player = *records::ReplayPlayer::Instance;
    const engine::Rect viewport = scene_->screenViewport();
    replayInput_.clear();
    for (const engine::PointerEvent& e : input.pointers) {
        const engine::UiSystem::Hit hit = scene_->ui().hitTest(e.position, viewport);
        if (e.type != engine::PointerEvent::Type::Down || (hit.object && player.takesTap(*hit.object)))
            replayInput_.pointers.push_back(e);
    }
    if (input.backPressed) player.stop();
    const int frames = player.framesPerStep();
    for (int f = 0; f < frames && player.playing(); ++f) {
        scene_->frame(player.frameSeconds(), replayInput_);
        replayInput_.clear();
    }
}

void GameApp::draw(engine::DrawList& out, int width, int height) {
    // Pictures follow the play area they are drawn in (window size, resolution setting).
    const engine::Rect area = scene_->viewportFor(width, height);
    content::followScreen({int(std::lround(area.w)), int(std::lround(area.h)), scene_->coverScaleFor(width, height)},
                          kContentSliceSeconds);
    scene_->draw(out, width, height);
    out.preload = pictures_;
    drawn_ = true;
}

content::Screen GameApp::pictureScreen(const engine::Platform& platform) {
    const int width = std::max(platform.screenWidth(), 1), height = std::max(platform.screenHeight(), 1);
    const engine::Rect area = engine::Camera{}.playArea(width, height);
    const float cover = std::max({1.0f, float(width) / area.w, float(height) / area.h});
    return {int(std::lround(area.w)), int(std::lround(area.h)), cover};
}

int GameApp::targetFrameRate() const { return scene_->time().targetFrameRate; }

void GameApp::focusChanged(bool focused) {
    // Going to the background pauses a game in play, as the back key would, and ends a replay.
    if (records::ReplayPlayer* player = records::ReplayPlayer::Instance; !focused && player && player->playing()) {
        player->stop();
        return;
    }
    if (!focused && GameManager::Instance) GameManager::Instance->appLostFocus();
}

}  // namespace game
