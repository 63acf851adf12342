/*
 * Checks how a monitor's pixels and reported millimetres become a resolution, when that report is
 * believed, which source wins among calibration, report and logical value, and which monitor a
 * point belongs to. All but the last test build their monitors by hand with monitor(), so sizes no
 * real screen would report can be tried and the results do not depend on the machine. The last
 * test compares the layer over Qt with the screens Qt itself lists. Expected values sit in the
 * _data functions, one row per case.
 */
#include "platform/Monitors.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>
#include <limits>

using zv::Axis;
using zv::Calibration;
using zv::MonitorInfo;
using zv::ResolutionSource;
using zv::TrueResolution;

// These three types are used as test data columns, which QtTest stores by their meta-type. The
// macro has to stand outside any namespace, hence the qualified names.
Q_DECLARE_METATYPE(zv::Axis)
Q_DECLARE_METATYPE(zv::ResolutionSource)
Q_DECLARE_METATYPE(std::optional<zv::Calibration>)

namespace {
// NaN compares false with everything, so a check such as "size <= 0" lets it through. The rows
// using it make sure that it is caught.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// Builds a monitor from its pixel size, its millimetres and the position of its top left corner on
// the desktop. The braces fill the fields by position, so their order must follow MonitorInfo.
MonitorInfo monitor(QSize pixels, QSizeF mm, QPoint at = {}, bool primary = false,
                    const QString& name = QStringLiteral("DP-1")) {
    return {name, QRect(at, pixels), mm, primary};
}
} // namespace

class TestMonitors : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void modeText();
    void reportedPixelsPerInch_data();
    void reportedPixelsPerInch();
    void plausibility_data();
    void plausibility();
    void trueResolution_data();
    void trueResolution();
    void monitorIndexAt_data();
    void monitorIndexAt();
    void qtScreensAsMonitors();
};

void TestMonitors::modeText() {
    QCOMPARE(zv::modeText(monitor({2560, 1440}, {597, 336})), QStringLiteral("2560x1440"));
    // The text depends on the pixel size alone: neither the negative position nor the missing
    // millimetres of this monitor leave a trace in it.
    QCOMPARE(zv::modeText(monitor({800, 1000}, {}, {-800, 0})), QStringLiteral("800x1000"));
}

// The expected value is pixels * 25.4 / millimetres along each axis. For the first row that is
// 1600 * 25.4 / 400 = 101.6 across and 1000 * 25.4 / 250 = 101.6 down.
void TestMonitors::reportedPixelsPerInch_data() {
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<QSizeF>("mm");
    QTest::addColumn<double>("horizontal");
    QTest::addColumn<double>("vertical");

    // The two monitors of the Xvfb set-up: a millimetre is 4 and 8 pixels.
    QTest::newRow("4 px per mm") << QSize(1600, 1000) << QSizeF(400, 250) << 101.6 << 101.6;
    QTest::newRow("8 px per mm") << QSize(800, 1000) << QSizeF(100, 125) << 203.2 << 203.2;
    QTest::newRow("27 inch QHD") << QSize(2560, 1440) << QSizeF(597, 336) << 2560 * 25.4 / 597
                                 << 1440 * 25.4 / 336;
    // Pixels that are not square give two different resolutions.
    QTest::newRow("anamorphic") << QSize(1280, 1024) << QSizeF(400, 300) << 81.28 << 86.69866;
    // From here on a length that is zero, negative or not finite must give 0, meaning no known
    // resolution, instead of a division by zero or a negative value.
    QTest::newRow("no size") << QSize(1920, 1080) << QSizeF(0, 0) << 0.0 << 0.0;
    // Each axis is worked out by itself: 1920 * 25.4 / 480 = 101.6 stands although the height is
    // missing.
    QTest::newRow("width only") << QSize(1920, 1080) << QSizeF(480, 0) << 101.6 << 0.0;
    QTest::newRow("negative") << QSize(1920, 1080) << QSizeF(-480, -270) << 0.0 << 0.0;
    QTest::newRow("not a number") << QSize(1920, 1080) << QSizeF(NaN, NaN) << 0.0 << 0.0;
    QTest::newRow("infinite") << QSize(1920, 1080) << QSizeF(Inf, Inf) << 0.0 << 0.0;
}

