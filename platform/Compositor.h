#pragma once
#include <functional>

namespace zv {

// Whether the desktop composes its windows, so that a window's alpha shows what lies
// beneath it: on X11 when a compositing manager owns the selection _NET_WM_CM_S<screen>;
// a Wayland desktop always composes; other platforms (offscreen) never.
bool desktopComposes();

// Tests answer the question themselves (a compositor that comes and goes); an empty probe
// asks the window system again.
void setCompositionProbe(std::function<bool()> probe);

} // namespace zv
