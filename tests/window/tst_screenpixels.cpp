#include "platform/ScreenPixels.h"
#include "platform/ScreenshotFile.h"
#include "ruler/Edges.h"
#include "tests/common/Files.h"
#include "tests/common/PrivateBus.h"
#include "window/ScreenFailureText.h"

#include <QBuffer>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

using zv::ScreenAccess;
using zv::ScreenFailure;

namespace {
const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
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
    void fileNotPlainlyOursIsLeftAlone_data();
    void fileNotPlainlyOursIsLeftAlone();
    void requestGivenUpOnIsClosedAndItsLateFileRemoved_data();
    void requestGivenUpOnIsClosedAndItsLateFileRemoved();
    void portalThatNeverAnswers_data();
    void portalThatNeverAnswers();
    void pictureOfAHugeDesktopIsRead();

private:
    void startPortal(const QString& mode, const QStringList& args = {});
    // Whether the stand-in portal has said `line` on its standard output so far.
    bool portalSaid(const QString& line);
    // The first request object the stand-in portal was asked to close, or nothing.
    QString closedRequest();
    QDBusConnection bus() const { return QDBusConnection(QStringLiteral("zv-private")); }
    QString pictureFile() const { return m_dir.filePath(QStringLiteral("screenshot.png")); }

    QTemporaryDir m_dir;
    QProcess m_daemon;
    QProcess m_portal;
    QString m_said;
    QString m_address;
};

void TestScreenPixels::initTestCase() {
    QVERIFY(m_dir.isValid());
    m_address = zvtest::startPrivateBus(m_daemon, m_dir.path(), kWaitMs);
    QVERIFY2(!m_address.isEmpty(), "dbus-daemon is needed for this test");
    QVERIFY(QDBusConnection::connectToBus(m_address, QStringLiteral("zv-private")).isConnected());
}

void TestScreenPixels::cleanupTestCase() {
    QDBusConnection::disconnectFromBus(QStringLiteral("zv-private"));
    m_daemon.kill();
    m_daemon.waitForFinished();
}

void TestScreenPixels::cleanup() {
    if (m_portal.state() != QProcess::NotRunning) {
        m_portal.kill();
        m_portal.waitForFinished();
    }
    QTRY_VERIFY_WITH_TIMEOUT(!bus().interface()->isServiceRegistered(kPortal), kWaitMs);
    QFile::remove(pictureFile());
    m_said.clear();
}

bool TestScreenPixels::portalSaid(const QString& line) {
    m_said += QString::fromUtf8(m_portal.readAllStandardOutput());
    return m_said.split(u'\n').contains(line);
}

QString TestScreenPixels::closedRequest() {
    portalSaid(QString());
    const qsizetype at = m_said.indexOf(QStringLiteral("closed "));
    return at < 0 ? QString() : m_said.mid(at + 7).section(u'\n', 0, 0);
}

void TestScreenPixels::startPortal(const QString& mode, const QStringList& args) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
    m_portal.setProcessEnvironment(env);
    m_portal.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_portal.start(QStringLiteral(ZV_STAND_IN_PORTAL_EXE),
                   QStringList{mode} + (args.isEmpty() ? QStringList{pictureFile()} : args));
    QVERIFY(m_portal.waitForStarted());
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
    QTRY_COMPARE_WITH_TIMEOUT(taken.count() + failed.count(), 1, kWaitMs);
    QCOMPARE(failed.count(), 0);
    QVERIFY(!shot.pending());
    const QImage picture = taken.at(0).at(0).value<QImage>();
    QCOMPARE(picture.size(), QSize(64, 32));
    QCOMPARE(picture.format(), QImage::Format_RGB32);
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
    QCOMPARE(findEdges(strip, Qt::Horizontal, -12), QList<int>({0, 10}));
    // The picture's last pixel, and beyond the desktop's far corner black.
    const QImage corner = pixels.read(QRect(53, 31, 2, 2));
    QCOMPARE(corner.pixel(0, 0), 0xFF0000FFu);
    QCOMPARE(corner.pixel(1, 0), 0xFF000000u);
    QCOMPARE(corner.pixel(0, 1), 0xFF000000u);

    // The hover is over: nothing of the screen is kept, and nothing more read.
    pixels.endHover();
    QVERIFY(!pixels.ready());
    QVERIFY(pixels.read(QRect(0, 5, 4, 1)).isNull());

    // A new hover takes a new picture.
    pixels.beginHover();
    QVERIFY(!pixels.ready());
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 2, kWaitMs);
    QCOMPARE(pixels.read(QRect(0, 5, 1, 1)).pixel(0, 0), 0xFFFFFFFFu);
}

