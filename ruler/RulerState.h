#pragma once
#include "platform/Colors.h"
#include "ruler/RulerTypes.h"

#include <QPoint>
#include <QSize>

// The ruler's own properties as one value, with the values a new ruler starts with. The
// control's setters write it and the painting of the scale and of the measuring aids
// reads it; nothing else keeps a copy. The font is not part of it: it is the control's
// TFont object, which the settings store and the dialogs change in place.
struct RulerState {
    RulerTypes::TPositionH positionH = RulerTypes::alhBottom;
    RulerTypes::TPositionV positionV = RulerTypes::alvNone;
    bool hRuler = true;
    RulerTypes::TUnits units = kUnits;
    qint32 offset = 0;
    RulerTypes::TOffsetUnits offsetUnit = RulerTypes::unOnePixel;
    TColor color = kColor;
    // While not exNone, the scale and the readings are in this unit instead of `units`.
    RulerTypes::TExtraUnit extraUnit = RulerTypes::exNone;

    // A new ruler's unit, colour (a light yellow), size and font (its height in pixels as
    // the settings file keeps it: negative, the characters without their leading).
    static constexpr RulerTypes::TUnits kUnits = RulerTypes::unCM;
    static constexpr TColor kColor = 0x80FFFF;
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 19;
    static constexpr const char* kFontName = "Arial";
    static constexpr int kFontHeight = -11;
    static constexpr TColor kFontColor = zv::clBlue;

    // The coordinate along the scale (x on a horizontal ruler, y on a vertical one) and the
    // length of the scale and its thickness for a control of this size.
    int along(QPoint p) const { return hRuler ? p.x() : p.y(); }
    int extent(QSize s) const { return hRuler ? s.width() : s.height(); }
    int thickness(QSize s) const { return hRuler ? s.height() : s.width(); }

    bool operator==(const RulerState&) const = default;
};
