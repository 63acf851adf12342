#pragma once
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <optional>

struct xcb_connection_t;

// Reading the pixels on the screen, for the edges beyond the ruler and the loupe. Nothing is
// read, and no connection or buffer exists, until a caller asks; a hover's pixels are
// dropped when it ends. Areas are in screen pixels (the root window's coordinates, which
// are Qt's global coordinates with high-DPI scaling off); pictures come back as
// Format_RGB32, areas off the screen black.
namespace zv {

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

// Why the screen could not be read.
enum class ScreenFailure {
    NoDisplay, // no X server to ask, or it keeps its pixels in a form we do not read
    Missing,   // no screenshot portal on the session bus
    Refused,   // the portal (or the user) said no
    NoPicture, // the portal answered without a picture we could read
    NoAnswer,  // the portal did not answer in time
    Foreign,   // the portal named a file that is not plainly the screenshot it just took
};

// The message that tells the user why edge snapping and the loupe are off for this run.
QString screenFailureMessage(ScreenFailure why);

// Pixels read from the X server. Its connection is opened on the first read and closed by
// close(), so a session with the features off never connects.
class X11ScreenReader {
public:
    enum class Method {
        GetImage, // the pixels come back in the reply
        Shm,      // the server writes them into shared memory; needs a local server
    };

    // `display` as for xcb_connect: nullptr for $DISPLAY.
    explicit X11ScreenReader(Method preferred = Method::Shm, const char* display = nullptr);
    ~X11ScreenReader();
    X11ScreenReader(const X11ScreenReader&) = delete;
    X11ScreenReader& operator=(const X11ScreenReader&) = delete;

    // The pixels of `area`, or a null picture when the server cannot be read (then
    // failure() says why).
    QImage read(const QRect& area);
    // Drops the connection and the shared memory with the last pixels in it.
    void close();

    bool isOpen() const { return m_connection != nullptr; }
    // The method in use: Shm falls back to GetImage where the server cannot share memory.
    Method method() const { return m_method; }
    std::optional<ScreenFailure> failure() const { return m_failure; }

private:
    bool open();
    bool readGetImage(const QRect& area, QImage& into, QPoint at);
    bool readShm(const QRect& area, QImage& into, QPoint at);
    bool ensureSegment(qsizetype bytes);
    void dropSegment();

    QByteArray m_display;
    bool m_useDefaultDisplay;
    Method m_method;
    xcb_connection_t* m_connection = nullptr;
    quint32 m_root = 0;
    QRect m_rootRect;
    bool m_swapBytes = false;
    // The shared segment: the server's id for it, the system's, where it is mapped, size.
    quint32 m_shmSeg = 0;
    int m_shmId = -1;
    void* m_shmAddr = nullptr;
    qsizetype m_shmSize = 0;
    std::optional<ScreenFailure> m_failure;
};

// The picture in the file a screenshot portal named, when the file is plainly the
// screenshot just taken for a request made at `askedAt`: a local file:// URI, a regular file
// of this user (opened without following a link and without waiting on a pipe), modified
// no earlier than the request, not one of `kept`, and decoding as a picture. Only then is
// the file removed. Anything else is neither used nor touched, and a null picture comes
// back. `desktop` is what a picture of the whole desktop may need to decode.
QImage takeScreenshotFile(const QUrl& uri, const QDateTime& askedAt, const QStringList& kept,
                          QSize desktop);

// One picture of the whole screen through the desktop portal
// (org.freedesktop.portal.Screenshot, non-interactive). The portal writes it to a file,
// which is read and deleted at once.
class PortalScreenshot : public QObject {
    Q_OBJECT
public:
    explicit PortalScreenshot(const QDBusConnection& bus = QDBusConnection::sessionBus(),
                              QObject* parent = nullptr);
    ~PortalScreenshot() override;

    // Asks for a picture; taken() or failed() follows once. A request while one is pending
    // is dropped in favour of the new one.
    void request();
    // Forgets a pending request: no signal follows for it. The portal is asked to close it,
    // and should the picture come all the same, its file is removed.
    void cancel();
    bool pending() const { return !m_requestPath.isEmpty(); }

    // How long to wait for the portal's answer; it may ask the user first.
    static constexpr int kAnswerTimeoutMs = 30000;
    void setAnswerTimeout(int ms);
    // A file that is never removed, whatever the portal names: our own settings.
    void keepFile(const QString& path) { m_kept << path; }
    // The virtual desktop's size, which a picture of it may need to decode.
    void setDesktopSize(QSize size) { m_desktopSize = size; }

Q_SIGNALS:
    void taken(const QImage& picture);
    void failed(zv::ScreenFailure why);

private Q_SLOTS:
    // The portal's Request.Response signal, on any request object: ours, and those we gave
    // up on. QtDBus binds a bus signal only by the slot's signature, so this one is a named
    // slot.
    void onResponse(uint response, const QVariantMap& results, const QDBusMessage& message);

private:
    void fail(ScreenFailure why);
    void listen(bool on);
    void closeRequest(const QString& path);
    void abandon(const QString& path, const QDateTime& askedAt);

    QDBusConnection m_bus;
    QString m_requestPath;
    QDateTime m_askedAt;
    QTimer m_timeout;
    int m_serial = 0;
    bool m_listening = false;
    QStringList m_kept;
    QSize m_desktopSize;
    // Requests given up on, whose late picture is still to be removed.
    struct Abandoned {
        QString path;
        QDateTime askedAt;
        int serial;
    };
    QList<Abandoned> m_abandoned;
};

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
