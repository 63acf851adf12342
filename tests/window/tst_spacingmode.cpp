/*
 * Drives the spacing mode in two ways. The first tests build a SpacingMode directly on a painted
 * picture, send it mouse and key events and read back its current and kept measurements at once,
 * without a portal. The later ones run the command in a whole ruler window, where the picture
 * arrives over D-Bus, so they must wait for the mode or for an error. The session bus is shared by
 * the whole run, while the portal on it is stopped after each test.
 */
#include "platform/ScreenPixels.h"
#include "ruler/Spacing.h"
#include "tests/common/PrivateBus.h"
#include "tests/window/WindowFixture.h"
#include "window/Commands.h"
#include "window/MeasuringAids.h"
#include "window/SpacingMode.h"

#include <QClipboard>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QPainter>
#include <QProcess>
#include <QtTest>

namespace {
// An upper limit, not a delay: the waiting checks return as soon as their condition holds.
constexpr int kWaitMs = 10000;

// White with a black frame of 10 around a white gap from (10, 10) to (89, 59): 80 × 50.
QImage scene() {
    QImage img(100, 70, QImage::Format_RGB32);
    img.fill(Qt::black);
    // The painter is a temporary, so it has finished with the image by the end of this statement,
    // before the image is returned.
    QPainter(&img).fillRect(QRect(10, 10, 80, 50), Qt::white);
    return img;
}

// Delivers the event synchronously, so a test can check the result on the next line.
void send(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton,
          Qt::KeyboardModifiers keys = {}) {
    // Qt reports the buttons still down after the event, so a release must no longer list the
    // button that was let go.
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, keys);
    QApplication::sendEvent(w, &e);
}

void key(QWidget* w, int k, Qt::KeyboardModifiers keys = {}) {
    QKeyEvent e(QEvent::KeyPress, k, keys);
    QApplication::sendEvent(w, &e);
}

// The same resolution at every place and on both axes keeps the expected texts independent of the
// machine's monitor.
SpacingReading pixels() {
    SpacingReading r;
    r.units = RulerTypes::unPixel;
    r.resolution = [](QPoint, zv::Axis) { return 96.0; };
    return r;
}
} // namespace

