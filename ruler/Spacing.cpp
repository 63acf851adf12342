#include "ruler/Spacing.h"

#include "ruler/Scale.h"

#include <QtGlobal>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

// The parts of one line (a row or a column, at `line`) that lie in the rectangles left out,
// as ranges along it, so that the walk along the line asks only a few numbers per pixel.
struct Range {
    int first;
    int last;
};

QList<Range> leftOutAlong(const QList<QRect>& leftOut, int line, bool rows) {
    QList<Range> ranges;
    for (const QRect& r : leftOut) {
        if (r.isEmpty()) continue;
        if (rows ? (line >= r.top() && line <= r.bottom())
                 : (line >= r.left() && line <= r.right()))
            ranges.append(rows ? Range{r.left(), r.right()} : Range{r.top(), r.bottom()});
    }
    return ranges;
}

// isEdgeBetween's rule where the compiler can inline it: the walk asks it for every pixel
// of a run that may cross the whole desktop.
inline bool unlike(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) > edges::kThreshold ||
           std::abs(qGreen(a) - qGreen(b)) > edges::kThreshold ||
           std::abs(qBlue(a) - qBlue(b)) > edges::kThreshold;
}

// Where the walk in the direction `step` leaves the range that holds `at`, if one does.
std::optional<int> leftOutEnd(const QList<Range>& ranges, int at, int step) {
    for (const Range& r : ranges)
        if (at >= r.first && at <= r.last) return step > 0 ? r.last : r.first;
    return std::nullopt;
}

// How far the run of like pixels reaches from `start` in the direction `step` (+1 or -1),
// with `pixel(i)` the pixel at place i of the line, within [low, high].
template <typename Pixel>
int runEnd(Pixel pixel, int start, int step, int low, int high, const QList<Range>& leftOut) {
    const QRgb base = pixel(start);
    int end = start;
    for (int i = start + step; i >= low && i <= high; i += step) {
        if (const std::optional<int> past = leftOutEnd(leftOut, i, step)) {
            i = *past;
            continue;
        }
        if (unlike(base, pixel(i))) break;
        end = i;
    }
    return end;
}

bool inLeftOut(const QList<QRect>& leftOut, QPoint p) {
    return std::any_of(leftOut.begin(), leftOut.end(),
                       [p](const QRect& r) { return r.contains(p); });
}

} // namespace

QRect spacingRun(const QImage& picture, QPoint at, const QRect& bounds,
                 const QList<QRect>& leftOut) {
    const QRect area = bounds.intersected(picture.rect());
    if (!area.contains(at) || inLeftOut(leftOut, at)) return {};
    const QImage rgb =
        picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
            ? picture
            : picture.convertToFormat(QImage::Format_RGB32);
    const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(at.y()));
    const auto inRow = [row](int x) { return row[x]; };
    const auto inColumn = [&rgb, x = at.x()](int y) {
        return reinterpret_cast<const QRgb*>(rgb.constScanLine(y))[x];
    };
    const QList<Range> rowOut = leftOutAlong(leftOut, at.y(), true);
    const QList<Range> columnOut = leftOutAlong(leftOut, at.x(), false);
    const int left = runEnd(inRow, at.x(), -1, area.left(), area.right(), rowOut);
    const int right = runEnd(inRow, at.x(), 1, area.left(), area.right(), rowOut);
    const int top = runEnd(inColumn, at.y(), -1, area.top(), area.bottom(), columnOut);
    const int bottom = runEnd(inColumn, at.y(), 1, area.top(), area.bottom(), columnOut);
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QPoint snappedCorner(const QImage& picture, QPoint at, const QRect& bounds, int reach) {
    const QRect area = bounds.intersected(picture.rect());
    if (!area.contains(at)) return at;
    // One line each way, from one pixel before the reach to the last one after it: an edge
    // at the far end of the reach lies between two pixels that both have to be looked at.
    const QRect across = QRect(at.x() - reach - 1, at.y(), 2 * reach + 2, 1).intersected(area);
    const QRect down = QRect(at.x(), at.y() - reach - 1, 1, 2 * reach + 2).intersected(area);
    const Snap x = snapToEdge(picture.copy(across), Qt::Horizontal, across.left(), at.x(), reach);
    const Snap y = snapToEdge(picture.copy(down), Qt::Vertical, down.top(), at.y(), reach);
    return QPoint(x.place, y.place);
}

QSize boxSize(QPoint from, QPoint to) {
    return QSize(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
}

QString sizeText(RulerTypes::TUnits units, QSize pixels, double horizontalResolution,
                 double verticalResolution, const DrawingScale& scale) {
    const QString across = scaledReadingText(units, pixels.width(), horizontalResolution, scale);
    const QString down = scaledReadingText(units, pixels.height(), verticalResolution, scale);
    const auto unitOf = [](const QString& reading) {
        return reading.mid(reading.lastIndexOf(QLatin1Char(' ')));
    };
    const QString times = QStringLiteral(" × ");
    const QString unit = unitOf(down);
    if (unitOf(across) == unit) return across.chopped(unit.size()) + times + down;
    return across + times + down;
}
