#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>

// The golden files a test compares with lie in the folder its target names as ZV_GOLDEN_DIR.
namespace zvtest {

// A whole file that must be there: one that cannot be read ends the test program, naming it.
inline QByteArray fileBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
    return f.readAll();
}

#ifdef ZV_GOLDEN_DIR
inline QByteArray golden(const char* name) {
    return fileBytes(QStringLiteral(ZV_GOLDEN_DIR "/") + QLatin1String(name));
}
#endif

} // namespace zvtest
