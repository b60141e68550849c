/*
 * Draws widget state onto their child objects and turns finger events into taps, drags and flings.
 * handle() keeps one Press per finger in presses_: press() finds what lies under the finger,
 * move() drags the scroll view or scrollbar around it, and lift() lets the view go and taps the
 * control if the finger is still on it. Hit tests work in canvas units, converted from screen
 * pixels for each canvas root. The last tap is remembered so that the second half of a double tap
 * does not land on whatever the first one brought up.
 */
#include "engine/ui.h"

#include <algorithm>
#include <cmath>

#include "engine/renderers.h"
#include "engine/scene.h"

namespace engine {
namespace {

// A finger that moves further than this (canvas units) drags instead of tapping.
constexpr float kDragThreshold = 12.0f;
// A finger that rests this long (seconds) before it lifts lets a list go without a fling.
constexpr double kFlingPause = 0.1;
// No finger throws faster than this (canvas units per second; moves that came close together on
// the platform's clock would otherwise make any speed).
constexpr float kFastestFling = 6000;

Object* canvasRootOf(const Object& object) {
    const Object* o = &object;
    while (o->parent()) o = o->parent();
    return const_cast<Object*>(o);
}

// The inverse world matrix brings the point into the object's own space, so rotation and scale are
// taken into account. The rectangle is centred on the origin and its edges count as inside: a 100
// x 40 object takes x from -50 to 50 and y from -20 to 20.
bool containsPoint(const Object& object, Vec2 canvasPoint, float grow = 1) {
    const Vec2 local = object.worldMatrix().inverse().apply(canvasPoint);
    const Vec2 size = object.rectSize() * grow;
    return std::fabs(local.x) <= size.x / 2 && std::fabs(local.y) <= size.y / 2;
}

// A control takes hits by itself, even with no image or text that is marked as a target.
bool isRaycastTarget(const Object& object) {
    for (const auto& c : object.components()) {
        if (auto* image = componentCast<Image>(c.get())) {
            if (image->raycastTarget) return true;
        } else if (auto* text = componentCast<Text>(c.get())) {
            if (text->raycastTarget) return true;
        } else if (componentCast<Control>(c.get())) {
            return true;
        }
    }
    return false;
}

}  // namespace

// --- widgets ----------------------------------------------------------------------------------

void Toggle::setIsOn(bool on) {
    // Setting the state from code does not call onValueChanged; only a tap does.
    isOn_ = on;
    show();
}

void Toggle::tapped() {
    isOn_ = !isOn_;
    show();
    if (onValueChanged) onValueChanged(isOn_);
}

void Toggle::show() {
    if (Object* k = knob.get()) {
        // The knob sits a quarter of the width from the centre: 20 units left or right on a toggle
        // 80 wide.
        const float travel = object().rectSize().x * 0.25f;
        k->setAnchoredPosition({isOn_ ? travel : -travel, 0});
    }
    if (Object* b = background.get())
        if (auto* image = b->get<Image>()) image->color = isOn_ ? onColor : offColor;
}

// minValue must not exceed maxValue, which std::clamp requires.
void Slider::setValue(float v) {
    value_ = std::clamp(v, minValue, maxValue);
    show();
}

void Slider::setMaxValue(float m) {
    maxValue = m;
    // A lower maximum pulls the value down with it: 5 becomes 3 when the maximum drops to 3.
    value_ = std::clamp(value_, minValue, maxValue);
    show();
}

void Slider::show() {
    const float range = maxValue - minValue;
    if (Object* s = segments.get()) {
        // The children of segments are dividers between whole units. A range of 4 shows three of
        // them, at -0.25, 0 and 0.25 of the width, and switches off the rest.
        const int count = static_cast<int>(std::lround(range));
        const float width = object().rectSize().x;
        for (std::size_t i = 0; i < s->children().size(); ++i) {
            Object& split = *s->children()[i];
            const int at = static_cast<int>(i) + 1;
            split.setActive(at < count);
            if (at < count)
                split.setAnchoredPosition({width * (static_cast<float>(at) / static_cast<float>(count) - 0.5f), 0});
        }
    }
    Object* f = fill.get();
    if (!f || !f->rect()) return;
    // An empty range shows an empty bar and avoids dividing by zero.
    const float share = range > 0 ? (value_ - minValue) / range : 0;
    f->rect()->anchorMin = {0, 0};
    f->rect()->anchorMax = {share, 1};
    f->setAnchoredPosition({0, 0});
}

void Scrollbar::setValue(float v) {
    showValue(v);
    if (onValueChanged) onValueChanged(value_);
}

// Moves the handle without calling onValueChanged, so code that answers that callback can use it
// without setting it off again.
void Scrollbar::showValue(float v) {
    value_ = std::clamp(v, 0.0f, 1.0f);
    show();
}

void Scrollbar::show() {
    Object* h = handle.get();
    if (!h || !h->rect()) return;
    // Value 1 puts the handle at the top of the track.
    const float lo = (1 - handleSize) * value_;
    // A handle of size 0.2 at value 0.5 covers 0.4 to 0.6 of the track. Scaling by 1 - handleSize
    // keeps it within the track at both ends.
    h->rect()->anchorMin = {0, lo};
    h->rect()->anchorMax = {1, lo + handleSize};
    h->setAnchoredPosition({0, 0});
}

void Scrollbar::dragTo(float canvasY) {
    const Vec2 local = object().worldMatrix().inverse().apply({0, canvasY});
    const float height = object().rectSize().y;
    // A track without height cannot be divided by. Otherwise the local y, measured from the
    // centre, becomes a share from the bottom: 50 on a track 200 high gives 0.75.
    if (height <= 0) return;
    setValue(std::clamp(local.y / height + 0.5f, 0.0f, 1.0f));
}

void Window::open() {
    object().setActive(true);
    open_ = true;
    // The scale is set before the tween starts because scale() reads its start value from it.
    // OutBack takes the window slightly past full size, and unscaled time lets it open while the
    // game is paused.
    object().localScale = {0.85f, 0.85f};
    scene().tweens().scale(object(), 1, 0.15f).unscaled().ease(Ease::OutBack);
}

void Window::close() {
    open_ = false;
    object().setActive(false);
}

// --- the tap path -------------------------------------------------------------------------------

void UiSystem::remove(ScrollRect& view) {
    // layout() and animate() follow these raw pointers, so a view has to be removed before it is
    // destroyed.
    scrollViews_.erase(std::remove(scrollViews_.begin(), scrollViews_.end(), &view), scrollViews_.end());
}

void UiSystem::layout() {
    for (ScrollRect* view : scrollViews_)
        if (view->object().activeInHierarchy()) view->layout();
}

void UiSystem::animate(float seconds) {
    for (ScrollRect* view : scrollViews_)
        if (view->object().activeInHierarchy()) view->animate(seconds);
}

Vec2 UiSystem::screenToCanvas(const Object& canvasRoot, Vec2 screenPixel, Rect viewport) {
    const Canvas* canvas = canvasRoot.get<Canvas>();
    // k is screen pixels per canvas unit. The reference width fills the viewport's width, the
    // origin is its centre, and y uses the same k so nothing is stretched. With a 1200 x 2000
    // viewport at 0,0 and a reference width of 600, k is 2 and pixel (900, 1000) becomes (150, 0).
    const float k = viewport.w / (canvas ? canvas->referenceWidth : 600.0f);
    return {(screenPixel.x - (viewport.x + viewport.w / 2)) / k, (screenPixel.y - (viewport.y + viewport.h / 2)) / k};
}

// The exact reverse of screenToCanvas(); the two have to change together.
Vec2 UiSystem::canvasToScreen(const Object& canvasRoot, Vec2 canvasPoint, Rect viewport) {
    const Canvas* canvas = canvasRoot.get<Canvas>();
    const float k = viewport.w / (canvas ? canvas->referenceWidth : 600.0f);
    return {canvasPoint.x * k + viewport.x + viewport.w / 2, canvasPoint.y * k + viewport.y + viewport.h / 2};
}

Vec2 UiSystem::screenCentre(const Object& object, Rect viewport) const {
    return canvasToScreen(*canvasRootOf(object), object.worldPosition(), viewport);
}

// Searches depth first and stops at the topmost hit. A parent without a rect cannot be hit itself,
// but its children still can.
bool UiSystem::hitObject(const Object& object, Vec2 canvasPoint, Hit& hit) const {
    if (!object.activeInHierarchy()) return false;
    // Children are drawn over their parent, later children over earlier ones: test in reverse.
    // A scroll view's content is clipped to the view.
    const bool clips = object.get<ScrollRect>() != nullptr;
    if (!clips || containsPoint(object, canvasPoint)) {
        const auto& children = object.children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (hitObject(**it, canvasPoint, hit)) return true;
    }
    // A backdrop covering the whole screen takes the taps beside the play area too.
    const Image* image = object.get<Image>();
    const float grow = object.coverScreen || (image && image->coverScreen) ? scene_.screenCoverScale() : 1.0f;
    if (object.rect() && isRaycastTarget(object) && containsPoint(object, canvasPoint, grow)) {
        hit.object = const_cast<Object*>(&object);
        // The nearest control at or above the hit object gets the tap, so a touch on a button's
        // label counts for the button.
        for (Object* o = hit.object; o; o = o->parent()) {
            for (const auto& c : o->components())
                if (auto* control = componentCast<Control>(c.get())) {
                    hit.control = control;
                    return true;
                }
        }
        // A target with no control above it still ends the search with hit.control null, which is
        // how a backdrop blocks what lies behind it.
        return true;
    }
    return false;
}

UiSystem::Hit UiSystem::hitTest(Vec2 screenPixel, Rect viewport) const {
    // Canvases with a higher sorting order lie on top.
    struct Layer {
        const Object* root;
        int order;
    };
    // Only the first eight active root canvases take part. Those with equal orders keep the
    // scene's root order.
    Layer layers[8];
    int count = 0;
    for (Object* root : scene_.roots())
        if (const Canvas* canvas = root->get<Canvas>(); canvas && root->activeInHierarchy() && count < 8)
            layers[count++] = {root, canvas->sortingOrder};
    // Insertion sort: stable, and no buffer to allocate for a handful of canvases.
    for (int i = 1; i < count; ++i)
        for (int j = i; j > 0 && layers[j - 1].order < layers[j].order; --j) std::swap(layers[j - 1], layers[j]);
    for (int i = 0; i < count; ++i) {
        Hit hit;
        // The point is converted for each root, as canvases may have different reference widths.
        if (hitObject(*layers[i].root, screenToCanvas(*layers[i].root, screenPixel, viewport), hit)) return hit;
    }
    return {};
}

// Tests the last tap's position again: if another control or none is there now, that tap changed
// the screen. If the same control is still there, quick repeated taps on it go through. A
// tapGuard_ of 0 or less switches the check off.
bool UiSystem::screenJustChanged(Rect viewport, double now) const {
    if (tapGuard_ <= 0 || now - lastTap_.time >= tapGuard_) return false;
    const Hit hit = hitTest(lastTap_.position, viewport);
    return !hit.control || &hit.control->object() != lastTap_.control.get();
}

void UiSystem::handle(const InputFrame& input, Rect viewport, double now) {
    frameSeconds_ = now - lastHandled_;
    lastHandled_ = now;
    for (const PointerEvent& e : input.pointers) {
        auto it = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.finger == e.finger; });
        switch (e.type) {
            case PointerEvent::Type::Down:
                if (it != presses_.end()) {
                    // A second Down without an Up first ends the old press where it was last
                    // recorded, so a finger never has two entries. The copy is needed because
                    // erase() invalidates the iterator, and the entry is gone before a tap handler
                    // runs.
                    const Press stale = *it;
                    presses_.erase(it);
                    lift(stale, {PointerEvent::Type::Up, stale.finger, stale.last}, viewport, now);
                }
                // A finger coming down right after a tap changed the screen belongs to a double tap.
                if (!screenJustChanged(viewport, now)) press(e, viewport, now);
                break;
            case PointerEvent::Type::Move:
                if (it != presses_.end()) move(*it, e, viewport, now);
                break;
            case PointerEvent::Type::Up:
                if (it != presses_.end()) {
                    const Press p = *it;
                    presses_.erase(it);
                    lift(p, e, viewport, now);
                }
                break;
        }
    }
}

