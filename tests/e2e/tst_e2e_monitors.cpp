#include "XDriver.h"

#include <QProcess>
#include <QTest>

#include <memory>

using namespace e2e;

namespace {
// Runs xrandr on the test display; true when it succeeded.
bool xrandr(const QStringList& args, QByteArray* out = nullptr) {
    QProcess p;
    p.start(QStringLiteral("xrandr"), args);
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return false;
    if (out) *out = p.readAllStandardOutput();
    return true;
}
} // namespace

// A desktop of 2400 × 1000 pixels whose primary monitor (1600 wide) is not the left one:
// a second monitor of 800 pixels lies left of it.
class TestE2eMonitors : public QObject {
    Q_OBJECT

    XSession m_x;

    static constexpr QRect kPrimary{800, 0, 1600, 1000};

    bool waitGeometry(WindowId w, const QRect& expected) {
        return waitFor([&] { return m_x.geometry(w) == expected; });
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(m_x.isOpen(), "no X display; run through with-xvfb");
        QCOMPARE(m_x.screenSize(), QSize(2400, 1000));
        QVERIFY(xrandr({"--setmonitor", "*P", "1600/400x1000/250+800+0", "screen"}));
        QVERIFY(xrandr({"--setmonitor", "L", "800/100x1000/125+0+0", "none"}));
        QByteArray monitors;
        QVERIFY(xrandr({"--listmonitors"}, &monitors));
        QVERIFY2(monitors.contains("Monitors: 2"), monitors.constData());
    }

    void firstStartOpensOnThePrimaryMonitor() {
        Ruler ruler(m_x);
        QVERIFY(ruler.prepare());
        QVERIFY(ruler.launch());
        QCOMPARE(m_x.geometry(ruler.window()), QRect(kPrimary.topLeft(), QSize(525, 27)));
    }

    // The ruler goes onto the monitor left of the primary one and snaps at the edges of
    // the whole desktop.
    void dragsOntoTheLeftMonitorAndSnapsAtTheDesktopsEdges() {
        Ruler ruler(m_x);
        QVERIFY(ruler.prepare());
        QVERIFY(ruler.launch());
        const WindowId w = ruler.window();
        m_x.drag(QPoint(850, 13), QPoint(150, 313));
        QVERIFY(waitGeometry(w, QRect(100, 300, 525, 27)));
        // Grabbed 20 pixels below its top and pulled to y = 5: across the whole desktop.
        m_x.drag(QPoint(120, 320), QPoint(120, 5));
        QVERIFY(waitGeometry(w, QRect(0, 0, 2400, 27)));
        // Grabbed 50 pixels from its left end and pulled to x = 5: down the whole desktop.
        m_x.drag(QPoint(50, 13), QPoint(5, 300));
        QVERIFY(waitGeometry(w, QRect(0, 0, 27, 1000)));
    }

    void positionOffEveryMonitorOpensOnThePrimary() {
        Ruler ruler(m_x);
        QVERIFY(ruler.prepare("[Lineal]\r\nNormalPos=-5000,-4000,-4475,-3973\r\n"));
        QVERIFY(ruler.launch());
        QCOMPARE(m_x.geometry(ruler.window()), QRect(kPrimary.topLeft(), QSize(525, 27)));
    }

    void positionOnTheLeftMonitorComesBack() {
        Ruler ruler(m_x);
        QVERIFY(ruler.prepare("[Lineal]\r\nNormalPos=40,500,565,527\r\n"));
        QVERIFY(ruler.launch());
        QCOMPARE(m_x.geometry(ruler.window()), QRect(40, 500, 525, 27));
    }
};

QTEST_GUILESS_MAIN(TestE2eMonitors)
#include "tst_e2e_monitors.moc"