void TestMonitors::reportedPixelsPerInch() {
    QFETCH(QSize, pixels);
    QFETCH(QSizeF, mm);
    QFETCH(double, horizontal);
    QFETCH(double, vertical);
    const MonitorInfo m = monitor(pixels, mm);
    // An absolute tolerance also works for the rows expecting 0 and covers the rounded 86.69866,
    // where 1024 * 25.4 / 300 is 86.698666... A NaN result fails too, since its comparison is
    // false.
    QVERIFY2(qAbs(zv::reportedPixelsPerInch(m, Axis::Horizontal) - horizontal) < 1e-4,
             qPrintable(QString::number(zv::reportedPixelsPerInch(m, Axis::Horizontal))));
    QVERIFY2(qAbs(zv::reportedPixelsPerInch(m, Axis::Vertical) - vertical) < 1e-4,
             qPrintable(QString::number(zv::reportedPixelsPerInch(m, Axis::Vertical))));
}

void TestMonitors::plausibility_data() {
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<QSizeF>("mm");
    QTest::addColumn<bool>("plausible");

    QTest::newRow("27 inch QHD") << QSize(2560, 1440) << QSizeF(597, 336) << true;
    // About 332 px per inch along both axes: dense, but well below the upper limit.
    QTest::newRow("laptop 4K") << QSize(3840, 2160) << QSizeF(294, 165) << true;
    QTest::newRow("xvfb primary") << QSize(1600, 1000) << QSizeF(400, 250) << true;
    QTest::newRow("xvfb left") << QSize(800, 1000) << QSizeF(100, 125) << true;
    // Television sets and projectors: an aspect ratio instead of a size, or nothing.
    QTest::newRow("16 x 9 mm") << QSize(1920, 1080) << QSizeF(16, 9) << false;
    // The resolution would pass, 1920 * 25.4 / 160 = 304.8, so it is the height of 90 mm that
    // rules this one out.
    QTest::newRow("160 x 90 mm") << QSize(1920, 1080) << QSizeF(160, 90) << false;
    QTest::newRow("zero") << QSize(1920, 1080) << QSizeF(0, 0) << false;
    QTest::newRow("NaN") << QSize(1920, 1080) << QSizeF(NaN, NaN) << false;
    QTest::newRow("infinite") << QSize(1920, 1080) << QSizeF(Inf, Inf) << false;
    // The limits: at least 100 mm either way, 50 to 600 px per inch along both axes.
    QTest::newRow("100 mm square") << QSize(400, 400) << QSizeF(100, 100) << true;
    // At 400 pixels the resolution stays near 101.7, so this row and the next fail on the length
    // alone.
    QTest::newRow("99.9 mm wide") << QSize(400, 400) << QSizeF(99.9, 100) << false;
    QTest::newRow("99.9 mm high") << QSize(400, 400) << QSizeF(100, 99.9) << false;
    // 254 mm are ten inches, so the resolution is a tenth of the pixel count: 500 gives exactly
    // 50, which still counts, and 499 gives 49.9, which does not.
    QTest::newRow("50 ppi") << QSize(500, 500) << QSizeF(254, 254) << true;
    QTest::newRow("49.9 ppi wide") << QSize(499, 500) << QSizeF(254, 254) << false;
    QTest::newRow("49.9 ppi high") << QSize(500, 499) << QSizeF(254, 254) << false;
    // 127 mm are five inches: 3000 / 5 = 600 is still accepted, 3001 / 5 = 600.2 is not. One axis
    // over the limit is enough to reject the monitor.
    QTest::newRow("600 ppi") << QSize(3000, 3000) << QSizeF(127, 127) << true;
    QTest::newRow("600.2 ppi") << QSize(3001, 3000) << QSizeF(127, 127) << false;
    // A wall-sized projector image claims a believable size but a resolution far below
    // any screen we could hold a card to.
    QTest::newRow("projector 3 m") << QSize(1920, 1080) << QSizeF(3000, 1700) << false;
    // The width alone would pass with about 94 px per inch; a believable axis does not make up for
    // the other.
    QTest::newRow("one axis nonsense") << QSize(1920, 1080) << QSizeF(520, 10) << false;
    // The millimetres are fine here, but no pixels means 0 px per inch, below the lower limit.
    QTest::newRow("no pixels") << QSize(0, 0) << QSizeF(500, 300) << false;
}

