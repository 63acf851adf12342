#pragma once
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace zvtest {

// Starts a session bus of the test's own, listening in `folder`, so that a stand-in service
// can be registered without touching the session the tests run in. Returns the bus's address,
// or an empty string when dbus-daemon could not be started or told no address in time.
inline QString startPrivateBus(QProcess& daemon, const QString& folder, int waitMs) {
    const QString config = folder + QStringLiteral("/bus.conf");
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly)) return QString();
    f.write(QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus "
                           "Configuration 1.0//EN\" "
                           "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                           "<busconfig><type>session</type><listen>unix:dir=%1</listen>"
                           "<auth>EXTERNAL</auth><policy context=\"default\">"
                           "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                           "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>"
                           "</busconfig>\n")
                .arg(folder)
                .toUtf8());
    f.close();
    daemon.start(QStringLiteral("dbus-daemon"),
                 {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                  QStringLiteral("--print-address=1")});
    if (!daemon.waitForStarted()) return QString();
    const QDeadlineTimer deadline(waitMs);
    while (!daemon.canReadLine() && daemon.state() == QProcess::Running && !deadline.hasExpired())
        daemon.waitForReadyRead(int(deadline.remainingTime()));
    return QString::fromUtf8(daemon.readLine()).trimmed();
}

} // namespace zvtest
