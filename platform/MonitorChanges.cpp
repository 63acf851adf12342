#include "platform/MonitorChanges.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <xcb/xcb.h>

namespace zv {

namespace {
// The RandR extension's events, counted from its first: a change of the screen and of
// its outputs, modes or monitors.
constexpr int kScreenChangeNotify = 0;
constexpr int kNotify = 1;

xcb_connection_t* connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

int randrFirstEvent(xcb_connection_t* c) {
    if (!c) return 0;
    // Asked by name, so that the program needs no RandR library for two event numbers.
    static const char name[] = "RANDR";
    xcb_query_extension_reply_t* reply =
        xcb_query_extension_reply(c, xcb_query_extension(c, sizeof name - 1, name), nullptr);
    const int first = reply && reply->present ? reply->first_event : 0;
    std::free(reply);
    return first;
}
} // namespace

MonitorChanges::MonitorChanges(QObject* parent) : QObject(parent) {
    xcb_connection_t* c = connection();
    if (!c) return;
    m_firstEvent = randrFirstEvent(c);
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it))
        m_roots.append(it.data->root);
    m_filtering = true;
    QCoreApplication::instance()->installNativeEventFilter(this);
}

MonitorChanges::~MonitorChanges() {
    if (m_filtering && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool MonitorChanges::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || !message) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const int type = event->response_type & 0x7f;
    // The server tells a new monitor layout to the root window, whose size may stay as it
    // was; Qt reads the monitors anew on it.
    if (type == XCB_CONFIGURE_NOTIFY) {
        if (m_roots.contains(reinterpret_cast<const xcb_configure_notify_event_t*>(event)->window))
            Q_EMIT changed();
        return false;
    }
    const int n = type - m_firstEvent;
    if (m_firstEvent && (n == kScreenChangeNotify || n == kNotify)) Q_EMIT changed();
    return false;
}

} // namespace zv
