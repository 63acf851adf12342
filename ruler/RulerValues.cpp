/*
 * Copies ruler values by name, so that code holding a RulerValue can move just the fields behind
 * it. copiedOnto runs the list of copied names through take, and whatever is not on that list
 * keeps the target's value.
 */
#include "ruler/RulerValues.h"

TFont::Value RulerValues::newRulerFont() {
    TFont::Value font;
    font.name = QString::fromLatin1(RulerState::kFontName);
    font.height = RulerState::kFontHeight;
    font.color = RulerState::kFontColor;
    return font;
}

void RulerValues::take(RulerValue id, const RulerValues& from) {
    // No default: a value without its case here does not build without a warning.
    switch (id) {
    case RulerValue::Units:
        scale.units = from.scale.units;
        return;
    case RulerValue::Edge:
    // Both names carry all three fields, since an edge makes sense only with its orientation. When
    // a copy lists both, the second pass writes the same values again.
    case RulerValue::Orientation:
        scale.positionH = from.scale.positionH;
        scale.positionV = from.scale.positionV;
        scale.hRuler = from.scale.hRuler;
        return;
    case RulerValue::Color:
        scale.color = from.scale.color;
        return;
    case RulerValue::Font:
        font = from.font;
        return;
    case RulerValue::Offset:
        scale.offset = from.scale.offset;
        return;
    case RulerValue::OffsetUnit:
        scale.offsetUnit = from.scale.offsetUnit;
        return;
    case RulerValue::Length:
        length = from.length;
        return;
    case RulerValue::Place:
        place = from.place;
        return;
    case RulerValue::Frame:
        framed = from.framed;
        return;
    case RulerValue::StayOnTop:
        stayOnTop = from.stayOnTop;
        return;
    case RulerValue::Angle:
        angle = from.angle;
        return;
    case RulerValue::Scale:
        drawingScale = from.drawingScale;
        return;
    case RulerValue::Opacity:
        opacity = from.opacity;
        return;
    case RulerValue::ExtraUnit:
        scale.extraUnit = from.scale.extraUnit;
        return;
    }
}

// `target` arrives by value, so the caller's own object stays unchanged and the result is
// returned. A target with its own place and frame keeps them while taking units, length and angle
// from this one. The order of the list does not matter, because the source stays the same
// throughout and no case undoes another.
RulerValues RulerValues::copiedOnto(RulerValues target) const {
    for (RulerValue id : kCopied)
        target.take(id, *this);
    return target;
}
