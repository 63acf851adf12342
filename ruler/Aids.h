#pragma once
#include "platform/Colors.h"
#include "ruler/RulerPaint.h"
#include "ruler/Scale.h"

#include <QList>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>

class Canvas;

// The measuring aids drawn over the scale: a line at the pointer with a readout of the
// distance there, and marks pinned along the scale. Pure: what they cover and how they
// look follows from the ruler's state, its size, the resolution and the AidsState.
namespace aids {
constexpr TColor kPointerColor = zv::rgb(255, 0, 0);
constexpr TColor kMarkColor = zv::rgb(0, 128, 0);
// More marks than this are not pinned: a full ruler of marks is unreadable anyway, and a
// click that silently moved an old mark would lose a measurement the user still wants.
constexpr int kMaxMarks = 16;
// A middle click this many pixels or fewer from a mark takes the mark away.
constexpr int kMarkReach = 2;
// Between the line and the readout, and between the readout's border and its text.
constexpr int kGap = 1;
constexpr int kPadding = 2;
} // namespace aids

struct AidsState {
    // The pointer's place along the scale while it is over the ruler.
    std::optional<int> pointer;
    // The pinned marks' places along the scale, in the order pinned.
    QList<int> marks;
    // The pointer line and its readout show (the marks show either way).
    bool pointerShown = true;
    // The drawing scale under which the readout reads.
    DrawingScale scale;
    // The ruler's angle in tenths of a degree, which the readout shows while it is turned.
    int tenths = 0;
    // The pointer's place was moved onto an edge on the screen: the readout's border is
    // drawn in the line's red, so a caught reading tells itself from a free one.
    bool snapped = false;

    // The readout measures from the newest mark.
    std::optional<int> reference() const {
        return marks.isEmpty() ? std::nullopt : std::optional<int>(marks.last());
    }
};

// A middle click at `at`: takes away the nearest mark within reach (the newer one of two
// as near), else pins a new one unless there are already kMaxMarks. Returns the place of
// the mark added or taken away, nothing when the click changed nothing.
std::optional<int> toggleMark(QList<int>& marks, int at);

// The readout's text, the scale after the reading unless it is 1:1 and the angle after that
// while the ruler is turned ("6,27 cm  30,0°"), or a null string while
// the pointer line is off or the pointer is not over the ruler.
QString visibleReadout(const RulerPaintState& s, double resolution, const AidsState& a);

// Where the pointer line and the readout go for the pointer at `pointer`, with a text of
// the given extent (its width and the font's cell height). The line is 1 pixel across the
// whole thickness. The box, its 1-pixel border included, stands kGap pixels after the line
// (right of it, below it on a vertical ruler) or, where it would not fit there, as far
// before it; where it fits on neither side, on the side with more room. Across the
// thickness it keeps to the edge opposite the ticks, and never starts before the
// control's first pixel, so a box wider than a vertical ruler loses its end, not its
// beginning.
struct ReadoutLayout {
    QRect line;
    QRect box;
    QPoint text; // top-left of the text's character cell
};
ReadoutLayout layoutReadout(const RulerPaintState& s, int pointer, QSize textExtent);

// A mark's line: 1 pixel across the whole thickness.
QRect markLine(const RulerPaintState& s, int mark);

// Gives a text's extent in the ruler's font, as Canvas::textExtent would.
using TextMeasure = std::function<QSize(const QString&)>;

// Paints the marks, then the readout and the pointer line, over a scale already drawn.
// Uses the surface's fill and text operations and textExtent; leaves the brush clear.
void paintAids(Canvas& canvas, const RulerPaintState& s, double resolution, const AidsState& a);
// The same, with the readout's text measured by `measure` instead of the surface: a
// pointer move has measured it for its strip already, and laying a text out is the
// dearest part of painting the readout.
void paintAids(Canvas& canvas, const RulerPaintState& s, double resolution, const AidsState& a,
               const TextMeasure& measure);

// The rectangle, within the control, that the pointer line and readout cover together, so
// that a move repaints only that strip (and markLine gives each mark's).
QRect pointerStrip(const RulerPaintState& s, double resolution, const AidsState& a,
                   const TextMeasure& measure);
