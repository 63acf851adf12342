#pragma once
#include "platform/Colors.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class TFont;

// The drawing surface the ruler paints on: the nine operations the scale's paint algorithm
// needs, so a test can record what is drawn and the screen can show it, and one query the
// measuring aids need to size their readout.
class Canvas {
public:
    virtual ~Canvas() = default;

    // Makes the brush solid in this colour, even after setBrushClear().
    virtual void setBrushColor(TColor c) = 0;
    // Paints left <= x < right, top <= y < bottom in the brush colour.
    virtual void fillRect(const QRect& r) = 0;
    // Text drawn afterwards leaves its background transparent.
    virtual void setBrushClear() = 0;
    // The surface's font becomes a copy of this one.
    virtual void setFont(const TFont& f) = 0;
    virtual void moveTo(int x, int y) = 0;
    // Draws with the 1-pixel black pen up to, but excluding, (x, y); (x, y) becomes current.
    virtual void lineTo(int x, int y) = 0;
    virtual QPoint penPos() const = 0;
    // Draws the text with its character cell's top-left at (x, y) in the font's colour;
    // the current position becomes (x + text width, y).
    virtual void textOut(int x, int y, const QString& text) = 0;
    // The signed pixel height of the surface's font.
    virtual int fontHeight() const = 0;

    // Not used by the scale: the width that textOut would advance by and the height of the
    // font's character cell, for the text in the surface's font.
    virtual QSize textExtent(const QString& text) const = 0;
};
