#include "ruler/RulerPaint.h"

#include "platform/Canvas.h"
#include "platform/Font.h"
#include "platform/Screen.h"

#include <climits>
#include <cmath>

namespace {
int clampInt(long long v) {
    return zv::clampToInt(v);
}

// Round half to even, saturating at the 32-bit limits.
int roundSat(double x) {
    const double r = std::nearbyint(x);
    if (!(r >= double(INT_MIN))) return INT_MIN;
    if (r > double(INT_MAX)) return INT_MAX;
    return int(r);
}

// Integer division truncating toward zero (C++ already truncates).
int divTrunc(int a, int b) {
    return a / b;
}
} // namespace

RulerUnit rulerUnit(TzvXYRul::TUnits units, int ppi) {
    const double r = ppi;
    switch (units) {
    case TzvXYRul::unInches:
        return {r / 16.0, 2, 8, 16, "Inch", false};
    case TzvXYRul::unPixel:
        return {5.0, 1, 10, 20, "pix", true};
    case TzvXYRul::unPica:
        return {r / 28.8, 5, 10, 20, "pica", true};
    case TzvXYRul::unCM:
    default:
        return {r / 25.4, 1, 5, 10, "cm", false};
    }
}

qint32 offsetInPixels(qint32 offset, TzvXYRul::TOffsetUnits unit, int ppi) {
    const long long product = (long long)ppi * offset;
    switch (unit) {
    case TzvXYRul::unMM10:
        return roundSat(double(product) / 254.0);
    case TzvXYRul::unInch128:
        return roundSat(double(product) / 128.0);
    case TzvXYRul::unOnePica:
        return roundSat(double(product) / 144.0);
    case TzvXYRul::unOnePixel:
    default:
        return offset;
    }
}

void paintRuler(Canvas& c, const RulerPaintState& s, int ppi) {
    const RulerUnit unit = rulerUnit(s.units, ppi);
    const qint32 offsetPx = offsetInPixels(s.offset, s.offsetUnit, ppi);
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

    while (double(extent) > position) {
        const int grade = 1 + (i % unit.m1 == 0) + (i % unit.m2 == 0) + (i % unit.m3 == 0);
        const int length = grade * divTrunc(thickness, 5);
        const int t = roundSat(double(offsetPx) + position);
        int lx, ly;
        if (s.hRuler) {
            if (s.positionH == TzvXYRul::alhBottom) {
                c.moveTo(t, s.height);
                c.lineTo(t, s.height - length);
                ly = divTrunc(h, 2) + s.height - length;
            } else {
                c.moveTo(t, 0);
                c.lineTo(t, length);
                ly = roundSat(h / 1.5) + length;
            }
            lx = clampInt((long long)t + 2);
        } else {
            if (s.positionV == TzvXYRul::alvRight) {
                c.moveTo(s.width, t);
                c.lineTo(s.width - length, t);
                lx = s.width - length;
            } else {
                c.moveTo(0, t);
                c.lineTo(length, t);
                lx = length - 6;
            }
            ly = clampInt((long long)t + divTrunc(h * 13, 10));
        }
        if (i % unit.m3 == 0 && i > 0) {
            c.textOut(lx, ly, QString::number(i / unit.m3));
            if (unit.hundreds) {
                const QPoint p = c.penPos();
                c.textOut(p.x(), p.y(), hundreds);
            }
        }
        if (i == 0) c.textOut(lx, s.hRuler ? ly : clampInt((long long)ly - h), unitName);
        ++i;
        position += unit.step;
    }
}
