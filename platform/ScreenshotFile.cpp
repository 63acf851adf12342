#include "platform/ScreenshotFile.h"

#include <QFile>
#include <QImageReader>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zv {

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

} // namespace zv
