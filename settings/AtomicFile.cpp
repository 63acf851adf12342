#include "settings/AtomicFile.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zv::file {
namespace {

// Temporary files are named after the file with this infix and six random letters; a
// replacement removes those of earlier ones that were cut short.
const QByteArray kTempInfix = QByteArrayLiteral(".tmp-");
constexpr int kTempRandom = 6;

// Closes a descriptor at the end of a scope.
class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    void reset(int fd = -1) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

bool writeAll(int fd, const QByteArray& bytes) {
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= n;
    }
    return true;
}

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QByteArray nameOf(const QByteArray& path) {
    return path.mid(path.lastIndexOf('/') + 1);
}

// "<folder>/.<name>.tmp-XXXXXX": hidden, and recognisable as ours.
QByteArray tempPrefix(const QByteArray& target) {
    return folderOf(target) + '/' + '.' + nameOf(target) + kTempInfix;
}

// Creates the temporary file with the permissions a new file gets (the umask applies).
int createTemp(const QByteArray& prefix, QByteArray* path) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray candidate = prefix;
        for (int i = 0; i < kTempRandom; ++i)
            candidate += letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)];
        const int fd = ::open(candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            *path = candidate;
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

// Removes temporary files of ours that an interrupted replacement left behind, those
// last changed before `beforeMs` (milliseconds since the epoch) when it is given. A
// replacement holds a lock on its temporary file while it writes, so one that is still under
// way in another copy of the program is left alone.
void removeLeftoversOf(const QByteArray& target, qint64 beforeMs = -1) {
    const QByteArray folder = folderOf(target);
    const QByteArray prefix = '.' + nameOf(target) + kTempInfix;
    DIR* dir = ::opendir(folder.constData());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArrayView name(entry->d_name);
        if (!name.startsWith(prefix) || name.size() != prefix.size() + kTempRandom) continue;
        const QByteArray path = folder + '/' + name.toByteArray();
        Fd fd(::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat st = {};
        if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::geteuid())
            continue;
        const qint64 changedMs = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
        if (beforeMs >= 0 && changedMs >= beforeMs) continue;
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0) ::unlink(path.constData());
    }
    ::closedir(dir);
}

void syncFolder(const QByteArray& folder) {
    // Some file systems cannot sync a folder; the rename has happened all the same.
    Fd dir(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

// Rewrites the file itself, for a folder that is not ours to write.
bool writeInPlace(const QByteArray& target, const QByteArray& bytes,
                  const std::function<void()>& beforeReplace) {
    Fd fd(::open(target.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st = {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (beforeReplace) beforeReplace();
    return writeAll(fd.get(), bytes) && ::ftruncate(fd.get(), bytes.size()) == 0 &&
           ::fsync(fd.get()) == 0;
}

} // namespace

Contents readWhole(const QString& path, qint64 maxSize) {
    Contents result;
    const QByteArray name = QFile::encodeName(path);
    // Without O_NONBLOCK, opening a FIFO would wait for a writer that never comes.
    Fd fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        struct stat link = {};
        // Missing: the first save creates it. A link that leads nowhere is not ours to
        // replace by a file.
        result.replaceable = errno == ENOENT && ::lstat(name.constData(), &link) != 0;
        return result;
    }
    struct stat st = {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > maxSize) {
        result.replaceable = false;
        return result;
    }
    // The file may grow while it is read: one byte more than allowed tells.
    QByteArray bytes(qsizetype(st.st_size) + 1, Qt::Uninitialized);
    qsizetype got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got > maxSize) break;
            bytes.resize(maxSize + 1);
        }
        const ssize_t n = ::read(fd.get(), bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.replaceable = false;
            return result;
        }
        if (n == 0) break;
        got += n;
    }
    if (got > maxSize) {
        result.replaceable = false;
        return result;
    }
    bytes.truncate(got);
    bytes.squeeze();
    result.bytes = std::move(bytes);
    return result;
}

void removeLeftovers(const QString& path, qint64 beforeMs) {
    QByteArray target = QFile::encodeName(path);
    if (char* real = ::realpath(target.constData(), nullptr)) {
        target = real;
        std::free(real);
    }
    removeLeftoversOf(target, beforeMs);
}

bool replace(const QString& path, const QByteArray& bytes,
             const std::function<void()>& beforeReplace) {
    // Through a symbolic link the file it leads to is replaced, and the link stays.
    QByteArray target = QFile::encodeName(path);
    struct stat existing = {};
    const bool exists = ::stat(target.constData(), &existing) == 0;
    if (exists) {
        if (!S_ISREG(existing.st_mode)) return false;
        if (char* real = ::realpath(target.constData(), nullptr)) {
            target = real;
            std::free(real);
        }
    }

    QByteArray temp;
    Fd out(createTemp(tempPrefix(target), &temp));
    if (out.get() < 0) {
        // A folder that is not ours to write may still hold a file that is.
        return exists && (errno == EACCES || errno == EPERM) &&
               writeInPlace(target, bytes, beforeReplace);
    }
    // Held until the rename, so that another copy's clean-up leaves this file alone.
    ::flock(out.get(), LOCK_EX);
    if (exists) ::fchmod(out.get(), existing.st_mode & 07777);
    if (!writeAll(out.get(), bytes) || ::fsync(out.get()) != 0) {
        ::unlink(temp.constData());
        return false;
    }
    if (beforeReplace) beforeReplace();
    if (::rename(temp.constData(), target.constData()) != 0) {
        ::unlink(temp.constData());
        return false;
    }
    out.reset();
    syncFolder(folderOf(target));
    removeLeftoversOf(target);
    return true;
}

} // namespace zv::file
