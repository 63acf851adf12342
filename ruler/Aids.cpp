/*
 * Works out and paints the pointer line, its readout and the pinned marks. The readout's text
 * decides whether there is anything to lay out, its measured size decides the box, and both the
 * painting and the repaint strip take their rectangles from that one layout, so they agree as long
 * as they are given the same state and measure. Places are kept along the scale and turned into x
 * or y according to the ruler's direction.
 */
#include "ruler/Aids.h"

#include "platform/Canvas.h"
#include "platform/Font.h"
#include "ruler/Reading.h"
#include "ruler/Turn.h"

#include <cstdlib>

std::optional<int> toggleMark(QList<int>& marks, int at) {
    int nearest = -1;
    long long nearestDistance = 0;
    for (int k = 0; k < marks.size(); ++k) {
        const long long d = std::llabs((long long)marks[k] - at);
        // Marks are stored oldest first, so "<=" lets the newer of two equally near ones win: with
        // marks at 10 and 14, a click at 12 takes away 14.
        if (d <= aids::kMarkReach && (nearest < 0 || d <= nearestDistance)) {
            nearest = k;
            nearestDistance = d;
        }
    }
    if (nearest >= 0) return marks.takeAt(nearest);
    // The limit is tested only after the search, so a full list still lets marks be taken away.
    if (marks.size() >= aids::kMaxMarks) return std::nullopt;
    marks.append(at);
    return at;
}

QString visibleReadout(const RulerPaintState& s, double resolution, const AidsState& a) {
    // A text that is not null therefore implies a pointer, which is why the callers dereference it
    // after testing only the text.
    if (!a.pointerShown || !a.pointer) return QString();
    const QString text = readoutBoxText(
        scaledReadoutText(s, resolution, *a.pointer, a.reference(), a.scale, s.extent(s.size())),
        a.scale);
    if (!a.tenths) return text;
    return text + QStringLiteral("  ") + zv::turn::displayText(a.tenths);
}

ReadoutLayout layoutReadout(const RulerPaintState& s, int pointer, QSize textExtent) {
    using namespace aids;
    // Border and padding on both sides: a text of 40 x 12 gets a box of 46 x 14.
    const QSize boxSize(textExtent.width() + 2 * (1 + kPadding), textExtent.height() + 2);
    const int extent = s.extent(s.size());
    const int thickness = s.thickness(s.size());
    const int length = s.hRuler ? boxSize.width() : boxSize.height();
    const int across = s.hRuler ? boxSize.height() : boxSize.width();

    const long long after = (long long)pointer + 1 + kGap;
    const long long before = (long long)pointer - kGap - length;
    bool useAfter;
    // With a box 46 long on a ruler of 100, a pointer at 50 puts it at 52, ending at 98. At 60 it
    // would end at 108, so it goes before the line, at 13.
    if (after + length <= extent)
        useAfter = true;
    else if (before >= 0)
        useAfter = false;
    else
        useAfter = extent - after >= pointer - kGap; // the room on either side
    const int start = int(useAfter ? after : before);

    // The ticks stand on the bottom or right edge, or else on the top or left one.
    const bool ticksAtFarEdge =
        s.hRuler ? s.positionH == RulerTypes::alhBottom : s.positionV == RulerTypes::alvRight;
    const int side = ticksAtFarEdge ? 0 : qMax(0, thickness - across);

    ReadoutLayout l;
    if (s.hRuler) {
        l.line = QRect(pointer, 0, 1, thickness);
        l.box = QRect(QPoint(start, side), boxSize);
    } else {
        l.line = QRect(0, pointer, thickness, 1);
        l.box = QRect(QPoint(side, start), boxSize);
    }
    l.text = l.box.topLeft() + QPoint(1 + kPadding, 1);
    return l;
}

QRect markLine(const RulerPaintState& s, int mark) {
    const int thickness = s.thickness(s.size());
    return s.hRuler ? QRect(mark, 0, 1, thickness) : QRect(0, mark, thickness, 1);
}

void paintAids(Canvas& c, const RulerPaintState& s, double resolution, const AidsState& a) {
    paintAids(c, s, resolution, a, [&c](const QString& text) { return c.textExtent(text); });
}

void paintAids(Canvas& c, const RulerPaintState& s, double resolution, const AidsState& a,
               const TextMeasure& measure) {
    if (!a.marks.isEmpty()) {
        c.setBrushColor(aids::kMarkColor);
        for (int m : a.marks)
            c.fillRect(markLine(s, m));
    }
    const QString text = visibleReadout(s, resolution, a);
    if (text.isNull()) return;
    // The font is set before measuring because the overload above measures on the canvas itself.
    if (s.font) c.setFont(*s.font);
    const ReadoutLayout l = layoutReadout(s, *a.pointer, measure(text));
    // The border in the font's colour (the line's when caught on an edge), the inside in the
    // ruler's, the text on it.
    c.setBrushColor(a.snapped ? aids::kPointerColor : s.font ? s.font->Color() : zv::clBlack);
    c.fillRect(l.box);
    c.setBrushColor(s.color);
    c.fillRect(l.box.adjusted(1, 1, -1, -1));
    c.setBrushColor(aids::kPointerColor);
    c.fillRect(l.line);
    c.setBrushClear();
    c.textOut(l.text.x(), l.text.y(), text);
}

// Marks are not included, so a change to them needs its own repaint. With no readout showing the
// strip is empty.
QRect pointerStrip(const RulerPaintState& s, double resolution, const AidsState& a,
                   const TextMeasure& measure) {
    const QString text = visibleReadout(s, resolution, a);
    if (text.isNull()) return QRect();
    const ReadoutLayout l = layoutReadout(s, *a.pointer, measure(text));
    return l.line.united(l.box).intersected(QRect(QPoint(0, 0), s.size()));
}
