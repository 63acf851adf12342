#include "platform/ScreenPixels.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QScreen>
#include <QUrl>
#include <QtEndian>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

namespace zv {

ScreenAccess screenAccessFor(const QString& platform, const QString& sessionType,
                             const QString& waylandDisplay) {
    // The ruler runs on xcb even in a Wayland session (it must place itself), and there an
    // X11 read sees only the other X11 windows; a Wayland-native Qt has no X server at all.
    const bool wayland = platform == u"wayland" ||
                         sessionType.compare(u"wayland", Qt::CaseInsensitive) == 0 ||
                         !waylandDisplay.isEmpty();
    return wayland ? ScreenAccess::Portal : ScreenAccess::X11;
}

ScreenAccess currentScreenAccess() {
    return screenAccessFor(QGuiApplication::platformName(),
                           qEnvironmentVariable("XDG_SESSION_TYPE"),
                           qEnvironmentVariable("WAYLAND_DISPLAY"));
}

QString screenFailureMessage(ScreenFailure why) {
    QString reason;
    switch (why) {
    case ScreenFailure::NoDisplay:
        reason = QStringLiteral("Der X-Server gibt seine Bildpunkte nicht heraus");
        break;
    case ScreenFailure::Missing:
        reason = QStringLiteral("Unter Wayland geht das nur über das Bildschirmfoto-Portal "
                                "(xdg-desktop-portal), und das fehlt");
        break;
    case ScreenFailure::Refused:
        reason = QStringLiteral("Das Bildschirmfoto-Portal hat die Aufnahme abgelehnt");
        break;
    case ScreenFailure::NoPicture:
        reason = QStringLiteral("Das Bildschirmfoto-Portal hat kein lesbares Bild geliefert");
        break;
    case ScreenFailure::NoAnswer:
        reason = QStringLiteral("Das Bildschirmfoto-Portal hat nicht geantwortet");
        break;
    case ScreenFailure::Foreign:
        reason = QStringLiteral("Das Bildschirmfoto-Portal hat eine Datei genannt, die nicht "
                                "sein eben aufgenommenes Bild ist; sie bleibt unberührt");
        break;
    }
    return QStringLiteral("Der Bildschirm kann nicht gelesen werden: %1. Kanten fangen und Lupe "
                          "sind bis zum nächsten Start ausgeschaltet")
        .arg(reason);
}

// ---------------------------------------------------------------------------------------
// X11

namespace {

// Copies rows of 32-bit pixels (the server's ZPixmap at depth 24 or 32) into the picture,
// making each one opaque, since Format_RGB32 wants its top byte set.
void copyRows(const uchar* src, int stride, QSize size, bool swap, QImage& into, QPoint at) {
    for (int y = 0; y < size.height(); ++y) {
        const auto* s = reinterpret_cast<const quint32*>(src + qsizetype(y) * stride);
        auto* d = reinterpret_cast<QRgb*>(into.scanLine(at.y() + y)) + at.x();
        for (int x = 0; x < size.width(); ++x) {
            const quint32 v = swap ? qbswap(s[x]) : s[x];
            d[x] = 0xFF000000u | (v & 0x00FFFFFFu);
        }
    }
}

} // namespace

X11ScreenReader::X11ScreenReader(Method preferred, const char* display)
    : m_display(display), m_useDefaultDisplay(display == nullptr), m_method(preferred) {}

X11ScreenReader::~X11ScreenReader() {
    close();
}

bool X11ScreenReader::open() {
    if (m_connection) return true;
    if (m_failure) return false;
    xcb_connection_t* c =
        xcb_connect(m_useDefaultDisplay ? nullptr : m_display.constData(), nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        m_failure = ScreenFailure::NoDisplay;
        return false;
    }
    const xcb_setup_t* setup = xcb_get_setup(c);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    // We read true colour with 8 bits a channel in 32-bit pixels, red in the high byte:
    // what every X server of the last twenty years runs at. Anything else we leave alone.
    bool truecolour = false;
    for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d)) {
        if (d.data->depth != screen->root_depth) continue;
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
            if (v.data->visual_id == screen->root_visual)
                truecolour = v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
                             v.data->red_mask == 0xFF0000 && v.data->green_mask == 0xFF00 &&
                             v.data->blue_mask == 0xFF;
        }
    }
    bool bits32 = false;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f)) {
        if (f.data->depth == screen->root_depth) bits32 = f.data->bits_per_pixel == 32;
    }
    if (!truecolour || !bits32) {
        xcb_disconnect(c);
        m_failure = ScreenFailure::NoDisplay;
        return false;
    }
    m_connection = c;
    m_root = screen->root;
    m_rootRect = QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels);
    const bool serverLsb = setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
    m_swapBytes = serverLsb != (QSysInfo::ByteOrder == QSysInfo::LittleEndian);

    if (m_method == Method::Shm) {
        auto* reply = xcb_shm_query_version_reply(c, xcb_shm_query_version(c), nullptr);
        if (!reply) m_method = Method::GetImage;
        free(reply);
    }
    return true;
}

