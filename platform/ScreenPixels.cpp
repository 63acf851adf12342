#include "platform/ScreenPixels.h"

#include "platform/PortalScreenshot.h"
#include "platform/WaylandSession.h"
#include "platform/X11ScreenReader.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace zv {

ScreenAccess screenAccessFor(const QString& platform, const QString& sessionType,
                             const QString& waylandDisplay) {
    // The ruler runs on xcb even in a Wayland session (it must place itself), and there an
    // X11 read sees only the other X11 windows; a Wayland-native Qt has no X server at all.
    const bool wayland = platform == u"wayland" || isWaylandSession(sessionType, waylandDisplay);
    return wayland ? ScreenAccess::Portal : ScreenAccess::X11;
}

ScreenAccess currentScreenAccess() {
    return screenAccessFor(QGuiApplication::platformName(),
                           qEnvironmentVariable("XDG_SESSION_TYPE"),
                           qEnvironmentVariable("WAYLAND_DISPLAY"));
}

ScreenPixels::ScreenPixels(ScreenAccess access, QObject* parent, const QDBusConnection& bus)
    : QObject(parent), m_access(access), m_bus(bus) {}

ScreenPixels::~ScreenPixels() = default;

void ScreenPixels::beginHover() {
    if (m_failure) return;
    m_hovering = true;
    if (m_access != ScreenAccess::Portal) return;
    m_picture = QImage();
    if (!m_portal) {
        m_portal = new PortalScreenshot(m_bus, this);
        connect(m_portal, &PortalScreenshot::taken, this, [this](const QImage& picture) {
            if (!m_hovering) return;
            QRect desktop = desktopRect();
            if (desktop.isEmpty()) desktop = QRect(QPoint(0, 0), picture.size());
            // A scaled desktop gives a picture in other pixels than ours: fit it, without
            // smoothing, so one of our pixels stays one colour.
            m_picture =
                picture.size() == desktop.size()
                    ? picture
                    : picture.scaled(desktop.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
            m_desktop = desktop;
            Q_EMIT becameReady();
        });
        connect(m_portal, &PortalScreenshot::failed, this, &ScreenPixels::fail);
    }
    for (const QString& file : std::as_const(m_kept))
        m_portal->keepFile(file);
    m_kept.clear();
    m_portal->setAnswerTimeout(m_answerTimeoutMs);
    m_portal->setDesktopSize(desktopRect().size());
    m_portal->request();
}

QRect ScreenPixels::desktopRect() const {
    if (!m_desktop.isEmpty()) return m_desktop;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) return screen->virtualGeometry();
    return {};
}

void ScreenPixels::endHover() {
    m_hovering = false;
    m_picture = QImage();
    if (m_portal) m_portal->cancel();
    m_x11.reset();
}

bool ScreenPixels::ready() const {
    if (m_failure || !m_hovering) return false;
    return m_access == ScreenAccess::X11 || !m_picture.isNull();
}

QImage ScreenPixels::read(const QRect& area) {
    if (!ready() || area.isEmpty()) return {};
    if (m_access == ScreenAccess::X11) {
        if (!m_x11) m_x11 = std::make_unique<X11ScreenReader>();
        QImage picture = m_x11->read(area);
        if (picture.isNull()) fail(m_x11->failure().value_or(ScreenFailure::NoDisplay));
        return picture;
    }
    // From the frozen picture; what lies beyond it stays black, as off an X screen.
    QImage part(area.size(), QImage::Format_RGB32);
    part.fill(Qt::black);
    QPainter p(&part);
    p.drawImage(m_desktop.topLeft() - area.topLeft(), m_picture);
    return part;
}

void ScreenPixels::fail(ScreenFailure why) {
    if (m_failure) return;
    m_failure = why;
    endHover();
    Q_EMIT failed(why);
}

} // namespace zv
