#pragma once
// The whole game on the headless platform, for tests: launch, frames of 1/60 s, taps through the
// real hit test, the back key, and relaunching on the same store.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/scene.h"
#include "platform/headless/headless_platform.h"
#include "scene/game_app.h"

namespace gametest {

class Game {
public:
    explicit Game(platform::HeadlessPlatform::Options options = {}, std::uint64_t seed = 1)
        : platform(std::move(options)), seed_(seed) {}

    void launch() { app = std::make_unique<game::GameApp>(platform, seed_); }
    void relaunch() {
        app.reset();
        platform.reopenPrefs();
        launch();
    }

    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) {
            platform.advanceTime(dt);
            platform.takeInput(input_);
            app->frame(dt, input_);
        }
    }
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

    engine::Scene& scene() { return app->scene(); }
    engine::Object& object(std::string_view name) {
        engine::Object* o = scene().find(name);
        if (!o) throw std::runtime_error("no object named " + std::string(name));
        return *o;
    }
    // A finger tap at the centre of target, delivered in the next frame. Returns false when the hit
    // test would give the tap to another control (or none).
    bool tap(const engine::Object& target) {
        const engine::Rect vp = scene().screenViewport();
        const engine::Vec2 p = scene().ui().screenCentre(target, vp);
        const auto hit = scene().ui().hitTest(p, vp);
        // Judged before the tap's frame: the tap itself may switch the control off.
        const bool reached = hit.control && &hit.control->object() == &target && hit.control->interactable;
        platform.tap(p);
        frames(1);
        return reached;
    }
    void back() {
        platform.pressBack();
        frames(1);
    }
    engine::PrefsStore& prefs() { return platform.prefs(); }

    platform::HeadlessPlatform platform;
    std::unique_ptr<game::GameApp> app;

private:
    std::uint64_t seed_;
    engine::InputFrame input_;
};

}  // namespace gametest
