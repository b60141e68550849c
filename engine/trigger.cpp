/*
 * Finds which trigger areas overlap and tells the behaviours on both objects when a contact begins
 * or ends. Areas join and leave the system as they attach and detach. A step builds world shapes
 * for the usable areas, narrows the pairs by their reach along x, tests the rest along their
 * movement, and merges the new contact list with the old one to get the events. Disabling,
 * deactivating or detaching a registered area ends its contacts at once, outside the step.
 * Callbacks run only after the contact list is updated, because they may change contacts
 * themselves.
 */
#include "engine/trigger.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/behaviour.h"
#include "engine/scene.h"

namespace engine {
namespace {

constexpr int kMaxSweepSteps = 16;

// The order of the contact lists.
template <class Pair>
bool byIdsOf(const Pair& x, const Pair& y) {
    // Ids rather than pointers, so the order of events does not depend on where areas lie in
    // memory.
    return x.a->id() != y.a->id() ? x.a->id() < y.a->id() : x.b->id() < y.b->id();
}

// Projects points onto an axis.
void project(const Vec2* points, int count, Vec2 axis, float& lo, float& hi) {
    lo = hi = dot(points[0], axis);
    for (int i = 1; i < count; ++i) {
        const float p = dot(points[i], axis);
        lo = std::min(lo, p);
        hi = std::max(hi, p);
    }
}

// Tries the normal of each edge of a as a separating axis, which is only conclusive for convex
// outlines. The axis need not have unit length, as both projections scale alike. Strict
// comparisons make shapes that just touch count as overlapping.
bool separatedOnPolygonAxes(const Vec2* a, int na, const Vec2* b, int nb) {
    for (int i = 0; i < na; ++i) {
        const Vec2 edge = a[(i + 1) % na] - a[i];
        const Vec2 axis{-edge.y, edge.x};
        float alo, ahi, blo, bhi;
        project(a, na, axis, alo, ahi);
        project(b, nb, axis, blo, bhi);
        if (ahi < blo || bhi < alo) return true;
    }
    return false;
}

bool polygonsOverlap(const Vec2* a, int na, const Vec2* b, int nb) {
    // A gap may show only along the other polygon's normals, so both sets must fail to separate.
    return !separatedOnPolygonAxes(a, na, b, nb) && !separatedOnPolygonAxes(b, nb, a, na);
}

bool circlePolygonOverlap(Vec2 c, float r, const Vec2* p, int n) {
    // Inside, or within r of an edge.
    bool inside = true;
    float sign = 0;
    for (int i = 0; i < n; ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % n];
        const Vec2 ab = b - a, ac = c - a;
        // The clamp keeps the closest point on the edge itself; the 1e-12 floor avoids dividing by
        // zero when two corners coincide.
        const float t = std::clamp(dot(ac, ab) / std::max(dot(ab, ab), 1e-12f), 0.0f, 1.0f);
        const Vec2 closest = a + ab * t;
        const Vec2 d = c - closest;
        if (dot(d, d) <= r * r) return true;
        const float side = cross(ab, ac);
        // The first non-zero side sets the winding, so corners may run either way round; a later
        // opposite side puts the centre outside.
        if (sign == 0) sign = side;
        if (side * sign < 0) inside = false;
    }
    return inside;
}

}  // namespace

// --- the area -------------------------------------------------------------------------------------

TriggerArea TriggerArea::circle(float radius, Vec2 offset) {
    TriggerArea a;
    a.shape = Shape::Circle;
    a.radius = radius;
    a.offset = offset;
    return a;
}

TriggerArea TriggerArea::polygon(std::vector<Vec2> points) {
    TriggerArea a;
    a.shape = Shape::Polygon;
    a.points = std::move(points);
    return a;
}

// The offset goes into the corners, since step applies the offset field only to circles.
TriggerArea TriggerArea::box(Vec2 size, Vec2 offset) {
    const float x = size.x / 2, y = size.y / 2;
    return polygon({{offset.x - x, offset.y - y},
                    {offset.x + x, offset.y - y},
                    {offset.x + x, offset.y + y},
                    {offset.x - x, offset.y + y}});
}

// Disabling delivers the ends right away, with enabled_ already false; enabling only lets the next
// step find contacts.
void TriggerArea::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!enabled && registered_) scene().triggers().endContactsOf(*this);
}

