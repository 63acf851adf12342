/*
 * Tells whether the desktop composes its windows. An installed probe decides first, then Qt's
 * platform name, and on xcb a question to the X server. The owner is asked for at every call, so a
 * compositor that starts or stops shows in the next answer.
 */
#include "platform/Compositor.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <xcb/xcb.h>

namespace zv {

namespace {
std::function<bool()>& probe() {
    static std::function<bool()> p;
    return p;
}

bool x11Composes() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return false;
    // The selection is per X screen: the one the display's name chose.
    static const xcb_atom_t selection = [c] {
        int screen = 0;
        char* host = nullptr;
        int display = 0;
        // A successful parse allocates host, which is the caller's to free.
        if (xcb_parse_display(nullptr, &host, &display, &screen)) std::free(host);
        const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
        // The 0 lets the server create a missing atom, so the name resolves even before a
        // compositor has run.
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, quint16(name.size()), name.constData()), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_NONE);
        std::free(reply);
        return atom;
    }();
    if (selection == XCB_NONE) return false;
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
    // Both a failed request and an unowned selection count as not composed.
    const bool owned = reply && reply->owner != XCB_NONE;
    std::free(reply);
    return owned;
}
} // namespace

bool desktopComposes() {
    if (probe()) return probe()();
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb")) return x11Composes();
    return platform.startsWith(QLatin1String("wayland"));
}

void setCompositionProbe(std::function<bool()> p) {
    probe() = std::move(p);
}

} // namespace zv
