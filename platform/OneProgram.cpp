#include "platform/OneProgram.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace zv::oneprogram {

namespace {

// The whole conversation: one line asked, one line answered.
constexpr char kRequest[] = "zvruler open-ruler\n";
constexpr char kAnswer[] = "ok\n";
// Or why no ruler opened.
constexpr char kFull[] = "full\n";
constexpr char kEnding[] = "ending\n";
constexpr qsizetype kRequestSize = sizeof kRequest - 1;
constexpr qsizetype kLongestAnswer = sizeof kEnding - 1;
// Later starts waiting at once; more are turned away until these are done.
constexpr int kMaxWaiting = 8;

// Closes the descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// A socket file there, made by this user: another user's file, even in a shared temporary
// folder, is never talked to nor removed.
bool ownSocketAt(const QByteArray& path) {
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == ::geteuid();
}

enum class Reached { Connected, Nobody, Busy };

// Connects the non-blocking socket; a program that has stopped taking connections leaves
// them queued until its queue is full, and then refuses them with EAGAIN.
Reached connectTo(int fd, const QByteArray& path, const QDeadlineTimer& deadline) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= qsizetype(sizeof address.sun_path)) return Reached::Nobody;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return Reached::Connected;
    if (errno == EAGAIN) return Reached::Busy;
    if (errno != EINPROGRESS) return Reached::Nobody;
    pollfd p{fd, POLLOUT, 0};
    if (::poll(&p, 1, int(deadline.remainingTime())) <= 0) return Reached::Busy;
    int error = 0;
    socklen_t size = sizeof error;
    ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size);
    return error == 0 ? Reached::Connected : Reached::Nobody;
}

// Whether a living program holds the socket at path, whether it answers or not.
bool somebodyAt(const QByteArray& path) {
    const Descriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (fd.get() < 0) return false;
    return connectTo(fd.get(), path, QDeadlineTimer(0)) != Reached::Nobody;
}

QString canonicalPlace(const QString& file) {
    const QFileInfo info(file);
    if (info.exists()) return info.canonicalFilePath();
    // Not written yet: its folder, followed through links, and its name.
    if (const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
        !folder.isEmpty())
        return folder + QLatin1Char('/') + info.fileName();
    return QDir::cleanPath(info.absoluteFilePath());
}

// "[host]:number[.screen]" with the host that means this machine's socket left out.
QString x11Server(const QString& display) {
    const qsizetype colon = display.lastIndexOf(QLatin1Char(':'));
    if (colon < 0) return display;
    QString host = display.left(colon);
    if (host == QLatin1String("unix")) host.clear();
    const QString number = display.mid(colon + 1).section(QLatin1Char('.'), 0, 0);
    return host + QLatin1Char(':') + number;
}

// Whether the caller has hung up: a start that gave up waiting has gone its own way, and its
// request, read late, must not open a ruler after all.
bool callerGone(int fd) {
    char next;
    const ssize_t n = ::recv(fd, &next, 1, MSG_PEEK | MSG_DONTWAIT);
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
}

} // namespace

QString displayKey(const display::Request& request) {
    QString platform;
    for (const QString& entry : request.platforms.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        platform = entry.section(QLatin1Char(':'), 0, 0).trimmed().toLower();
        if (!platform.isEmpty()) break;
    }
    if (platform == QLatin1String("xcb"))
        return QStringLiteral("x11 ") + x11Server(request.x11Display.trimmed());
    return platform + QLatin1Char(' ') + request.x11Display + QLatin1Char(' ') +
           qEnvironmentVariable("WAYLAND_DISPLAY");
}

QString socketPath(const QString& displayKey, const QString& settingsFile,
                   const QString& runtimeDir, const QString& tempDir) {
    const QByteArray what =
        (displayKey + QLatin1Char('\n') + canonicalPlace(settingsFile)).toUtf8();
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(what, QCryptographicHash::Sha256).toHex().left(16));
    // The XDG rules: a relative value is invalid and is to be ignored, as an empty one.
    if (QDir::isAbsolutePath(runtimeDir))
        return QDir::cleanPath(runtimeDir) + QStringLiteral("/zvruler-") + hash;
    return QDir::cleanPath(tempDir) + QStringLiteral("/zvruler-%1-").arg(::geteuid()) + hash;
}

QString usableRuntimeDir(const QString& runtimeDir) {
    // Only the user's own folder that no one else may enter (what the XDG rules promise):
    // in any other, another user could put a socket of theirs in the place of ours between
    // the check of its owner and the connection. A missing one is no place either.
    struct stat st {};
    const QByteArray name = QFile::encodeName(runtimeDir);
    if (!QDir::isAbsolutePath(runtimeDir) || ::lstat(name.constData(), &st) != 0 ||
        !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 0777) != 0700 ||
        ::access(name.constData(), W_OK | X_OK) != 0)
        return {};
    return runtimeDir;
}

QString socketPath(const QString& displayKey, const QString& settingsFile) {
    return socketPath(displayKey, settingsFile,
                      usableRuntimeDir(qEnvironmentVariable("XDG_RUNTIME_DIR")), QDir::tempPath());
}

