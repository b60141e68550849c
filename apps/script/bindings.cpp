/*
 * Resolves the names a script uses into table entries. A class name goes through findClass() to
 * one table of the list behind classes(), and the name after it through field() or operation() on
 * that table. Each search is an exact, case-sensitive match that stops at the first hit, so a
 * second entry with the same name in one list could not be reached.
 */
#include "apps/script/bindings.h"

namespace script {

const FieldBinding* ClassBinding::field(std::string_view fieldName) const {
    for (const FieldBinding& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const OperationBinding* ClassBinding::operation(std::string_view operationName) const {
    for (const OperationBinding& o : operations)
        if (o.name == operationName) return &o;
    return nullptr;
}

const std::vector<ClassBinding>& classes() {
    // Built on the first call, then left unchanged, so pointers into it stay valid between
    // commands. Building it before the game exists works because each table keeps the address of a
    // shared-instance pointer and reads it later.
    static const std::vector<ClassBinding> all = [] {
        std::vector<ClassBinding> list;
        list.push_back(game::ScriptAccess::gameManager());
        list.push_back(game::ScriptAccess::mainMenu());
        list.push_back(game::ScriptAccess::shop());
        list.push_back(game::ScriptAccess::levels());
        list.push_back(game::ScriptAccess::audioManager());
        list.push_back(game::ScriptAccess::fps());
        list.push_back(game::ScriptAccess::runRecorder());
        list.push_back(game::ScriptAccess::replayPlayer());
        list.push_back(game::ScriptAccess::recordsMenu());
        return list;
    }();
    return all;
}

const ClassBinding* findClass(std::string_view name) {
    for (const ClassBinding& c : classes())
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace script
