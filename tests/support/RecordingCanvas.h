#pragma once
#include "platform/Canvas.h"

#include <QList>
#include <QString>
#include <functional>

// Records what is drawn. Text widths come from a function so tests can fix them; by
// default every character is 6 pixels wide.
class RecordingCanvas final : public Canvas {
public:
    struct Line {
        QPoint from, to;
        bool operator==(const Line&) const = default;
    };
    struct Text {
        QPoint at;
        QString text;
        bool operator==(const Text&) const = default;
    };
    struct Fill {
        QRect rect;
        TColor color;
    };
    enum class Op { BrushColor, Fill, BrushClear, Font, MoveTo, LineTo, TextOut };

    std::function<int(const QString&)> textWidth = [](const QString& s) {
        return 6 * int(s.size());
    };
    int heightOverride = 0; // when non-zero, replaces the font's height value
    // The character cell's height that textExtent reports; by default the font's height
    // value's magnitude plus 2, what a common sans-serif face gives at small sizes.
    int cellHeight = 0;

    QList<Op> ops;
    QList<Line> lines; // only lines that were actually drawn (start differs from end)
    QList<Text> texts;
    QList<Fill> fills;
    TColor fontColor = 0;
    QString fontName;

    void setBrushColor(TColor c) override;
    void fillRect(const QRect& r) override;
    void setBrushClear() override;
    void setFont(const TFont& f) override;
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    QPoint penPos() const override { return m_pos; }
    void textOut(int x, int y, const QString& text) override;
    int fontHeight() const override { return heightOverride ? heightOverride : m_height; }
    QSize textExtent(const QString& text) const override;

    // Lines that start at the given coordinate along the scale (x for horizontal rulers).
    QList<Line> linesAtX(int x) const;
    QList<Line> linesAtY(int y) const;

private:
    QPoint m_pos;
    TColor m_brush = 0;
    int m_height = 0;
};