void X11ScreenReader::close() {
    dropSegment();
    if (m_connection) xcb_disconnect(m_connection);
    m_connection = nullptr;
}

bool X11ScreenReader::ensureSegment(qsizetype bytes) {
    if (m_shmAddr && m_shmSize >= bytes) return true;
    dropSegment();
    const int id = shmget(IPC_PRIVATE, size_t(bytes), IPC_CREAT | 0600);
    if (id < 0) return false;
    void* addr = shmat(id, nullptr, 0);
    if (addr == reinterpret_cast<void*>(-1)) {
        shmctl(id, IPC_RMID, nullptr);
        return false;
    }
    const xcb_shm_seg_t seg = xcb_generate_id(m_connection);
    xcb_generic_error_t* error =
        xcb_request_check(m_connection, xcb_shm_attach_checked(m_connection, seg, id, 0));
    // Marked for removal once the server has attached, so that it goes with the last user
    // even if we never get to detach (a crash).
    shmctl(id, IPC_RMID, nullptr);
    if (error) {
        free(error);
        shmdt(addr);
        return false;
    }
    m_shmSeg = seg;
    m_shmId = id;
    m_shmAddr = addr;
    m_shmSize = bytes;
    return true;
}

void X11ScreenReader::dropSegment() {
    if (!m_shmAddr) return;
    if (m_connection) {
        xcb_shm_detach(m_connection, m_shmSeg);
        xcb_flush(m_connection);
    }
    shmdt(m_shmAddr);
    m_shmAddr = nullptr;
    m_shmId = -1;
    m_shmSize = 0;
}

bool X11ScreenReader::readGetImage(const QRect& area, QImage& into, QPoint at) {
    xcb_generic_error_t* error = nullptr;
    auto* reply = xcb_get_image_reply(
        m_connection,
        xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, qint16(area.x()),
                      qint16(area.y()), quint16(area.width()), quint16(area.height()), ~0u),
        &error);
    free(error);
    if (!reply) return false;
    const int length = xcb_get_image_data_length(reply);
    const bool whole = qsizetype(length) >= qsizetype(area.width()) * area.height() * 4;
    if (whole)
        copyRows(xcb_get_image_data(reply), area.width() * 4, area.size(), m_swapBytes, into, at);
    free(reply);
    return whole;
}

bool X11ScreenReader::readShm(const QRect& area, QImage& into, QPoint at) {
    const qsizetype bytes = qsizetype(area.width()) * area.height() * 4;
    if (!ensureSegment(bytes)) return false;
    xcb_generic_error_t* error = nullptr;
    auto* reply = xcb_shm_get_image_reply(m_connection,
                                          xcb_shm_get_image(m_connection, m_root, qint16(area.x()),
                                                            qint16(area.y()), quint16(area.width()),
                                                            quint16(area.height()), ~0u,
                                                            XCB_IMAGE_FORMAT_Z_PIXMAP, m_shmSeg, 0),
                                          &error);
    free(error);
    if (!reply) return false;
    free(reply);
    copyRows(static_cast<const uchar*>(m_shmAddr), area.width() * 4, area.size(), m_swapBytes, into,
             at);
    return true;
}

QImage X11ScreenReader::read(const QRect& area) {
    if (area.isEmpty() || !open()) return {};
    QImage picture(area.size(), QImage::Format_RGB32);
    picture.fill(Qt::black);
    // The server refuses an area reaching off the root window, so ask for the part on it.
    const QRect onScreen = area.intersected(m_rootRect);
    if (onScreen.isEmpty()) return picture;
    const QPoint at = onScreen.topLeft() - area.topLeft();
    if (m_method == Method::Shm && readShm(onScreen, picture, at)) return picture;
    if (m_method == Method::Shm) {
        // A remote server, or shared memory used up: the plain request works everywhere.
        dropSegment();
        m_method = Method::GetImage;
    }
    if (readGetImage(onScreen, picture, at)) return picture;
    m_failure = ScreenFailure::NoDisplay;
    close();
    return {};
}

