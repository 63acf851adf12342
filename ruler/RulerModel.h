#pragma once
#include "platform/Font.h"
#include "ruler/RulerState.h"
#include "ruler/RulerValues.h"
#include "ruler/Scale.h"

#include <QObject>

// The one owner of a ruler's own values: its scale's state (unit, edges, colour, offset),
// its font, its angle, its drawing scale and its opacity. Each setter keeps the value's
// rules (a value it already has changes nothing; a changed one is kept with the values that
// depend on it) and says what changed; the ruler control, the marks, the aids and the
// settings follow that signal instead of keeping values of their own. The window's length,
// place, frame and stacking are the window's (see RulerValues).
class RulerModel : public QObject {
    Q_OBJECT
public:
    explicit RulerModel(QObject* parent = nullptr);

    const RulerState& state() const { return m_state; }
    // The font object, which the settings and the font dialog change in place.
    TFont* font() const { return m_font; }
    int angle() const { return m_angle; }
    const DrawingScale& drawingScale() const { return m_drawingScale; }
    int opacity() const { return m_opacity; }

    void setUnits(RulerTypes::TUnits v);
    // The unit beside the four; exNone gives the scale back to `units`.
    void setExtraUnit(RulerTypes::TExtraUnit v);
    // An edge of one orientation leaves the other orientation's edge at its None value.
    void setPositionH(RulerTypes::TPositionH v);
    void setPositionV(RulerTypes::TPositionV v);
    void setColor(TColor c);
    void setOffset(qint32 v);
    void setOffsetUnit(RulerTypes::TOffsetUnits v);
    // Taken into -179,9°..180,0°.
    void setAngle(int tenths);
    void setDrawingScale(const DrawingScale& scale);
    // Taken to the nearest of the steps.
    void setOpacity(int percent);

    // The model's part of a ruler's values into `values`, and back.
    void fill(RulerValues& values) const;
    void take(const RulerValues& values);

Q_SIGNALS:
    // After the value has changed. A turn between horizontal and vertical is Orientation
    // alone, though the edge turns with it; Edge is the edge changed within one orientation.
    void changed(RulerValue id);

private:
    void setEdges(RulerTypes::TPositionH h, RulerTypes::TPositionV v, bool horizontal);

    RulerState m_state;
    TFont* m_font;
    int m_angle = 0;
    DrawingScale m_drawingScale;
    int m_opacity;
};
