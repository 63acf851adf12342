#pragma once
#include "ruler/RulerState.h"

#include <QString>

// The ruler's length as the length dialog shows and takes it: in the ruler's unit, counted
// as its readout counts (centimetres, inches, pixels, or the readout's pica steps of 1/144
// inch), on the screen at the scale's resolution; a drawing scale does not apply, as the
// length is the ruler's own.
namespace zv::length {

// The ruler's unit: one of the four, or one beside them that takes their place.
struct Unit {
    RulerTypes::TUnits units = RulerTypes::unCM;
    RulerTypes::TExtraUnit extra = RulerTypes::exNone;
    Unit(RulerTypes::TUnits u, RulerTypes::TExtraUnit e = RulerTypes::exNone)
        : units(u), extra(e) {}
};

// The length in the unit, as the readout writes a distance: "13,89 cm", "525 pix",
// "138,9 mm".
QString displayText(int pixels, Unit units, double resolution);
// The same without the unit's name, as the entry field shows it: "13,89".
QString entryText(int pixels, Unit units, double resolution);
// The unit's name as the readout writes it: "cm", "Inch", "pix", "pica", "mm", "pt", "rem".
QString unitName(Unit units);

// What the user typed: a number with a comma or a point as the decimal sign, and after it
// the ruler's unit or nothing, blanks around; "15 cm" on a centimetre ruler. Either the
// length in whole pixels, within [minimum, maximum], or a message that says what is wrong
// (another unit, no number, out of range).
struct Entry {
    int pixels = 0;
    QString error; // empty when the entry is a length

    bool ok() const { return error.isEmpty(); }
};
Entry parseEntry(const QString& text, Unit units, double resolution, int minimum, int maximum);

} // namespace zv::length
