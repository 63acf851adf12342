#pragma once
#include <QFont>
#include <QString>
#include <memory>

class QPainter;
class QTextLayout;

// A text laid out once in a font: its advance and its glyphs. Laying a text out (shaping it)
// costs more than drawing its glyphs, and a text measured and then drawn is laid out twice:
// a hover's readout is measured for the strip it repaints and drawn in that repaint. So what
// is measured through here is kept, a few texts at a time, and drawn from what was kept.
// A QStaticText held by each ruler would do the same, but it lays a text out by recording a
// drawing of it, dearer than keeping the layout (bench/readout), and turned, or with a line
// drawn under the text, it draws other pixels than drawText, so it would leave the same
// cases to drawText as this does.
namespace zv {

struct ShapedText {
    QString text;
    QFont font; // as adapted to the device it is measured for
    int dpi = 0;
    int advance = 0;
    qreal ascent = 0; // of the laid-out line, whose glyphs may come from more than one font
    std::shared_ptr<QTextLayout> layout;
};

// The text laid out in `font`, a font already adapted to a device of `dpi` dots per inch (as
// a painter's font or QFont(font, device) is): kept among the last few laid out.
const ShapedText& shapedText(const QFont& font, int dpi, const QString& text);
// The same, if it is among those kept.
const ShapedText* keptShapedText(const QFont& font, int dpi, const QString& text);
// Draws a kept text in the painter's font with its top-left at `topLeft` and its baseline
// where QPainter::drawText would put it for a font of `ascent`: the same glyphs, drawn the
// same way. False (nothing drawn) for a text not kept, and where we keep to drawText itself:
// under a transform beyond a shift, or with lines the font draws (underline, strike-out,
// overline).
bool drawKeptText(QPainter& painter, QPoint topLeft, int ascent, const QString& text);

} // namespace zv