Answer ask(const QString& path, int waitMs) {
    const QDeadlineTimer deadline(waitMs);
    const QByteArray name = QFile::encodeName(path);
    if (!ownSocketAt(name)) return Answer::Absent;
    const Descriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (fd.get() < 0) return Answer::Absent;
    switch (connectTo(fd.get(), name, deadline)) {
    case Reached::Nobody:
        return Answer::Absent;
    case Reached::Busy:
        return Answer::Silent;
    case Reached::Connected:
        break;
    }
    // The request fits any socket's buffer: it goes out whole or not at all.
    if (::send(fd.get(), kRequest, size_t(kRequestSize), MSG_NOSIGNAL) != kRequestSize)
        return Answer::Silent;
    char answer[kLongestAnswer + 1];
    qsizetype have = 0;
    while (have < qsizetype(sizeof answer)) {
        pollfd p{fd.get(), POLLIN, 0};
        const int ready = ::poll(&p, 1, int(deadline.remainingTime()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        const ssize_t n = ::recv(fd.get(), answer + have, sizeof answer - size_t(have), 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) break; // the answer ends where the program closes the connection
        have += n;
    }
    const QByteArrayView got(answer, have);
    if (got == QByteArrayView(kAnswer)) return Answer::Taken;
    if (got == QByteArrayView(kFull)) return Answer::Full;
    if (got == QByteArrayView(kEnding)) return Answer::Ending;
    return Answer::Silent;
}

bool waitUntilGone(const QString& path, int waitMs) {
    const QDeadlineTimer deadline(waitMs);
    const QByteArray name = QFile::encodeName(path);
    for (;;) {
        if (!ownSocketAt(name) || !somebodyAt(name)) return true;
        if (deadline.hasExpired()) return false;
        ::usleep(10000);
    }
}

// A later start, connected, until its request is read or its time is up.
struct Server::Caller {
    int fd;
    char request[kRequestSize];
    qsizetype have = 0;
    QSocketNotifier* notifier = nullptr;
    QTimer* timeUp = nullptr;
};

Server::Server(QObject* parent) : QObject(parent) {}

Server::~Server() {
    close();
}

bool Server::listen(const QString& path) {
    if (m_fd >= 0) return false;
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The socket is made in a folder only we may enter and then linked to its name, so that
    // nobody else can connect in the moment before it is made ours alone; a link, unlike a
    // rename, never replaces the socket of a program that started in the same moment.
    QByteArray folder = name + ".XXXXXX";
    const QByteArray made = folder + "/s";
    if (made.size() >= qsizetype(sizeof address.sun_path)) return false;
    struct stat st {};
    if (::lstat(name.constData(), &st) == 0) {
        if (!ownSocketAt(name) || somebodyAt(name)) return false;
        // Left by a program that ended without removing it.
        ::unlink(name.constData());
    }
    if (!::mkdtemp(folder.data())) return false;
    const QByteArray temporary = folder + "/s";
    std::memcpy(address.sun_path, temporary.constData(), size_t(temporary.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const bool ok = fd >= 0 &&
                    ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                    ::chmod(temporary.constData(), 0600) == 0 && ::listen(fd, kMaxWaiting) == 0 &&
                    ::lstat(temporary.constData(), &st) == 0 &&
                    ::link(temporary.constData(), name.constData()) == 0;
    ::unlink(temporary.constData());
    ::rmdir(folder.constData());
    if (!ok) {
        if (fd >= 0) ::close(fd);
        return false;
    }
    m_fd = fd;
    m_path = name;
    m_inode = st.st_ino;
    m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &Server::accept);
    return true;
}

bool Server::isListening() const {
    return m_fd >= 0;
}

void Server::hold(bool on) {
    if (m_notifier) m_notifier->setEnabled(!on);
}

void Server::close() {
    if (m_fd < 0) return;
    delete m_notifier;
    m_notifier = nullptr;
    ::close(m_fd);
    m_fd = -1;
    // Only the file we made: another program may have taken the name since.
    struct stat st {};
    if (::lstat(m_path.constData(), &st) == 0 && st.st_ino == m_inode) ::unlink(m_path.constData());
}

void Server::accept() {
    for (;;) {
        const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        if (m_callers >= kMaxWaiting) {
            ::close(fd);
            continue;
        }
        auto* caller = new Caller{fd, {}};
        ++m_callers;
        caller->notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(caller->notifier, &QSocketNotifier::activated, this,
                [this, caller] { read(caller); });
        // A caller that says nothing is not waited for.
        caller->timeUp = new QTimer(caller->notifier);
        caller->timeUp->setSingleShot(true);
        connect(caller->timeUp, &QTimer::timeout, this, [this, caller] { drop(caller); });
        caller->timeUp->start(kAnswerWaitMs);
    }
}

void Server::read(Caller* caller) {
    // Nothing of it is kept beyond one request's length.
    const ssize_t n =
        ::recv(caller->fd, caller->request + caller->have, size_t(kRequestSize - caller->have), 0);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
    if (n <= 0) return drop(caller);
    caller->have += n;
    if (caller->have < kRequestSize) return;
    const bool valid = std::memcmp(caller->request, kRequest, size_t(kRequestSize)) == 0;
    // One request per connection: whatever else it sends is not read.
    if (valid && !callerGone(caller->fd)) {
        Q_EMIT rulerRequested();
        const Reply reply = m_reply ? m_reply() : Reply::Opened;
        const char* text = reply == Reply::Full     ? kFull
                           : reply == Reply::Ending ? kEnding
                                                    : kAnswer;
        ::send(caller->fd, text, std::strlen(text), MSG_NOSIGNAL);
    }
    drop(caller);
}

void Server::drop(Caller* caller) {
    // Called from the notifier's own signal: it goes when that is done, and its timer with it.
    caller->timeUp->stop();
    caller->notifier->setEnabled(false);
    caller->notifier->deleteLater();
    ::close(caller->fd);
    --m_callers;
    delete caller;
}

} // namespace zv::oneprogram
