/*
 * Checks how the program gets at screen pixels: which access a session calls for, a single portal
 * screenshot, and the hover cycle that keeps one picture and reads parts of it. One bus daemon and
 * one named connection serve the whole run, while a portal process lives for one test at most.
 * Tests that need one call startPortal first, and its mode argument decides whether requests are
 * answered or refused. The picture file's path is shared with that process, so the tests can check
 * that the file is gone after reading. Results arrive as signals through the event loop, hence the
 * spies and timed waits.
 */
#include "platform/ScreenPixels.h"
#include "ruler/Edges.h"
#include "tests/common/PrivateBus.h"

#include <QDBusConnectionInterface>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using zv::ScreenAccess;
using zv::ScreenFailure;

namespace {
const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
// An upper limit, not a delay: the waits end as soon as their condition holds, so a large value
// costs time only when something fails.
constexpr int kWaitMs = 20000;
} // namespace

// The portal path against a stand-in portal on a private session bus of our own, which
// knows no services to start, so a missing portal stays missing.
class TestScreenPixels : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void access_data();
    void access();
    void portalPictureIsReadAndDeleted();
    void portalRefuses();
    void portalMissing();
    void hoverReadsTheFrozenPicture();
    void answerToAnEndedHoverIsDropped();
    void failureEndsReadingForTheRun();

private:
    void startPortal(const QString& mode);
    // Looks up the connection that initTestCase registered under this name, so it is usable only
    // until cleanupTestCase drops it.
    QDBusConnection bus() const { return QDBusConnection(QStringLiteral("zv-private")); }
    QString pictureFile() const { return m_dir.filePath(QStringLiteral("screenshot.png")); }

    // Declared before the processes and so destroyed after them: the folder outlasts both the
    // daemon and the portal.
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QProcess m_portal;
    QString m_address;
};

void TestScreenPixels::initTestCase() {
    QVERIFY(m_dir.isValid());
    // An empty address means that the bus did not start; the next line then ends the run with a
    // readable reason.
    m_address = zvtest::startPrivateBus(m_daemon, m_dir.path(), kWaitMs);
    QVERIFY2(!m_address.isEmpty(), "dbus-daemon is needed for this test");
    QVERIFY(QDBusConnection::connectToBus(m_address, QStringLiteral("zv-private")).isConnected());
}

void TestScreenPixels::cleanupTestCase() {
    QDBusConnection::disconnectFromBus(QStringLiteral("zv-private"));
    m_daemon.kill();
    m_daemon.waitForFinished();
}

// QtTest calls this after each test function and each data row, also after those that started no
// portal, hence the state check.
void TestScreenPixels::cleanup() {
    if (m_portal.state() != QProcess::NotRunning) {
        m_portal.kill();
        m_portal.waitForFinished();
    }
    // The bus may drop the name a little after the process has ended. Without this wait the next
    // startPortal could take the old registration for its own, and portalMissing could still find
    // a portal.
    QTRY_VERIFY_WITH_TIMEOUT(!bus().interface()->isServiceRegistered(kPortal), kWaitMs);
    QFile::remove(pictureFile());
}

void TestScreenPixels::startPortal(const QString& mode) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Overrides only the bus address in a copy of the test's environment, so the child registers
    // on the private bus and not on the user's session.
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
    m_portal.setProcessEnvironment(env);
    m_portal.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_portal.start(QStringLiteral(ZV_STAND_IN_PORTAL_EXE), {mode, pictureFile()});
    QVERIFY(m_portal.waitForStarted());
    // A started process has not necessarily claimed its name yet, and a request sent before that
    // would be reported as a missing portal.
    QTRY_VERIFY_WITH_TIMEOUT(bus().interface()->isServiceRegistered(kPortal), kWaitMs);
}

