#pragma once
#include <QString>

namespace zv {

// Whether the desktop session is a Wayland one: WAYLAND_DISPLAY is set, or XDG_SESSION_TYPE
// says "wayland" (in any case). The ruler may still run on XWayland there.
bool isWaylandSession(const QString& sessionType, const QString& waylandDisplay);
// The same from this process's environment.
bool isWaylandSession();

} // namespace zv