void TestMonitors::plausibility() {
    QFETCH(QSize, pixels);
    QFETCH(QSizeF, mm);
    QFETCH(bool, plausible);
    QCOMPARE(zv::reportedSizePlausible(monitor(pixels, mm)), plausible);
}

void TestMonitors::trueResolution_data() {
    QTest::addColumn<QSizeF>("mm");
    QTest::addColumn<std::optional<Calibration>>("calibration");
    QTest::addColumn<Axis>("axis");
    QTest::addColumn<double>("ppi");
    QTest::addColumn<ResolutionSource>("source");

    const std::optional<Calibration> none;
    const QSizeF good(400, 250); // 101.6 both ways at 1600 x 1000
    // With the 1600 x 1000 pixels used for every row this would be 2540 px per inch across, far
    // outside the limits, so the report is not believed.
    const QSizeF tv(16, 9);
    // The two axes differ on purpose, so that a mix-up of horizontal and vertical shows in the
    // result. Both also differ from the reported 101.6.
    const auto cal = std::optional<Calibration>(Calibration{108.79, 110.5});

    QTest::newRow("calibration wins, horizontal")
        << good << cal << Axis::Horizontal << 108.79 << ResolutionSource::Calibration;
    QTest::newRow("calibration wins, vertical")
        << good << cal << Axis::Vertical << 110.5 << ResolutionSource::Calibration;
    // A calibration does not need a plausible report beside it.
    QTest::newRow("calibration of a silent monitor")
        << tv << cal << Axis::Horizontal << 108.79 << ResolutionSource::Calibration;
    QTest::newRow("reported") << good << none << Axis::Vertical << 101.6
                              << ResolutionSource::Reported;
    // 96 is the logical resolution the test passes in; it comes back unchanged when neither of the
    // other sources can be used.
    QTest::newRow("implausible: logical")
        << tv << none << Axis::Horizontal << 96.0 << ResolutionSource::Logical;
    QTest::newRow("nothing reported: logical")
        << QSizeF() << none << Axis::Vertical << 96.0 << ResolutionSource::Logical;
    // A calibration outside the accepted range is none (the settings never hand one in,
    // but nothing else may trust that).
    QTest::newRow("calibration out of range")
        << good << std::optional<Calibration>(Calibration{700, 20}) << Axis::Horizontal << 101.6
        << ResolutionSource::Reported;
    // With the calibration and the report both unusable, the choice falls through two steps to the
    // logical value.
    QTest::newRow("calibration NaN") << tv << std::optional<Calibration>(Calibration{NaN, NaN})
                                     << Axis::Vertical << 96.0 << ResolutionSource::Logical;
    // Asks for the axis whose calibration of 20 is too low. The acceptable 100 of the other axis
    // must not be used in its place.
    QTest::newRow("one axis out of range")
        << good << std::optional<Calibration>(Calibration{100, 20}) << Axis::Vertical << 101.6
        << ResolutionSource::Reported;
}

void TestMonitors::trueResolution() {
    QFETCH(QSizeF, mm);
    QFETCH(std::optional<Calibration>, calibration);
    QFETCH(Axis, axis);
    QFETCH(double, ppi);
    QFETCH(ResolutionSource, source);
    const TrueResolution r = zv::trueResolution(monitor({1600, 1000}, mm), axis, calibration, 96);
    QCOMPARE(r.source, source);
    // The calibrated and logical values are handed through, but 101.6 is calculated, so a tiny
    // rounding difference is allowed.
    QVERIFY2(qAbs(r.pixelsPerInch - ppi) < 1e-9, qPrintable(QString::number(r.pixelsPerInch)));
    // The logical value is still returned as a number, but usable() tells the caller that it does
    // not come from a measurement or a report.
    QCOMPARE(r.usable(), source != ResolutionSource::Logical);
}