void UiSystem::press(const PointerEvent& e, Rect viewport, double now) {
    const Hit hit = hitTest(e.position, viewport);
    Press p;
    p.finger = e.finger;
    p.start = p.last = e.position;
    // A negative event time means there is none, and the frame's time stands in for it.
    p.sampleTime = p.prevTime = e.time >= 0 ? e.time : now;
    if (hit.control) p.control = ObjectRef(&hit.control->object());
    // The scroll target is looked up apart from the control, so a button inside a list can be
    // tapped or used to drag the list.
    for (Object* o = hit.object; o; o = o->parent())
        if (o->get<ScrollRect>() || o->get<Scrollbar>()) {
            p.scroll = ObjectRef(o);
            break;
        }
    if (Object* scroll = p.scroll.get()) {
        p.sampleY = p.prevY = screenToCanvas(*canvasRootOf(*scroll), e.position, viewport).y;
        if (auto* view = scroll->get<ScrollRect>()) {
            // A finger that stops a moving list only stops it.
            if (view->moving()) p.dragging = true;
            view->grab();
        }
    }
    if (hit.control && componentCast<Scrollbar>(hit.control)) {
        // A scrollbar follows the finger from the first touch, without waiting for the drag
        // threshold. Being marked as a drag, the press cannot end as a tap.
        p.dragging = true;
        auto* bar = static_cast<Scrollbar*>(hit.control);
        bar->dragTo(screenToCanvas(*canvasRootOf(bar->object()), e.position, viewport).y);
    }
    presses_.push_back(p);
}

