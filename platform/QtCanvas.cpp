/*
 * Draws rectangles, lines and text through a QPainter while keeping a pen position of its own. The
 * painter holds one pen for both lines and text, so usePen() swaps it only when the kind of
 * drawing changes. textOut() leaves its text pending instead of measuring it, and penPos() turns
 * it into a real position once lineTo() or a caller asks; moveTo() drops it unmeasured. The
 * painter is held by reference and must outlive the canvas.
 */
#include "platform/QtCanvas.h"

#include "platform/Font.h"
#include "platform/Screen.h"
#include "platform/ShapedText.h"

#include <QPainter>
#include <QPen>
#include <cstdlib>

namespace {
// Coordinates this far outside the device are never visible; skipping them keeps the
// rasteriser away from values near the integer limits.
constexpr int kFar = 1 << 20;
bool farOutside(const QRect& bounds, int x, int y) {
    return x < bounds.left() - kFar || x > bounds.right() + kFar || y < bounds.top() - kFar ||
           y > bounds.bottom() + kFar;
}
} // namespace

QtCanvas::QtCanvas(QPainter& painter) : m_painter(painter) {
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
    m_linePen = QPen(Qt::black);
    m_linePen.setWidth(0);
    m_linePen.setCosmetic(true);
    m_textPen = QPen(Qt::black);
    m_painter.setPen(m_linePen);
    m_painter.setBrush(Qt::NoBrush);
    m_painter.setBackgroundMode(Qt::TransparentMode);
    const QPaintDevice* dev = m_painter.device();
    m_bounds = dev ? QRect(0, 0, dev->width(), dev->height()) : QRect(0, 0, 1, 1);
}

void QtCanvas::setBrushColor(TColor c) {
    m_brush = zv::toQColor(c);
    m_brushClear = false;
}

void QtCanvas::fillRect(const QRect& r) {
    // QRect's right() is inclusive; the surface's rectangle excludes right and bottom,
    // which QRect(x, y, w, h) already expresses.
    if (r.isEmpty()) return;
    m_painter.fillRect(r, m_brush);
}

void QtCanvas::setBrushClear() {
    m_brushClear = true;
}

void QtCanvas::setFont(const TFont& f) {
    QFont qf = f.toQFont();
    m_painter.setFont(qf);
    m_metrics.emplace(qf, m_painter.device());
    m_textColor = zv::toQColor(f.Color());
    m_textPen = QPen(m_textColor);
    // usePen() returns early while the text pen is active, so without this the next text would
    // keep the old colour.
    if (m_textPenActive) m_painter.setPen(m_textPen);
    m_fontHeight = f.Height();
}

void QtCanvas::usePen(bool forText) {
    if (forText == m_textPenActive) return;
    m_textPenActive = forText;
    m_painter.setPen(forText ? m_textPen : m_linePen);
}

const QFontMetrics& QtCanvas::metrics() const {
    // Before the first setFont() the measure comes from the font the painter already has.
    if (!m_metrics) m_metrics.emplace(m_painter.font(), m_painter.device());
    return *m_metrics;
}

QSize QtCanvas::textExtent(const QString& text) const {
    return QSize(metrics().horizontalAdvance(text), metrics().height());
}

QPoint QtCanvas::penPos() const {
    if (!m_pendingText.isNull()) {
        // Summed in 64 bits and then clamped, so a text starting near the integer limit cannot
        // wrap round to a negative x.
        m_pos.setX(
            zv::clampToInt((long long)m_pos.x() + metrics().horizontalAdvance(m_pendingText)));
        m_pendingText = QString();
    }
    return m_pos;
}

void QtCanvas::moveTo(int x, int y) {
    m_pendingText = QString();
    m_pos = QPoint(x, y);
}

void QtCanvas::lineTo(int x, int y) {
    // Must come before m_pos is overwritten: it adds the pending text's width and clears it, which
    // would otherwise be added to the new end point.
    const QPoint from = penPos();
    const QPoint to(x, y);
    m_pos = to;
    // The position has already moved, so a skipped line still sets where the next one starts.
    if (from == to || (farOutside(m_bounds, from.x(), from.y()) && farOutside(m_bounds, x, y)))
        return;
    const int dx = x - from.x();
    const int dy = y - from.y();
    usePen(false);
    if (dx == 0 || dy == 0) {
        // Axis-aligned: stop one pixel short of the end point.
        const QPoint last(x - (dx > 0) + (dx < 0), y - (dy > 0) + (dy < 0));
        // From x 3 to x 7 last is 6, and from 7 back to 3 it is 4.
        m_painter.drawLine(from, last);
        return;
    }
    // General case: Bresenham, all points but the last.
    int cx = from.x(), cy = from.y();
    const int sx = dx > 0 ? 1 : -1, sy = dy > 0 ? 1 : -1;
    const int adx = std::abs(dx), ady = std::abs(dy);
    // For a line from (0,0) to (3,1) err starts at 2, and the points drawn are (0,0), (1,0) and
    // (2,1).
    int err = adx - ady;
    while (cx != x || cy != y) {
        m_painter.drawPoint(cx, cy);
        const int e2 = 2 * err;
        if (e2 > -ady) {
            err -= ady;
            cx += sx;
        }
        if (e2 < adx) {
            err += adx;
            cy += sy;
        }
    }
}

void QtCanvas::textOut(int x, int y, const QString& text) {
    if (!farOutside(m_bounds, x, y)) {
        const QFontMetrics& fm = metrics();
        if (!m_brushClear)
            m_painter.fillRect(QRect(x, y, fm.horizontalAdvance(text), fm.height()), m_brush);
        usePen(true);
        // A text measured just before (a hover's readout) is drawn from the glyphs its measure
        // laid out.
        if (!zv::drawKeptText(m_painter, QPoint(x, y), fm.ascent(), text))
            m_painter.drawText(QPoint(x, y + fm.ascent()), text);
    }
    // Set even when the drawing was skipped, so a following lineTo() starts from the same place
    // either way.
    m_pos = QPoint(x, y);
    m_pendingText = text.isNull() ? QString(QLatin1String("")) : text;
}
