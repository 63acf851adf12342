#include "platform/DecoratedLabel.h"

#include "platform/Screen.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

namespace zv {
namespace {
// One channel `steps` of `of` parts of the way from a to b, rounded half to even.
int blend(int a, int b, int steps, int of) {
    if (of <= 0) return b;
    return roundEven(a + double(steps) * (b - a) / of);
}

QColor blend(const QColor& a, const QColor& b, int steps, int of) {
    return QColor(blend(a.red(), b.red(), steps, of), blend(a.green(), b.green(), steps, of),
                  blend(a.blue(), b.blue(), steps, of));
}
} // namespace

QColor highlightColor(int d, const QColor& far, const QColor& near, int depth) {
    return blend(far, near, depth - d, depth - 1);
}

QColor faceBandColor(int i, const QColor& top, const QColor& bottom, int bands) {
    return blend(top, bottom, i, bands - 1);
}

BandRows faceBandRows(int i, int H, int offset, int bands) {
    const int parts = bands - 1;
    const double step = parts > 0 ? double(H - 1) / parts : 0.0;
    return {offset + roundEven(i * step), offset + roundEven((i + 1) * step)};
}
} // namespace zv

DecoratedLabel::DecoratedLabel(QWidget* parent) : QWidget(parent) {
    // Transparent: whatever the parent painted shows around the text.
    setAutoFillBackground(false);
}

void DecoratedLabel::setText(const QString& text) {
    if (text == m_text) return;
    m_text = text;
    update();
}

void DecoratedLabel::setFontColor(const QColor& c) {
    if (c == m_fontColor) return;
    m_fontColor = c;
    update();
}

void DecoratedLabel::setHighlightColor(const QColor& c) {
    if (c == m_highlightColor) return;
    m_highlightColor = c;
    update();
}

void DecoratedLabel::setHighlightDepth(int depth) {
    depth = qMax(0, depth);
    if (depth == m_highlightDepth) return;
    m_highlightDepth = depth;
    update();
}

void DecoratedLabel::setShadowColor(const QColor& c) {
    if (c == m_shadowColor) return;
    m_shadowColor = c;
    update();
}

void DecoratedLabel::setShadowDepth(int depth) {
    depth = qMax(0, depth);
    if (depth == m_shadowDepth) return;
    m_shadowDepth = depth;
    update();
}

void DecoratedLabel::setFaceColor(const QColor& c) {
    if (c == m_faceColor) return;
    m_faceColor = c;
    update();
}

void DecoratedLabel::drawTextLayer(QImage& target, QPoint origin, const QColor& color) const {
    const QFontMetrics fm(font());
    // Lines break at spaces only, so a single long word is cut at the edge rather than
    // split; the wrap width is the label's own width.
    QStringList lines;
    QString line;
    for (const QString& word : m_text.split(QLatin1Char(' '))) {
        const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && fm.horizontalAdvance(candidate) > width()) {
            lines << line;
            line = word;
        } else {
            line = candidate;
        }
    }
    lines << line;

    QPainter p(&target);
    p.setFont(font());
    p.setPen(color);
    int y = origin.y() + fm.ascent();
    for (const QString& l : lines) {
        p.drawText(origin.x(), y, l);
        y += fm.height();
    }
}

QImage DecoratedLabel::faceLayer(QPoint origin) const {
    QImage face(size(), QImage::Format_ARGB32_Premultiplied);
    face.fill(m_fontColor);
    {
        QPainter p(&face);
        const int bands = 16;
        for (int i = 0; i < bands; ++i) {
            const zv::BandRows rows = zv::faceBandRows(i, height(), origin.y(), bands);
            p.fillRect(0, rows.first, width(), rows.end - rows.first,
                       zv::faceBandColor(i, m_faceColor, m_fontColor, bands));
        }
        const zv::BandRows first = zv::faceBandRows(0, height(), origin.y(), bands);
        p.fillRect(0, 0, width(), first.first, m_faceColor);
    }

    // Only the glyphs take the gradient: mask it with the text itself.
    QImage mask(size(), QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    drawTextLayer(mask, origin, Qt::black);
    QPainter p(&face);
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.drawImage(0, 0, mask);
    return face;
}

QImage DecoratedLabel::render() const {
    QImage img(size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    if (img.isNull() || m_text.isEmpty()) return img;

    // The face sits as far right and down as the highlight reaches up and left.
    const QPoint face(m_highlightDepth, m_highlightDepth);
    for (int d = m_highlightDepth; d >= 1; --d)
        drawTextLayer(img, face - QPoint(d, d),
                      zv::highlightColor(d, m_highlightColor, m_fontColor, m_highlightDepth));
    // An extruded shadow is every copy from its depth back to the face. The copy at
    // distance 0 lies exactly under the face and would only tint the smoothed glyph edges,
    // so it is left out: at depth 0 no shadow shows at all.
    for (int k = m_shadowDepth; k >= 1; --k)
        drawTextLayer(img, face + QPoint(k, k), m_shadowColor);

    QPainter p(&img);
    p.drawImage(0, 0, faceLayer(face));
    return img;
}

void DecoratedLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, render());
}

void DecoratedLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) update();
    QWidget::changeEvent(event);
}