void UiSystem::move(Press& press, const PointerEvent& e, Rect viewport, double now) {
    Object* scroll = press.scroll.get();
    // Without a scroll target movement is ignored, so the finger may wander off a button and back
    // and still tap it.
    if (!scroll) return;
    const float k = viewport.w / 600.0f;
    // On a viewport 1200 wide k is 2, so a drag starts beyond 24 pixels. Once set, dragging stays
    // set until the lift, even if the finger returns to its start.
    if (!press.dragging && (e.position - press.start).length() / k > kDragThreshold) press.dragging = true;
    const Object& root = *canvasRootOf(*scroll);
    if (press.dragging) {
        if (auto* bar = scroll->get<Scrollbar>())
            bar->dragTo(screenToCanvas(root, e.position, viewport).y);
        else if (auto* view = scroll->get<ScrollRect>())
            view->dragBy(screenToCanvas(root, e.position, viewport).y - screenToCanvas(root, press.last, viewport).y);
    }
    // Updated before the threshold is reached as well, so when a drag begins the list moves by the
    // latest step only and does not jump the whole distance from the start.
    press.last = e.position;
    // The speed over the last frame of moves; the moves within one frame add up. A move to where
    // the finger already was (browsers repeat one before the lift) tells nothing of its speed.
    const float y = screenToCanvas(root, e.position, viewport).y;
    // Leaving sampleTime alone here also lets lift() see how long the finger has been resting.
    if (y == press.sampleY) return;
    const double at = e.time >= 0 ? e.time : now;
    // Only a later time starts a new interval. If a frame without event times moves y from 0 to 10
    // to 30, prevY stays 0, and with 0.02 s since the last sample the speed is 1500, not just the
    // last 20 units' worth.
    if (at > press.sampleTime) {
        press.prevY = press.sampleY;
        press.prevTime = press.sampleTime;
    }
    press.sampleY = y;
    press.sampleTime = at;
    // A move stamped with the same time as the press has no span of its own, so the frame's length
    // is used.
    const double span = at > press.prevTime ? at - press.prevTime : frameSeconds_;
    if (span > 0) press.velocity = float((press.sampleY - press.prevY) / span);
}

