#pragma once
#include "ruler/Edges.h"
#include "ruler/RulerTypes.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class DrawingScale;

// Measuring between things on the screen: the space of like pixels around a point, and a
// box between two points. Pure, on a picture of the desktop, so that the X11 read and the
// portal's picture take the same path and the search can be tried on made-up pictures.
//
// Points and rectangles are in the picture's pixels. Like and unlike follow the rule of edge
// snapping: a pixel is unlike another when one of red, green and blue differs by more than
// edges::kThreshold.
namespace spacing {
// How many measurements stay on screen; a new one beyond them takes the oldest one's place.
constexpr int kKept = 32;
} // namespace spacing

// The run of pixels like the one at `at` that reaches it without a break: along its row to
// the left and right, along its column up and down. The rectangle spans the row's run across
// and the column's run down, so its size is the space measured (a gap from column 200 to 299
// is 100 wide). The search stays within `bounds` (a monitor: a run ends at its border) and
// the picture. Pixels in `leftOut` (our own windows on the desktop) are passed over as if
// they were not there: a run goes on beyond them where like pixels follow, else it ends at
// the last like pixel before them. Null when `at` lies outside `bounds`, the picture, or
// in a part left out.
QRect spacingRun(const QImage& picture, QPoint at, const QRect& bounds,
                 const QList<QRect>& leftOut = {});

// The point a corner of a box snaps to: each of its coordinates to the nearest edge within
// `reach` on the row (for x) and the column (for y) through it, the lower of two as near;
// a coordinate with no edge that close stays. An edge at x lies between the pixels x - 1
// and x. Only pixels within `bounds` and the picture count.
QPoint snappedCorner(const QImage& picture, QPoint at, const QRect& bounds,
                     int reach = edges::kReach);

// The distance across and down between two points: (700, 400) to (950, 480) is 250 × 80.
QSize boxSize(QPoint from, QPoint to);

// A size as the label and the clipboard show it, each side read as the ruler reads a
// distance (the unit, the resolution along that side in pixels per inch, the drawing
// scale): "200 × 150 pix", "5,29 × 3,97 cm"; where the two sides read in different units
// of a drawing scale, each keeps its own ("5,00 m × 80,00 cm").
QString sizeText(RulerTypes::TUnits units, QSize pixels, double horizontalResolution,
                 double verticalResolution, const DrawingScale& scale);