void TriggerArea::attached() {
    hasLast_ = false;
    registered_ = false;
    scene().triggers().add(*this);
}

void TriggerArea::detaching() { scene().triggers().remove(*this); }

void TriggerArea::activeChanged(bool activeInHierarchy) {
    if (!activeInHierarchy && registered_) {
        scene().triggers().endContactsOf(*this);
        // Coming back at another place must not sweep across the gap from the old one.
        hasLast_ = false;
    }
}

// --- the system -----------------------------------------------------------------------------------

TriggerSystem::TriggerSystem() {
    areas_.reserve(256);
    shapes_.reserve(256);
    worldPoints_.reserve(2048);
    byReach_.reserve(256);
    contacts_.reserve(512);
    nextContacts_.reserve(512);
    events_.reserve(512);
    endBuffer_.reserve(64);
}

void TriggerSystem::add(TriggerArea& area) {
    // Ids grow and areas are appended, so areas_ stays in id order, which step relies on.
    area.id_ = nextId_++;
    area.registered_ = true;
    areas_.push_back(&area);
}

void TriggerSystem::remove(TriggerArea& area) {
    if (!area.registered_) {
        // Torn down without callbacks: forget its contacts silently.
        contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(),
                                       [&](const Pair& p) { return p.a == &area || p.b == &area; }),
                        contacts_.end());
    } else {
        endContactsOf(area);
        area.registered_ = false;
    }
    areas_.erase(std::remove(areas_.begin(), areas_.end(), &area), areas_.end());
}

bool TriggerSystem::usable(const TriggerArea& area) {
    const Object& o = area.object();
    return area.enabled() && o.activeInHierarchy() && !o.destroyed();
}

void TriggerSystem::endContactsOf(TriggerArea& area) {
    // The pairs leave contacts_ before anything is delivered, so touching() is already false in
    // the callbacks and a nested call cannot end the same pair twice.
    endBuffer_.clear();
    std::size_t kept = 0;
    for (const Pair& p : contacts_) {
        if (p.a == &area || p.b == &area)
            endBuffer_.push_back(p);
        else
            contacts_[kept++] = p;
    }
    contacts_.resize(kept);
    // Delivery may end further contacts (and reuse the buffer), so work on a copy of the few pairs.
    Pair local[16];
    // With 20 pairs, 16 go on the stack and 4 into the vector; up to 16 leave the vector empty.
    const std::size_t n = std::min<std::size_t>(endBuffer_.size(), 16);
    std::copy_n(endBuffer_.begin(), n, local);
    std::vector<Pair> overflow(endBuffer_.begin() + static_cast<std::ptrdiff_t>(n), endBuffer_.end());
    for (std::size_t i = 0; i < n; ++i) deliver(*local[i].a, *local[i].b, false);
    for (const Pair& p : overflow) deliver(*p.a, *p.b, false);
}

bool TriggerSystem::touching(const TriggerArea& a, const TriggerArea& b) const {
    // Contacts hold the lower id first, so the arguments may come in either order.
    const TriggerArea* x = a.id() < b.id() ? &a : &b;
    const TriggerArea* y = a.id() < b.id() ? &b : &a;
    for (const Pair& p : contacts_)
        if (p.a == x && p.b == y) return true;
    return false;
}

bool TriggerSystem::overlapAt(const WorldShape& a, Vec2 shiftA, const WorldShape& b, Vec2 shiftB) const {
    const bool aCircle = a.pointCount == 0, bCircle = b.pointCount == 0;
    if (aCircle && bCircle) {
        const Vec2 d = (a.centre + shiftA) - (b.centre + shiftB);
        const float r = a.radius + b.radius;
        return dot(d, d) <= r * r;
    }
    // Polygons are tested in the frame of b's shift: move a by the relative shift.
    Vec2 pa[32], pb[32];
    const Vec2 rel = shiftA - shiftB;
    if (aCircle) {
        for (int i = 0; i < b.pointCount; ++i) pb[i] = worldPoints_[b.firstPoint + i];
        return circlePolygonOverlap(a.centre + rel, a.radius, pb, b.pointCount);
    }
    if (bCircle) {
        for (int i = 0; i < a.pointCount; ++i) pa[i] = worldPoints_[a.firstPoint + i] + rel;
        return circlePolygonOverlap(b.centre, b.radius, pa, a.pointCount);
    }
    for (int i = 0; i < a.pointCount; ++i) pa[i] = worldPoints_[a.firstPoint + i] + rel;
    for (int i = 0; i < b.pointCount; ++i) pb[i] = worldPoints_[b.firstPoint + i];
    return polygonsOverlap(pa, a.pointCount, pb, b.pointCount);
}

