// The pictures that drift behind the menu in sixteen diagonal lanes while the game is paused.
#include "engine/renderers.h"
#include "engine/scene.h"
#include "menus/main_menu.h"

namespace game {
namespace {

struct Lane {
    engine::Vec2 start, end;
};

// Entry k belongs to list k of lanes(), so both must keep the same order. Each lane climbs equally
// in x and y, as from (-300, 450) to (-200, 550).
constexpr Lane kLanes[16] = {
    {{-300, 450}, {-200, 550}},  {{-300, 350}, {-100, 550}}, {{-300, 250}, {0, 550}},    {{-300, 150}, {100, 550}},
    {{-300, 50}, {200, 550}},    {{-300, -50}, {300, 550}},  {{-300, -150}, {300, 450}}, {{-300, -250}, {300, 350}},
    {{-300, -350}, {300, 250}},  {{-300, -450}, {300, 150}}, {{-300, -550}, {300, 50}},  {{-200, -550}, {300, -50}},
    {{-100, -550}, {300, -150}}, {{0, -550}, {300, -250}},   {{100, -550}, {300, -350}}, {{200, -550}, {300, -450}},
};

}  // namespace

std::array<std::vector<engine::Image*>*, 16> MainMenu::lanes() {
    return {&AnimatedStars1,  &AnimatedStars2,  &AnimatedStars3,  &AnimatedStars4,  &AnimatedStars5,  &AnimatedStars6,
            &AnimatedStars7,  &AnimatedStars8,  &AnimatedStars9,  &AnimatedStars10, &AnimatedStars11, &AnimatedStars12,
            &AnimatedStars13, &AnimatedStars14, &AnimatedStars15, &AnimatedStars16};
}

// Called on every menu update, but moves the pictures only while the time scale is exactly 0.
void MainMenu::animatedBackground() {
    if (engineTime().timeScale != 0) return;
    const auto all = lanes();
    for (std::size_t k = 0; k < all.size(); ++k)
        for (engine::Image* img : *all[k]) {
            // The step is per call and takes no frame time: with the declared values it is 1 * (1
            // * 1) = 1 unit along x.
            const engine::Vec3 step = angleMove * (speed * time);
            img->object().translateLocal({step.x, step.y});
            refetch(*img, kLanes[k].start, kLanes[k].end);
        }
}

// Both coordinates must have reached the end. In the first lane (-200, 549) drifts on, while
// (-199, 551) goes back to exactly (-300, 450), dropping the overshoot.
void MainMenu::refetch(engine::Image& img, engine::Vec2 start, engine::Vec2 end) {
    const engine::Vec2 p = img.object().anchoredPosition();
    if (p.x >= end.x && p.y >= end.y) img.object().setAnchoredPosition(start);
}

}  // namespace game
