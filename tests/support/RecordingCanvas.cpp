/*
 * Stands in for a real canvas in tests: drawing calls leave an Op in one ordered list, while
 * geometry, texts and colours go into lists of their own. The pen position links the calls: moveTo
 * sets it, lineTo draws from it and moves it on, and textOut leaves it behind the text. A fill
 * takes the brush colour last set, so setBrushColor has to come before fillRect.
 */
#include "tests/support/RecordingCanvas.h"

#include "platform/Font.h"
#include "platform/Screen.h"

void RecordingCanvas::setBrushColor(TColor c) {
    ops << Op::BrushColor;
    m_brush = c;
}

void RecordingCanvas::fillRect(const QRect& r) {
    ops << Op::Fill;
    fills.append({r, m_brush});
}

void RecordingCanvas::setBrushClear() {
    ops << Op::BrushClear;
}

void RecordingCanvas::setFont(const TFont& f) {
    ops << Op::Font;
    m_height = f.Height();
    fontColor = f.Color();
    fontName = f.Name();
}

void RecordingCanvas::moveTo(int x, int y) {
    ops << Op::MoveTo;
    m_pos = QPoint(x, y);
}

void RecordingCanvas::lineTo(int x, int y) {
    ops << Op::LineTo;
    // Drawing from (5, 5) to (5, 5) leaves an Op but no entry in lines.
    if (m_pos != QPoint(x, y)) lines.append({m_pos, QPoint(x, y)});
    m_pos = QPoint(x, y);
}

void RecordingCanvas::textOut(int x, int y, const QString& text) {
    ops << Op::TextOut;
    texts.append({QPoint(x, y), text});
    // The sum is formed in 64 bits, so x plus the width cannot overflow int before it is clamped.
    m_pos = QPoint(zv::clampToInt((long long)x + textWidth(text)), y);
}

QSize RecordingCanvas::textExtent(const QString& text) const {
    // A font height of -11 gives a cell of 11 + 2 = 13 unless cellHeight is set.
    return QSize(textWidth(text), cellHeight ? cellHeight : qAbs(fontHeight()) + 2);
}

QList<RecordingCanvas::Line> RecordingCanvas::linesAtX(int x) const {
    QList<Line> out;
    for (const Line& l : lines)
        if (l.from.x() == x && l.to.x() == x) out << l;
    return out;
}

QList<RecordingCanvas::Line> RecordingCanvas::linesAtY(int y) const {
    QList<Line> out;
    for (const Line& l : lines)
        if (l.from.y() == y && l.to.y() == y) out << l;
    return out;
}
