#pragma once
// Trigger areas: circles and convex polygons. Every pair of enabled areas on objects active in the
// hierarchy is tested once per frame; a pair that starts to overlap gets contact-begin, one that
// stops gets contact-end, delivered to the behaviours of both objects. An area that is disabled,
// deactivated or destroyed while in contact gets contact-end for each of its contacts at that
// moment. Areas marked as fast movers are swept between frames so they cannot pass a thin
// obstacle unseen.
#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"

namespace engine {

class TriggerSystem;

class TriggerArea : public Cloneable<TriggerArea> {
public:
    Kind kind() const override { return Kind::Trigger; }
    enum class Shape : std::uint8_t { Circle, Polygon };

    static TriggerArea circle(float radius, Vec2 offset = {});
    static TriggerArea polygon(std::vector<Vec2> points);  // convex, local coordinates
    static TriggerArea box(Vec2 size, Vec2 offset = {});

    Shape shape = Shape::Circle;
    // A fast mover (a missile): its movement since the last test is swept, so it cannot pass a thin
    // obstacle unseen at a low frame rate. Other areas are tested where they are, so an object
    // placed somewhere in one step (a planet set back to its start) never touches what lies between.
    bool swept = false;
    float radius = 0.5f;
    Vec2 offset;
    std::vector<Vec2> points;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    void attached() override;
    void detaching() override;
    void activeChanged(bool activeInHierarchy) override;
    std::uint32_t id() const { return id_; }

private:
    friend class TriggerSystem;
    friend class Scene;
    bool enabled_ = true;
    bool registered_ = false;
    std::uint32_t id_ = 0;
    // Last tested world placement, for sweeping.
    bool hasLast_ = false;
    Vec2 lastCentre_;
};

class TriggerSystem {
public:
    TriggerSystem();
    void add(TriggerArea& area);
    void remove(TriggerArea& area);  // ends its contacts first
    // Ends every contact of area now (disabled, deactivated, destroyed).
    void endContactsOf(TriggerArea& area);
    // The frame's test: begin/end events for every pair that changed.
    void step();
    bool touching(const TriggerArea& a, const TriggerArea& b) const;
    std::size_t contactCount() const { return contacts_.size(); }

private:
    struct WorldShape {
        TriggerArea* area;
        Vec2 centre;  // bounding circle
        float bound;
        Vec2 sweep;  // movement since the last test
        int pointCount;
        std::uint32_t firstPoint;
        float radius;            // circles
        float reachLo, reachHi;  // along x, what a pair test can accept
    };
    struct Pair {
        TriggerArea* a;
        TriggerArea* b;  // a->id() < b->id()
        bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
    };
    struct Event {
        TriggerArea* a;
        TriggerArea* b;
        bool begin;
    };
    bool overlapSwept(const WorldShape& a, const WorldShape& b) const;
    bool overlapAt(const WorldShape& a, Vec2 shiftA, const WorldShape& b, Vec2 shiftB) const;
    void deliver(TriggerArea& a, TriggerArea& b, bool begin);
    static bool usable(const TriggerArea& area);

    std::vector<TriggerArea*> areas_;
    std::vector<WorldShape> shapes_;
    std::vector<Vec2> worldPoints_;
    std::vector<std::uint32_t> byReach_;  // shapes_ by reachLo
    std::vector<Pair> contacts_;          // sorted by (a id, b id)
    std::vector<Pair> nextContacts_;
    std::vector<Event> events_;
    std::vector<Pair> endBuffer_;
    std::uint32_t nextId_ = 1;
};

}  // namespace engine
