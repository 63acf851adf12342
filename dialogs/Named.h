#pragma once
#include <QLatin1String>

namespace zv {

// Gives a new control its name, under which tests and the settings store find it.
template <typename W> W* named(W* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    return w;
}

} // namespace zv
