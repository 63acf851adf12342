#include "platform/OneProgram.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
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
constexpr qsizetype kRequestSize = sizeof kRequest - 1;
constexpr qsizetype kAnswerSize = sizeof kAnswer - 1;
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
bool callerGone(const QLocalSocket* socket) {
    const qintptr fd = socket->socketDescriptor();
    if (fd < 0) return true;
    char next;
    const ssize_t n = ::recv(int(fd), &next, 1, MSG_PEEK | MSG_DONTWAIT);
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

QString socketPath(const QString& displayKey, const QString& settingsFile) {
    return socketPath(displayKey, settingsFile, qEnvironmentVariable("XDG_RUNTIME_DIR"),
                      QDir::tempPath());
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
    char answer[kAnswerSize + 1];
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
    return have == kAnswerSize && std::memcmp(answer, kAnswer, size_t(kAnswerSize)) == 0
               ? Answer::Opened
               : Answer::Silent;
}

Server::Server(QObject* parent) : QObject(parent), m_server(new QLocalServer(this)) {
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    m_server->setMaxPendingConnections(kMaxWaiting);
    connect(m_server, &QLocalServer::newConnection, this, &Server::accept);
}

Server::~Server() = default;

bool Server::listen(const QString& path) {
    if (m_server->isListening()) return false;
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) == 0) {
        if (!ownSocketAt(name) || somebodyAt(name)) return false;
        // Left by a program that ended without removing it.
        QLocalServer::removeServer(path);
    }
    return m_server->listen(path);
}

bool Server::isListening() const {
    return m_server->isListening();
}

void Server::close() {
    m_server->close();
}

void Server::accept() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        if (m_server->findChildren<QLocalSocket*>(Qt::FindDirectChildrenOnly).size() >
            kMaxWaiting) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Nothing of it is kept beyond one request's length.
        socket->setReadBufferSize(kRequestSize);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // A caller that says nothing is not waited for.
        QTimer::singleShot(kAnswerWaitMs, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        read(socket);
    }
}

void Server::read(QLocalSocket* socket) {
    if (socket->bytesAvailable() < kRequestSize) return;
    char request[kRequestSize];
    const bool valid = socket->read(request, kRequestSize) == kRequestSize &&
                       std::memcmp(request, kRequest, size_t(kRequestSize)) == 0;
    // One request per connection: whatever else it sends is not read.
    socket->disconnect(this);
    if (!valid || callerGone(socket)) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    Q_EMIT rulerRequested();
    socket->write(kAnswer, kAnswerSize);
    socket->disconnectFromServer();
}

} // namespace zv::oneprogram
