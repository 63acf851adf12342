#pragma once
#include <QObject>

// The ruler's enumerations, apart from the control so that the pure painting, reading and
// aids code needs no widget. The control takes them as its own (TzvXYRul::unCM), and the
// settings file holds them by their identifiers. A property of one of these
// types names it RulerTypes::TUnits (not TzvXYRul::TUnits): the property system looks for
// the enumeration in the scope the property names, and it lives here.
struct RulerTypes {
    Q_GADGET
public:
    enum TPositionH : quint8 { alhNone, alhBottom, alhTop };
    Q_ENUM(TPositionH)
    enum TPositionV : quint8 { alvNone, alvRight, alvLeft };
    Q_ENUM(TPositionV)
    enum TUnits : quint8 { unCM, unInches, unPixel, unPica };
    Q_ENUM(TUnits)
    // A unit beside the four, which takes their place on the scale while it is chosen; the
    // four keep theirs (the settings' Units never holds one of these).
    enum TExtraUnit : quint8 { exNone, exMillimetres, exPoints, exPercent, exRem };
    Q_ENUM(TExtraUnit)
    enum TOffsetUnits : quint8 { unMM10, unInch128, unOnePixel, unOnePica };
    Q_ENUM(TOffsetUnits)
    enum TAlign : quint8 { alNone, alTop, alBottom, alLeft, alRight, alClient };
    Q_ENUM(TAlign)
};
