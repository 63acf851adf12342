#pragma once
#include "ruler/RulerState.h"

class Canvas;
class TFont;

// Everything a paint of the scale reads, so the drawing can be run without a widget: the
// ruler's state, its font and its size.
struct RulerPaintState : RulerState {
    const TFont* font = nullptr;
    int width = 0;
    int height = 0;

    QSize size() const { return QSize(width, height); }
};

struct RulerUnit {
    double step; // pixels between neighbouring ticks
    int m1, m2, m3;
    const char* name;
    bool hundreds;    // "00" after each number
    int perLabel = 1; // what the numbers count: a number is (tick / m3) × perLabel
    int maxTicks = 0; // at most this many, the zero tick's included; 0: as many as fit
};

// The resolutions, in pixels per inch, that the scale accepts. Outside them a scale is
// either a few pixels long or has more ticks than pixels; within them painting always
// ends and no product overflows. A resolution outside is taken at the nearer bound (not
// a number at the lower one).
constexpr double kMinResolution = 1.0;
constexpr double kMaxResolution = 10000.0;
double boundedResolution(double r);

RulerUnit rulerUnit(RulerTypes::TUnits units, double r);
// Logical pixels to the rem, as CSS has it.
constexpr double kRemPixels = 16.0;

// The unit the scale of `s` is drawn in: its extra unit while it has one, else its units.
// A percent of the length spreads over `extent`, the scale's length in pixels.
RulerUnit rulerUnit(const RulerState& s, double r, int extent = 0);

// The offset in pixels at resolution r. The product r × offset is formed in 64-bit
// floating point, which holds it exactly for a whole r, and the result saturates at the
// 32-bit limits, so a huge offset moves the zero point far away instead of wrapping.
qint32 offsetInPixels(qint32 offset, RulerTypes::TOffsetUnits unit, double r);

// Draws the whole scale at resolution r (pixels per inch, possibly fractional) using only
// the surface's nine drawing operations. The font keeps its own pixel height.
void paintRuler(Canvas& canvas, const RulerPaintState& state, double r);
