/*
 * Decides from two strings, which the overload without parameters takes from the environment;
 * either one is enough for a yes.
 */
#include "platform/WaylandSession.h"

namespace zv {

bool isWaylandSession(const QString& sessionType, const QString& waylandDisplay) {
    return !waylandDisplay.isEmpty() || sessionType.compare(u"wayland", Qt::CaseInsensitive) == 0;
}

bool isWaylandSession() {
    return isWaylandSession(qEnvironmentVariable("XDG_SESSION_TYPE"),
                            qEnvironmentVariable("WAYLAND_DISPLAY"));
}

} // namespace zv
