/*
 * Plain float arithmetic on values that are copied freely. Affine2 ties the types together: trs()
 * builds a matrix from a move, a turn and a scale, operator* chains matrices, apply() takes points
 * through the result and inverse() leads back. Inputs are mostly taken as they come: lerp() does
 * not clamp t, and dividing a vector does not test for zero.
 */
#pragma once
// Small value types shared by the whole engine: 2D/3D vectors, colours and 2D affine transforms.
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Exact comparison: values that differ only by rounding are not equal.
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
// Positive when b lies counter-clockwise from a with y up: (1, 0) and (0, 1) give 1, swapped they
// give -1.
constexpr float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
};

// Four floats in 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

constexpr Color lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Values of t outside 0..1 extrapolate: from 0 to 10, t = 1.5 gives 15.
constexpr float lerp(float a, float b, float t) { return a + (b - a) * t; }
constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// x' = a*x + c*y + tx, y' = b*x + d*y + ty
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Scales first, then turns counter-clockwise (y up), then moves: with t (10, 0), 90 degrees
    // and s (2, 1), the point (1, 0) becomes (2, 0), then (0, 2), then about (10, 2).
    static Affine2 trs(Vec2 t, float degrees, Vec2 s) {
        // Most objects are not turned: the same matrix without the trigonometry (cos 0 is 1, sin 0 is 0).
        if (degrees == 0) return {1.0f * s.x, 0.0f * s.x, -0.0f * s.y, 1.0f * s.y, t.x, t.y};
        const float r = degrees * kDegToRad, cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out tx and ty, since a direction or an extent must not shift with the position.
    constexpr Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    constexpr Affine2 operator*(const Affine2& o) const {  // this after o
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine2 inverse() const {
        const float det = a * d - b * c;
        // A matrix that flattens the plane, such as one with a scale of 0, has no inverse; the
        // zero here sends every point to the origin instead of dividing by zero.
        const float inv = det != 0 ? 1.0f / det : 0.0f;
        Affine2 r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
        // The move is undone in the inverted axes, so this must follow the four factors above: for
        // scale 2 and tx 10, r.a is 0.5 and r.tx is -5, which takes 12 back to 1.
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // x, y: the lower-left corner
    // All four edges count as inside, so a point on the border shared by two rectangles is in
    // both.
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

}  // namespace engine
