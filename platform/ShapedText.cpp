#include "platform/ShapedText.h"

#include <QCoreApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <array>

namespace zv {
namespace {
// A readout is measured and drawn within one repaint; a few more serve a second ruler and
// the loupe's caption between them.
constexpr int kKept = 4;

struct Kept {
    std::array<ShapedText, kKept> texts;
    int next = 0;
};

void forgetAll();

Kept& kept() {
    static Kept k = [] {
        // The glyphs belong to the application's fonts: they go while it ends, not after.
        qAddPostRoutine(forgetAll);
        return Kept{};
    }();
    return k;
}

void forgetAll() {
    for (ShapedText& s : kept().texts)
        s = ShapedText{};
}

bool matches(const ShapedText& s, const QFont& font, int dpi, const QString& text) {
    return s.dpi == dpi && s.text == text && !s.text.isNull() && s.font == font;
}
} // namespace

const ShapedText* keptShapedText(const QFont& font, int dpi, const QString& text) {
    for (const ShapedText& s : kept().texts)
        if (matches(s, font, dpi, text)) return &s;
    return nullptr;
}

const ShapedText& shapedText(const QFont& font, int dpi, const QString& text) {
    if (const ShapedText* s = keptShapedText(font, dpi, text)) return *s;
    Kept& k = kept();
    ShapedText& s = k.texts[std::size_t(k.next)];
    k.next = (k.next + 1) % kKept;
    // The font is already the device's: the layout takes it as it is, and keeps its glyphs
    // for the drawing.
    auto layout = std::make_shared<QTextLayout>(text, font);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    layout->endLayout();
    s.text = text.isNull() ? QString(QLatin1String("")) : text;
    s.font = font;
    s.dpi = dpi;
    s.advance = line.isValid() ? qRound(line.horizontalAdvance()) : 0;
    s.ascent = line.isValid() ? line.ascent() : 0;
    s.layout = std::move(layout);
    return s;
}

bool drawKeptText(QPainter& painter, QPoint topLeft, int ascent, const QString& text) {
    const QFont font = painter.font();
    if (painter.worldTransform().type() > QTransform::TxTranslate || font.underline() ||
        font.strikeOut() || font.overline() || !painter.device())
        return false;
    const ShapedText* s = keptShapedText(font, painter.device()->logicalDpiY(), text);
    if (!s) return false;
    // The line's baseline lies at its own ascent, drawText's at the font's.
    s->layout->draw(&painter, QPointF(topLeft.x(), topLeft.y() + ascent - s->ascent));
    return true;
}

} // namespace zv
