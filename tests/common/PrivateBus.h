#pragma once
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtTest>
#include <utility>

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

// A private session bus under a connection name of the test's own, and on it the stand-in
// desktop portal (tests/common/stand_in_portal.cpp) started in one of its modes. Open the bus
// in initTestCase, stop the portal in cleanup, close the bus in cleanupTestCase.
class StandInPortal {
public:
    static inline const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");

    StandInPortal(QString busName, QString exe, int waitMs)
        : m_busName(std::move(busName)), m_exe(std::move(exe)), m_waitMs(waitMs) {}

    QDBusConnection bus() const { return QDBusConnection(m_busName); }

    // The bus's configuration and the portal's picture go into `folder`.
    void openBus(const QString& folder) {
        m_folder = folder;
        m_address = startPrivateBus(m_daemon, folder, m_waitMs);
        QVERIFY2(!m_address.isEmpty(), "dbus-daemon is needed for this test");
        QVERIFY(QDBusConnection::connectToBus(m_address, m_busName).isConnected());
    }
    void closeBus() {
        QDBusConnection::disconnectFromBus(m_busName);
        m_daemon.kill();
        m_daemon.waitForFinished();
    }

    void start(const QString& mode) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
        m_portal.setProcessEnvironment(env);
        m_portal.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_portal.start(m_exe, {mode, m_folder + QStringLiteral("/screenshot.png")});
        QVERIFY(m_portal.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(bus().interface()->isServiceRegistered(kPortal), m_waitMs);
    }
    void stop() {
        if (m_portal.state() != QProcess::NotRunning) {
            m_portal.kill();
            m_portal.waitForFinished();
        }
        QTRY_VERIFY_WITH_TIMEOUT(!bus().interface()->isServiceRegistered(kPortal), m_waitMs);
    }

private:
    QString m_busName;
    QString m_exe;
    int m_waitMs;
    QString m_folder;
    QString m_address;
    QProcess m_daemon;
    QProcess m_portal;
};

} // namespace zvtest
