#include "ruler/Edges.h"

#include "ruler/Extent.h"
#include "ruler/Turn.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

TickedEdge tickedEdge(const RulerState& s) {
    // A ruler without an edge chosen is drawn like top (horizontal) or left (vertical).
    if (s.hRuler)
        return s.positionH == RulerTypes::alhBottom ? TickedEdge::Bottom : TickedEdge::Top;
    return s.positionV == RulerTypes::alvRight ? TickedEdge::Right : TickedEdge::Left;
}

TickedEdge facingSide(TickedEdge edge, int tenths) {
    // The edge's outward direction in the ruler's own pixels, turned as Turn turns the ruler:
    // (x, y) goes to (x cos + y sin, -x sin + y cos) on a screen whose y grows downwards.
    int nx = 0, ny = 0;
    switch (edge) {
    case TickedEdge::Bottom:
        ny = 1;
        break;
    case TickedEdge::Top:
        ny = -1;
        break;
    case TickedEdge::Right:
        nx = 1;
        break;
    case TickedEdge::Left:
        nx = -1;
        break;
    }
    const double theta = zv::turn::normalized(tenths) * std::numbers::pi / 1800.0;
    const double c = std::cos(theta), s = std::sin(theta);
    const double x = nx * c + ny * s, y = -nx * s + ny * c;
    // Exactly between two sides (at 45°) it keeps the side it has on the flat ruler.
    if (std::abs(x) > std::abs(y) + 1e-9) return x > 0 ? TickedEdge::Right : TickedEdge::Left;
    if (std::abs(y) > std::abs(x) + 1e-9) return y > 0 ? TickedEdge::Bottom : TickedEdge::Top;
    return edge;
}

QRect sampledStrip(const QRect& r, TickedEdge edge) {
    using edges::kLines;
    switch (edge) {
    case TickedEdge::Bottom:
        return QRect(r.left() - 1, r.bottom() + 1, r.width() + 1, kLines);
    case TickedEdge::Top:
        return QRect(r.left() - 1, r.top() - kLines, r.width() + 1, kLines);
    case TickedEdge::Right:
        return QRect(r.right() + 1, r.top() - 1, kLines, r.height() + 1);
    case TickedEdge::Left:
        return QRect(r.left() - kLines, r.top() - 1, kLines, r.height() + 1);
    }
    return {};
}

QList<QPoint> turnedPixels(const zv::turn::TurnedRuler& ruler, const QRect& flat) {
    QList<QPoint> points;
    if (flat.isEmpty()) return points;
    points.reserve(qsizetype(flat.width()) * flat.height());
    // Ruler-local coordinates of a pixel's centre, turned into the box, then onto the screen.
    const QTransform t = ruler.rulerToBox();
    const QPointF box = ruler.box().topLeft();
    const QPoint corner = ruler.unturned().topLeft();
    for (int y = flat.top(); y <= flat.bottom(); ++y) {
        for (int x = flat.left(); x <= flat.right(); ++x) {
            const QPointF local(double(x - corner.x()) + 0.5, double(y - corner.y()) + 0.5);
            const QPointF on = t.map(local) + box;
            points.append(QPoint(int(std::floor(on.x())), int(std::floor(on.y()))));
        }
    }
    return points;
}

QRect boundsOf(const QList<QPoint>& points) {
    if (points.isEmpty()) return {};
    const auto [topLeft, bottomRight] = zv::extent(points);
    return QRect(topLeft, bottomRight);
}

QImage straightened(const QImage& read, const QRect& readArea, QSize flat,
                    const QList<QPoint>& points) {
    if (read.isNull() || flat.isEmpty() || points.size() != qsizetype(flat.width()) * flat.height())
        return {};
    const QImage src =
        read.format() == QImage::Format_RGB32 ? read : read.convertToFormat(QImage::Format_RGB32);
    QImage out(flat, QImage::Format_RGB32);
    const QRect within = readArea & QRect(readArea.topLeft(), src.size());
    qsizetype i = 0;
    for (int y = 0; y < flat.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < flat.width(); ++x, ++i) {
            const QPoint p = points[i];
            line[x] = within.contains(p) ? reinterpret_cast<const QRgb*>(src.constScanLine(
                                               p.y() - readArea.top()))[p.x() - readArea.left()]
                                         : qRgb(0, 0, 0);
        }
    }
    return out;
}

