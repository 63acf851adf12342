#pragma once
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <optional>

class QScreen;

// The monitors as the window system reports them, and the true resolution of each: how
// many screen pixels make an inch on the glass. The arithmetic works on plain values so
// that it can be tested without screens; monitors() and monitorAt() read Qt's screens.
namespace zv {

enum class Axis { Horizontal, Vertical };

// A monitor, as Qt sees it. With high-DPI scaling off the geometry is in screen pixels,
// so its size is the monitor's mode.
struct MonitorInfo {
    // The connector name ("DP-1", "HDMI-A-1"): on X11 the RandR monitor's name, which the
    // server takes from the output unless the monitor was given a name of its own.
    QString name;
    QRect geometry;
    // Millimetres as the monitor reports them (EDID). Television sets and projectors often
    // report nonsense, and some report nothing (0).
    QSizeF physicalSizeMm;
    bool primary = false;
};

// A monitor's resolution along both axes, in pixels per inch.
struct Calibration {
    double horizontal = 0;
    double vertical = 0;

    double along(Axis axis) const { return axis == Axis::Horizontal ? horizontal : vertical; }
    bool operator==(const Calibration&) const = default;
};

// The range of resolutions that we believe and accept: below it the "inch" would be a
// thumbnail of a wall, above it a phone's panel under a magnifier.
constexpr double MinPixelsPerInch = 50.0;
constexpr double MaxPixelsPerInch = 600.0;
// A monitor that claims to be smaller than this either way is no monitor we could hold a
// card against; it is a placeholder size.
constexpr double MinPlausibleMillimetres = 100.0;
constexpr double MillimetresPerInch = 25.4;

// The pixel size of the monitor as text, "2560x1440".
QString modeText(const MonitorInfo& monitor);

// The resolution that the reported size gives along the axis; 0 when the monitor reports
// no size along it (or a size that is not a number).
double reportedPixelsPerInch(const MonitorInfo& monitor, Axis axis);

// Whether the reported size can be believed: at least MinPlausibleMillimetres wide and
// high, and MinPixelsPerInch to MaxPixelsPerInch along both axes.
bool reportedSizePlausible(const MonitorInfo& monitor);

// Whether a resolution lies in the accepted range (NaN does not).
bool isAcceptedPixelsPerInch(double ppi);

// Where a true resolution comes from.
enum class ResolutionSource {
    Calibration, // the user's calibration of this monitor
    Reported,    // the monitor's own size report
    Logical,     // neither: the desktop's logical resolution stands in
};

struct TrueResolution {
    double pixelsPerInch = 0;
    ResolutionSource source = ResolutionSource::Logical;

    // False when the monitor reports no usable size and has not been calibrated, so the
    // value is merely the logical resolution: the moment to offer the calibration.
    bool usable() const { return source != ResolutionSource::Logical; }
    bool operator==(const TrueResolution&) const = default;
};

// The true resolution of the monitor along the axis: the calibration if there is one, else
// the reported size if plausible, else the logical resolution.
TrueResolution trueResolution(const MonitorInfo& monitor, Axis axis,
                              const std::optional<Calibration>& calibration, double logicalPpi);

// The index of the monitor that holds the point; if none does, the primary's; if there is
// no primary either, the first. -1 only for an empty list. Where monitors overlap (mirrored
// outputs), the first in the list wins.
qsizetype monitorIndexAt(const QList<MonitorInfo>& monitors, QPoint point);

// What Qt reports for one screen.
MonitorInfo monitorInfo(const QScreen& screen);
// Every monitor, in Qt's order of screens.
QList<MonitorInfo> monitors();
// The monitor that holds the point, else the primary. Without any screen (which Qt does
// not allow while the program runs) an empty MonitorInfo, whose true resolution is the
// logical one.
MonitorInfo monitorAt(QPoint point);

// The whole desktop over all monitors (a 1024×768 stand-in without any screen).
QRect desktopRect();
// The top-left corner of the primary monitor.
QPoint primaryScreenOrigin();

} // namespace zv
