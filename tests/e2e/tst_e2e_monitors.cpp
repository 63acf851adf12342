#include "XDriver.h"
#include "tests/common/Xrandr.h"

#include <QTest>

#include <memory>

using namespace e2e;
using zvtest::xrandr;

// A desktop of 2400 × 1000 pixels whose primary monitor (1600 wide) is not the left one:
// a second monitor of 800 pixels lies left of it.
class TestE2eMonitors : public QObject {
    Q_OBJECT

    XSession m_x;

    static constexpr QRect kPrimary{800, 0, 1600, 1000};

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(m_x.isOpen(), "no X display; run through with-xvfb");
        QCOMPARE(m_x.screenSize(), QSize(2400, 1000));
        QVERIFY(zvtest::setTwoMonitors());
        QByteArray monitors;
        QVERIFY(xrandr({"--listmonitors"}, &monitors));
        QVERIFY2(monitors.contains("Monitors: 2"), monitors.constData());
    }

    // Where the ruler opens: on the primary monitor, which is not the left one, unless the
    // file puts it on a monitor.
    void opensWhereTheFileSays_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("first start: on the primary monitor")
            << QByteArray() << QRect(kPrimary.topLeft(), QSize(525, 27));
        QTest::newRow("position off every monitor: on the primary")
            << QByteArray("[Lineal]\r\nNormalPos=-5000,-4000,-4475,-3973\r\n")
            << QRect(kPrimary.topLeft(), QSize(525, 27));
        QTest::newRow("position on the left monitor comes back")
            << QByteArray("[Lineal]\r\nNormalPos=40,500,565,527\r\n") << QRect(40, 500, 525, 27);
    }
    void opensWhereTheFileSays() {
        QFETCH(QByteArray, ini);
        QFETCH(QRect, expected);
        Ruler ruler(m_x);
        QVERIFY(ruler.prepare(ini));
        QVERIFY(ruler.launch());
        QCOMPARE(m_x.geometry(ruler.window()), expected);
    }

    // The ruler goes onto the monitor left of the primary one and snaps at the edges of
    // the whole desktop.
    void dragsOntoTheLeftMonitorAndSnapsAtTheDesktopsEdges() {
        Ruler ruler(m_x);
        QVERIFY(ruler.prepare());
        QVERIFY(ruler.launch());
        const WindowId w = ruler.window();
        m_x.drag(QPoint(850, 13), QPoint(150, 313));
        QVERIFY(m_x.waitGeometry(w, QRect(100, 300, 525, 27)));
        // Grabbed 20 pixels below its top and pulled to y = 5: across the whole desktop.
        m_x.drag(QPoint(120, 320), QPoint(120, 5));
        QVERIFY(m_x.waitGeometry(w, QRect(0, 0, 2400, 27)));
        // Grabbed 50 pixels from its left end and pulled to x = 5: down the whole desktop.
        m_x.drag(QPoint(50, 13), QPoint(5, 300));
        QVERIFY(m_x.waitGeometry(w, QRect(0, 0, 27, 1000)));
    }
};

QTEST_GUILESS_MAIN(TestE2eMonitors)
#include "tst_e2e_monitors.moc"
