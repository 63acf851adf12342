#pragma once
#include "platform/Canvas.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPen>
#include <optional>

class QPainter;

// Canvas over a QPainter, pixel-exact: no antialiasing, a cosmetic 1-pixel pen, the
// end point of each line left out.
class QtCanvas final : public Canvas {
public:
    explicit QtCanvas(QPainter& painter);

    void setBrushColor(TColor c) override;
    void fillRect(const QRect& r) override;
    void setBrushClear() override;
    void setFont(const TFont& f) override;
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    QPoint penPos() const override;
    void textOut(int x, int y, const QString& text) override;
    int fontHeight() const override { return m_fontHeight; }
    QSize textExtent(const QString& text) const override;

private:
    void usePen(bool forText);
    const QFontMetrics& metrics() const;

    QPainter& m_painter;
    // The current position after a text is its end, measured only when someone asks.
    mutable QPoint m_pos;
    mutable QString m_pendingText;
    QPen m_linePen;
    QPen m_textPen;
    bool m_textPenActive = false;
    QColor m_brush = Qt::white;
    bool m_brushClear = false;
    QColor m_textColor = Qt::black;
    int m_fontHeight = -11;
    mutable std::optional<QFontMetrics> m_metrics;
    QRect m_bounds;
};
