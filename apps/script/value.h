#pragma once
// What `get` reads: a field's value as the runner prints it. Lists and records are read lazily
// (a list knows its count and fetches an entry on demand), so reading one entry of a long list
// costs nothing more.
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "audio/sound.h"
#include "engine/audio_clip.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/texture.h"
#include "levels/level_records.h"
#include "shop/shop.h"

namespace script {

struct Value;

struct Null {};
struct Float {
    double value = 0;
};
struct Vector {
    float x = 0, y = 0, z = 0;
    int dimensions = 2;
};
struct List {
    std::size_t count = 0;
    std::function<Value(std::size_t)> at;
};
// A small value type (a shop item, a level record): its members by name, in declaration order.
struct Record {
    struct Member {
        std::string name;
        std::function<Value()> get;
    };
    std::vector<Member> members;
};

struct Value {
    std::variant<Null, long long, Float, bool, std::string, engine::Color, Vector, engine::Object*,
                 const engine::Component*, const engine::Sprite*, const engine::AudioClip*, List, Record>
        v;

    bool isNull() const { return std::holds_alternative<Null>(v); }
    // The object a value stands for: an object, or the object of a component; nullptr otherwise.
    engine::Object* object() const;
};

// How values print: see the runner's header for the rules.
std::string formatFloat(double value);
std::string formatColor(engine::Color color);
std::string format(const Value& value);
// Newlines (and backslashes) escaped so every value stays on its one output line.
std::string escapeLine(std::string_view text);

// --- turning the game's field types into values
inline Value toValue(int v) { return {static_cast<long long>(v)}; }
inline Value toValue(long v) { return {static_cast<long long>(v)}; }
inline Value toValue(long long v) { return {v}; }
inline Value toValue(unsigned v) { return {static_cast<long long>(v)}; }
inline Value toValue(float v) { return {Float{v}}; }
inline Value toValue(double v) { return {Float{v}}; }
inline Value toValue(bool v) { return {v}; }
inline Value toValue(const std::string& v) { return {v}; }
inline Value toValue(std::string_view v) { return {std::string(v)}; }
inline Value toValue(const char* v) { return {std::string(v)}; }
inline Value toValue(engine::Color v) { return {v}; }
inline Value toValue(engine::Vec2 v) { return {Vector{v.x, v.y, 0, 2}}; }
inline Value toValue(engine::Vec3 v) { return {Vector{v.x, v.y, v.z, 3}}; }
inline Value toValue(engine::Object* v) { return v ? Value{v} : Value{Null{}}; }
inline Value toValue(const engine::ObjectRef& v) { return toValue(v.get()); }
inline Value toValue(const engine::Sprite* v) { return v ? Value{v} : Value{Null{}}; }
inline Value toValue(const engine::AudioClip* v) { return v ? Value{v} : Value{Null{}}; }
template <class T, std::enable_if_t<std::is_base_of_v<engine::Component, T>, int> = 0>
Value toValue(T* v) {
    return v ? Value{static_cast<const engine::Component*>(v)} : Value{Null{}};
}

// Records of the game (members named like the fields they show).
Value toValue(const game::Shop::missle& v);
Value toValue(const game::Shop::stallite& v);
Value toValue(const game::planetProperty& v);
Value toValue(const game::planetInfo& v);
Value toValue(const game::levelInfo& v);
Value toValue(const game::Sound& v);

template <class T>
Value toValue(const std::vector<T>& list) {
    return {List{list.size(), [&list](std::size_t i) { return toValue(list[i]); }}};
}
template <class T, std::size_t N>
Value toValue(const std::array<T, N>& list) {
    return {List{N, [&list](std::size_t i) { return toValue(list[i]); }}};
}
template <class T>
Value toValue(const std::shared_ptr<std::vector<T>>& list) {
    return list ? toValue(*list) : Value{Null{}};
}

}  // namespace script
