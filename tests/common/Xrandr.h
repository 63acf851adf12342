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

// The two monitors of the tests on a screen of 2400 x 1000 pixels: the primary "P", 1600
// pixels on 400 x 250 mm (4 pixels a millimetre) at x = 800, and "L", 800 pixels on 100 x 125
// mm (8 pixels a millimetre), left of it. True when xrandr took both.
inline bool setTwoMonitors() {
    return xrandr({"--setmonitor", "*P", "1600/400x1000/250+800+0", "screen"}) &&
           xrandr({"--setmonitor", "L", "800/100x1000/125+0+0", "none"});
}

} // namespace zvtest