void TestScreenPixels::answerToAnEndedHoverIsDropped() {
    const QString pattern = m_dir.filePath(QStringLiteral("hover-%1.png"));
    startPortal(QStringLiteral("answer"), {pattern});
    zv::ScreenPixels pixels(ScreenAccess::Portal, nullptr, bus());
    pixels.setDesktopRect(QRect(0, 0, 64, 32));
    QSignalSpy ready(&pixels, &zv::ScreenPixels::becameReady);
    pixels.beginHover();
    pixels.endHover();
    pixels.beginHover();
    // The portal answers in order: once the second hover has its picture, the first
    // answer has come and gone without a word.
    QTRY_VERIFY_WITH_TIMEOUT(pixels.ready(), kWaitMs);
    QCOMPARE(ready.count(), 1);
    // Neither screenshot stays on the disk.
    QVERIFY(!QFile::exists(pattern.arg(1)));
    QVERIFY(!QFile::exists(pattern.arg(2)));
}

void TestScreenPixels::failureEndsReadingForTheRun() {
    startPortal(QStringLiteral("refuse"));
    zv::ScreenPixels pixels(ScreenAccess::Portal, nullptr, bus());
    QSignalSpy failed(&pixels, &zv::ScreenPixels::failed);
    pixels.beginHover();
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, kWaitMs);
    QCOMPARE(failed.at(0).at(0).value<ScreenFailure>(), ScreenFailure::Refused);
    QCOMPARE(pixels.failure(), std::optional(ScreenFailure::Refused));
    QVERIFY(!pixels.hovering());

    // Later hovers ask nobody and say nothing more; the user was told once.
    pixels.beginHover();
    QVERIFY(!pixels.hovering());
    QVERIFY(!pixels.ready());
    QVERIFY(pixels.read(QRect(0, 0, 1, 1)).isNull());
    QCOMPARE(failed.count(), 1);
    QVERIFY(zv::screenFailureMessage(ScreenFailure::Refused).contains(u"abgelehnt"));
}

namespace {

QByteArray knownPng() {
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

using zvtest::writeFile;

} // namespace

// What the portal names is removed only when it plainly is the screenshot just taken for
// us; anything else is neither used nor touched, and no file makes the program wait.
void TestScreenPixels::fileNotPlainlyOursIsLeftAlone_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("taken");
    QTest::newRow("a text file") << "text" << false;
    QTest::newRow("a picture from before the request") << "old" << false;
    QTest::newRow("a link to a fresh picture") << "link" << false;
    QTest::newRow("the settings file") << "settings" << false;
    QTest::newRow("a pipe") << "fifo" << false;
    QTest::newRow("a folder") << "folder" << false;
    QTest::newRow("a file on another host") << "host" << false;
    QTest::newRow("a fresh picture, host localhost") << "localhost" << true;
}

void TestScreenPixels::fileNotPlainlyOursIsLeftAlone() {
    QFETCH(QString, kind);
    QFETCH(bool, taken);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("shot.png"));
    QString named = target;
    QString host;
    const QString settings = dir.filePath(QStringLiteral("zvruler.ini"));
    if (kind == u"text") {
        QVERIFY(writeFile(target, "[Lineal]\r\nWinkel=90.0\r\n"));
    } else if (kind == u"settings") {
        // Even a settings file that would decode as a picture stays.
        QVERIFY(writeFile(settings, knownPng()));
        named = settings;
    } else if (kind == u"fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
    } else if (kind == u"folder") {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("shot.png")));
    } else {
        QVERIFY(writeFile(target, knownPng()));
        // The portal writes its picture after the request, and the freshness is checked in
        // whole seconds: a picture written just before the request would be from a second
        // earlier now and then, so the fresh ones are dated a little after it.
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(kind == u"old" ? -3600 : 5),
                              QFileDevice::FileModificationTime));
        if (kind == u"link") {
            named = dir.filePath(QStringLiteral("link.png"));
            QVERIFY(QFile::link(target, named));
        } else if (kind == u"host") {
            host = QStringLiteral("elsewhere");
        } else if (kind == u"localhost") {
            host = QStringLiteral("localhost");
        }
    }
    QUrl uri = QUrl::fromLocalFile(named);
    uri.setHost(host);
    startPortal(QStringLiteral("uri"), {uri.toString()});

    zv::PortalScreenshot shot(bus());
    shot.keepFile(settings);
    QSignalSpy tookIt(&shot, &zv::PortalScreenshot::taken);
    QSignalSpy failed(&shot, &zv::PortalScreenshot::failed);
    shot.request();
    QTRY_COMPARE_WITH_TIMEOUT(tookIt.count() + failed.count(), 1, kWaitMs);
    QCOMPARE(tookIt.count(), int(taken));
    QCOMPARE(QFileInfo::exists(named), !taken);
    if (taken) return;
    QCOMPARE(failed.at(0).at(0).value<ScreenFailure>(), ScreenFailure::Foreign);
    QVERIFY(zv::screenFailureMessage(ScreenFailure::Foreign).contains(u"unberührt"));
    QVERIFY(QFileInfo::exists(target) || kind == u"settings");
    if (kind == u"link") QVERIFY(QFileInfo(named).isSymLink());
}