// The spacing mode's window on a made-up desktop, and its start through a stand-in portal on
// a private session bus (a 64 x 32 picture, black with a white square from (10, 4) to (19, 13)).
class TestSpacingMode : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    zvtest::StandInPortal m_portal{QStringLiteral("zv-spacing-private"),
                                   QStringLiteral(ZV_STAND_IN_PORTAL_EXE), kWaitMs};

    QDBusConnection bus() const { return m_portal.bus(); }

    void startPortal(const QString& mode) { m_portal.start(mode); }

    // The window must already own a child with this object name, since the result is dereferenced
    // unchecked.
    static SpacingAid& spacing(TFormLineal& f) {
        return *f.findChild<MeasuringAids*>(QStringLiteral("MeasuringAids"))->spacing();
    }

    // Must be called before the command runs. The lambda holds the corner by value but the test
    // object by pointer, for the bus. The rectangle has the size of the portal's picture, 64 x 32.
    void usePortalAt(TFormLineal& f, QPoint corner) {
        spacing(f).setPixelsMaker([this, corner](QObject* parent) {
            auto* pixels = new zv::ScreenPixels(zv::ScreenAccess::Portal, parent, bus());
            pixels->setDesktopRect(QRect(corner, QSize(64, 32)));
            return pixels;
        });
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_portal.openBus(m_dir.path());
    }

    void cleanupTestCase() { m_portal.closeBus(); }

    // Runs after every test and every data row, so also where no portal was started.
    void cleanup() { m_portal.stop(); }

    void spacingFollowsThePointer() {
        SpacingMode mode(scene(), QRect(0, 0, 100, 70), {QRect(0, 0, 100, 70)}, {}, pixels());
        send(&mode, QEvent::MouseMove, QPoint(30, 30));
        // From (30, 30) the white reaches columns 10 to 89 and rows 10 to 59, both ends counted:
        // 80 by 50.
        QCOMPARE(mode.current().run, QRect(10, 10, 80, 50));
        QCOMPARE(mode.current().text, QStringLiteral("80 × 50 pix"));
        // Our own windows are passed over, and over one of them nothing is measured.
        SpacingMode covered(scene(), QRect(0, 0, 100, 70), {QRect(0, 0, 100, 70)},
                            {QRect(40, 0, 10, 70)}, pixels());
        // The covered strip, columns 40 to 49, lies across this run, yet the width stays 80.
        send(&covered, QEvent::MouseMove, QPoint(30, 30));
        QCOMPARE(covered.current().text, QStringLiteral("80 × 50 pix"));
        send(&covered, QEvent::MouseMove, QPoint(45, 30));
        QCOMPARE(covered.current().text, QString());
    }

    // A desktop that does not start at (0, 0): places are the desktop's, monitors end runs.
    void monitorsEndRuns() {
        // The window's (30, 30) is the desktop's (-20, 30), on the left monitor. That one fills
        // picture columns 0 to 49, so the gap is cut to columns 10 to 49, 40 wide; the right one
        // leaves 50 to 89.
        const QRect desktop(-50, 0, 100, 70);
        SpacingMode mode(scene(), desktop, {QRect(-50, 0, 50, 70), QRect(0, 0, 50, 70)}, {},
                         pixels());
        send(&mode, QEvent::MouseMove, QPoint(30, 30));
        QCOMPARE(mode.current().run, QRect(10, 10, 40, 50));
        send(&mode, QEvent::MouseMove, QPoint(60, 30));
        QCOMPARE(mode.current().run, QRect(50, 10, 40, 50));
    }

    void boxesAndSnapping() {
        SpacingMode mode(scene(), QRect(0, 0, 100, 70), {}, {}, pixels());
        send(&mode, QEvent::MouseButtonPress, QPoint(20, 20), Qt::LeftButton);
        send(&mode, QEvent::MouseMove, QPoint(50, 40), Qt::LeftButton);
        QCOMPARE(mode.current().kind, SpacingMeasurement::Kind::Box);
        // A box is the difference of its corners: 50 - 20 by 40 - 20.
        QCOMPARE(mode.current().text, QStringLiteral("30 × 20 pix"));
        // Strg: each corner to the nearest edge within reach.
        send(&mode, QEvent::MouseMove, QPoint(84, 55), Qt::LeftButton, Qt::ControlModifier);
        QCOMPARE(mode.current().from, QPoint(20, 20)); // nothing within reach
        // The pointer is 6 columns and 5 rows short of the gap's end at (90, 60) and snaps there;
        // the start, 10 away from its nearest edges, stays. Hence 90 - 20 by 60 - 20.
        QCOMPARE(mode.current().to, QPoint(90, 60));
        QCOMPARE(mode.current().text, QStringLiteral("70 × 40 pix"));
        send(&mode, QEvent::MouseButtonRelease, QPoint(84, 55), Qt::LeftButton,
             Qt::ControlModifier);
        QCOMPARE(mode.kept().size(), 1);
        QCOMPARE(mode.kept().first().text, QStringLiteral("70 × 40 pix"));
        // After the drag the pointer measures spacing again.
        send(&mode, QEvent::MouseMove, QPoint(30, 30));
        QCOMPARE(mode.current().kind, SpacingMeasurement::Kind::Run);
    }

    void clicksKeepAtMost32() {
        SpacingMode mode(scene(), QRect(0, 0, 100, 70), {}, {}, pixels());
        // One click more than fits. Even clicks land in the white gap, odd ones on the black
        // frame, each one column further right, so every kept entry can be told by its place.
        for (int i = 0; i < spacing::kKept + 1; ++i) {
            const QPoint at(11 + i, i % 2 ? 5 : 30);
            send(&mode, QEvent::MouseMove, at);
            send(&mode, QEvent::MouseButtonPress, at, Qt::LeftButton);
            send(&mode, QEvent::MouseButtonRelease, at, Qt::LeftButton);
        }
        QCOMPARE(mode.kept().size(), spacing::kKept);
        // The oldest went: the first one kept now is the second click's, on the frame.
        QCOMPARE(mode.kept().first().from, QPoint(12, 5));
        QCOMPARE(mode.kept().last().from, QPoint(11 + spacing::kKept, 30));
    }

    void keys() {
        SpacingMode mode(scene(), QRect(0, 0, 100, 70), {}, {}, pixels());
        QSignalSpy ends(&mode, &SpacingMode::endWanted);
        // A known text beforehand proves that the shortcut replaced it.
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        send(&mode, QEvent::MouseMove, QPoint(30, 30));
        key(&mode, Qt::Key_C, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("80 × 50 pix"));
        QCOMPARE(ends.size(), 0);
        key(&mode, Qt::Key_Escape);
        key(&mode, Qt::Key_M, Qt::ControlModifier);
        send(&mode, QEvent::MouseButtonPress, QPoint(30, 30), Qt::RightButton);
        // Escape, Strg+M and the right button each ask once. The signal is only a request: the
        // mode lives on, so all three can be counted on one object.
        QCOMPARE(ends.size(), 3);
    }

    // Through the portal the mode starts once the picture came, and reads no more after it.
    void startsWithThePortalsPicture() {
        startPortal(QStringLiteral("answer"));
        WindowFixture w;
        TFormLineal& f = w.f();
        const QPoint corner(300, 200);
        usePortalAt(f, corner);
        // Before the mode nothing reads the screen.
        QVERIFY(f.findChildren<zv::ScreenPixels*>().isEmpty());
        f.commands().run(Cmd::Abstaende);
        // The command returns before the picture is there, so the mode appears only while events
        // are processed.
        QTRY_VERIFY_WITH_TIMEOUT(spacing(f).mode(), kWaitMs);
        SpacingMode* mode = spacing(f).mode();
        // The desktop place (312, 206) is the picture's (12, 6), inside the white square. A corner
        // away from (0, 0) shows that the offset is taken into account.
        const QPoint inSquare = mode->mapFromGlobal(corner + QPoint(12, 6));
        send(mode, QEvent::MouseMove, inSquare);
        QCOMPARE(mode->current().text, QStringLiteral("10 × 10 pix"));
        QTRY_VERIFY(f.findChildren<zv::ScreenPixels*>().isEmpty());
        // Strg+M again ends it; nothing of it stays.
        f.commands().run(Cmd::Abstaende);
        QVERIFY(!spacing(f).mode());
        // The widget may outlast the mode's end until the event loop runs. From here the pointer
        // is only compared, never dereferenced, as its object may be gone.
        QTRY_VERIFY(QApplication::topLevelWidgets().count(mode) == 0);
        QVERIFY(w.errors.isEmpty());
    }

    void failingPortalKeepsTheModeOff_data() {
        QTest::addColumn<QString>("portal");
        QTest::addColumn<QString>("why");
        QTest::newRow("refused") << "refuse"
                                 << "Das Bildschirmfoto-Portal hat die Aufnahme abgelehnt";
        QTest::newRow("missing") << ""
                                 << "Unter Wayland geht das nur über das Bildschirmfoto-Portal "
                                    "(xdg-desktop-portal), und das fehlt";
    }
    void failingPortalKeepsTheModeOff() {
        QFETCH(QString, portal);
        QFETCH(QString, why);
        // The row with an empty name leaves the bus without a portal.
        if (!portal.isEmpty()) startPortal(portal);
        WindowFixture w;
        TFormLineal& f = w.f();
        usePortalAt(f, QPoint(0, 0));
        f.commands().run(Cmd::Abstaende);
        QTRY_COMPARE_WITH_TIMEOUT(w.errors.size(), 1, kWaitMs);
        QCOMPARE(w.errors.at(0), QStringLiteral("Der Bildschirm kann nicht gelesen werden: %1. "
                                                "Abstände messen ist nicht möglich.")
                                     .arg(why));
        QVERIFY(!spacing(f).mode());
        // Each start asks again, and says again when it cannot.
        f.commands().run(Cmd::Abstaende);
        // A second message shows that the first failure did not block a new attempt.
        QTRY_COMPARE_WITH_TIMEOUT(w.errors.size(), 2, kWaitMs);
        QVERIFY(!spacing(f).mode());
        // Nothing of the user's is touched: the file is as it was.
        w.closeAndDestroy();
        QVERIFY2(!w.iniBytes().contains("Abst"), w.iniBytes().constData());
    }
};

QTEST_MAIN(TestSpacingMode)
#include "tst_spacingmode.moc"
