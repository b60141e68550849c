#pragma once
// The whole game as an app a platform can drive: the one scene, built on that platform, with the
// frame-rate overlay on F3 and a pause when the app goes to the background.
#include <cstdint>
#include <memory>

#include "content/picture_sizes.h"
#include "engine/app.h"
#include "engine/scene.h"

namespace game {

// A player's fingers (not a script's): how long after a tap that changed the screen a second
// finger is still taken for part of a double tap and ignored.
inline constexpr float kDoubleTapGuardSeconds = 0.35f;

class GameApp final : public engine::App {
public:
    GameApp(engine::Platform& platform, std::uint64_t seed);
    ~GameApp() override;

    void frame(double unscaledSeconds, const engine::InputFrame& input) override;
    void draw(engine::DrawList& out, int width, int height) override;
    int targetFrameRate() const override;
    void focusChanged(bool focused) override;
    bool wantsQuit() const override { return quitRequested_; }

    engine::Scene& scene() { return *scene_; }
    // The play area of the platform's screen, for content::setScreen() before the library is made.
    static content::Screen pictureScreen(const engine::Platform& platform);
    void requestQuit() { quitRequested_ = true; }

private:
    std::unique_ptr<engine::Scene> scene_;
    bool quitRequested_ = false;
};

}  // namespace game
