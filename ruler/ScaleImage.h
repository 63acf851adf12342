#pragma once
#include "platform/Colors.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>
#include <functional>
#include <optional>

class Canvas;
class QWidget;
class TFont;
namespace zv::turn {
class TurnedRuler;
}

// What a ruler control keeps between its paints so that a paint is a copy, not a drawing:
// the scale as last drawn, the scale turned into the turned ruler's box, and the readout
// text's extent as last measured. A pointer move repaints a strip of the control from it.
class ScaleImage {
public:
    // The scale is to be drawn anew at the next paint: a property or a system colour changed.
    void invalidate() { m_scaleValid = false; }
    // The turned picture is to be made anew: the angle changed.
    void invalidateTurned() { m_turnedValid = false; }

    // The scale of `size` at resolution `r`, drawn by `draw` unless the one kept was drawn so
    // since the last invalidate(). A body alpha below 255 lets the body's colour `body`
    // through after drawing.
    using Draw = std::function<void(Canvas&)>;
    const QImage& flat(QSize size, double r, const Draw& draw, TColor body, int bodyAlpha);
    // The part `shown` of the turned ruler's box holding the flat scale turned (the one
    // flat() gave last), and the box's mask.
    const QImage& turned(const zv::turn::TurnedRuler& turn, const QRect& shown);
    const QRegion& turnedMask() const { return m_turnedMask; }

    // A translucent body replaces what the window held there instead of lying over it.
    bool translucent() const { return m_scale.hasAlphaChannel(); }

    // The extent of the readout's text in `font` as a painter on `control` takes it. A move
    // measures its text for the strip and paints it right after: the last text measured is
    // kept for the paint.
    QSize readoutExtent(const QString& text, const TFont& font, const QWidget& control) const;
    // The font changed.
    void forgetFontMeasures();

private:
    QImage m_scale;
    double m_scaleDrawnAt = 0;
    bool m_scaleValid = false;

    QImage m_turned;
    QRect m_turnedArea; // the part of the box m_turned holds, in the control's pixels
    QRegion m_turnedMask;
    bool m_turnedValid = false;

    mutable std::optional<QFontMetrics> m_metrics; // of the font, until it changes
    mutable QFont m_deviceFont;                    // the font on the control
    mutable QString m_measuredText;
    mutable QSize m_measuredExtent;
};
