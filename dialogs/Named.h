#pragma once
#include <QLatin1String>
#include <QRect>

namespace zv {

// Gives a new control its name, under which tests and the settings store find it.
template <typename W> W* named(W* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    return w;
}

// The same, placed at a fixed position and size in its parent.
template <typename W> W* named(W* w, const char* name, const QRect& geometry) {
    named(w, name)->setGeometry(geometry);
    return w;
}

} // namespace zv
