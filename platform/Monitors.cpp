/*
 * Turns Qt's screens into plain MonitorInfo values and computes resolutions and point lookups from
 * those values alone. Nothing is cached: each call reads the screens again, so a returned value
 * does not follow later layout changes. monitorAt joins the two halves by handing a new list to
 * monitorIndexAt.
 */
#include "platform/Monitors.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace zv {

QString modeText(const MonitorInfo& monitor) {
    return QStringLiteral("%1x%2").arg(monitor.geometry.width()).arg(monitor.geometry.height());
}

double reportedPixelsPerInch(const MonitorInfo& monitor, Axis axis) {
    const double pixels =
        axis == Axis::Horizontal ? monitor.geometry.width() : monitor.geometry.height();
    const double mm =
        axis == Axis::Horizontal ? monitor.physicalSizeMm.width() : monitor.physicalSizeMm.height();
    // Written so that a NaN size fails the test as well as 0 and negative ones.
    if (!(mm > 0) || !std::isfinite(mm)) return 0;
    // 2560 pixels over 597 mm give 2560 * 25.4 / 597, about 108.9.
    return pixels * MillimetresPerInch / mm;
}

bool isAcceptedPixelsPerInch(double ppi) {
    return ppi >= MinPixelsPerInch && ppi <= MaxPixelsPerInch;
}

bool reportedSizePlausible(const MonitorInfo& monitor) {
    const QSizeF mm = monitor.physicalSizeMm;
    // Negated comparisons, so that a NaN side is rejected too.
    if (!(mm.width() >= MinPlausibleMillimetres) || !(mm.height() >= MinPlausibleMillimetres))
        return false;
    // Both axes must pass, so one bad side discards the report for the other axis as well.
    return isAcceptedPixelsPerInch(reportedPixelsPerInch(monitor, Axis::Horizontal)) &&
           isAcceptedPixelsPerInch(reportedPixelsPerInch(monitor, Axis::Vertical));
}

TrueResolution trueResolution(const MonitorInfo& monitor, Axis axis,
                              const std::optional<Calibration>& calibration, double logicalPpi) {
    // Only the requested axis is tested: a calibration left at 0 along it falls through to the
    // report, while the other axis can still be used.
    if (calibration && isAcceptedPixelsPerInch(calibration->along(axis)))
        return {calibration->along(axis), ResolutionSource::Calibration};
    if (reportedSizePlausible(monitor))
        return {reportedPixelsPerInch(monitor, axis), ResolutionSource::Reported};
    // Passed on without a range check.
    return {logicalPpi, ResolutionSource::Logical};
}

qsizetype monitorIndexAt(const QList<MonitorInfo>& monitors, QPoint point) {
    // QRect::contains counts the edge pixels: a 1920 wide monitor at x 0 holds 0 to 1919, and 1920
    // belongs to its right-hand neighbour.
    for (qsizetype i = 0; i < monitors.size(); ++i)
        if (monitors[i].geometry.contains(point)) return i;
    for (qsizetype i = 0; i < monitors.size(); ++i)
        if (monitors[i].primary) return i;
    return monitors.isEmpty() ? -1 : 0;
}

MonitorInfo monitorInfo(const QScreen& screen) {
    return {screen.name(), screen.geometry(), screen.physicalSize(),
            &screen == QGuiApplication::primaryScreen()};
}

QList<MonitorInfo> monitors() {
    QList<MonitorInfo> result;
    const QList<QScreen*> screens = QGuiApplication::screens();
    result.reserve(screens.size());
    for (const QScreen* s : screens)
        result.append(monitorInfo(*s));
    return result;
}

MonitorInfo monitorAt(QPoint point) {
    const QList<MonitorInfo> all = monitors();
    const qsizetype i = monitorIndexAt(all, point);
    // An empty list gives -1, which must not reach the indexing.
    return i < 0 ? MonitorInfo{} : all[i];
}

QRect desktopRect() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualGeometry() : QRect(0, 0, 1024, 768);
}

QPoint primaryScreenOrigin() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().topLeft() : QPoint(0, 0);
}

} // namespace zv
