#pragma once
// The game's look for UI pieces, shared by every screen: one font, rounded panels, neon accents.
// Sizes and positions are canvas units (the canvas is 600 wide; its height follows the screen).
#include <string>
#include <string_view>
#include "engine/callback.h"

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
inline constexpr engine::Color kAccent{0.20f, 0.90f, 1.0f, 1};   // neon cyan
inline constexpr engine::Color kAccent2{1.0f, 0.30f, 0.75f, 1};  // neon magenta
inline constexpr engine::Color kGold{1.0f, 0.82f, 0.25f, 1};
inline constexpr engine::Color kButton{0.16f, 0.45f, 0.95f, 1};
inline constexpr engine::Color kButtonSecondary{0.22f, 0.25f, 0.42f, 1};
inline constexpr engine::Color kDanger{0.95f, 0.28f, 0.35f, 1};
inline constexpr engine::Color kCard{0.08f, 0.10f, 0.24f, 0.96f};
}  // namespace theme

// Where a piece sits: its centre at the anchor point of the parent (0..1 each way) plus the
// offset, at the given size.
struct Placement {
    engine::Vec2 anchor{0.5f, 0.5f};
    engine::Vec2 offset{0, 0};
    engine::Vec2 size{0, 0};
};

// Anchoring: at a point of the parent, or stretched over it.
void place(engine::Object& o, Placement at);
void stretch(engine::Object& o, float inset = 0);
// A stretch inside the parent with its own inset on each side.
struct Insets {
    float left = 0, right = 0, top = 0, bottom = 0;
};
void inset(engine::Object& o, Insets by);

// What each builder takes: one small struct, filled with designated initialisers, so a call says
// only what differs from these defaults, e.g.
//   kit.button({.name = "ShopButton", .parent = panel, .text = "Shop", .at = {.offset = {0, -46}, .size = kWide}})
// Fields run in one order everywhere: name, parent, what it shows, where it sits, how it looks,
// what it does. The parent must be given; every other field has a default (`{}` included, so a
// field left out is not a missing-initialiser warning).
struct NodeOptions {
    std::string name{};
    engine::Object& parent;
    bool active = true;
};

struct ScreenOptions {
    std::string name{};
    engine::Object& parent;
    engine::Color fill = theme::kDim;
};

struct PanelOptions {
    std::string name{};
    engine::Object& parent;
    Placement at{};
    engine::Color fill = theme::kPanel;
    bool raycastTarget = true;  // false lets taps through to what lies under it
};

struct CardOptions {
    std::string name{};
    engine::Object& parent;
    Placement at{};
    engine::Color fill = theme::kCard;
    engine::Color rim = theme::kPanelEdge;
    float rimAlpha = 0.85f;
};

// An opaque band across the parent's top or bottom edge, with a thin line along its inner edge:
// a list scrolls under it.
struct BandOptions {
    std::string name{};
    engine::Object& parent;
    bool top = true;  // else across the bottom edge
    float height = 0;
    engine::Color fill{0.03f, 0.04f, 0.11f, 1};
    bool raycastTarget = true;
    engine::Color line = theme::kAccent;
    float lineWidth = 3;
};

struct LabelOptions {
    std::string name{};
    engine::Object& parent;
    std::string_view text{};
    Placement at{};
    float fontSize = 30;
    engine::TextAlign align = engine::TextAlign::MiddleCenter;
    engine::Color color = theme::kText;
    bool wrap = true;
};

struct ImageOptions {
    std::string name{};
    engine::Object& parent;
    const engine::Sprite* sprite = nullptr;
    Placement at{};
    engine::Color color = theme::kText;
    bool preserveAspect = true;
    bool raycastTarget = false;  // pictures let taps through unless they are a hit area
};

struct ButtonOptions {
    std::string name{};
    engine::Object& parent;
    std::string_view text{};
    Placement at{};
    float fontSize = 30;
    engine::Color fill = theme::kButton;
    engine::Callback<void()> onClick{};
};

struct IconButtonOptions {
    std::string name{};
    engine::Object& parent;
    const engine::Sprite* icon = nullptr;
    engine::Vec2 anchor{0.5f, 0.5f};
    engine::Vec2 offset{0, 0};
    float size = 0;  // the button is round: this is its diameter
    engine::Color fill = theme::kButtonSecondary;
    engine::Callback<void()> onClick{};
};

struct ToggleOptions {
    std::string name{};
    engine::Object& parent;
    std::string_view text{};
    engine::Vec2 anchor{0.5f, 0.5f};
    engine::Vec2 offset{0, 0};
    engine::Callback<void(bool)> onChange{};
};

struct ScrollbarOptions {
    engine::Object& bar;
    engine::ScrollRect& view;
    float handleSize = 0.25f;  // the share of the track the handle takes
};

// A scrolling grid of equal cells with a scrollbar beside it. The cells stand in columns centred
// on the view, rows running down from the top with a pad around them; makeCell builds cell i
// under the content at its centre.
struct ScrollGridOptions {
    std::string name{};
    engine::Object& parent;
    Insets inset{};  // of the view in the parent
    std::string contentName{};
    std::size_t count = 0;
    int columns = 3;
    engine::Vec2 cell{0, 0};
    float gap = 0;
    float pad = 0;
    engine::Callback<void(std::size_t i, engine::Object& content, engine::Vec2 at)> makeCell{};
    std::string barName{};
    Insets barInset{};  // of the scrollbar in the parent
    float handleSize = 0.25f;
};

struct ScrollGrid {
    engine::Object& view;
    engine::Scrollbar& scrollbar;
};

struct SliderOptions {
    std::string name{};
    engine::Object& parent;
    Placement at{};
    engine::Color fill = theme::kAccent;
};

struct Kit {
    engine::Scene& scene;
    const content::Library& content;

    // An empty UI object over the whole parent.
    engine::Object& node(NodeOptions o);
    // A full-parent backdrop in one colour; it starts hidden, to be opened.
    engine::Object& screen(ScreenOptions o);
    // A rounded, sliced panel.
    engine::Object& panel(PanelOptions o);
    // A panel with a thin neon rim: the rim is the outer object, the card (returned) lies in it.
    engine::Object& card(CardOptions o);
    engine::Object& band(BandOptions o);
    // A text label; it wraps within its size.
    engine::Text& label(LabelOptions o);
    engine::Image& image(ImageOptions o);
    // A rounded button with a caption label as its child 0.
    engine::Button& button(ButtonOptions o);
    // A round icon button (restart, menu, close).
    engine::Button& iconButton(IconButtonOptions o);
    // A labelled switch; the callback runs only when the player flips it.
    engine::Toggle& toggle(ToggleOptions o);
    // Turns `bar` into the scrollbar of `view`: a track, a neon handle, and the two kept in step.
    // It starts at the top of the content.
    engine::Scrollbar& scrollbar(ScrollbarOptions o);
    ScrollGrid scrollGrid(ScrollGridOptions o);
    // A horizontal bar with a fill child.
    engine::Slider& slider(SliderOptions o);
};

}  // namespace game::ui
