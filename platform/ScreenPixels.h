#pragma once
#include "platform/PortalScreenshot.h"
#include "platform/ScreenFailure.h"

#include <QDBusConnection>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// Reading the pixels on the screen, for the edges beyond the ruler and the loupe. Nothing is
// read, and no connection or buffer exists, until a caller asks; a hover's pixels are
// dropped when it ends. Areas are in screen pixels (the root window's coordinates, which
// are Qt's global coordinates with high-DPI scaling off); pictures come back as
// Format_RGB32, areas off the screen black.
namespace zv {

class X11ScreenReader;

// How the screen can be read in this session.
enum class ScreenAccess {
    X11,    // ask the X server for the pixels of an area, on every pointer move
    Portal, // Wayland: one picture through the desktop portal per hover, frozen
};

// Under XWayland an X11 read sees only X11 windows, so a Wayland session takes the portal.
// `platform` is Qt's platform name, the other two the session's environment.
ScreenAccess screenAccessFor(const QString& platform, const QString& sessionType,
                             const QString& waylandDisplay);
// The same for this process.
ScreenAccess currentScreenAccess();

// What the ruler calls: one pointer hover at a time. On X11 every read asks the server;
// with the portal, beginHover() asks for one picture and reads come from it until
// endHover(). After a failure nothing more is read in this run.
class ScreenPixels : public QObject {
    Q_OBJECT
public:
    explicit ScreenPixels(ScreenAccess access = currentScreenAccess(), QObject* parent = nullptr,
                          const QDBusConnection& bus = QDBusConnection::sessionBus());
    ~ScreenPixels() override;

    ScreenAccess access() const { return m_access; }

    // The pointer entered the ruler with a feature on.
    void beginHover();
    // It left (or the features went off): the pixels and any connection are dropped.
    void endHover();
    bool hovering() const { return m_hovering; }

    // Whether read() has pixels to give now: always on X11 until a failure; with the portal
    // once the hover's picture has come.
    bool ready() const;
    // The pixels of `area` (screen pixels), or a null picture when not ready.
    QImage read(const QRect& area);

    // Where the portal's picture lies on the screen: the virtual desktop's rectangle, which
    // the picture is fitted to. Set before the hover; the desktop's geometry by default.
    void setDesktopRect(const QRect& r) { m_desktop = r; }
    // A file the portal's answer may never remove (the settings file).
    void keepFile(const QString& path) { m_kept << path; }
    // How long the portal may take to answer.
    void setAnswerTimeout(int ms) { m_answerTimeoutMs = ms; }

    std::optional<ScreenFailure> failure() const { return m_failure; }

Q_SIGNALS:
    // The hover's picture arrived: read again for the pointer's current place.
    void becameReady();
    // Reading is impossible for this run: switch the features off and tell the user (once).
    void failed(zv::ScreenFailure why);

private:
    void fail(ScreenFailure why);
    QRect desktopRect() const;

    ScreenAccess m_access;
    QDBusConnection m_bus;
    std::unique_ptr<X11ScreenReader> m_x11;
    PortalScreenshot* m_portal = nullptr;
    QImage m_picture; // the hover's frozen picture, fitted to m_desktop
    QRect m_desktop;
    QStringList m_kept;
    int m_answerTimeoutMs = PortalScreenshot::kAnswerTimeoutMs;
    bool m_hovering = false;
    std::optional<ScreenFailure> m_failure;
};

} // namespace zv
