#pragma once
#include "ruler/zvXYRul.h"

class Canvas;

// Everything a paint of the scale reads, so the drawing can be run without a widget.
struct RulerPaintState {
    bool hRuler = true;
    TzvXYRul::TPositionH positionH = TzvXYRul::alhBottom;
    TzvXYRul::TPositionV positionV = TzvXYRul::alvNone;
    TzvXYRul::TUnits units = TzvXYRul::unCM;
    qint32 offset = 0;
    TzvXYRul::TOffsetUnits offsetUnit = TzvXYRul::unOnePixel;
    TColor color = 0x80FFFF;
    const TFont* font = nullptr;
    int width = 0;
    int height = 0;
};

struct RulerUnit {
    double step; // pixels between neighbouring ticks
    int m1, m2, m3;
    const char* name;
    bool hundreds; // "00" after each number
};

RulerUnit rulerUnit(TzvXYRul::TUnits units, int ppi);

// The offset in pixels. The product is formed in 64 bits and the result saturates at
// the 32-bit limits, so a huge offset moves the zero point far away instead of wrapping.
qint32 offsetInPixels(qint32 offset, TzvXYRul::TOffsetUnits unit, int ppi);

void paintRuler(Canvas& canvas, const RulerPaintState& state, int ppi);
