#pragma once
#include <QByteArray>
#include <QDebug>
#include <QProcess>
#include <QStringList>

namespace zvtest {

// Runs xrandr on the display the test runs on; true when it succeeded. Its output goes to
// *out when asked for; on a failure what it said is logged.
inline bool xrandr(const QStringList& arguments, QByteArray* out = nullptr) {
    QProcess p;
    p.start(QStringLiteral("xrandr"), arguments);
    if (!p.waitForFinished(10000)) return false;
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning() << "xrandr" << arguments << p.readAllStandardError();
        return false;
    }
    if (out) *out = p.readAllStandardOutput();
    return true;
}

} // namespace zvtest
