// Behind every menu screen: a dark starfield and the sixteen diagonal lanes of drifting pictures.
#include <cmath>

#include "scene/menu_screens.h"

namespace game::menu {
namespace {

// The lanes in the coordinates of their parent (600 x 1100 around the centre); each runs along (1, 1).
struct Lane {
    Vec2 start, end;
};
constexpr Lane kLanes[16] = {
    {{-300, 450}, {-200, 550}},  {{-300, 350}, {-100, 550}}, {{-300, 250}, {0, 550}},    {{-300, 150}, {100, 550}},
    {{-300, 50}, {200, 550}},    {{-300, -50}, {300, 550}},  {{-300, -150}, {300, 450}}, {{-300, -250}, {300, 350}},
    {{-300, -350}, {300, 250}},  {{-300, -450}, {300, 150}}, {{-300, -550}, {300, 50}},  {{-200, -550}, {300, -50}},
    {{-100, -550}, {300, -150}}, {{0, -550}, {300, -250}},   {{100, -550}, {300, -350}}, {{200, -550}, {300, -450}},
};

// About one picture every 180 units of lane.
constexpr float kSpacing = 180;
// The lanes cover 600 x 1100; scaled up a little they also fill the taller phones.
constexpr float kLaneScale = 1.2f;
constexpr engine::Color kPictureTint{1, 1, 1, 0.55f};
// The play field's backdrop is 12.6 world units square; the 600-unit canvas spans 5.4 of them.
constexpr float kBackdropSide = 12.6f * 600 / 5.4f;

}  // namespace

void buildBackground(Build& m) {
    MainMenu& menu = m.menu;
    // The play field's square sky at the same scale, centred: it covers every screen shape without
    // stretching, one picture pixel to a screen pixel.
    engine::Image& backdrop = m.kit.image({.name = "Backdrop",
                                           .parent = m.theMainMenu,
                                           .sprite = m.lib.backgroundImages.front(),
                                           .at = {.size = {kBackdropSide, kBackdropSide}},
                                           .color = {0.55f, 0.6f, 0.85f, 1}});
    backdrop.raycastTarget = true;         // it covers the whole screen: nothing of the game below the menu takes a tap
    backdrop.object().coverScreen = true;  // and beside the play area, on any window shape

    Object& lanes = m.kit.scene.createUi("BackgroundLanes", &m.theMainMenu);
    ui::place(lanes, {.size = {600, 1100}});
    lanes.localScale = {kLaneScale, kLaneScale};
    lanes.coverScreen = true;

    std::vector<engine::Image*>* fields[16] = {
        &menu.AnimatedStars1,  &menu.AnimatedStars2,  &menu.AnimatedStars3,  &menu.AnimatedStars4,
        &menu.AnimatedStars5,  &menu.AnimatedStars6,  &menu.AnimatedStars7,  &menu.AnimatedStars8,
        &menu.AnimatedStars9,  &menu.AnimatedStars10, &menu.AnimatedStars11, &menu.AnimatedStars12,
        &menu.AnimatedStars13, &menu.AnimatedStars14, &menu.AnimatedStars15, &menu.AnimatedStars16};
    const std::vector<const engine::Sprite*>& pictures = m.lib.satSkins;
    std::size_t picture = 0;
    for (int k = 0; k < 16; ++k) {
        const Lane& lane = kLanes[k];
        const float run = lane.end.x - lane.start.x;  // equal in x and y
        const int count = std::max(1, static_cast<int>(std::lround(run * std::sqrt(2.0f) / kSpacing)));
        // Lanes start out of step with each other, so the field does not read as a grid.
        const float phase = std::fmod(static_cast<float>(k) * 0.37f, 1.0f);
        const std::string field = "AnimatedStars" + std::to_string(k + 1);
        for (int j = 0; j < count; ++j) {
            const float along = (static_cast<float>(j) + phase) / static_cast<float>(count);
            const Vec2 at = lane.start + Vec2{run, run} * along;
            engine::Image& img = m.kit.image({.name = indexed(field, static_cast<std::size_t>(j)),
                                              .parent = lanes,
                                              .sprite = pictures[picture % pictures.size()],
                                              .at = {.offset = at, .size = {128, 128}},
                                              .color = kPictureTint,
                                              .preserveAspect = false});
            img.object().localRotation = 45;  // its own x axis runs along the lane
            img.object().localScale = {0.25f, 0.25f};
            fields[k]->push_back(&img);
            menu.AllAnimatedStars.push_back(&img);
            ++picture;
        }
    }
}

}  // namespace game::menu
