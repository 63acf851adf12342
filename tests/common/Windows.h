#pragma once
#include <QApplication>
#include <QList>
#include <QWidget>

namespace zvtest {

// The application's windows of that type, shown or not: how a test finds a window that the
// program makes and keeps no pointer to (an about box, a ruler the program opened).
template <typename T> QList<T*> windowsOf() {
    QList<T*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w)) found << t;
    return found;
}

// The one window of that type, or null when there is none or there are several.
template <typename T> T* onlyWindowOf() {
    const QList<T*> all = windowsOf<T>();
    return all.size() == 1 ? all.first() : nullptr;
}

} // namespace zvtest