bool TriggerSystem::overlapSwept(const WorldShape& a, const WorldShape& b) const {
    if (overlapAt(a, {}, b, {})) return true;
    // Sub-step the movement since the last test, so a fast mover cannot skip over a thin shape.
    const Vec2 rel = a.sweep - b.sweep;
    const float distance = rel.length();
    // Steps are at most half the smaller bound long until the cap is reached. Bounds 1 and 0.5
    // give 0.25, so a relative move of 1 takes 4 steps, tested at 0.75, 0.5 and 0.25 of the way
    // back. Beyond 16 steps the spacing grows instead of the cost.
    const float fine = 0.5f * std::max(std::min(a.bound, b.bound), 1e-4f);
    if (distance <= fine) return false;
    const int steps = std::min(kMaxSweepSteps, static_cast<int>(std::ceil(distance / fine)));
    for (int i = 1; i < steps; ++i) {
        const float back = 1.0f - static_cast<float>(i) / static_cast<float>(steps);
        // The shapes are shifted back with their present rotation and scale; only the path of the
        // centre is swept.
        if (overlapAt(a, a.sweep * -back, b, b.sweep * -back)) return true;
    }
    return false;
}

void TriggerSystem::step() {
    // World shapes of every usable area, in id order.
    shapes_.clear();
    worldPoints_.clear();
    for (TriggerArea* area : areas_) {
        if (!usable(*area)) {
            // Forgetting the last place keeps an area that becomes usable again from sweeping over
            // the time it was out.
            area->hasLast_ = false;
            continue;
        }
        const Object& o = area->object();
        const Affine2 m = o.worldMatrix();
        WorldShape s{};
        s.area = area;
        if (area->shape == TriggerArea::Shape::Circle || area->points.size() < 3) {
            const Vec2 ws = o.worldScale();
            s.centre = m.apply(area->offset);
            // A circle stays a circle under uneven scale by taking the larger axis: radius 0.5 at
            // scale (2, 3) becomes 1.5.
            s.radius = area->radius * std::max(std::fabs(ws.x), std::fabs(ws.y));
            s.bound = s.radius;
            s.pointCount = 0;
        } else {
            s.firstPoint = static_cast<std::uint32_t>(worldPoints_.size());
            // overlapAt copies the corners into arrays of 32, so this limit and those sizes must
            // change together.
            s.pointCount = static_cast<int>(std::min<std::size_t>(area->points.size(), 32));
            Vec2 centre;
            for (int i = 0; i < s.pointCount; ++i) {
                const Vec2 p = m.apply(area->points[static_cast<std::size_t>(i)]);
                worldPoints_.push_back(p);
                centre += p;
            }
            s.centre = centre / static_cast<float>(s.pointCount);
            for (int i = 0; i < s.pointCount; ++i)
                s.bound = std::max(s.bound, (worldPoints_[s.firstPoint + i] - s.centre).length());
        }
        s.sweep = area->swept && area->hasLast_ ? s.centre - area->lastCentre_ : Vec2{};
        // Everything the pair test below can accept lies within bound + sweep of the centre; the
        // margin covers the rounding of the test's own sums and of the place.
        const float reach = (s.bound + s.sweep.length()) * (1 + 1e-5f) + 1e-5f * (1 + std::fabs(s.centre.x));
        s.reachLo = s.centre.x - reach;
        s.reachHi = s.centre.x + reach;
        // NaN compares false against everything, which would break the ordering std::sort needs.
        if (!std::isfinite(s.reachLo) || !std::isfinite(s.reachHi)) {  // a broken place: tested with every area
            s.reachLo = -std::numeric_limits<float>::infinity();
            s.reachHi = std::numeric_limits<float>::infinity();
        }
        area->lastCentre_ = s.centre;
        area->hasLast_ = true;
        shapes_.push_back(s);
    }

    // Only areas whose reach along x overlaps can meet: sorted by where that reach starts, each
    // area is tested against the ones starting before its reach ends.
    byReach_.clear();
    for (std::uint32_t i = 0; i < shapes_.size(); ++i) byReach_.push_back(i);
    std::sort(byReach_.begin(), byReach_.end(),
              [&](std::uint32_t x, std::uint32_t y) { return shapes_[x].reachLo < shapes_[y].reachLo; });
    nextContacts_.clear();
    for (std::size_t p = 0; p < byReach_.size(); ++p)
        for (std::size_t q = p + 1; q < byReach_.size(); ++q) {
            // Once one area starts beyond this reach, the later ones do too, hence the break.
            const std::uint32_t i = byReach_[p], j = byReach_[q];
            if (shapes_[j].reachLo > shapes_[i].reachHi) break;
            // In id order, as every pair has always been tested.
            const WorldShape& a = shapes_[std::min(i, j)];
            // shapes_ keeps the order of areas_, so the smaller index is the lower id and the pair
            // is stored the way touching() looks it up.
            const WorldShape& b = shapes_[std::max(i, j)];
            if (&a.area->object() == &b.area->object()) continue;
            const Vec2 d = a.centre - b.centre;
            const Vec2 relSweep = a.sweep - b.sweep;
            const float bounds = a.bound + b.bound;
            const float dd = dot(d, d);
            // Cheap reject first; the sweep length only matters for movers.
            if (dd > bounds * bounds) {
                // The relative sweep is never longer than both sweeps added together, so pruning
                // by the separate reaches along x does not lose a pair that would pass here.
                const float reach = bounds + relSweep.length();
                if (dd > reach * reach) continue;
            }
            if (overlapSwept(a, b)) nextContacts_.push_back({a.area, b.area});
        }
    // The search along x found the pairs in order of place; the merge needs them by id.
    std::sort(nextContacts_.begin(), nextContacts_.end(), byIdsOf<Pair>);

    // Both lists are in (a id, b id) order: one merge gives the begins and the ends.
    events_.clear();
    // Old pairs 1-2 and 1-4 against new pairs 1-4 and 2-3 give an end for 1-2, nothing for 1-4 and
    // a begin for 2-3.
    std::size_t i = 0, j = 0;
    const auto less = byIdsOf<Pair>;
    while (i < contacts_.size() || j < nextContacts_.size()) {
        if (j == nextContacts_.size() || (i < contacts_.size() && less(contacts_[i], nextContacts_[j]))) {
            events_.push_back({contacts_[i].a, contacts_[i].b, false});
            ++i;
        } else if (i == contacts_.size() || less(nextContacts_[j], contacts_[i])) {
            events_.push_back({nextContacts_[j].a, nextContacts_[j].b, true});
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    // Swapped before delivery, so touching() answers for this step and a callback that disables an
    // area edits the new list. Pairs ending now are no longer in it and cannot be ended a second
    // time.
    contacts_.swap(nextContacts_);

    for (std::size_t e = 0; e < events_.size(); ++e) {
        const Event ev = events_[e];
        if (ev.begin) {
            // Skip a begin whose pair was ended meanwhile (an area disabled by an earlier callback).
            if (!usable(*ev.a) || !usable(*ev.b) || !touching(*ev.a, *ev.b)) continue;
        }
        deliver(*ev.a, *ev.b, ev.begin);
    }
}

void TriggerSystem::deliver(TriggerArea& a, TriggerArea& b, bool begin) {
    auto notify = [begin](TriggerArea& self, TriggerArea& other) {
        // Index loop: a callback may add components.
        const auto& components = self.object().components();
        for (std::size_t i = 0; i < components.size(); ++i) {
            if (components[i]->kind() != Component::Kind::Behaviour) continue;
            auto* behaviour = static_cast<Behaviour*>(components[i].get());
            // Behaviours not yet started or switched off miss the call, ends included, and nothing
            // here repeats it later.
            if (!behaviour->started() || !behaviour->enabled) continue;
            if (begin)
                behaviour->contactBegin(other);
            else
                behaviour->contactEnd(other);
        }
    };
    // Both sides hear of the contact, the one with the lower id first.
    notify(a, b);
    notify(b, a);
}

}  // namespace engine