bool isEdgeBetween(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) > edges::kThreshold ||
           std::abs(qGreen(a) - qGreen(b)) > edges::kThreshold ||
           std::abs(qBlue(a) - qBlue(b)) > edges::kThreshold;
}

namespace {

// A strip in a format whose pixels are QRgb words, converted only when it is not.
QImage asRgb32(const QImage& strip) {
    switch (strip.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return strip;
    default:
        return strip.convertToFormat(QImage::Format_RGB32);
    }
}

// The pixel at `place` along line `line` of the strip.
QRgb pixelAt(const QImage& img, Qt::Orientation along, int line, int place) {
    if (along == Qt::Horizontal)
        return reinterpret_cast<const QRgb*>(img.constScanLine(line))[place];
    return reinterpret_cast<const QRgb*>(img.constScanLine(place))[line];
}

// Whether any line of the strip has an edge at `place` (1 <= place < length).
bool edgeAt(const QImage& img, Qt::Orientation along, int lines, int place) {
    for (int line = 0; line < lines; ++line) {
        if (isEdgeBetween(pixelAt(img, along, line, place - 1), pixelAt(img, along, line, place)))
            return true;
    }
    return false;
}

} // namespace

QList<int> findEdges(const QImage& strip, Qt::Orientation along, int origin) {
    QList<int> found;
    if (strip.isNull()) return found;
    const QImage img = asRgb32(strip);
    const int length = along == Qt::Horizontal ? img.width() : img.height();
    const int lines = along == Qt::Horizontal ? img.height() : img.width();
    for (int place = 1; place < length; ++place) {
        if (edgeAt(img, along, lines, place)) found.append(origin + place);
    }
    return found;
}

std::optional<int> nearestEdge(const QList<int>& edges, int pointer, int reach) {
    // The first edge at or after pointer - reach; walking on from it, the distance first
    // falls and then rises, and the first of two equal distances is the lower place.
    const qint64 low = qint64(pointer) - reach;
    auto it = std::lower_bound(edges.begin(), edges.end(), low,
                               [](int e, qint64 v) { return qint64(e) < v; });
    std::optional<int> best;
    qint64 bestDistance = qint64(reach) + 1;
    for (; it != edges.end() && qint64(*it) <= qint64(pointer) + reach; ++it) {
        const qint64 d = std::abs(qint64(*it) - pointer);
        if (d < bestDistance) {
            best = *it;
            bestDistance = d;
        }
    }
    return best;
}

Snap snapToEdge(const QImage& strip, Qt::Orientation along, int origin, int pointer, int reach) {
    if (strip.isNull() || reach < 0) return {pointer, false};
    const QImage img = asRgb32(strip);
    const int length = along == Qt::Horizontal ? img.width() : img.height();
    const int lines = along == Qt::Horizontal ? img.height() : img.width();
    // Edges in the strip's frame lie at 1 .. length - 1; the pointer's reach in that frame,
    // widened before the subtraction so a far origin cannot overflow.
    const qint64 at = qint64(pointer) - origin;
    const qint64 first = std::max<qint64>(1, at - reach);
    const qint64 last = std::min<qint64>(length - 1, at + reach);
    // Nearest first, and at each distance the lower place first.
    for (qint64 d = 0; d <= reach; ++d) {
        for (const qint64 place : {at - d, at + d}) {
            if (place < first || place > last) continue;
            if (edgeAt(img, along, lines, int(place))) return {int(place + origin), true};
            if (d == 0) break;
        }
    }
    return {pointer, false};
}
