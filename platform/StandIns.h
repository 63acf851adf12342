#pragma once
#include <QObject>
#include <QVariant>
#include <optional>

// A stand-in for a desktop service (the screen's resolution, how a modal dialog runs, how
// a web address opens) is set on one object and holds for it and for everything it owns:
// the nearest one up the chain of owners wins, and where none is set the real service
// answers. So a test hands one ruler window, one dialog or one font its own stand-in, and
// no other object of the program sees it.
namespace zv::standins {
// Whether a stand-in has been set at all in this process. The program sets none, and then a
// question goes straight to the real service: a look-up by name on every owner up the chain
// costs more than the drawing of a pointer move it is asked for.
inline bool& anySet() {
    static bool any = false;
    return any;
}

template <class T> void set(QObject& on, const char* name, const T& value) {
    anySet() = true;
    on.setProperty(name, QVariant::fromValue(value));
}

inline void clear(QObject& on, const char* name) {
    on.setProperty(name, QVariant());
}

template <class T> std::optional<T> find(const QObject* from, const char* name) {
    if (!anySet()) return std::nullopt;
    for (const QObject* o = from; o; o = o->parent()) {
        const QVariant v = o->property(name);
        if (v.isValid()) return v.value<T>();
    }
    return std::nullopt;
}
} // namespace zv::standins
