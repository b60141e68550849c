// The web game: the scene on a full-page WebGL canvas, with sound and localStorage. main() starts
// the library, whose cover pictures the page's workers make meanwhile (the same program, without
// main: zentrova_worker_picture), and builds the game; once the pictures are in, the page's
// animation-frame loop goes to the platform. The page keeps running after main returns.
#include <emscripten/emscripten.h>

#include <chrono>
#include <cstdint>
#include <string_view>

#include "audio/audio_manager.h"
#include "content/content.h"
#include "engine/renderers.h"
#include "engine/ui.h"
#include "gameplay/game_manager.h"
#include "platform/web/page.h"
#include "platform/web/web_platform.h"
#include "platform/web/worker_farm.h"
#include "scene/game_app.h"

namespace {

platform::WebPlatform* web = nullptr;
game::GameApp* app = nullptr;

bool coverIn = false;  // the library holds the cover's pictures

void startFrames() {
    coverIn = true;
    if (app) web->run(*app);
}

}  // namespace

int main() {
    static platform::WebPlatform platform;
    if (platform.failure()) {
        zentrova_page_fail(platform.failure());
        return 0;
    }
    web = &platform;
    content::setScreen(game::GameApp::pictureScreen(platform));
    static platform::WorkerFarm farm;
    content::startLibrary(farm, startFrames);
    // Built while the workers make the cover's pictures: it needs only their sizes. Its frames start
    // once the pictures are in.
    platform.setFont(content::library().font);
    const auto seed = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    static game::GameApp game(platform, seed, {.fixedTickSeconds = game::GameApp::kGameTickSeconds});
    app = &game;
    game.scene().ui().setTapGuard(game::kDoubleTapGuardSeconds);
    zentrova_page_install_hook();
    if (coverIn) platform.run(game);
    return 0;
}

// A picture worker's entry: the picture of a farmed job's words (see platform/web/worker_farm.h),
// kept until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const platform::WorkerFarm::Made* zentrova_worker_picture(std::int32_t a,
                                                                                          std::int32_t b,
                                                                                          std::int32_t c,
                                                                                          std::int32_t d) {
    static engine::Texture picture;
    static platform::WorkerFarm::Made made;
    picture = content::makeFarmedPicture({a, b, c, d});
    made = platform::WorkerFarm::describe(picture);
    return &made;
}

// The page's test hook (window.zentrova in page.js): a few read-only looks into the running game,
// so browser tests can tap real controls where they are drawn and see what a tap did.
extern "C" {

// The centre of a named control in CSS pixels from the canvas's top-left corner; 0 when there is
// no such control.
EMSCRIPTEN_KEEPALIVE int zentrova_hook_locate(const char* name, float* out) {
    if (!app || !web) return 0;
    engine::Scene& scene = app->scene();
    const engine::Object* object = scene.find(name);
    if (!object || !object->rect()) return 0;
    const engine::Object* root = object;
    while (root->parent()) root = root->parent();
    if (!root->get<engine::Canvas>()) return 0;
    const engine::Vec2 css = web->screenToCss(scene.ui().screenCentre(*object, scene.screenViewport()));
    out[0] = css.x;
    out[1] = css.y;
    return 1;
}

// 1 when the named object is active in the hierarchy, 0 when not, -1 when there is none.
EMSCRIPTEN_KEEPALIVE int zentrova_hook_active(const char* name) {
    if (!app) return -1;
    const engine::Object* object = app->scene().find(name);
    return object ? (object->activeInHierarchy() ? 1 : 0) : -1;
}

// A number from the game: "time.scale", "prefs.KEY" (the store as the game reads it), "clip.NAME"
// (a sound of the library: 0 not made yet, 1 made, 2 handed to the output, which let its samples
// go), "playing.NAME" (1 while the game's sound of that name plays, as the output reckons it), what
// the player sees move ("camera.offset": how far the view is shaken, "scroll.NAME": a scroll view's
// position, "alpha.NAME": an image's opacity) or one of the gameplay controller's counters.
EMSCRIPTEN_KEEPALIVE int zentrova_hook_get(const char* field, double* out) {
    if (!app || !web) return 0;
    const std::string_view f = field;
    if (f == "renderer.drawCalls") {
        *out = web->lastDrawCalls();
        return 1;
    }
    if (f == "time.scale") {
        *out = app->scene().time().timeScale;
        return 1;
    }
    if (constexpr std::string_view prefs = "prefs."; f.substr(0, prefs.size()) == prefs) {
        *out = web->prefs().getInt(f.substr(prefs.size()));
        return 1;
    }
    if (constexpr std::string_view clip = "clip."; f.substr(0, clip.size()) == clip) {
        const engine::AudioClip* c = content::library().clip(f.substr(clip.size()));
        if (!c) return 0;
        *out = c->sampleCount() == 0 ? 0 : (c->samples.empty() ? 2 : 1);
        return 1;
    }
    if (constexpr std::string_view playing = "playing."; f.substr(0, playing.size()) == playing) {
        for (const game::Sound& sound : game::AudioManager::instance->sounds)
            if (sound.name == f.substr(playing.size())) {
                *out = sound.source && sound.source->isPlaying() ? 1 : 0;
                return 1;
            }
        return 0;
    }
    if (f == "camera.offset") {
        *out = app->scene().camera.centre.length();
        return 1;
    }
    if (constexpr std::string_view scroll = "scroll."; f.substr(0, scroll.size()) == scroll) {
        const engine::Object* o = app->scene().find(f.substr(scroll.size()));
        const auto* view = o ? o->get<engine::ScrollRect>() : nullptr;
        if (!view) return 0;
        *out = view->normalizedPosition();
        return 1;
    }
    if (constexpr std::string_view alpha = "alpha."; f.substr(0, alpha.size()) == alpha) {
        const engine::Object* o = app->scene().find(f.substr(alpha.size()));
        const auto* image = o ? o->get<engine::Image>() : nullptr;
        if (!image) return 0;
        *out = image->color.a;
        return 1;
    }
    const game::GameManager* gm = game::GameManager::Instance;
    if (!gm) return 0;
    struct Field {
        std::string_view name;
        double value;
    };
    const Field fields[] = {
        {"GameManager.numberOfMissles", double(gm->numberOfMissles)},
        {"GameManager.numberofMission", double(gm->numberofMission)},
        {"GameManager.health", double(gm->health)},
        {"GameManager.score", double(gm->score)},
        {"GameManager.gameMode", double(gm->gameMode)},
        {"GameManager.currentLevel", double(gm->currentLevel)},
        {"GameManager.gameInProgress", gm->gameInProgress ? 1.0 : 0.0},
        {"GameManager.lost", gm->lost ? 1.0 : 0.0},
        {"GameManager.transition", gm->transition ? 1.0 : 0.0},
    };
    for (const Field& entry : fields)
        if (entry.name == f) {
            *out = entry.value;
            return 1;
        }
    return 0;
}
}
