#include "scene/ui_kit.h"

namespace game::ui {

void place(engine::Object& o, engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size) {
    engine::RectLayout& r = o.makeRect();
    r.anchorMin = r.anchorMax = anchor;
    r.sizeDelta = size;
    o.setAnchoredPosition(offset);
}

void stretch(engine::Object& o, float inset) {
    engine::RectLayout& r = o.makeRect();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {-2 * inset, -2 * inset};
    o.setAnchoredPosition({0, 0});
}

void inset(engine::Object& o, float left, float right, float top, float bottom) {
    engine::RectLayout& r = o.makeRect();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {-(left + right), -(top + bottom)};
    o.setAnchoredPosition({(left - right) / 2, (bottom - top) / 2});
}

engine::Object& Kit::node(std::string name, engine::Object& parent) {
    engine::Object& o = scene.createUi(std::move(name), &parent);
    stretch(o);
    return o;
}

engine::Object& Kit::screen(std::string name, engine::Object& parent, engine::Color fill, bool active) {
    engine::Object& o = node(std::move(name), parent);
    auto& img = o.add<engine::Image>();
    img.sprite = content.white;
    img.color = fill;
    o.setActive(active);
    return o;
}

engine::Object& Kit::panel(std::string name, engine::Object& parent, engine::Vec2 anchor, engine::Vec2 offset,
                           engine::Vec2 size, engine::Color fill) {
    engine::Object& o = scene.createUi(std::move(name), &parent);
    place(o, anchor, offset, size);
    auto& img = o.add<engine::Image>();
    img.sprite = content.panel;
    img.sliced = true;
    img.sliceScale = 0.8f;
    img.color = fill;
    return o;
}

engine::Text& Kit::label(std::string name, engine::Object& parent, std::string_view text, float fontSize,
                         engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size, engine::TextAlign align,
                         engine::Color color) {
    engine::Object& o = scene.createUi(std::move(name), &parent);
    place(o, anchor, offset, size);
    auto& t = o.add<engine::Text>();
    t.text = std::string(text);
    t.fontSize = fontSize;
    t.align = align;
    t.color = color;
    t.wrap = true;
    return t;
}

engine::Image& Kit::image(std::string name, engine::Object& parent, const engine::Sprite* sprite, engine::Vec2 anchor,
                          engine::Vec2 offset, engine::Vec2 size, engine::Color color) {
    engine::Object& o = scene.createUi(std::move(name), &parent);
    place(o, anchor, offset, size);
    auto& img = o.add<engine::Image>();
    img.sprite = sprite;
    img.color = color;
    img.preserveAspect = true;
    img.raycastTarget = false;
    return img;
}

engine::Button& Kit::button(std::string name, engine::Object& parent, std::string_view caption, engine::Vec2 anchor,
                            engine::Vec2 offset, engine::Vec2 size, std::function<void()> onClick, engine::Color fill,
                            float fontSize) {
    engine::Object& o = scene.createUi(std::move(name), &parent);
    place(o, anchor, offset, size);
    auto& img = o.add<engine::Image>();
    img.sprite = content.button;
    img.sliced = true;
    img.sliceScale = 0.7f;
    img.color = fill;
    label("Caption", o, caption, fontSize, {0.5f, 0.5f}, {0, 0}, {size.x - 16, size.y});
    auto& b = o.add<engine::Button>();
    b.onClick = std::move(onClick);
    return b;
}

engine::Button& Kit::iconButton(std::string name, engine::Object& parent, const engine::Sprite* icon,
                                engine::Vec2 anchor, engine::Vec2 offset, float size, std::function<void()> onClick,
                                engine::Color fill) {
    engine::Object& o = scene.createUi(std::move(name), &parent);
    place(o, anchor, offset, {size, size});
    auto& img = o.add<engine::Image>();
    img.sprite = content.circle;
    img.color = fill;
    image("Icon", o, icon, {0.5f, 0.5f}, {0, 0}, {size * 0.6f, size * 0.6f});
    auto& b = o.add<engine::Button>();
    b.onClick = std::move(onClick);
    return b;
}

engine::Toggle& Kit::toggle(std::string name, engine::Object& parent, std::string_view caption, engine::Vec2 anchor,
                            engine::Vec2 offset, std::function<void(bool)> onChange) {
    engine::Object& row = scene.createUi(name + "Row", &parent);
    place(row, anchor, offset, {480, 80});
    label("Caption", row, caption, 30, {0, 0.5f}, {150, 0}, {300, 70}, engine::TextAlign::MiddleLeft);
    engine::Object& o = scene.createUi(std::move(name), &row);
    place(o, {1, 0.5f}, {-70, 0}, {120, 60});
    auto& bg = o.add<engine::Image>();
    bg.sprite = content.button;
    bg.sliced = true;
    bg.sliceScale = 0.9f;
    engine::Object& knob = scene.createUi("Knob", &o);
    place(knob, {0.5f, 0.5f}, {0, 0}, {50, 50});
    auto& knobImage = knob.add<engine::Image>();
    knobImage.sprite = content.circle;
    knobImage.raycastTarget = false;
    auto& t = o.add<engine::Toggle>();
    t.knob = &knob;
    t.background = &o;
    t.onValueChanged = std::move(onChange);
    t.setIsOn(false);
    return t;
}

engine::Scrollbar& Kit::scrollbar(engine::Object& bar, engine::ScrollRect& view, float handleSize) {
    auto& track = bar.add<engine::Image>();
    track.sprite = content.button;
    track.sliced = true;
    track.sliceScale = 0.15f;
    track.color = {0.12f, 0.15f, 0.32f, 0.9f};
    engine::Object& handle = scene.createUi("Handle", &bar);
    handle.makeRect().sizeDelta = {0, 0};  // the scrollbar sets its anchors
    auto& handleImage = handle.add<engine::Image>();
    handleImage.sprite = content.button;
    handleImage.sliced = true;
    handleImage.sliceScale = 0.15f;
    handleImage.color = theme::kAccent;
    handleImage.raycastTarget = false;
    auto& scrollbar = bar.add<engine::Scrollbar>();
    scrollbar.handle = &handle;
    scrollbar.handleSize = handleSize;
    scrollbar.onValueChanged = [&view](float v) { view.setNormalizedPosition(v); };
    view.scrollbar = &scrollbar;
    scrollbar.setValue(1);
    return scrollbar;
}

engine::Slider& Kit::slider(std::string name, engine::Object& parent, engine::Vec2 anchor, engine::Vec2 offset,
                            engine::Vec2 size, engine::Color fill) {
    engine::Object& o = scene.createUi(std::move(name), &parent);
    place(o, anchor, offset, size);
    auto& bg = o.add<engine::Image>();
    bg.sprite = content.button;
    bg.sliced = true;
    bg.sliceScale = 0.4f;
    bg.color = {0.1f, 0.12f, 0.25f, 0.9f};
    bg.raycastTarget = false;
    engine::Object& f = scene.createUi("Fill", &o);
    stretch(f);
    auto& fillImage = f.add<engine::Image>();
    fillImage.sprite = content.button;
    fillImage.sliced = true;
    fillImage.sliceScale = 0.4f;
    fillImage.color = fill;
    fillImage.raycastTarget = false;
    auto& s = o.add<engine::Slider>();
    s.fill = &f;
    s.interactable = false;
    return s;
}

}  // namespace game::ui
