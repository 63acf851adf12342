#pragma once
#include "platform/Canvas.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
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
    QPoint penPos() const override { return m_pos; }
    void textOut(int x, int y, const QString& text) override;
    int fontHeight() const override { return m_fontHeight; }

private:
    QPainter& m_painter;
    QPoint m_pos;
    QColor m_brush = Qt::white;
    bool m_brushClear = false;
    QColor m_textColor = Qt::black;
    int m_fontHeight = -11;
    std::optional<QFontMetrics> m_metrics;
    QRect m_bounds;
};
