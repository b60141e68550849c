#pragma once
// The runner's view of the game's controllers: one table per class, with every field (what `get`
// reads) and every public operation that takes no argument or one int, float, string or object
// (what `call` runs). The tables are built by game::ScriptAccess, which the controllers befriend,
// so private state (GameManager's lifeSpanN, MainMenu's storyLines2, ...) reads like public state.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "apps/script/value.h"

namespace script {

// The argument an operation takes, and so how `call` parses the rest of its line.
enum class ArgKind {
    None,            // call X.op
    Int,             // call X.op 3
    Float,           // call X.op 0.5
    String,          // call X.op any text up to the end of the line
    OptionalString,  // either of the two above (an overloaded operation)
    Target,          // call X.op PlayButton (an object, found like a tap's target)
};

struct Argument {
    bool present = false;
    int integer = 0;
    double number = 0;
    std::string text;
    engine::Object* target = nullptr;
};

struct FieldBinding {
    std::string name;
    bool needsInstance = true;  // false for the class's shared-instance pointer itself
    std::function<Value(void* instance)> get;
};

struct OperationBinding {
    std::string name;
    ArgKind arg = ArgKind::None;
    bool needsInstance = true;  // false for static operations
    // A value for operations that return one (printed by `call`), nothing for the others.
    std::function<std::optional<Value>(void* instance, const Argument&)> call;
};

struct ClassBinding {
    std::string name;
    std::string instanceName;  // "Instance" or "instance"
    std::function<void*()> instance;
    std::vector<FieldBinding> fields;
    std::vector<OperationBinding> operations;

    const FieldBinding* field(std::string_view fieldName) const;
    const OperationBinding* operation(std::string_view operationName) const;
};

// Every bound class; nullptr for an unknown name.
const std::vector<ClassBinding>& classes();
const ClassBinding* findClass(std::string_view name);

// Builds one class's table, typed. `Bound` in the ZS_FIELD macro below is the class being bound.
template <class C>
class Binder {
public:
    Binder(std::string name, std::string instanceName, C** instance) {
        table_.name = std::move(name);
        table_.instanceName = std::move(instanceName);
        table_.instance = [instance]() -> void* { return *instance; };
        table_.fields.push_back({table_.instanceName, false, [instance](void*) { return toValue(*instance); }});
    }

    Binder& field(std::string name, std::function<Value(C&)> get) {
        table_.fields.push_back({std::move(name), true, [get](void* o) { return get(*static_cast<C*>(o)); }});
        return *this;
    }

    Binder& op(std::string name, std::function<void(C&)> f) {
        return add(std::move(name), ArgKind::None, [f](C& o, const Argument&) -> std::optional<Value> {
            f(o);
            return std::nullopt;
        });
    }
    Binder& opInt(std::string name, std::function<void(C&, int)> f) {
        return add(std::move(name), ArgKind::Int, [f](C& o, const Argument& a) -> std::optional<Value> {
            f(o, a.integer);
            return std::nullopt;
        });
    }
    Binder& opFloat(std::string name, std::function<void(C&, float)> f) {
        return add(std::move(name), ArgKind::Float, [f](C& o, const Argument& a) -> std::optional<Value> {
            f(o, static_cast<float>(a.number));
            return std::nullopt;
        });
    }
    Binder& opString(std::string name, std::function<void(C&, const std::string&)> f) {
        return add(std::move(name), ArgKind::String, [f](C& o, const Argument& a) -> std::optional<Value> {
            f(o, a.text);
            return std::nullopt;
        });
    }
    // An overload pair: without an argument, and with a string one (nullptr when absent).
    Binder& opOptionalString(std::string name, std::function<void(C&, const std::string*)> f) {
        return add(std::move(name), ArgKind::OptionalString, [f](C& o, const Argument& a) -> std::optional<Value> {
            f(o, a.present ? &a.text : nullptr);
            return std::nullopt;
        });
    }
    Binder& opTarget(std::string name, std::function<void(C&, engine::Object&)> f) {
        return add(std::move(name), ArgKind::Target, [f](C& o, const Argument& a) -> std::optional<Value> {
            f(o, *a.target);
            return std::nullopt;
        });
    }
    Binder& query(std::string name, std::function<Value(C&)> f) {
        return add(std::move(name), ArgKind::None, [f](C& o, const Argument&) -> std::optional<Value> { return f(o); });
    }
    Binder& queryTarget(std::string name, std::function<Value(C&, engine::Object&)> f) {
        return add(std::move(name), ArgKind::Target,
                   [f](C& o, const Argument& a) -> std::optional<Value> { return f(o, *a.target); });
    }
    Binder& staticQueryString(std::string name, std::function<Value(const std::string&)> f) {
        table_.operations.push_back({std::move(name), ArgKind::String, false,
                                     [f](void*, const Argument& a) -> std::optional<Value> { return f(a.text); }});
        return *this;
    }

    ClassBinding done() { return std::move(table_); }

private:
    Binder& add(std::string name, ArgKind kind, std::function<std::optional<Value>(C&, const Argument&)> f) {
        table_.operations.push_back({std::move(name), kind, true,
                                     [f](void* o, const Argument& a) { return f(*static_cast<C*>(o), a); }});
        return *this;
    }

    ClassBinding table_;
};

}  // namespace script

// A field read as it is: .ZS_FIELD(health) binds Bound::health under the name "health".
#define ZS_FIELD(member) field(#member, [](Bound& o) { return ::script::toValue(o.member); })

namespace game {

// Befriended by the controllers: builds their tables with access to their private state.
struct ScriptAccess {
    static script::ClassBinding gameManager();
    static script::ClassBinding mainMenu();
    static script::ClassBinding shop();
    static script::ClassBinding levels();
    static script::ClassBinding audioManager();
    static script::ClassBinding fps();
    static script::ClassBinding runRecorder();
    static script::ClassBinding replayPlayer();
    static script::ClassBinding recordsMenu();
};

}  // namespace game
