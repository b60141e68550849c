/*
 * Builds UI pieces as trees of scene objects: an object is created under its parent, given a
 * rectangle, then given images, text or a control. The free functions at the top turn a placement
 * or insets into anchors, size and offset, and the Kit builders reuse them together with the
 * helpers in the unnamed namespace. Larger pieces are put together from smaller ones, so a button
 * holds a label and a scroll grid ends by wiring a scrollbar. Builders take their options by value
 * and move names and callbacks out of them, so a name needed twice has to be copied before it is
 * moved.
 */
#include "scene/ui_kit.h"

namespace game::ui {

void place(engine::Object& o, Placement at) {
    engine::RectLayout& r = o.makeRect();
    // With both anchors at one point the parent's size adds nothing, so sizeDelta is the size
    // itself.
    r.anchorMin = r.anchorMax = at.anchor;
    r.sizeDelta = at.size;
    o.setAnchoredPosition(at.offset);
}

void stretch(engine::Object& o, float inset) {
    engine::RectLayout& r = o.makeRect();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    // Between stretched anchors sizeDelta is added to the parent's size, so it is negative to
    // shrink: an inset of 10 in a 600 wide parent gives 580.
    r.sizeDelta = {-2 * inset, -2 * inset};
    o.setAnchoredPosition({0, 0});
}

void inset(engine::Object& o, Insets by) {
    engine::RectLayout& r = o.makeRect();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {-(by.left + by.right), -(by.top + by.bottom)};
    // Unequal insets shift the centre by half their difference. With left 10 and right 30 in a 600
    // wide parent, the width is 560 and the centre moves 10 to the left, so the edges fall at 10
    // and 570. Up is positive, hence bottom minus top.
    o.setAnchoredPosition({(by.left - by.right) / 2, (by.bottom - by.top) / 2});
}

namespace {

// A sprite tinted by a colour over its object.
engine::Image& picture(engine::Object& o, const engine::Sprite* sprite, engine::Color color,
                       bool raycastTarget = true) {
    auto& img = o.add<engine::Image>();
    img.sprite = sprite;
    img.color = color;
    img.raycastTarget = raycastTarget;
    return img;
}

// A rounded picture stretched over its object by nine-slicing, so its corners keep their shape.
engine::Image& sliced(engine::Object& o, const engine::Sprite* sprite, float sliceScale, engine::Color color,
                      bool raycastTarget = true) {
    auto& img = picture(o, sprite, color, raycastTarget);
    img.sliced = true;
    img.sliceScale = sliceScale;
    return img;
}

// A new UI object at a point anchor of its parent.
engine::Object& placed(engine::Scene& scene, std::string name, engine::Object& parent, Placement at) {
    engine::Object& o = scene.createUi(std::move(name), &parent);
    place(o, at);
    return o;
}

// Call it on the object that carries the background picture: that picture keeps raycastTarget on
// and so catches the taps.
engine::Button& pressable(engine::Object& o, engine::Callback<void()> onClick) {
    auto& button = o.add<engine::Button>();
    button.onClick = std::move(onClick);
    return button;
}

}  // namespace

engine::Object& Kit::node(NodeOptions o) {
    engine::Object& n = scene.createUi(std::move(o.name), &o.parent);
    stretch(n);
    n.setActive(o.active);
    return n;
}

engine::Object& Kit::screen(ScreenOptions o) {
    engine::Object& s = node({.name = std::move(o.name), .parent = o.parent});
    picture(s, content.white, o.fill).coverScreen = true;  // a screen fills any window, not just the play area
    s.setActive(false);
    return s;
}

engine::Object& Kit::panel(PanelOptions o) {
    engine::Object& p = placed(scene, std::move(o.name), o.parent, o.at);
    sliced(p, content.panel, 0.8f, o.fill, o.raycastTarget);
    return p;
}

engine::Object& Kit::card(CardOptions o) {
    // The rim is 6 units larger than the card both ways, so 3 show on each side. It takes the
    // caller's anchor and offset, while the card sits centred in it; to move or hide the whole
    // piece, act on the card's parent. The name is copied here because the card's own panel moves
    // it away afterwards.
    engine::Object& rim =
        panel({.name = o.name + "Rim",
               .parent = o.parent,
               .at = {.anchor = o.at.anchor, .offset = o.at.offset, .size = {o.at.size.x + 6, o.at.size.y + 6}},
               .fill = {o.rim.r, o.rim.g, o.rim.b, o.rimAlpha},
               .raycastTarget = false});
    return panel({.name = std::move(o.name), .parent = rim, .at = {.size = o.at.size}, .fill = o.fill});
}

engine::Object& Kit::band(BandOptions o) {
    const float edge = o.top ? 1.0f : 0.0f;
    engine::Object& b = scene.createUi(std::move(o.name), &o.parent);
    engine::RectLayout& r = b.makeRect();
    r.anchorMin = {0, edge};
    r.anchorMax = {1, edge};
    r.sizeDelta = {0, o.height};
    // The anchors lie on the parent's edge, so shifting the centre inwards by half the height
    // keeps the band inside the parent.
    b.setAnchoredPosition({0, o.top ? -o.height / 2 : o.height / 2});
    picture(b, content.white, o.fill, o.raycastTarget);
    engine::Object& line = scene.createUi("Line", &b);
    engine::RectLayout& lr = line.makeRect();
    // The line takes the band's opposite edge: a top band has edge 1, so its line runs along 0,
    // the bottom. It is centred on that edge, so half its width reaches past the band.
    lr.anchorMin = {0, 1 - edge};
    lr.anchorMax = {1, 1 - edge};
    lr.sizeDelta = {0, o.lineWidth};
    line.setAnchoredPosition({0, 0});
    picture(line, content.white, o.line, false);
    return b;
}

engine::Text& Kit::label(LabelOptions o) {
    auto& t = placed(scene, std::move(o.name), o.parent, o.at).add<engine::Text>();
    // The text is copied, so the caller's view has to last only through the call.
    t.text = std::string(o.text);
    t.fontSize = o.fontSize;
    t.align = o.align;
    t.color = o.color;
    t.wrap = o.wrap;
    return t;
}

engine::Image& Kit::image(ImageOptions o) {
    auto& img = picture(placed(scene, std::move(o.name), o.parent, o.at), o.sprite, o.color, o.raycastTarget);
    img.preserveAspect = o.preserveAspect;
    return img;
}

engine::Button& Kit::button(ButtonOptions o) {
    engine::Object& b = placed(scene, std::move(o.name), o.parent, o.at);
    sliced(b, content.button, 0.7f, o.fill);
    // Made before any other child, which keeps the caption at child 0. It is 16 narrower than the
    // button, leaving 8 free on either side.
    label({.name = "Caption",
           .parent = b,
           .text = o.text,
           .at = {.size = {o.at.size.x - 16, o.at.size.y}},
           .fontSize = o.fontSize});
    return pressable(b, std::move(o.onClick));
}

engine::Button& Kit::iconButton(IconButtonOptions o) {
    engine::Object& b = placed(scene, std::move(o.name), o.parent, {o.anchor, o.offset, {o.size, o.size}});
    picture(b, content.circle, o.fill);
    // The icon is 60% of the diameter, 60 on a button of 100, and lets taps through to the circle
    // by the default of ImageOptions.
    image({.name = "Icon", .parent = b, .sprite = o.icon, .at = {.size = {o.size * 0.6f, o.size * 0.6f}}});
    return pressable(b, std::move(o.onClick));
}

engine::Toggle& Kit::toggle(ToggleOptions o) {
    // In the 480 wide row the caption spans 0 to 300 and the switch 350 to 470. The plain name
    // goes to the switch, which carries the Toggle, so the row gets a copy with "Row" added before
    // the name is moved.
    engine::Object& row = placed(scene, o.name + "Row", o.parent, {o.anchor, o.offset, {480, 80}});
    label({.name = "Caption",
           .parent = row,
           .text = o.text,
           .at = {.anchor = {0, 0.5f}, .offset = {150, 0}, .size = {300, 70}},
           .align = engine::TextAlign::MiddleLeft});
    engine::Object& sw =
        placed(scene, std::move(o.name), row, {.anchor = {1, 0.5f}, .offset = {-70, 0}, .size = {120, 60}});
    sliced(sw, content.button, 0.9f, engine::Color::white());
    engine::Object& knob = placed(scene, "Knob", sw, {.size = {50, 50}});
    picture(knob, content.circle, engine::Color::white(), false);
    auto& t = sw.add<engine::Toggle>();
    t.knob = &knob;
    t.background = &sw;
    t.onValueChanged = std::move(o.onChange);
    // Comes after the knob and background are assigned, so the switch has its parts when its state
    // is set. It starts off; a caller with a stored setting has to apply it to the returned
    // toggle.
    t.setIsOn(false);
    return t;
}

engine::Scrollbar& Kit::scrollbar(ScrollbarOptions o) {
    sliced(o.bar, content.button, 0.15f, {0.12f, 0.15f, 0.32f, 0.9f});
    engine::Object& handle = scene.createUi("Handle", &o.bar);
    handle.makeRect().sizeDelta = {0, 0};  // the scrollbar sets its anchors
    sliced(handle, content.button, 0.15f, theme::kAccent, false);
    auto& scrollbar = o.bar.add<engine::Scrollbar>();
    scrollbar.handle = &handle;
    scrollbar.handleSize = o.handleSize;
    // The callback outlives this call's options, so it captures a plain pointer to the view; the
    // view must exist for as long as the scrollbar can report changes.
    engine::ScrollRect* view = &o.view;
    scrollbar.onValueChanged = [view](float v) { view->setNormalizedPosition(v); };
    view->scrollbar = &scrollbar;
    // 1 is the top of the content. This runs last, once the handle and both directions of the link
    // are in place.
    scrollbar.setValue(1);
    return scrollbar;
}

ScrollGrid Kit::scrollGrid(ScrollGridOptions o) {
    engine::Object& view = scene.createUi(std::move(o.name), &o.parent);
    inset(view, o.inset);
    auto& scroll = view.add<engine::ScrollRect>();

    // Division rounded up, so a part-filled last row counts: 14 items in 3 columns give 16 / 3 = 5
    // rows. columns must be at least 1.
    const int rows = (static_cast<int>(o.count) + o.columns - 1) / o.columns;
    // Gaps lie between rows and pads at both ends: 5 rows of 100 with gap 10 and pad 20 make 40 +
    // 500 + 40 = 580.
    const float height = 2 * o.pad + static_cast<float>(rows) * o.cell.y + static_cast<float>(rows - 1) * o.gap;
    engine::Object& cells = scene.createUi(std::move(o.contentName), &view);
    engine::RectLayout& r = cells.makeRect();
    r.anchorMin = {0, 0.5f};
    r.anchorMax = {1, 0.5f};
    r.sizeDelta = {0, height};
    scroll.content = &cells;
    for (std::size_t i = 0; i < o.count; ++i) {
        const int row = static_cast<int>(i) / o.columns, column = static_cast<int>(i) % o.columns;
        // The vertical part is measured down from the content's top edge, so makeCell has to
        // anchor its cell there. With pad 20, cell height 100 and gap 10, row 0 is centred at -70
        // and row 1 at -180.
        const engine::Vec2 at{static_cast<float>(column - (o.columns - 1) / 2) * (o.cell.x + o.gap),
                              -(o.pad + o.cell.y / 2 + static_cast<float>(row) * (o.cell.y + o.gap))};
        o.makeCell(i, cells, at);
    }

    // The bar is a sibling of the view, not its child, so hiding the view leaves the bar showing
    // and both have to be switched together.
    engine::Object& bar = scene.createUi(std::move(o.barName), &o.parent);
    inset(bar, o.barInset);
    return {view, scrollbar({.bar = bar, .view = scroll, .handleSize = o.handleSize})};
}

engine::Slider& Kit::slider(SliderOptions o) {
    engine::Object& s = placed(scene, std::move(o.name), o.parent, o.at);
    sliced(s, content.button, 0.4f, {0.1f, 0.12f, 0.25f, 0.9f}, false);
    engine::Object& f = scene.createUi("Fill", &s);
    stretch(f);
    sliced(f, content.button, 0.4f, o.fill, false);
    auto& slider = s.add<engine::Slider>();
    slider.fill = &f;
    // The slider is a display: it ignores the player, its pictures let taps through, and its value
    // comes from code.
    slider.interactable = false;
    return slider;
}

}  // namespace game::ui
