/*
 * Tells whether a command-line argument is one of Qt's own options and whether a value follows it,
 * by looking its name up in fixed tables. Both lookups strip the dashes the same way, and find()
 * returns pointers to static entries, which the caller must not free.
 */
#include "platform/QtOptions.h"

#include <cstring>

namespace zv::qtoptions {

namespace {

constexpr Option kOptions[] = {
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"geometry", true},
    {"qwindowtitle", true},
    {"title", true},
    {"qwindowicon", true},
    {"icon", true},
    {"session", true},
    {"display", true},
    {"name", true},
    {"visual", true},
    {"style", true},
    {"stylesheet", true},
    {"qmljsdebugger", true},
    {"fontengine", true},
    {"reverse", false},
    {"nograb", false},
    {"dograb", false},
    {"sync", false},
    {"widgetcount", false},
    {"testability", false},
};
// These also come as -name=value.
constexpr const char* kJoined[] = {"style=", "stylesheet=", "qmljsdebugger="};

// The name after the one or two dashes, or nullptr for an argument that is no option.
const char* nameOf(const char* arg) {
    if (arg[0] != '-') return nullptr;
    // A lone "-" gives an empty name, which matches no table entry.
    return arg + (arg[1] == '-' ? 2 : 1);
}

} // namespace

const Option* find(const char* arg) {
    const char* name = nameOf(arg);
    if (!name) return nullptr;
    for (const Option& o : kOptions)
        if (std::strcmp(name, o.name) == 0) return &o;
    // With -style=x the value is part of the argument, so takesValue is false and the next
    // argument is not taken for it.
    static constexpr Option joined{"", false};
    for (const char* prefix : kJoined)
        if (std::strncmp(name, prefix, std::strlen(prefix)) == 0) return &joined;
    return nullptr;
}

bool is(const char* arg, const char* name) {
    const char* own = nameOf(arg);
    return own && std::strcmp(own, name) == 0;
}

} // namespace zv::qtoptions