// ---------------------------------------------------------------------------------------
// The desktop portal

namespace {
const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kScreenshotInterface = QStringLiteral("org.freedesktop.portal.Screenshot");
const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");
} // namespace

namespace {

// Qt's readers refuse pictures above 128 MB, less than a screenshot of a desktop above
// about 5600 x 5600 pixels needs.
constexpr int kQtImageLimitMb = 128;
// A screenshot file larger than this is not one we could have asked for.
constexpr qint64 kMaxScreenshotFileBytes = qint64(1) << 30;

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

QByteArray readAll(int fd, qint64 size) {
    QByteArray bytes;
    bytes.resize(qsizetype(size));
    qint64 got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(size - got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += n;
    }
    bytes.truncate(qsizetype(got));
    return bytes;
}

QImage decode(const QByteArray& bytes, QSize desktop) {
    const qint64 needMb = qint64(desktop.width()) * desktop.height() * 4 / (1024 * 1024) + 1;
    const int before = QImageReader::allocationLimit();
    if (needMb > before) QImageReader::setAllocationLimit(int(qMin<qint64>(needMb, INT_MAX)));
    QImage picture = QImage::fromData(bytes);
    QImageReader::setAllocationLimit(before);
    return picture;
}

} // namespace

QImage takeScreenshotFile(const QUrl& uri, const QDateTime& askedAt, const QStringList& kept,
                          QSize desktop) {
    // file://HOST/path names a file on HOST, which is not ours to read or remove.
    if (uri.scheme() != u"file" ||
        !(uri.host().isEmpty() || uri.host().compare(u"localhost", Qt::CaseInsensitive) == 0))
        return {};
    const QByteArray path = QFile::encodeName(uri.path(QUrl::FullyDecoded));
    if (path.isEmpty() || path.front() != '/') return {};
    // No link is followed (the link would go, not what it points to), and a pipe or a
    // device never holds up the event loop: opening it does not wait, and it is refused.
    const int fd =
        ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return {};
    struct stat st = {};
    bool ours = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
                st.st_size <= kMaxScreenshotFileBytes &&
                // File systems keep whole seconds at worst.
                qint64(st.st_mtim.tv_sec) >= askedAt.toSecsSinceEpoch();
    for (const QString& keep : kept) {
        struct stat k = {};
        if (ours && ::stat(QFile::encodeName(keep).constData(), &k) == 0 && sameFile(st, k))
            ours = false;
    }
    const QByteArray bytes = ours ? readAll(fd, st.st_size) : QByteArray();
    ::close(fd);
    if (!ours) return {};
    QImage picture = decode(bytes, desktop);
    if (picture.isNull()) return {};
    // The picture is ours only for this hover: gone from the disk at once. The name must
    // still be the file just read.
    struct stat now = {};
    if (::lstat(path.constData(), &now) == 0 && sameFile(st, now)) ::unlink(path.constData());
    return picture;
}

PortalScreenshot::PortalScreenshot(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), m_bus(bus) {
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(kAnswerTimeoutMs);
    connect(&m_timeout, &QTimer::timeout, this, [this] { fail(ScreenFailure::NoAnswer); });
}

PortalScreenshot::~PortalScreenshot() {
    cancel();
    listen(false);
}

void PortalScreenshot::setAnswerTimeout(int ms) {
    m_timeout.setInterval(ms);
}

void PortalScreenshot::listen(bool on) {
    if (on == m_listening || !m_bus.isConnected()) return;
    // Any request object of the portal: the answer may come on a path we learn only from
    // the call's reply (older portals), or late, for a request given up on.
    if (on)
        m_listening =
            m_bus.connect(kPortalService, QString(), kRequestInterface, QStringLiteral("Response"),
                          this, SLOT(onResponse(uint, QVariantMap, QDBusMessage)));
    else
        m_listening = !m_bus.disconnect(kPortalService, QString(), kRequestInterface,
                                        QStringLiteral("Response"), this,
                                        SLOT(onResponse(uint, QVariantMap, QDBusMessage)));
}

