#pragma once
#include "ruler/RulerState.h"

#include <QString>
#include <optional>

// What the ruler reads at a place on its scale.
//
// A place is a pixel of the control, given by its coordinate along the scale (its column
// on a horizontal ruler, its row on a vertical one). The scale's zero is the pixel of the
// zero tick, at the offset in pixels, so that pixel reads 0 and the pixel in column 237 of
// a ruler without offset reads 237 pixels, as the tick that a pixel ruler draws there.

// The distance of the pixel at `at` from the scale's zero, in pixels. 64 bits wide: with a
// far offset it lies beyond the 32-bit range.
qint64 pixelsFromZero(const RulerState& s, int at, double resolution);

// A distance in pixels counted in what the readout shows for the unit: pixels, hundredths
// of a centimetre, hundredths of an inch, or 144ths of an inch (the unit in which the pica
// labels count), at the resolution in pixels per inch; rounded half to even.
qint64 readingSteps(RulerTypes::TUnits units, qint64 pixels, double resolution);

// Such a count as the readout writes it: "237 pix", "6,27 cm", "2,47 Inch", "356 pica",
// negative counts with a leading "-".
QString stepsText(RulerTypes::TUnits units, qint64 steps);

// The same for a unit beside the four: tenths of a millimetre or of a point (1/72 inch),
// written "25,4 mm", "72,0 pt" (always one decimal), tenths of a per cent of the
// scale's length, "18,3 %", or hundredths of a rem, "6,00 rem".
// A percent counts tenths of `extent`, the scale's length in pixels (none: 0).
qint64 readingSteps(RulerTypes::TExtraUnit unit, qint64 pixels, double resolution, int extent = 0);
QString stepsText(RulerTypes::TExtraUnit unit, qint64 steps);

// A distance in pixels as the readout writes it in the unit the scale of `s` shows.
QString readingText(const RulerState& s, qint64 pixels, double resolution, int extent = 0);

// The readout for the pixel at `at`: its distance from the scale's zero or, given a
// reference mark (a place along the scale as well), its distance from the mark with "Δ "
// in front ("Δ 120 pix"); positive where `at` lies after the mark.
QString readoutText(const RulerState& s, double resolution, int at,
                    std::optional<int> reference = std::nullopt, int extent = 0);
