/*
 * Turns values read from the game into the text a script prints, and wraps some game types as
 * records whose members can be read by name. format() picks the form by the kind of value held and
 * hands numbers, colours, strings and components to the helpers above it. The toValue() overloads
 * build records from functions that read the game object only when a member is asked for. Such a
 * record refers to its object, so it must not outlive it.
 */
#include "apps/script/value.h"

#include <cmath>
#include <cstdio>

#include "engine/audio_source.h"
#include "engine/renderers.h"
#include "engine/ui.h"

namespace script {
namespace {

// Merges several lambdas into one callable so that std::visit can pick the one matching the
// alternative held. If an alternative has no lambda that accepts it, the visit does not compile.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Lets the compiler deduce the lambda types from the braces, as their types cannot be written out.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

std::string trimZeros(std::string text) {
    // Without a point the zeros carry value: "100" must not become "1".
    if (text.find('.') == std::string::npos) return text;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    // "1.500" becomes "1.5" and "1.000" becomes "1". A tiny negative number printed as "-0.000"
    // shrinks to "-0", which is shown as "0".
    return text == "-0" ? "0" : text;
}

std::string formatComponent(const engine::Component& c) {
    // The first cast that fits decides, so the order is part of the result: Slider, Toggle and
    // Scrollbar come before Control so that they show their value and not whether they can be
    // used. A slider at 3 of 10 prints "3/10".
    if (auto* text = dynamic_cast<const engine::Text*>(&c)) return escapeLine(text->text);
    if (auto* slider = dynamic_cast<const engine::Slider*>(&c))
        return formatFloat(slider->value()) + "/" + formatFloat(slider->maxValue);
    if (auto* toggle = dynamic_cast<const engine::Toggle*>(&c)) return toggle->isOn() ? "true" : "false";
    if (auto* bar = dynamic_cast<const engine::Scrollbar*>(&c)) return formatFloat(bar->value());
    if (auto* control = dynamic_cast<const engine::Control*>(&c)) return control->interactable ? "true" : "false";
    if (auto* window = dynamic_cast<const engine::Window*>(&c)) return window->isOpen() ? "true" : "false";
    if (auto* image = dynamic_cast<const engine::Image*>(&c)) return formatColor(image->color);
    if (auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(&c)) return formatColor(sprite->color);
    if (auto* source = dynamic_cast<const engine::AudioSource*>(&c)) return source->isPlaying() ? "true" : "false";
    // Behaviours and everything else: whether their object is switched on.
    return c.object().activeSelf() ? "true" : "false";
}

}  // namespace

// A component stands for the object it sits on, so targets may name either. Other kinds of value,
// Null among them, give nullptr. A held component pointer is followed unchecked and must not be
// null.
engine::Object* Value::object() const {
    if (auto* o = std::get_if<engine::Object*>(&v)) return *o;
    if (auto* c = std::get_if<const engine::Component*>(&v)) return &(*c)->object();
    return nullptr;
}

std::string formatFloat(double value) {
    // NaN and the infinities are handled first so that their spelling does not depend on the C
    // library.
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    if (value == 0) return "0";  // also -0
    char buffer[64];
    // Whole numbers are printed in full: 1234567 stays as it is, where six significant digits
    // would give 1.23457e+06. The bound of 1e15 keeps the text short enough for the buffer.
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
        return buffer;
    }
    // The float's own precision: six significant digits show 22.5 and 0.1 as written.
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    return buffer;
}

// Gives red, green, blue and alpha with up to three decimals each, such as "0.5,1,0.25,1".
std::string formatColor(engine::Color color) {
    std::string out;
    for (float channel : {color.r, color.g, color.b, color.a}) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.3f", static_cast<double>(channel));
        if (!out.empty()) out += ',';
        out += trimZeros(buffer);
    }
    return out;
}

// Keeps each value on one output line. The backslash is doubled as well, so a real line break (\n)
// can be told from a backslash followed by the letter n (\\n).
std::string escapeLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\\')
            out += "\\\\";
        else
            out += c;
    }
    return out;
}

