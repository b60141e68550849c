// Turning the scene into a draw list: the world sorted by sorting order (then tree order), then
// each canvas in tree order, then immediate-mode drawing on top.
#include <algorithm>

#include "engine/behaviour.h"
#include "engine/gui.h"
#include "engine/renderers.h"
#include "engine/scene.h"

namespace engine {
namespace {

// A picture whose pixels are still on their way (content made after the first frame) is left out;
// the game keeps a screen that shows it behind a cover until it is in.
bool notMadeYet(const Texture* texture) { return texture && !texture->made(); }

// The scale acts first, in local space, so the position and rotation in m are kept. It turns a
// unit quad into one of size s.
Affine2 scaled(const Affine2& m, Vec2 s) { return m * Affine2{s.x, 0, 0, s.y, 0, 0}; }

// The axis-aligned bounds of a transformed local rect, for clip rectangles.
Rect bounds(const Affine2& m, Vec2 size) {
    // All four corners are needed because m may rotate: a 100 x 50 rect turned by 90 degrees has
    // bounds of 50 x 100.
    const Vec2 corners[4] = {m.apply({-size.x / 2, -size.y / 2}), m.apply({size.x / 2, -size.y / 2}),
                             m.apply({size.x / 2, size.y / 2}), m.apply({-size.x / 2, size.y / 2})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Rects that don't meet give a zero size, not a negative one: spans 0 to 10 and 20 to 30 yield x =
// 20 and width 0.
Rect intersect(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Cuts the picture into a 3 x 3 grid in which corners keep their size and the edges and centre
// stretch. The caller must have checked that the sprite and its texture exist.
void addSliced(DrawList& out, const Image& image, const Affine2& m, Vec2 size, bool clipped, Rect clip) {
    const Sprite& sprite = *image.sprite;
    const Texture& tex = *sprite.texture;
    const float bPx = sprite.border;
    // The border is limited to half of each side so that opposite edges can't cross. If it works
    // out at 20 units on a rect 30 units high, it becomes 15 and the middle row has no height.
    const float b =
        std::min({bPx * kCanvasPixelsPerUnit / sprite.pixelsPerUnit * image.sliceScale, size.x * 0.5f, size.y * 0.5f});
    // The texture shares come from the full border even when b was limited, so small panels show
    // squeezed corners, not cropped ones.
    const float u = bPx / static_cast<float>(tex.width), v = bPx / static_cast<float>(tex.height);
    // Column and row edges in local units (x left to right, y bottom to top) and texture space.
    const float xs[4] = {-size.x / 2, -size.x / 2 + b, size.x / 2 - b, size.x / 2};
    const float ys[4] = {-size.y / 2, -size.y / 2 + b, size.y / 2 - b, size.y / 2};
    const float us[4] = {0, u, 1 - u, 1};
    const float vs[4] = {1, 1 - v, v, 0};  // v = 0 is the top row
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const float w = xs[col + 1] - xs[col], h = ys[row + 1] - ys[row];
            // Columns or rows that have collapsed add nothing to the list.
            if (w <= 0 || h <= 0) continue;
            DrawItem item;
            item.kind = DrawItem::Kind::Quad;
            item.texture = &tex;
            item.color = image.color;
            // The unit quad is scaled to the cell and moved to the cell's centre.
            item.transform = m * Affine2{w, 0, 0, h, xs[col] + w / 2, ys[row] + h / 2};
            // Row 0 is the bottom of the rect, while texture v runs downwards. With v = 0.2, that
            // row starts at 0.8 and has height 0.2, so the picture stays upright.
            item.uv = {us[col], vs[row + 1], us[col + 1] - us[col], vs[row] - vs[row + 1]};
            item.clipped = clipped;
            item.clip = clip;
            out.items.push_back(item);
        }
}

// A text with its outline, which the renderer draws around the letters.
void addOutlinedText(DrawList& out, DrawItem& item, const Text& text, float unitsPerFont) {
    if (text.outline.a > 0) {
        // Multiplying the alphas lets the outline fade together with its letters.
        item.outline = {text.outline.r, text.outline.g, text.outline.b, text.outline.a * item.color.a};
        // At the default width of 0.07 and font size 32, the offset is 2.24 units.
        item.outlineOffset = text.outlineWidth * text.fontSize * unitsPerFont;
    }
    out.addText(item, text.text);
}

}  // namespace

// World items are gathered in worldScratch_ and copied to out in sorted order; canvases and
// immediate-mode drawing are then added to out directly. The order of the list decides what lies
// on top.
void Scene::draw(DrawList& out, int targetWidth, int targetHeight) {
    out.clear();
    out.targetWidth = targetWidth;
    out.targetHeight = targetHeight;
    out.clearColor = camera.background;
    const Rect vp = viewportFor(targetWidth, targetHeight);
    out.viewport = vp;
    // drawWorld() and drawUi() read these two members, so they must be set for this target before
    // either runs.
    playArea_ = vp;
    coverScale_ = coverScaleFor(targetWidth, targetHeight);

    // The world, sorted by sorting order with tree order breaking ties.
    const float s = vp.w / camera.width;
    // The offset puts camera.centre in the middle of the play area. With a play area 540 wide and
    // a camera width of 5.4, s is 100; for a centre at x = 1, world x = 1 lands at vp.x + 270.
    const Affine2 worldToTarget{
        s, 0, 0, s, vp.x + vp.w / 2 - s * camera.centre.x, vp.y + vp.h / 2 - s * camera.centre.y};
    worldItems_.clear();
    worldScratch_.clear();
    // One counter runs through all roots, so tree order holds across the whole world.
    std::uint32_t sequence = 0;
    for (Object* root : roots_)
        if (root->activeInHierarchy() && !root->get<Canvas>())
            drawWorld(*root, worldToTarget, worldScratch_, sequence, false);
    // std::sort is not stable, but no two items share a sequence number, so ties always fall in
    // tree order. Sorting these small records avoids moving whole draw items.
    std::sort(worldItems_.begin(), worldItems_.end(), [](const WorldItem& a, const WorldItem& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    for (const WorldItem& w : worldItems_) {
        // A text item refers to characters held by its own list, so it is added again through
        // addText() to bring them into out. Other items can be copied as they are.
        const DrawItem& item = worldScratch_.items[w.index];
        if (item.kind == DrawItem::Kind::Text)
            out.addText(item, worldScratch_.text(item));
        else
            out.items.push_back(item);
    }

    // Canvases over the world, lowest sorting order first (few canvases: insertion order kept).
    struct Layer {
        Object* root;
        Canvas* canvas;
    };
    // At most eight active root canvases are drawn; those after the eighth in root order are left
    // out.
    Layer layers[8];
    int canvasCount = 0;
    for (Object* root : roots_)
        if (Canvas* c = root->get<Canvas>(); c && root->activeInHierarchy() && canvasCount < 8)
            layers[canvasCount++] = {root, c};
    // Insertion sort: stable, and no buffer to allocate for a handful of canvases.
    for (int i = 1; i < canvasCount; ++i)
        for (int j = i; j > 0 && layers[j - 1].canvas->sortingOrder > layers[j].canvas->sortingOrder; --j)
            std::swap(layers[j - 1], layers[j]);
    for (int i = 0; i < canvasCount; ++i) {
        Canvas& canvas = *layers[i].canvas;
        // The size is worked out again because the target may have a different shape from the
        // screen that frame() used.
        canvas.size = {canvas.referenceWidth, canvas.referenceWidth * vp.h / vp.w};
        const float k = vp.w / canvas.referenceWidth;
        // The canvas origin is its centre. A play area 540 wide with a reference width of 600
        // gives 0.9 target pixels per canvas unit.
        const Affine2 canvasToTarget{k, 0, 0, k, vp.x + vp.w / 2, vp.y + vp.h / 2};
        drawUi(*layers[i].root, canvasToTarget, canvas.size, out, false, {});
    }
    drawGui(out, targetWidth, targetHeight);
}

// Adds an object's items to out and one record per item to worldItems_, then goes on to its active
// children. The caller checks that the object itself is active.
void Scene::drawWorld(Object& object, const Affine2& parentToTarget, DrawList& out, std::uint32_t& sequence,
                      bool covering) {
    // Backdrops fill the screen; the rest of the world stays inside the play area, so that what
    // waits beside it (the next planet) shows only when it moves in.
    covering = covering || object.coverScreen;
    Affine2 m = parentToTarget * object.localMatrix();
    // The scale goes into m, so the children grow along with the backdrop.
    if (object.coverScreen) m = scaled(m, {coverScale_, coverScale_});
    // The tint is looked up in a separate pass, so it works wherever the sprite sits among the
    // components, even when it is invisible. With several sprites the last one counts.
    const SpriteRenderer* tint = nullptr;
    for (auto& c : object.components())
        if (c->kind() == Component::Kind::Sprite) tint = static_cast<const SpriteRenderer*>(c.get());
    for (auto& c : object.components()) {
        // A component may add many items, as particles do, so the loop below handles everything
        // from this index on.
        const std::size_t before = out.items.size();
        int order = 0;
        const Component::Kind kind = c->kind();
        if (kind == Component::Kind::Sprite) {
            auto* sr = static_cast<SpriteRenderer*>(c.get());
            if (!sr->visible || !sr->sprite || !sr->sprite->texture || notMadeYet(sr->sprite->texture)) continue;
            // One non-zero part is enough to select size as a whole: (2, 0) gives a height of 0,
            // not the native height.
            const Vec2 size = (sr->size.x != 0 || sr->size.y != 0) ? sr->size : sr->sprite->nativeSize();
            DrawItem item;
            item.texture = sr->sprite->texture;
            item.color = sr->color;
            item.transform = scaled(m, size);
            out.items.push_back(item);
            order = sr->sortingOrder;
        } else if (kind == Component::Kind::Shape) {
            auto* shape = static_cast<ShapeRenderer*>(c.get());
            // A shape without a fill texture passes this test and is still drawn, in its colour.
            if (notMadeYet(shape->fillTexture)) continue;
            DrawItem item;
            item.kind = shape->form == ShapeRenderer::Form::Disc ? DrawItem::Kind::Disc : DrawItem::Kind::Quad;
            item.texture = shape->fillTexture;
            item.color = tint ? tint->color : shape->color;
            item.transform = scaled(m, {shape->size, shape->size});
            out.items.push_back(item);
            order = shape->sortingOrder;
        } else if (kind == Component::Kind::Text) {
            auto* text = static_cast<Text*>(c.get());
            if (text->text.empty()) continue;
            DrawItem item;
            item.color = text->color;
            item.transform = m;
            item.fontSize = text->fontSize;
            item.box = text->worldBox;
            item.align = text->align;
            item.wrap = text->wrap;
            addOutlinedText(out, item, *text, 1);
            order = text->sortingOrder;
        } else if (kind == Component::Kind::Particles) {
            auto* particles = static_cast<ParticleEmitter*>(c.get());
            // Particles hold world positions, so m, which includes the object's own transform,
            // would move them twice.
            particles->appendDraw(out, worldToTargetOf(parentToTarget, object));
            order = particles->sortingOrder;
        } else {
            continue;
        }
        for (std::size_t i = before; i < out.items.size(); ++i) {
            if (!covering) {
                out.items[i].clipped = true;
                out.items[i].clip = playArea_;
            }
            // The order applies to every item of the component, and the rising sequence keeps them
            // in the order they were added.
            worldItems_.push_back({order, sequence++, static_cast<std::uint32_t>(i)});
        }
    }
    // Children follow their parent, so at equal sorting order they are drawn over it.
    for (Object* child : object.children())
        if (child->activeInHierarchy()) drawWorld(*child, m, out, sequence, covering);
}

Affine2 Scene::worldToTargetOf(const Affine2& parentToTarget, const Object& object) const {
    // Particles live in world space: undo the object's own chain to get back to the world.
    const Affine2 parentWorld = object.parent() ? object.parent()->worldMatrix() : Affine2{};
    // parentToTarget already contains the parent's world matrix, and the inverse cancels it. A
    // root has no parent, so the identity leaves the matrix unchanged.
    return parentToTarget * parentWorld.inverse();
}

// UI items go straight into out in tree order, so later siblings cover earlier ones and the
// sorting order of a Text has no effect here.
void Scene::drawUi(Object& object, const Affine2& parentToTarget, Vec2 parentSize, DrawList& out, bool clipped,
                   Rect clip) {
    if (!object.activeInHierarchy()) return;
    Affine2 m = parentToTarget * object.localMatrixIn(parentSize);
    if (object.coverScreen) m = scaled(m, {coverScale_, coverScale_});
    // Both the matrix and the size depend on the parent's size, so parents must be resolved before
    // their children.
    const Vec2 size = object.rectSizeIn(parentSize);
    for (auto& c : object.components()) {
        const Component::Kind kind = c->kind();
        if (kind == Component::Kind::Image) {
            auto* image = static_cast<Image*>(c.get());
            // Fully transparent images are skipped. An image without a sprite is still drawn, as a
            // plain coloured quad.
            if (image->color.a <= 0 || (image->sprite && notMadeYet(image->sprite->texture))) continue;
            if (image->sliced && image->sprite && image->sprite->texture && image->sprite->border > 0) {
                addSliced(out, *image, m, size, clipped, clip);
                continue;
            }
            DrawItem item;
            item.texture = image->sprite ? image->sprite->texture : nullptr;
            item.color = image->color;
            Vec2 drawSize = size;
            if (image->preserveAspect && image->sprite && image->sprite->texture) {
                const float aspect = static_cast<float>(image->sprite->texture->width) / image->sprite->texture->height;
                // Shrinks the longer side so that the picture fits inside the rect: a square
                // texture in a 200 x 100 rect is drawn at 100 x 100.
                if (drawSize.x / drawSize.y > aspect)
                    drawSize.x = drawSize.y * aspect;
                else
                    drawSize.y = drawSize.x / aspect;
            }
            // Only the drawn size grows and m stays as it was, so the children keep their places.
            if (image->coverScreen) drawSize = drawSize * coverScale_;
            item.transform = scaled(m, drawSize);
            item.clipped = clipped;
            item.clip = clip;
            out.items.push_back(item);
        } else if (kind == Component::Kind::Text) {
            auto* text = static_cast<Text*>(c.get());
            if (text->text.empty() || text->color.a <= 0) continue;
            DrawItem item;
            item.color = text->color;
            item.transform = m;
            item.fontSize = text->fontSize;
            item.box = size;
            item.align = text->align;
            item.wrap = text->wrap;
            item.clipped = clipped;
            item.clip = clip;
            addOutlinedText(out, item, *text, 1);
        }
    }
    bool childClipped = clipped;
    Rect childClip = clip;
    // The clip applies to the children, not to this object's own items, which are already in the
    // list. A nested scroll area can only narrow the clip it was given.
    if (object.get<ScrollRect>()) {
        const Rect own = bounds(m, size);
        childClip = clipped ? intersect(clip, own) : own;
        childClipped = true;
    }
    for (Object* child : object.children()) drawUi(*child, m, size, out, childClipped, childClip);
}

void Scene::drawGui(DrawList& out, int targetWidth, int targetHeight) {
    // At least 1, since the width divides the scale below. A target 540 wide for a screen 1080
    // wide gives 0.5.
    const int sw = std::max(platform_.screenWidth(), 1), sh = std::max(platform_.screenHeight(), 1);
    Gui gui(out, sw, sh, static_cast<float>(targetWidth) / static_cast<float>(sw));
    (void)targetHeight;
    // The same conditions as in runUpdates(), so gui() is not called before firstActive().
    for (Behaviour* b : behaviours_)
        if (b && b->started_ && b->enabled && b->object().activeInHierarchy()) b->gui(gui);
}

void Gui::label(Rect rect, std::string_view text, const GuiStyle& style) {
    // rect is in screen pixels from the top-left; the list is in target pixels from the bottom-left.
    const float k = pixelScale_;
    const float targetHeight = static_cast<float>(screenHeight_) * k;
    DrawItem item;
    item.color = style.textColor;
    item.fontSize = static_cast<float>(style.fontSize) * k;
    item.box = {rect.w * k, rect.h * k};
    item.align = style.alignment;
    // The item sits at the rect's centre, with y flipped. With k = 0.5 and a screen 2000 high, a
    // rect at y = 100 with height 40 is centred at 1000 - 120 * 0.5 = 940.
    item.transform = Affine2{1, 0, 0, 1, (rect.x + rect.w / 2) * k, targetHeight - (rect.y + rect.h / 2) * k};
    out_.addText(item, text);
}

}  // namespace engine
