#include "platform/DesktopScale.h"

#include <QtTest>

// The desktop's scaling as the program can tell it with Qt's own scaling off.
class TestDesktopScale : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void hints_data() {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QByteArray>("qt");
        QTest::addColumn<QByteArray>("gdk");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<double>("expected");
        QTest::newRow("nothing set") << 1.0 << QByteArray() << QByteArray() << 96.0 << 1.0;
        QTest::newRow("Qt scales") << 2.0 << QByteArray("1.5") << QByteArray("3") << 192.0 << 2.0;
        QTest::newRow("QT_SCALE_FACTOR")
            << 1.0 << QByteArray(" 1.25 ") << QByteArray("2") << 192.0 << 1.25;
        QTest::newRow("QT_SCALE_FACTOR of 1 asks on")
            << 1.0 << QByteArray("1") << QByteArray("2") << 96.0 << 2.0;
        QTest::newRow("GDK_SCALE") << 1.0 << QByteArray() << QByteArray("2") << 96.0 << 2.0;
        QTest::newRow("GDK_SCALE is whole only")
            << 1.0 << QByteArray() << QByteArray("1.5") << 96.0 << 1.0;
        QTest::newRow("Xft.dpi 192") << 1.0 << QByteArray() << QByteArray() << 192.0 << 2.0;
        QTest::newRow("Xft.dpi 120") << 1.0 << QByteArray() << QByteArray() << 120.0 << 1.25;
        QTest::newRow("Xft.dpi 97 is a rounding")
            << 1.0 << QByteArray() << QByteArray() << 97.0 << 1.0;
        QTest::newRow("Xft.dpi 72 shrinks") << 1.0 << QByteArray() << QByteArray() << 72.0 << 0.75;
        QTest::newRow("odd texts are passed over")
            << 1.0 << QByteArray("1,5") << QByteArray("zwei") << 144.0 << 1.5;
        QTest::newRow("implausible values are passed over")
            << qQNaN() << QByteArray("100") << QByteArray("-2") << 0.0 << 1.0;
        QTest::newRow("infinite dpi") << 1.0 << QByteArray("0") << QByteArray("0") << qInf() << 1.0;
    }
    void hints() {
        QFETCH(double, ratio);
        QFETCH(QByteArray, qt);
        QFETCH(QByteArray, gdk);
        QFETCH(double, dpi);
        QFETCH(double, expected);
        QCOMPARE(zv::desktopScale(zv::DesktopScaleHints{ratio, qt, gdk, dpi}), expected);
    }

    // Without a screen the environment alone speaks.
    void environmentWithoutAScreen() {
        qputenv("QT_SCALE_FACTOR", "");
        qputenv("GDK_SCALE", "2");
        QCOMPARE(zv::desktopScale(static_cast<const QScreen*>(nullptr)), 2.0);
        qunsetenv("GDK_SCALE");
        QCOMPARE(zv::desktopScale(static_cast<const QScreen*>(nullptr)), 1.0);
    }
};

QTEST_GUILESS_MAIN(TestDesktopScale)
#include "tst_desktopscale.moc"
