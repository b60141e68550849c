#pragma once
// The whole game as an app a platform can drive: the one scene, built on that platform, with the
// frame-rate overlay on F3 and a pause when the app goes to the background. The real game runs
// the scene in fixed ticks, so a run depends only on its taps and replays exactly; it also drives
// a replay, which taps launch where the recording did and may run several frames at once.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "content/picture_sizes.h"
#include "engine/app.h"
#include "engine/fixed_step.h"
#include "engine/scene.h"
#include "engine/texture.h"

namespace game {

// A player's fingers (not a script's): how long after a tap that changed the screen a second
// finger is still taken for part of a double tap and ignored.
inline constexpr float kDoubleTapGuardSeconds = 0.35f;

class GameApp final : public engine::App {
public:
    struct Options {
        // Ticks of this length for the scene, whatever the length of the platform's frames; 0 runs
        // one scene frame per platform frame, as long as the platform says (tools and tests).
        double fixedTickSeconds = 0;
    };
    // The real game's tick: small enough for every display, and a whole rate a replay repeats.
    static constexpr double kGameTickSeconds = 1.0 / 120;

    GameApp(engine::Platform& platform, std::uint64_t seed);
    GameApp(engine::Platform& platform, std::uint64_t seed, Options options);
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
    void step(double seconds, engine::InputFrame& input);
    void replayStep(engine::InputFrame& input);

    std::unique_ptr<engine::Scene> scene_;
    std::optional<engine::FixedStep> fixedStep_;
    engine::InputFrame pending_;  // input waiting for the next tick
    engine::InputFrame replayInput_;
    std::vector<const engine::Texture*> pictures_;  // every picture of the library, for the renderer to preload
    bool quitRequested_ = false;
    bool drawn_ = false;  // a frame has been drawn
};

}  // namespace game
