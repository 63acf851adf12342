// The cost of replacing the settings file whole: zv::file::replace against the same job done
// with QSaveFile at its core (the target checked to be a regular file first, the folder
// synced and our leftovers cleared after), and QSaveFile alone as the floor. Files of the
// size a settings file has (2 KiB) and of the largest it may have (4 MiB), in a fresh folder
// under the first argument (default: the system's temporary folder). Prints the median
// microseconds per replacement of each, measured in turns; asserts nothing. Every
// replacement is synced to the disk: compare figures on the same file system only.

#include "settings/AtomicFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// What AtomicFile adds around the write, done the way it does it.
void syncFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void removeLeftovers(const QByteArray& folder, const QByteArray& prefix) {
    DIR* dir = ::opendir(folder.constData());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArrayView name(entry->d_name);
        if (!name.startsWith(prefix) || name.size() != prefix.size() + 6) continue;
        const QByteArray path = folder + '/' + name.toByteArray();
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st = {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());
        ::close(fd);
    }
    ::closedir(dir);
}

bool bySaveFile(const QString& path, const QByteArray& bytes, bool withAdditions) {
    const QByteArray name = QFile::encodeName(path);
    if (withAdditions) {
        struct stat st = {};
        if (::stat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode)) return false;
    }
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return false;
    if (withAdditions) {
        const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
        syncFolder(folder);
        removeLeftovers(folder, '.' + QFile::encodeName(QFileInfo(path).fileName()) + ".tmp-");
    }
    return true;
}

enum class Way { Ours, SaveFileWrapped, SaveFileAlone };
const char* const kNames[] = {"AtomicFile", "QSaveFile+", "QSaveFile"};

bool replaceBy(Way way, const QString& path, const QByteArray& bytes) {
    switch (way) {
    case Way::Ours:
        return zv::file::replace(path, bytes);
    case Way::SaveFileWrapped:
        return bySaveFile(path, bytes, true);
    case Way::SaveFileAlone:
        return bySaveFile(path, bytes, false);
    }
    return false;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A settings file's lines, repeated to the size asked for.
QByteArray settingsText(qsizetype size) {
    const QByteArray lines = "[Lineal]\r\nNormalPos=120,80,645,27\r\nzvXYRul1.Units=unCM\r\n"
                             "zvXYRul1.Font.Name=Arial\r\nzvXYRul1.Font.Height=-11\r\n"
                             "zvXYRul1.Color=12648447\r\n";
    QByteArray text;
    while (text.size() < size)
        text += lines;
    text.truncate(size);
    return text;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir(QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath())
                          .filePath(QStringLiteral("zv-replace-XXXXXX")));
    if (!dir.isValid()) {
        std::fprintf(stderr, "No folder for the file.\n");
        return 1;
    }
    const QString path = dir.filePath(QStringLiteral("zvruler.ini"));
    const Way ways[] = {Way::Ours, Way::SaveFileWrapped, Way::SaveFileAlone};
    struct Case {
        const char* name;
        qsizetype size;
        int rounds;
    };
    const Case cases[] = {{"2 KiB", 2048, 61}, {"4 MiB", 4 * 1024 * 1024, 15}};
    std::printf("Replacing the settings file, median us (in %s):\n", qPrintable(dir.path()));
    for (const Case& c : cases) {
        const QByteArray text = settingsText(c.size);
        std::vector<double> runs[3];
        for (Way w : ways) // warm-up, and the file there to replace
            replaceBy(w, path, text);
        for (int r = 0; r < c.rounds; ++r)
            for (Way w : ways) {
                QElapsedTimer t;
                t.start();
                if (!replaceBy(w, path, text)) {
                    std::fprintf(stderr, "%s failed.\n", kNames[int(w)]);
                    return 1;
                }
                runs[int(w)].push_back(t.nsecsElapsed() / 1e3);
            }
        const double ours = median(runs[0]);
        std::printf("  %-6s", c.name);
        for (Way w : ways)
            std::printf("  %s %8.1f us (x%.2f)", kNames[int(w)], median(runs[int(w)]),
                        median(runs[int(w)]) / ours);
        std::printf("\n");
    }
    return 0;
}
