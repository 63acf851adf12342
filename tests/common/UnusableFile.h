#pragma once
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <sys/stat.h>

namespace zvtest {

// Puts in place of the file at `path` something that cannot serve as a settings file: a
// "folder", a "fifo", a link to /dev/zero ("zero"), a link to a folder ("folderlink"), a
// link that leads nowhere ("dangling"), or a file of 50 MB ("50MB") that begins with
// `head`. Whether it is there; false for a kind it does not know.
inline bool placeUnusable(const QString& path, const QString& kind, const QByteArray& head = {}) {
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    if (kind == QLatin1String("folder")) return QDir(folder).mkdir(info.fileName());
    if (kind == QLatin1String("fifo"))
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    if (kind == QLatin1String("zero")) return QFile::link(QStringLiteral("/dev/zero"), path);
    if (kind == QLatin1String("folderlink")) return QFile::link(folder, path);
    if (kind == QLatin1String("dangling"))
        return QFile::link(folder + QStringLiteral("/gone"), path);
    if (kind == QLatin1String("50MB")) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(head) != head.size())
            return false;
        f.close();
        return QFile::resize(path, 50 * 1000 * 1000);
    }
    return false;
}

} // namespace zvtest
