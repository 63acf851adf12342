#pragma once
#include "ruler/RulerState.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <optional>

namespace zv::turn {
class TurnedRuler;
}

// Edges of what lies on the screen just beyond the ruler's ticked edge, and the place the
// pointer snaps to. Pure: the pixels come in as a picture, so the same code serves the
// X11 reads and the portal's picture and can be tested on made-up strips.
//
// A strip is a few lines of screen pixels running along the scale: rows under or over a
// horizontal ruler, columns beside a vertical one. Places are coordinates along the scale
// in the strip's own frame plus `origin`, so the caller can hand in a strip that starts
// at the ruler's first pixel (origin 0) and get places on the ruler's axis.
namespace edges {
// How many lines beyond the ticked edge are sampled.
constexpr int kLines = 3;
// Two neighbouring pixels differ enough to make an edge when one of red, green and blue
// differs by more than this (0-255). Anti-aliasing of a sharp edge stays below it on a
// lighter step, a real boundary between two surfaces rarely does.
constexpr int kThreshold = 32;
// The pointer jumps to an edge at most this many pixels away.
constexpr int kReach = 8;
} // namespace edges

// The ruler's edge that carries the ticks, and the one of a ruler in this state.
enum class TickedEdge { Bottom, Top, Right, Left };
TickedEdge tickedEdge(const RulerState& s);
inline bool isHorizontal(TickedEdge e) {
    return e == TickedEdge::Bottom || e == TickedEdge::Top;
}
inline Qt::Orientation along(TickedEdge e) {
    return isHorizontal(e) ? Qt::Horizontal : Qt::Vertical;
}

// The side of the screen the ticked edge faces most once the ruler is turned by `tenths`
// of a degree (counter-clockwise on the screen): the bottom edge of a ruler turned by 90°
// faces right.
TickedEdge facingSide(TickedEdge edge, int tenths);

// The screen pixels to sample for a ruler at `ruler` (screen pixels): kLines lines directly
// beyond the ticked edge, as long as the ruler, plus one pixel before its first so that an
// edge at the ruler's first pixel is found (the strip's origin is then the ruler's first
// coordinate along minus one).
QRect sampledStrip(const QRect& ruler, TickedEdge edge);

// The same pixels around a turned ruler. An area given as around the unturned ruler (what
// sampledStrip or the loupe's area give for it) is carried along by the turn: each of its
// pixels becomes the screen pixel nearest to where the pixel's centre lies once turned,
// that is the pixel holding the turned centre. So the lines beyond the ticked edge follow
// the turned edge at one, two, three pixels out, one sample per pixel along the axis, and
// at 0° every pixel stays where it is.
//
// The screen pixels of `flat`, row by row.
QList<QPoint> turnedPixels(const zv::turn::TurnedRuler& ruler, const QRect& flat);
// The smallest rectangle holding all of `points`: what has to be read for them.
QRect boundsOf(const QList<QPoint>& points);
// The picture of `flat` straightened out of `read`, the screen's pixels of `readArea`: pixel
// (x, y) is the read pixel at points[y * width + x], as turnedPixels gives them for `flat`,
// black where a point lies outside the read area. At 0°, with the area read for the points'
// bounds, it is the read picture itself.
QImage straightened(const QImage& read, const QRect& readArea, QSize flat,
                    const QList<QPoint>& points);

// Whether two colours are far enough apart to make an edge between them.
bool isEdgeBetween(QRgb a, QRgb b);

// The places of the edges in the strip, ascending and each once. An edge at place x lies
// between the pixels x - 1 and x, so an object whose pixels run from 200 to 299 has its
// edges at 200 and 300. `along` is the direction of the scale in the picture: Horizontal
// takes each row as a line, Vertical each column. An edge in any one line counts: a thin
// object that touches only the first line beyond the ruler is still something to measure
// to, and lines that disagree (a slanted or text-like outline) give each of their edges.
// The strip's first and last pixels have no neighbour outside it, so no edge is found at
// the strip's two ends: a caller wanting an edge at the ruler's first pixel samples one
// pixel more before it.
QList<int> findEdges(const QImage& strip, Qt::Orientation along, int origin = 0);

// The edge nearest to `pointer` within `reach` pixels, the lower one of two as near; none
// when no edge is that close. `edges` ascending, as findEdges gives them.
std::optional<int> nearestEdge(const QList<int>& edges, int pointer, int reach = edges::kReach);

// The place the pointer snaps to on the strip: the nearest edge within reach, else the
// pointer's own place. Looks only at the pixels within reach of the pointer, so a pointer
// move costs the same on any length of ruler.
struct Snap {
    int place = 0;
    bool snapped = false; // the place is an edge, not where the pointer is

    bool operator==(const Snap&) const = default;
};
Snap snapToEdge(const QImage& strip, Qt::Orientation along, int origin, int pointer,
                int reach = edges::kReach);