void TestScreenPixels::access_data() {
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("sessionType");
    QTest::addColumn<QString>("waylandDisplay");
    QTest::addColumn<ScreenAccess>("expected");
    QTest::newRow("X11 session") << "xcb"
                                 << "x11"
                                 << "" << ScreenAccess::X11;
    QTest::newRow("no session type") << "xcb"
                                     << ""
                                     << "" << ScreenAccess::X11;
    QTest::newRow("Wayland session, XWayland") << "xcb"
                                               << "wayland"
                                               << "wayland-0" << ScreenAccess::Portal;
    // The capital letter is deliberate input: with no display named, this row passes only if the
    // session type is compared without regard to case.
    QTest::newRow("only the session type") << "xcb"
                                           << "Wayland"
                                           << "" << ScreenAccess::Portal;
    QTest::newRow("only the display") << "xcb"
                                      << "tty"
                                      << "wayland-1" << ScreenAccess::Portal;
    QTest::newRow("native Wayland Qt") << "wayland"
                                       << ""
                                       << "" << ScreenAccess::Portal;
}

void TestScreenPixels::access() {
    QFETCH(QString, platform);
    QFETCH(QString, sessionType);
    QFETCH(QString, waylandDisplay);
    QFETCH(ScreenAccess, expected);
    QCOMPARE(zv::screenAccessFor(platform, sessionType, waylandDisplay), expected);
}

void TestScreenPixels::portalPictureIsReadAndDeleted() {
    startPortal(QStringLiteral("answer"));
    zv::PortalScreenshot shot(bus());
    QSignalSpy taken(&shot, &zv::PortalScreenshot::taken);
    QSignalSpy failed(&shot, &zv::PortalScreenshot::failed);
    shot.request();
    QVERIFY(shot.pending());
    // Waits for either signal, so a failure ends the wait at once instead of using up the whole
    // time; the next line then tells which one came.
    QTRY_COMPARE_WITH_TIMEOUT(taken.count() + failed.count(), 1, kWaitMs);
    QCOMPARE(failed.count(), 0);
    QVERIFY(!shot.pending());
    const QImage picture = taken.at(0).at(0).value<QImage>();
    QCOMPARE(picture.size(), QSize(64, 32));
    QCOMPARE(picture.format(), QImage::Format_RGB32);
    // The white square begins at column 10, with black just left of it. The hover test builds its
    // coordinates on this edge.
    QCOMPARE(picture.pixel(10, 4), 0xFFFFFFFFu);
    QCOMPARE(picture.pixel(9, 4), 0xFF000000u);
    QCOMPARE(picture.pixel(63, 31), 0xFF0000FFu);
    // Nothing of the screen is left on the disk.
    QVERIFY(!QFile::exists(pictureFile()));
}

void TestScreenPixels::portalRefuses() {
    startPortal(QStringLiteral("refuse"));
    zv::PortalScreenshot shot(bus());
    QSignalSpy taken(&shot, &zv::PortalScreenshot::taken);
    QSignalSpy failed(&shot, &zv::PortalScreenshot::failed);
    shot.request();
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, kWaitMs);
    QCOMPARE(failed.at(0).at(0).value<ScreenFailure>(), ScreenFailure::Refused);
    QCOMPARE(taken.count(), 0);
}

void TestScreenPixels::portalMissing() {
    zv::PortalScreenshot shot(bus());
    QSignalSpy failed(&shot, &zv::PortalScreenshot::failed);
    shot.request();
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, kWaitMs);
    QCOMPARE(failed.at(0).at(0).value<ScreenFailure>(), ScreenFailure::Missing);

    // So is a bus that is not there at all.
    zv::PortalScreenshot nowhere(QDBusConnection(QStringLiteral("zv-no-such-bus")));
    // A connection name that was never registered gives a disconnected QDBusConnection. The spy is
    // attached before the request, so it counts the failure however early it is emitted.
    QSignalSpy failedToo(&nowhere, &zv::PortalScreenshot::failed);
    nowhere.request();
    QTRY_COMPARE_WITH_TIMEOUT(failedToo.count(), 1, kWaitMs);
    QCOMPARE(failedToo.at(0).at(0).value<ScreenFailure>(), ScreenFailure::Missing);
}

