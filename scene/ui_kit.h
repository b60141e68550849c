#pragma once
// The game's look for UI pieces, shared by every screen: one font, rounded panels, neon accents.
// Sizes and positions are canvas units (the canvas is 600 wide; its height follows the screen).
#include <functional>
#include <string>
#include <string_view>

#include "content/content.h"
#include "engine/renderers.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace game::ui {

namespace theme {
inline constexpr engine::Color kPanel{0.07f, 0.09f, 0.20f, 0.94f};
inline constexpr engine::Color kPanelEdge{0.25f, 0.85f, 1.0f, 1};
inline constexpr engine::Color kDim{0, 0, 0.02f, 0.72f};
inline constexpr engine::Color kText{1, 1, 1, 1};
inline constexpr engine::Color kSubtle{0.70f, 0.78f, 0.95f, 1};
inline constexpr engine::Color kAccent{0.20f, 0.90f, 1.0f, 1};     // neon cyan
inline constexpr engine::Color kAccent2{1.0f, 0.30f, 0.75f, 1};    // neon magenta
inline constexpr engine::Color kGold{1.0f, 0.82f, 0.25f, 1};
inline constexpr engine::Color kButton{0.16f, 0.45f, 0.95f, 1};
inline constexpr engine::Color kButtonSecondary{0.22f, 0.25f, 0.42f, 1};
inline constexpr engine::Color kDanger{0.95f, 0.28f, 0.35f, 1};
}  // namespace theme

// Anchoring: a point anchor at (ax, ay) of the parent (0..1) with an offset, or a stretch.
void place(engine::Object& o, engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size);
void stretch(engine::Object& o, float inset = 0);
// A stretch inside the parent with its own inset on each side.
void inset(engine::Object& o, float left, float right, float top, float bottom);

struct Kit {
    engine::Scene& scene;
    const content::Library& content;

    // An empty UI object.
    engine::Object& node(std::string name, engine::Object& parent);
    // A full-parent panel; inactive when `active` is false.
    engine::Object& screen(std::string name, engine::Object& parent, engine::Color fill, bool active);
    // A rounded, sliced panel.
    engine::Object& panel(std::string name, engine::Object& parent, engine::Vec2 anchor, engine::Vec2 offset,
                          engine::Vec2 size, engine::Color fill = theme::kPanel);
    engine::Text& label(std::string name, engine::Object& parent, std::string_view text, float fontSize,
                        engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size,
                        engine::TextAlign align = engine::TextAlign::MiddleCenter, engine::Color color = theme::kText);
    engine::Image& image(std::string name, engine::Object& parent, const engine::Sprite* sprite, engine::Vec2 anchor,
                         engine::Vec2 offset, engine::Vec2 size, engine::Color color = theme::kText);
    // A rounded button with a caption label as its child 0.
    engine::Button& button(std::string name, engine::Object& parent, std::string_view caption, engine::Vec2 anchor,
                           engine::Vec2 offset, engine::Vec2 size, std::function<void()> onClick,
                           engine::Color fill = theme::kButton, float fontSize = 30);
    // A round icon button (restart, menu, close).
    engine::Button& iconButton(std::string name, engine::Object& parent, const engine::Sprite* icon,
                               engine::Vec2 anchor, engine::Vec2 offset, float size, std::function<void()> onClick,
                               engine::Color fill = theme::kButtonSecondary);
    // A labelled switch; the callback runs only when the player flips it.
    engine::Toggle& toggle(std::string name, engine::Object& parent, std::string_view caption, engine::Vec2 anchor,
                           engine::Vec2 offset, std::function<void(bool)> onChange);
    // Turns `bar` into the scrollbar of `view`: a track, a neon handle taking handleSize of it, and
    // the two kept in step. It starts at the top of the content.
    engine::Scrollbar& scrollbar(engine::Object& bar, engine::ScrollRect& view, float handleSize);
    // A horizontal bar with a fill child.
    engine::Slider& slider(std::string name, engine::Object& parent, engine::Vec2 anchor, engine::Vec2 offset,
                           engine::Vec2 size, engine::Color fill);
};

}  // namespace game::ui