void TestMonitors::monitorIndexAt_data() {
    QTest::addColumn<QList<MonitorInfo>>("monitors");
    QTest::addColumn<QPoint>("point");
    // The rows spell out qsizetype(...) because QtTest checks the type of each value against its
    // column, and a plain int would not match on a 64-bit system.
    QTest::addColumn<qsizetype>("index");

    // The Xvfb set-up: L left of the primary P.
    const QList<MonitorInfo> pl{monitor({1600, 1000}, {400, 250}, {800, 0}, true, "P"),
                                monitor({800, 1000}, {100, 125}, {0, 0}, false, "L")};
    // The result is a place in the given list, not an order from left to right: the primary is
    // listed first although it stands on the right.
    QTest::newRow("on the primary") << pl << QPoint(1000, 10) << qsizetype(0);
    QTest::newRow("on the left one") << pl << QPoint(10, 10) << qsizetype(1);
    // The left monitor covers x from 0 to 799 and y from 0 to 999. This row and the next make sure
    // that the shared edge belongs to one monitor only.
    QTest::newRow("last pixel of the left one") << pl << QPoint(799, 999) << qsizetype(1);
    QTest::newRow("first pixel of the primary") << pl << QPoint(800, 0) << qsizetype(0);
    // A point on no monitor goes to the primary and not to the nearest one: this one is a single
    // pixel above the left monitor.
    QTest::newRow("above both: primary") << pl << QPoint(10, -1) << qsizetype(0);
    QTest::newRow("below both: primary") << pl << QPoint(10, 1000) << qsizetype(0);
    // The primary starts at 800 and is 1600 wide, so 2400 is the first column past its right edge.
    QTest::newRow("far right: primary") << pl << QPoint(2400, 500) << qsizetype(0);

    // A monitor left of the primary, in negative coordinates, and a gap between two.
    const QList<MonitorInfo> gap{monitor({1920, 1080}, {}, {0, 0}, false, "A"),
                                 monitor({1280, 1024}, {}, {-1280, 0}, false, "B"),
                                 monitor({1920, 1080}, {}, {2000, 0}, true, "C")};
    // The last pixel of B, which covers x from -1280 to -1 and y from 0 to 1023.
    QTest::newRow("negative coordinates") << gap << QPoint(-1, 1023) << qsizetype(1);
    // A ends at x = 1919 and C starts at 2000. The primary is last in this list, so the fallback
    // must go by the flag and not by the first place.
    QTest::newRow("in the gap: primary") << gap << QPoint(1950, 10) << qsizetype(2);
    QTest::newRow("below the short one: primary") << gap << QPoint(-10, 1050) << qsizetype(2);

    const QList<MonitorInfo> noPrimary{monitor({800, 600}, {}, {0, 0}, false, "A"),
                                       monitor({800, 600}, {}, {800, 0}, false, "B")};
    QTest::newRow("no primary: first") << noPrimary << QPoint(-5, -5) << qsizetype(0);
    // Mirrored outputs cover the same pixels; the first in Qt's order answers.
    const QList<MonitorInfo> mirrored{monitor({800, 600}, {}, {0, 0}, false, "A"),
                                      monitor({800, 600}, {}, {0, 0}, true, "B")};
    // B carries the primary flag and still does not win: the flag counts only when no monitor
    // contains the point.
    QTest::newRow("mirrored: first") << mirrored << QPoint(5, 5) << qsizetype(0);
    // An empty list gives -1, so a caller has to check the result before using it as an index.
    QTest::newRow("none at all") << QList<MonitorInfo>() << QPoint(0, 0) << qsizetype(-1);
}

void TestMonitors::monitorIndexAt() {
    QFETCH(QList<MonitorInfo>, monitors);
    QFETCH(QPoint, point);
    QFETCH(qsizetype, index);
    QCOMPARE(zv::monitorIndexAt(monitors, point), index);
}

// The thin layer over Qt, on the offscreen platform's single screen.
void TestMonitors::qtScreensAsMonitors() {
    const QList<MonitorInfo> all = zv::monitors();
    QCOMPARE(all.size(), QGuiApplication::screens().size());
    const QScreen* primary = QGuiApplication::primaryScreen();
    QVERIFY(primary);
    const MonitorInfo inside = zv::monitorAt(primary->geometry().center());
    QCOMPARE(inside.name, primary->name());
    QCOMPARE(inside.geometry, primary->geometry());
    // The millimetres must arrive exactly as Qt reports them, even if they are implausible;
    // judging them is left to reportedSizePlausible().
    QCOMPARE(inside.physicalSizeMm, primary->physicalSize());
    QVERIFY(inside.primary);
    // Nowhere near any screen: the primary answers.
    const MonitorInfo outside = zv::monitorAt(QPoint(-100000, -100000));
    QCOMPARE(outside.geometry, primary->geometry());
    QVERIFY(outside.primary);
}

QTEST_MAIN(TestMonitors)
#include "tst_monitors.moc"
