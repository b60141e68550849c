#pragma once
// UI widgets and the tap path: a tap goes to the top-most active, interactable control under the
// finger, and nothing underneath also receives it. Widgets are plain components; their looks are
// the Images and Texts of their objects.
#include <string>
#include <vector>
#include "engine/callback.h"

#include "engine/math.h"
#include "engine/object.h"
#include "engine/platform.h"

namespace engine {

class Image;

// A control that can take taps.
class Control : public Component {
public:
    Kind kind() const override { return Kind::Control; }
    bool isA(ComponentType type) const override { return type == componentType<Control>() || Component::isA(type); }
    bool interactable = true;
    // Called by the tap path when a finger is released over the control it went down on.
    virtual void tapped() = 0;
};

class Button : public Cloneable<Button, Control> {
public:
    Callback<void()> onClick;
    void tapped() override {
        if (onClick) onClick();
    }
};

// A switch. Setting isOn from code never calls onValueChanged; only a tap does.
class Toggle : public Cloneable<Toggle, Control> {
public:
    Callback<void(bool)> onValueChanged;
    bool isOn() const { return isOn_; }
    void setIsOn(bool on);  // from code: no callback
    void tapped() override;
    ObjectRef knob;        // moved left/right to show the state
    ObjectRef background;  // tinted onColor/offColor
    Color onColor{0.2f, 0.9f, 0.6f, 1};
    Color offColor{0.35f, 0.35f, 0.45f, 1};
    void remapReferences(const CloneMap& map) override {
        knob.remap(map);
        background.remap(map);
    }

private:
    void show();
    bool isOn_ = false;
};

// A bar: value in [minValue, maxValue]; its fill object is stretched to the value's share.
class Slider : public Cloneable<Slider, Control> {
public:
    float minValue = 0;
    float maxValue = 1;
    float value() const { return value_; }
    void setValue(float v);
    void setMaxValue(float m);
    ObjectRef fill;  // a child whose anchorMax.x follows the value
    // Optional: a child whose children split the bar into one segment per whole unit of the
    // range; the first (range - 1) are placed at the splits, the rest hidden.
    ObjectRef segments;
    void tapped() override {}
    void remapReferences(const CloneMap& map) override {
        fill.remap(map);
        segments.remap(map);
    }

private:
    void show();
    float value_ = 0;
};

// A scrollbar: value 0..1 (1 = the start of the content, at the top).
class Scrollbar : public Cloneable<Scrollbar, Control> {
public:
    float value() const { return value_; }
    void setValue(float v);
    void showValue(float v);  // moves the handle without calling onValueChanged
    float handleSize = 0.2f;  // share of the track
    ObjectRef handle;
    Callback<void(float)> onValueChanged;
    void tapped() override {}
    void remapReferences(const CloneMap& map) override { handle.remap(map); }
    void dragTo(float canvasY);  // a finger on the track

private:
    void show();
    float value_ = 1;
};

// A vertical scroll view: its content (a child, taller than the view) follows a dragging finger
// and is clipped to the view; let go moving, it carries on and slows down; pulled past an end it
// gives less and less and springs back when let go. The scrollbar follows.
class ScrollRect : public Cloneable<ScrollRect, Control> {
public:
    ObjectRef content;
    Scrollbar* scrollbar = nullptr;
    void tapped() override {}
    void remapReferences(const CloneMap& map) override {
        content.remap(map);
        scrollbar = map.mapComponent(scrollbar);
    }
    // 1 = the top of the content, 0 = the bottom (also while pulled past an end). The position is
    // kept when the view or its content changes height (the canvas takes the screen's height),
    // see layout(). Setting it stops any motion.
    float normalizedPosition() const;
    void setNormalizedPosition(float value);
    // A finger: grab() holds the content still, dragBy() moves it with the finger (canvas units,
    // up is positive), release() lets it go at a speed in canvas units per second.
    void grab();
    void dragBy(float canvasDy);
    void release(float canvasVelocity);
    // Still flinging or springing back.
    bool moving() const;
    // The fling and the spring back, once per frame in real seconds.
    void animate(float seconds);
    // Puts the content back at the kept position after a change of height; once per frame.
    void layout();
    void attached() override;
    void detaching() override;

private:
    float range() const;  // how far the content can move: its height beyond the view's
    float contentY() const;
    void setContentY(float y);
    float position_ = 1;
    float viewHeight_ = -1;
    float contentHeight_ = -1;
    float fingerY_ = 0;  // where the finger would have the content without the rubber band
    float velocity_ = 0;
    bool held_ = false;
};

// A pop-up window: open() shows it with a small pop, close() hides its object.
class Window : public Cloneable<Window> {
public:
    bool isOpen() const { return open_; }
    void open();
    void close();

private:
    bool open_ = false;
};

// Routes pointer events of a frame to controls.
class UiSystem {
public:
    explicit UiSystem(Scene& scene) : scene_(scene) {}
    // now: real seconds since start, for the tap guard and the speed of a fling.
    void handle(const InputFrame& input, Rect viewport, double now);
    // A tap that changes what lies under the finger (a screen opened or closed) is the only thing
    // it does: a finger coming down within this many seconds after it is ignored, so a quick
    // double tap does not also act on the screen it opened. 0 (the default) turns the guard off.
    void setTapGuard(float seconds) { tapGuard_ = seconds; }
    // What a finger at the canvas point would reach: the control, or the object that covers it.
    struct Hit {
        Object* object = nullptr;    // top-most raycast target
        Control* control = nullptr;  // the control that takes the tap (may be non-interactable)
    };
    Hit hitTest(Vec2 screenPixel, Rect viewport) const;
    // Canvas coordinates of a screen pixel for the canvas of object, and back.
    static Vec2 screenToCanvas(const Object& canvasRoot, Vec2 screenPixel, Rect viewport);
    static Vec2 canvasToScreen(const Object& canvasRoot, Vec2 canvasPoint, Rect viewport);
    // The centre of an object's rect in screen pixels.
    Vec2 screenCentre(const Object& object, Rect viewport) const;
    // Scroll views keep their position across changes of height, and fling.
    void add(ScrollRect& view) { scrollViews_.push_back(&view); }
    void remove(ScrollRect& view);
    void layout();
    void animate(float seconds);

private:
    struct Press {
        int finger = -1;
        ObjectRef control;  // the control's object
        ObjectRef scroll;   // a scroll view (or scrollbar) that can take a drag
        Vec2 start;
        Vec2 last;
        bool dragging = false;
        // The finger's speed along the scroll view over its last frame of moves, canvas units per
        // second, from where it was at the end of the frame before (prev) to where it is now.
        float velocity = 0;
        float sampleY = 0, prevY = 0;
        double sampleTime = 0, prevTime = 0;
    };
    bool hitObject(const Object& object, Vec2 canvasPoint, Hit& hit) const;
    bool screenJustChanged(Rect viewport, double now) const;
    void press(const PointerEvent& e, Rect viewport, double now);
    void move(Press& press, const PointerEvent& e, Rect viewport, double now);
    void lift(const Press& press, const PointerEvent& e, Rect viewport, double now);
    Scene& scene_;
    std::vector<Press> presses_;
    std::vector<ScrollRect*> scrollViews_;
    float tapGuard_ = 0;
    double lastHandled_ = 0;
    double frameSeconds_ = 0;  // since the frame before: moves that all came in one frame took that long
    struct LastTap {
        double time = -1e9;
        Vec2 position;
        ObjectRef control;
    } lastTap_;
};

}  // namespace engine