void PortalScreenshot::request() {
    cancel();
    if (!m_bus.isConnected()) {
        fail(ScreenFailure::Missing);
        return;
    }
    listen(true);
    const int serial = ++m_serial;
    const QString token = QStringLiteral("zvruler%1").arg(serial);
    // The portal answers on a request object whose path it makes from our bus name and the
    // token; listening before asking leaves no gap for the answer to slip through.
    QString sender = m_bus.baseService().mid(1);
    sender.replace(u'.', u'_');
    m_requestPath =
        QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
    m_askedAt = QDateTime::currentDateTimeUtc();
    m_timeout.start();

    QDBusMessage call = QDBusMessage::createMethodCall(
        kPortalService, kPortalPath, kScreenshotInterface, QStringLiteral("Screenshot"));
    call << QString()
         << QVariantMap{{QStringLiteral("handle_token"), token},
                        {QStringLiteral("interactive"), false},
                        {QStringLiteral("modal"), false}};
    // QtDBus gives up on a call after 25 s of its own; the portal may take as long as we wait.
    auto* watcher =
        new QDBusPendingCallWatcher(m_bus.asyncCall(call, m_timeout.interval() + 1000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, serial](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                const QDBusPendingReply<QDBusObjectPath> reply = *w;
                // Portals older than the token scheme answer on a path of their own choosing.
                const QString path = reply.isError() ? QString() : reply.value().path();
                if (serial != m_serial || !pending()) {
                    // Given up on before the portal told us where it answers: close there too.
                    for (const Abandoned& a : std::as_const(m_abandoned)) {
                        if (a.serial == serial && !path.isEmpty() && path != a.path) {
                            const QDateTime askedAt = a.askedAt;
                            closeRequest(path);
                            abandon(path, askedAt);
                            break;
                        }
                    }
                    return;
                }
                if (reply.isError()) {
                    const QDBusError::ErrorType type = reply.error().type();
                    fail(type == QDBusError::AccessDenied ? ScreenFailure::Refused
                         : type == QDBusError::NoReply || type == QDBusError::Timeout ||
                                 type == QDBusError::TimedOut
                             ? ScreenFailure::NoAnswer
                             : ScreenFailure::Missing);
                    return;
                }
                if (!path.isEmpty()) m_requestPath = path;
            });
}

void PortalScreenshot::closeRequest(const QString& path) {
    QDBusMessage close = QDBusMessage::createMethodCall(kPortalService, path, kRequestInterface,
                                                        QStringLiteral("Close"));
    close.setAutoStartService(false);
    m_bus.send(close);
}

void PortalScreenshot::abandon(const QString& path, const QDateTime& askedAt) {
    // A portal that never answers must not make the list grow without end.
    constexpr qsizetype kKeep = 32;
    if (m_abandoned.size() >= kKeep) m_abandoned.removeFirst();
    m_abandoned.append({path, askedAt, m_serial});
}

void PortalScreenshot::cancel() {
    if (!pending()) return;
    closeRequest(m_requestPath);
    abandon(m_requestPath, m_askedAt);
    m_requestPath.clear();
    m_timeout.stop();
    ++m_serial;
}

void PortalScreenshot::fail(ScreenFailure why) {
    cancel();
    Q_EMIT failed(why);
}

void PortalScreenshot::onResponse(uint response, const QVariantMap& results,
                                  const QDBusMessage& message) {
    const QString path = message.path();
    const QUrl uri(results.value(QStringLiteral("uri")).toString());
    if (!pending() || path != m_requestPath) {
        // A late answer: its picture is not used, but it is not left on the disk either.
        for (qsizetype i = 0; i < m_abandoned.size(); ++i) {
            if (m_abandoned.at(i).path != path) continue;
            const QDateTime askedAt = m_abandoned.takeAt(i).askedAt;
            if (response == 0) takeScreenshotFile(uri, askedAt, m_kept, m_desktopSize);
            break;
        }
        return;
    }
    m_requestPath.clear();
    m_timeout.stop();
    ++m_serial;
    if (response != 0) {
        Q_EMIT failed(ScreenFailure::Refused);
        return;
    }
    if (!results.contains(QStringLiteral("uri"))) {
        Q_EMIT failed(ScreenFailure::NoPicture);
        return;
    }
    const QImage picture = takeScreenshotFile(uri, m_askedAt, m_kept, m_desktopSize);
    if (picture.isNull()) {
        Q_EMIT failed(ScreenFailure::Foreign);
        return;
    }
    Q_EMIT taken(picture.convertToFormat(QImage::Format_RGB32));
}

// ---------------------------------------------------------------------------------------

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
