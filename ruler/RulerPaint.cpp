#include "ruler/RulerPaint.h"

#include "platform/Canvas.h"
#include "platform/Font.h"
#include "platform/Screen.h"

#include <climits>
#include <cmath>

// Round half to even and saturate (zv::roundEven), integer division truncating toward
// zero (C++'s own), 64-bit sums clamped back to 32 bits (zv::clampToInt).
using zv::clampToInt;
using zv::roundEven;

double boundedResolution(double r) {
    if (!(r >= kMinResolution)) return kMinResolution;
    return r > kMaxResolution ? kMaxResolution : r;
}

RulerUnit rulerUnit(RulerTypes::TUnits units, double resolution) {
    const double r = boundedResolution(resolution);
    switch (units) {
    case RulerTypes::unInches:
        return {r / 16.0, 2, 8, 16, "Inch", false};
    case RulerTypes::unPixel:
        return {5.0, 1, 10, 20, "pix", true};
    case RulerTypes::unPica:
        return {r / 28.8, 5, 10, 20, "pica", true};
    case RulerTypes::unCM:
    default:
        return {r / 25.4, 1, 5, 10, "cm", false};
    }
}

RulerUnit rulerUnit(const RulerState& s, double resolution, int extent) {
    const double r = boundedResolution(resolution);
    switch (s.extraUnit) {
    case RulerTypes::exMillimetres:
        // The centimetre scale's ticks, its numbers counting millimetres.
        return {r / 25.4, 1, 5, 10, "mm", false, 10};
    case RulerTypes::exPoints:
        // A tick every 2 pt, longer every 6 and 12 pt; numbers every 36 pt, 48 pixels apart
        // at 96 dpi.
        return {r / 36.0, 3, 6, 18, "pt", false, 36};
    case RulerTypes::exPercent:
        // 100 % at the far end: a tick every per cent, numbered every ten.
        // The 100 % tick is the far end, outside the scale: 0 % to 99 %, however the steps
        // add up.
        return {qMax(extent, 0) / 100.0, 1, 5, 10, "%", false, 10, 100};
    case RulerTypes::exRem:
        // 16 of the desktop's logical pixels, whatever the screen's resolution, as a
        // browser takes a rem: a tick every quarter, longer every half, numbered every rem.
        return {kRemPixels / 4.0, 1, 2, 4, "rem", false, 1};
    case RulerTypes::exNone:
        break;
    }
    return rulerUnit(s.units, r);
}

qint32 offsetInPixels(qint32 offset, RulerTypes::TOffsetUnits unit, double resolution) {
    // |r × offset| stays below 2^45, so the product is exact for a whole r and carries a
    // single rounding for a fractional one; the division then rounds once more, as the
    // integer product divided in floating point always did.
    const double product = boundedResolution(resolution) * double(offset);
    switch (unit) {
    case RulerTypes::unMM10:
        return roundEven(product / 254.0);
    case RulerTypes::unInch128:
        return roundEven(product / 128.0);
    case RulerTypes::unOnePica:
        return roundEven(product / 144.0);
    case RulerTypes::unOnePixel:
    default:
        return offset;
    }
}

void paintRuler(Canvas& c, const RulerPaintState& s, double resolution) {
    const RulerUnit unit = rulerUnit(s, resolution, s.extent(s.size()));
    const qint32 offsetPx = offsetInPixels(s.offset, s.offsetUnit, resolution);
    double position = 0.0;
    int i = 0;

    c.setBrushColor(s.color);
    c.fillRect(QRect(0, 0, s.width, s.height));
    c.setBrushClear();
    if (s.font) c.setFont(*s.font);

    const int extent = s.hRuler ? s.width : s.height;
    const int thickness = s.hRuler ? s.height : s.width;
    const int h = c.fontHeight();
    const QString unitName = QString::fromLatin1(unit.name);
    const QString hundreds = QStringLiteral("00");

    // A scale of no length has no step: its zero tick and name alone.
    const double step = unit.step > 0 ? unit.step : double(qMax(extent, 1));
    while (double(extent) > position && (unit.maxTicks == 0 || i < unit.maxTicks)) {
        const int grade = 1 + (i % unit.m1 == 0) + (i % unit.m2 == 0) + (i % unit.m3 == 0);
        const int length = grade * (thickness / 5);
        const int t = roundEven(double(offsetPx) + position);
        int lx, ly;
        if (s.hRuler) {
            if (s.positionH == RulerTypes::alhBottom) {
                c.moveTo(t, s.height);
                c.lineTo(t, s.height - length);
                ly = clampToInt((long long)(h / 2) + s.height - length);
            } else {
                c.moveTo(t, 0);
                c.lineTo(t, length);
                ly = clampToInt((long long)roundEven(h / 1.5) + length);
            }
            lx = clampToInt((long long)t + 2);
        } else {
            if (s.positionV == RulerTypes::alvRight) {
                c.moveTo(s.width, t);
                c.lineTo(s.width - length, t);
                lx = s.width - length;
            } else {
                c.moveTo(0, t);
                c.lineTo(length, t);
                lx = length - 6;
            }
            ly = clampToInt((long long)t + ((long long)h * 13) / 10);
        }
        if (i % unit.m3 == 0 && i > 0) {
            c.textOut(lx, ly, QString::number(qint64(i / unit.m3) * unit.perLabel));
            if (unit.hundreds) {
                const QPoint p = c.penPos();
                c.textOut(p.x(), p.y(), hundreds);
            }
        }
        if (i == 0) c.textOut(lx, s.hRuler ? ly : clampToInt((long long)ly - h), unitName);
        ++i;
        position += step;
    }
}
