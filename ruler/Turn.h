#pragma once
#include <QPointF>
#include <QPolygonF>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QTransform>
#include <optional>

// A ruler laid at an angle: the angle itself, its texts, and where a turned ruler lies on
// the screen. Pure: no widget, no window.
//
// Angles are whole tenths of a degree, so that sums of steps never drift and every angle
// the user can see is one the program can hold. A positive angle turns the ruler
// counter-clockwise as the user sees it (the far end of a horizontal ruler goes up),
// although screen y grows downwards.
namespace zv::turn {

constexpr int kMinTenths = -1799; // -179,9°
constexpr int kMaxTenths = 1800;  // 180,0°
constexpr int kFullTurn = 3600;
// The wheel's steps: one notch, and one notch with the shift key.
constexpr int kFineStep = 10;
constexpr int kCoarseStep = 150;

// Any number of tenths brought into kMinTenths..kMaxTenths by whole turns (-180° is
// 180°). 64 bits in, so that the sum of an angle and any number of steps fits.
int normalized(long long tenths);
// The angle after `notches` wheel notches of `step` tenths each, normalized.
int turnedBy(int tenths, int notches, int step);

// The angle as the settings file keeps it: "30.0", "-179.9", with "." as the decimal sign.
QString storedText(int tenths);
// Reads the stored form back; also a whole number ("30"). Anything else, or an angle out of
// range, is damaged: no value.
std::optional<int> parseStored(const QString& text);
// The angle as the user reads it: "30,0°", "-12,5°".
QString displayText(int tenths);

// What the user typed into the angle dialog: degrees with at most one decimal, a comma or
// a point as the decimal sign, an optional sign and "°", blanks around. Either the angle,
// or a German message that says what is wrong.
struct Entry {
    int tenths = 0;
    QString error; // empty when the entry is an angle

    bool ok() const { return error.isEmpty(); }
};
Entry parseEntry(const QString& text);

// The resolution, in pixels per inch, along a line at `degrees` from the horizontal on a
// monitor with the horizontal and vertical resolutions rH and rV:
// r = 1 / sqrt(cos²θ / rH² + sin²θ / rV²). Equal resolutions give that resolution at
// every angle.
double resolutionAlong(double rH, double rV, double degrees);
// The same for the axis of a ruler turned by `tenths`: a horizontal ruler's axis lies at
// the angle itself, a vertical one's a quarter turn further.
double axisResolution(double rH, double rV, int tenths, bool horizontalRuler);

// Where a point lies in terms of the ruler's axis.
struct AxisPlace {
    double along = 0;  // ruler-local x on a horizontal ruler, y on a vertical one
    double across = 0; // the other ruler-local coordinate
    int pixel = 0;     // the ruler pixel along the axis that holds the point (floor of along)
    bool over = false; // the point lies on the ruler

    bool operator==(const AxisPlace&) const = default;
};

// A ruler of a given unturned rectangle turned by an angle about the rectangle's top-left
// corner, the corner where a horizontal scale starts, which stays where it is.
//
// Coordinates are continuous: a pixel (x, y) is the unit square from (x, y) to
// (x + 1, y + 1), and the turning corner is the top-left corner of the rectangle's first
// pixel. Three systems: screen (or the parent's coordinates), ruler-local (the unturned
// ruler's own pixels, from 0 to its width and height) and box-local (the bounding box's
// pixels, the turned ruler's window).
class TurnedRuler {
public:
    TurnedRuler(const QRect& unturned, int tenths);

    const QRect& unturned() const { return m_rect; }
    int tenths() const { return m_tenths; }
    bool turned() const { return m_tenths != 0; }

    // The smallest rectangle of whole pixels that holds the turned ruler: the lowest
    // coordinate of the corners rounded down, the highest rounded up, so that the box
    // always holds the whole shape. At multiples of 90° the turn is exact, so the box is
    // the turned rectangle itself (at 0° the unturned one).
    const QRect& box() const { return m_box; }
    // The turning corner in the box's pixels (always whole: the box's corner is).
    QPoint pivotInBox() const { return m_rect.topLeft() - m_box.topLeft(); }

    // The four corners, starting at the turning corner and going round as the unturned
    // rectangle's top-left, top-right, bottom-right, bottom-left.
    QPolygonF shape() const;
    QPolygonF shapeInBox() const;
    // The pixels of the box whose centres lie on the turned ruler (half-open: a centre on
    // the top or left edge of a row's span counts, on the far edge not), as the window's
    // shape. The whole box when the ruler is not turned or lies at a multiple of 90°.
    QRegion maskInBox() const;

    // Ruler-local to box-local coordinates, and box-local to ruler-local.
    QTransform rulerToBox() const;
    QTransform boxToRuler() const;

    // A point in box-local coordinates, or on the screen, in terms of the axis. Points are
    // continuous; for a pixel, pass its centre (pixelCentre).
    AxisPlace projectFromBox(QPointF p, bool horizontalRuler) const;
    AxisPlace projectFromScreen(QPointF p, bool horizontalRuler) const;
    static QPointF pixelCentre(QPoint p) { return QPointF(p.x() + 0.5, p.y() + 0.5); }

private:
    QPointF toRuler(QPointF boxPoint) const;

    QRect m_rect;
    int m_tenths;
    double m_cos;
    double m_sin;
    QRect m_box;
};

} // namespace zv::turn