// A request we give up on is closed, and should its picture come all the same, the file
// does not stay on the disk.
void TestScreenPixels::requestGivenUpOnIsClosedAndItsLateFileRemoved_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("hover ended") << "ended";
    QTest::newRow("no answer in time") << "timeout";
    QTest::newRow("a new hover's request") << "replaced";
}

void TestScreenPixels::requestGivenUpOnIsClosedAndItsLateFileRemoved() {
    QFETCH(QString, how);
    const QString pattern = m_dir.filePath(QStringLiteral("late-%1.png"));
    startPortal(QStringLiteral("late"), {QStringLiteral("300"), pattern});
    zv::ScreenPixels pixels(ScreenAccess::Portal, nullptr, bus());
    pixels.setDesktopRect(QRect(0, 0, 64, 32));
    QSignalSpy failed(&pixels, &zv::ScreenPixels::failed);
    QSignalSpy ready(&pixels, &zv::ScreenPixels::becameReady);
    if (how == u"timeout") pixels.setAnswerTimeout(50);
    pixels.beginHover();
    if (how == u"ended") pixels.endHover();
    if (how == u"replaced") pixels.beginHover();
    if (how == u"timeout") {
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, kWaitMs);
        QCOMPARE(failed.at(0).at(0).value<ScreenFailure>(), ScreenFailure::NoAnswer);
    }

    QTRY_VERIFY_WITH_TIMEOUT(!closedRequest().isEmpty(), kWaitMs);
    const QString path = closedRequest();
    QVERIFY(path.endsWith(u"zvruler1"));
    QTRY_VERIFY_WITH_TIMEOUT(portalSaid(QStringLiteral("answered ") + path), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(pattern.arg(1)), kWaitMs);
    if (how == u"replaced") {
        // The new request's answer is the one used.
        QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, kWaitMs);
        QVERIFY(pixels.ready());
        QVERIFY(!QFile::exists(pattern.arg(2)));
    } else {
        QCOMPARE(ready.count(), 0);
    }
}

// A portal that takes the call but never answers, or never even returns from it, is
// reported as one that did not answer, not as missing.
void TestScreenPixels::portalThatNeverAnswers_data() {
    QTest::addColumn<QString>("mode");
    QTest::newRow("no answer on the request") << "silent";
    QTest::newRow("no return from the call") << "mute";
}

void TestScreenPixels::portalThatNeverAnswers() {
    QFETCH(QString, mode);
    startPortal(mode, {QStringLiteral("-")});
    zv::PortalScreenshot shot(bus());
    shot.setAnswerTimeout(200);
    QSignalSpy failed(&shot, &zv::PortalScreenshot::failed);
    shot.request();
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, kWaitMs);
    QCOMPARE(failed.at(0).at(0).value<ScreenFailure>(), ScreenFailure::NoAnswer);
    QVERIFY(!shot.pending());
    QVERIFY(zv::screenFailureMessage(ScreenFailure::NoAnswer).contains(u"nicht geantwortet"));
    QTRY_VERIFY_WITH_TIMEOUT(closedRequest().endsWith(u"zvruler1"), kWaitMs);
}

// Qt's readers refuse a picture above 128 MB unless told otherwise: a desktop of 5800 x 5800
// pixels needs more.
void TestScreenPixels::pictureOfAHugeDesktopIsRead() {
    const QSize huge(5800, 5800);
    const QString file = m_dir.filePath(QStringLiteral("huge.png"));
    {
        QImage picture(huge, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(file, "PNG"));
    }
    const QUrl uri = QUrl::fromLocalFile(file);
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-60);
    // For a small desktop such a picture is not one of it, and is left alone.
    QVERIFY(zv::takeScreenshotFile(uri, before, {}, QSize(1280, 1024)).isNull());
    QVERIFY(QFile::exists(file));
    const QImage picture = zv::takeScreenshotFile(uri, before, {}, huge);
    QCOMPARE(picture.size(), huge);
    QCOMPARE(picture.pixel(5799, 5799), QColor(Qt::darkGreen).rgb());
    QVERIFY(!QFile::exists(file));
    // Qt's own limit is back for everyone else.
    QCOMPARE(QImageReader::allocationLimit(), 128);
}

QTEST_MAIN(TestScreenPixels)
#include "tst_screenpixels.moc"