std::string format(const Value& value) {
    // Object, component, sprite and clip pointers are followed without a check, so an absent one
    // has to be held as Null. A list or record gives only its size; the runner's print() expands
    // records before it gets here.
    return std::visit(Overloaded{
                          [](const Null&) -> std::string { return "null"; },
                          [](long long v) -> std::string { return std::to_string(v); },
                          [](const Float& v) -> std::string { return formatFloat(v.value); },
                          [](bool v) -> std::string { return v ? "true" : "false"; },
                          [](const std::string& v) -> std::string { return escapeLine(v); },
                          [](const engine::Color& v) -> std::string { return formatColor(v); },
                          [](const Vector& v) -> std::string {
                              std::string out = formatFloat(v.x) + "," + formatFloat(v.y);
                              if (v.dimensions == 3) out += "," + formatFloat(v.z);
                              return out;
                          },
                          [](engine::Object* v) -> std::string { return v->activeSelf() ? "true" : "false"; },
                          [](const engine::Component* v) -> std::string { return formatComponent(*v); },
                          [](const engine::Sprite* v) -> std::string { return escapeLine(v->name); },
                          [](const engine::AudioClip* v) -> std::string { return escapeLine(v->name); },
                          [](const List& v) -> std::string { return std::to_string(v.count); },
                          [](const Record& v) -> std::string { return std::to_string(v.members.size()); },
                      },
                      value.v);
}

// --- records

Value toValue(const game::Shop::missle& v) {
    // Each member function holds a reference to `v` and reads it when called, so it shows the
    // state at that moment. The quoted names are what scripts write in paths and what appears in
    // the output; changing one breaks the scripts that use it.
    return {Record{{{"id", [&v] { return toValue(v.Id()); }},
                    {"price", [&v] { return toValue(v.Price()); }},
                    {"name", [&v] { return toValue(v.Name()); }},
                    {"desc", [&v] { return toValue(v.Desc()); }}}}};
}

Value toValue(const game::Shop::stallite& v) {
    return {Record{{{"id", [&v] { return toValue(v.Id()); }},
                    {"price", [&v] { return toValue(v.Price()); }},
                    {"name", [&v] { return toValue(v.Name()); }},
                    {"desc", [&v] { return toValue(v.Desc()); }}}}};
}

Value toValue(const game::planetProperty& v) {
    return {Record{{{"levelNumber", [&v] { return toValue(v.LevelNumber()); }},
                    {"name", [&v] { return toValue(v.Name()); }},
                    {"image", [&v] { return toValue(v.Image()); }},
                    {"color", [&v] { return toValue(v.Color()); }}}}};
}

Value toValue(const game::planetInfo& v) {
    return {Record{{{"missleNumber", [&v] { return toValue(v.MissleNumber()); }},
                    {"orbetingSpeed", [&v] { return toValue(v.OrbetingSpeed()); }},
                    {"rotatingSpeed", [&v] { return toValue(v.RotatingSpeed()); }},
                    {"moonLocation", [&v] { return toValue(v.MoonLocation()); }},
                    {"sattaliteLocation", [&v] { return toValue(v.SattaliteLocation()); }}}}};
}

Value toValue(const game::levelInfo& v) {
    // Both members go through toValue() again, so one that is itself a record can be walked
    // further in a path and prints with a longer key.
    return {Record{
        {{"planet", [&v] { return toValue(v.Planet()); }}, {"planetinfo", [&v] { return toValue(v.Planetinfo()); }}}}};
}

Value toValue(const game::Sound& v) {
    return {Record{{{"name", [&v] { return toValue(v.name); }},
                    {"clip", [&v] { return toValue(v.clip); }},
                    {"volume", [&v] { return toValue(v.volume); }},
                    {"pitch", [&v] { return toValue(v.pitch); }},
                    {"loop", [&v] { return toValue(v.loop); }},
                    {"source", [&v] { return toValue(v.source); }}}}};
}

}  // namespace script
