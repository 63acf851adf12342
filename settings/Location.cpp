#include "settings/Location.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zv::location {

namespace {

bool mayWrite(const QString& path) {
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

QString homeFolder() {
    const QString home = qEnvironmentVariable("HOME");
    if (QDir::isAbsolutePath(home)) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir)
        return QFile::decodeName(pw->pw_dir);
    return QStringLiteral("/");
}

} // namespace

QString choose(const Facts& facts, const QString& name) {
    if ((facts.besideExists && facts.besideWritable) || facts.exeDirWritable)
        return QDir(facts.exeDir).filePath(name);
    // The XDG rules: a relative value is invalid and is to be ignored, as an empty one.
    const QString base = QDir::isAbsolutePath(facts.xdgConfigHome)
                             ? facts.xdgConfigHome
                             : QDir(facts.home).filePath(QStringLiteral(".config"));
    return QDir::cleanPath(base + QStringLiteral("/zvruler/") + name);
}

Facts probe(const QString& exeDir, const QString& name) {
    Facts facts;
    facts.exeDir = exeDir;
    const QString beside = QDir(exeDir).filePath(name);
    facts.besideExists = QFileInfo::exists(beside);
    facts.besideWritable = facts.besideExists && mayWrite(beside);
    facts.exeDirWritable = mayWrite(exeDir);
    facts.xdgConfigHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    facts.home = homeFolder();
    return facts;
}

QString executableDir() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    // Before the application object exists, as for --help: the same link that Qt reads.
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).path();
}

QString settingsFile(const QString& name) {
    return choose(probe(executableDir(), name), name);
}

bool makeFolderFor(const QString& filePath) {
    const QString folder = QFileInfo(filePath).absolutePath();
    if (QFileInfo(folder).isDir()) return true;
    // Created one level at a time, so that each new level gets the mode; folders that
    // exist already keep theirs.
    QString path;
    for (const QString& part : folder.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        path += QLatin1Char('/') + part;
        if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return QFileInfo(folder).isDir();
}

} // namespace zv::location