void TestScreenPixels::hoverReadsTheFrozenPicture() {
    startPortal(QStringLiteral("answer"));
    zv::ScreenPixels pixels(ScreenAccess::Portal, nullptr, bus());
    // The desktop reaches 10 pixels left of the primary, so picture column 10 is x = 0.
    pixels.setDesktopRect(QRect(-10, 0, 64, 32));
    QSignalSpy ready(&pixels, &zv::ScreenPixels::becameReady);
    QVERIFY(!pixels.ready());
    // Without a picture the result is a null image, which callers can tell from the black that
    // stands for places off the desktop.
    QVERIFY(pixels.read(QRect(0, 0, 4, 4)).isNull());

    pixels.beginHover();
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, kWaitMs);
    QVERIFY(pixels.ready());
    QVERIFY(!QFile::exists(pictureFile()));

    // Three rows under a ruler from x = -12 to 27 over the white square (x = 0 .. 9):
    // reaching off the desktop's left end, black there, and the square's two edges.
    const QImage strip = pixels.read(QRect(-12, 5, 40, 3));
    QCOMPARE(strip.size(), QSize(40, 3));
    QCOMPARE(strip.format(), QImage::Format_RGB32);
    QCOMPARE(strip.pixel(0, 0), 0xFF000000u);
    QCOMPARE(strip.pixel(12, 0), 0xFFFFFFFFu);
    // The offset -12 turns strip columns into desktop positions: the square's edges at columns 12
    // and 22 become 0 and 10. The desktop's own end at x = -10 gives no edge, since the picture is
    // black there too.
    QCOMPARE(findEdges(strip, Qt::Horizontal, -12), QList<int>({0, 10}));
    // The picture's last pixel, and beyond the desktop's far corner black.
    const QImage corner = pixels.read(QRect(53, 31, 2, 2));
    // The desktop spans x = -10 to 53 and y = 0 to 31, so (53, 31) is picture pixel (63, 31), the
    // blue one. One step right or down is already outside.
    QCOMPARE(corner.pixel(0, 0), 0xFF0000FFu);
    QCOMPARE(corner.pixel(1, 0), 0xFF000000u);
    QCOMPARE(corner.pixel(0, 1), 0xFF000000u);

    // The hover is over: nothing of the screen is kept, and nothing more read.
    pixels.endHover();
    QVERIFY(!pixels.ready());
    QVERIFY(pixels.read(QRect(0, 5, 4, 1)).isNull());

    // A new hover takes a new picture.
    pixels.beginHover();
    // The first hover's picture must not be reused, so the object is not ready until the second
    // answer arrives.
    QVERIFY(!pixels.ready());
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 2, kWaitMs);
    QCOMPARE(pixels.read(QRect(0, 5, 1, 1)).pixel(0, 0), 0xFFFFFFFFu);
}

void TestScreenPixels::answerToAnEndedHoverIsDropped() {
    startPortal(QStringLiteral("answer"));
    zv::ScreenPixels pixels(ScreenAccess::Portal, nullptr, bus());
    pixels.setDesktopRect(QRect(0, 0, 64, 32));
    QSignalSpy ready(&pixels, &zv::ScreenPixels::becameReady);
    // No events are processed here between these three calls, so the first request is still
    // unanswered when the second hover begins.
    pixels.beginHover();
    pixels.endHover();
    pixels.beginHover();
    // The portal answers in order: once the second hover has its picture, the first
    // answer has come and gone without a word.
    QTRY_VERIFY_WITH_TIMEOUT(pixels.ready(), kWaitMs);
    QCOMPARE(ready.count(), 1);
}

void TestScreenPixels::failureEndsReadingForTheRun() {
    startPortal(QStringLiteral("refuse"));
    zv::ScreenPixels pixels(ScreenAccess::Portal, nullptr, bus());
    QSignalSpy failed(&pixels, &zv::ScreenPixels::failed);
    pixels.beginHover();
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, kWaitMs);
    QCOMPARE(failed.at(0).at(0).value<ScreenFailure>(), ScreenFailure::Refused);
    QCOMPARE(pixels.failure(), std::optional(ScreenFailure::Refused));
    // The failure itself ended the hover; endHover was not called.
    QVERIFY(!pixels.hovering());

    // Later hovers ask nobody and say nothing more; the user was told once.
    pixels.beginHover();
    QVERIFY(!pixels.hovering());
    QVERIFY(!pixels.ready());
    QVERIFY(pixels.read(QRect(0, 0, 1, 1)).isNull());
    QCOMPARE(failed.count(), 1);
    // Looks for just one word of the German message, "refused", so the rest of the wording can
    // change freely.
    QVERIFY(zv::screenFailureMessage(ScreenFailure::Refused).contains(u"abgelehnt"));
}

QTEST_MAIN(TestScreenPixels)
#include "tst_screenpixels.moc"
