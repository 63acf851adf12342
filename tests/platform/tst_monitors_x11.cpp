// The monitors as Qt's X11 platform reports them, on a private Xvfb display of 2400 x 1000
// whose RandR monitors this test rearranges while it runs.
#include "platform/Monitors.h"
#include "tests/common/Xrandr.h"

#include <QGuiApplication>
#include <QProcess>
#include <QtTest>

using zvtest::xrandr;

namespace {
std::optional<zv::MonitorInfo> named(const QString& name) {
    for (const zv::MonitorInfo& m : zv::monitors())
        if (m.name == name) return m;
    return std::nullopt;
}

QStringList names() {
    QStringList result;
    for (const zv::MonitorInfo& m : zv::monitors())
        result << m.name;
    result.sort();
    return result;
}
} // namespace

class TestMonitorsX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void twoMonitorsWithTheirSizes();
    void monitorAtFollowsTheLayout();
    void aTelevisionReportsNoUsableSize();
};

void TestMonitorsX11::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // Before: Xvfb's automatic monitor over the whole screen.
    QCOMPARE(zv::monitors().size(), 1);
    // A primary monitor of exactly 4 pixels per millimetre in place of the automatic one,
    // and one of 8 left of it. The program is running: Qt must notice the change.
    QVERIFY(zvtest::setTwoMonitors());
    QTRY_COMPARE(names(), QStringList({"L", "P"}));
}

void TestMonitorsX11::twoMonitorsWithTheirSizes() {
    const auto p = named(QStringLiteral("P"));
    const auto l = named(QStringLiteral("L"));
    QVERIFY(p && l);
    QCOMPARE(p->geometry, QRect(800, 0, 1600, 1000));
    QCOMPARE(p->physicalSizeMm, QSizeF(400, 250));
    QVERIFY(p->primary);
    QCOMPARE(zv::modeText(*p), QStringLiteral("1600x1000"));
    QCOMPARE(l->geometry, QRect(0, 0, 800, 1000));
    QCOMPARE(l->physicalSizeMm, QSizeF(100, 125));
    QVERIFY(!l->primary);

    for (zv::Axis axis : {zv::Axis::Horizontal, zv::Axis::Vertical}) {
        const zv::TrueResolution rp = zv::trueResolution(*p, axis, std::nullopt, 96);
        const zv::TrueResolution rl = zv::trueResolution(*l, axis, std::nullopt, 96);
        QCOMPARE(rp.source, zv::ResolutionSource::Reported);
        QCOMPARE(rl.source, zv::ResolutionSource::Reported);
        QVERIFY(qAbs(rp.pixelsPerInch - 101.6) < 1e-9);
        QVERIFY(qAbs(rl.pixelsPerInch - 203.2) < 1e-9);
    }
}

void TestMonitorsX11::monitorAtFollowsTheLayout() {
    QCOMPARE(zv::monitorAt({0, 0}).name, QStringLiteral("L"));
    QCOMPARE(zv::monitorAt({799, 999}).name, QStringLiteral("L"));
    QCOMPARE(zv::monitorAt({800, 0}).name, QStringLiteral("P"));
    QCOMPARE(zv::monitorAt({-50, -50}).name, QStringLiteral("P"));
}

void TestMonitorsX11::aTelevisionReportsNoUsableSize() {
    // In L's place a monitor that reports an aspect ratio for a size, as television sets do.
    QVERIFY(xrandr({"--delmonitor", "L"}));
    QVERIFY(xrandr({"--setmonitor", "TV", "800/16x1000/9+0+0", "none"}));
    QTRY_COMPARE(names(), QStringList({"P", "TV"}));
    const zv::MonitorInfo tv = zv::monitorAt({10, 10});
    QCOMPARE(tv.name, QStringLiteral("TV"));
    QCOMPARE(tv.physicalSizeMm, QSizeF(16, 9));
    QVERIFY(!zv::reportedSizePlausible(tv));
    const zv::TrueResolution r = zv::trueResolution(tv, zv::Axis::Horizontal, std::nullopt, 96);
    QCOMPARE(r.source, zv::ResolutionSource::Logical);
    QCOMPARE(r.pixelsPerInch, 96.0);
}

QTEST_MAIN(TestMonitorsX11)
#include "tst_monitors_x11.moc"