void UiSystem::lift(const Press& p, const PointerEvent& e, Rect viewport, double now) {
    if (Object* scroll = p.scroll.get())
        if (auto* view = scroll->get<ScrollRect>()) {
            // A finger held still before it lifts throws nothing; one that moved in the frame before
            // did move, however slow the frames.
            const double still = (e.time >= 0 ? e.time : now) - p.sampleTime;
            // At 5 frames a second and without event times, a finger that moved in the previous
            // frame seems still for 0.2 s. That is over the pause limit but within one frame, so
            // it still throws.
            const bool thrown = p.dragging && (still < kFlingPause || (e.time < 0 && still <= frameSeconds_));
            // release() is called with 0 as well, because press() grabbed the view and something
            // has to let it go.
            view->release(thrown ? std::clamp(p.velocity, -kFastestFling, kFastestFling) : 0);
        }
    if (p.dragging) return;
    Object* controlObject = p.control.get();
    if (!controlObject) return;
    // Testing again at the lift position lets the player cancel by sliding off the control.
    const Hit hit = hitTest(e.position, viewport);
    if (!hit.control || &hit.control->object() != controlObject) return;
    // A control that is not interactable still takes the hit, so the tap is dropped here instead
    // of reaching something behind it.
    if (!hit.control->interactable || !controlObject->activeInHierarchy()) return;
    hit.control->tapped();
    // Recorded only for taps that reached a control, so a refused one does not start the double
    // tap guard.
    lastTap_ = {now, e.position, ObjectRef(controlObject)};
}

}  // namespace engine
