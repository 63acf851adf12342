/*
 * Turns a place on the ruler into the readout's text in two stages: a pixel distance becomes a
 * whole count of the smallest step the unit shows, and integer arithmetic then splits that count
 * into digits. readoutText picks the distance, from zero or from a mark, and readingText picks
 * which pair of functions handles the unit. The distance is rounded in the first stage alone, so
 * the text stage cannot round it a second time.
 */
#include "ruler/Reading.h"
#include "platform/Language.h"

#include "ruler/RulerPaint.h"

#include <cmath>

// The cast comes before the subtraction, which could otherwise overflow in int: place 237 with an
// offset of -2147483648 pixels gives 2147483885.
qint64 pixelsFromZero(const RulerState& s, int at, double resolution) {
    return qint64(at) - offsetInPixels(s.offset, s.offsetUnit, resolution);
}

qint64 readingSteps(RulerTypes::TUnits units, qint64 pixels, double resolution) {
    // Steps per inch: the product stays exact (|pixels| < 2^34, factor <= 254), so the
    // quotient is rounded once and an exact half is seen as one.
    double perInch;
    switch (units) {
    case RulerTypes::unPixel:
        return pixels;
    case RulerTypes::unInches:
        perInch = 100.0;
        break;
    case RulerTypes::unPica:
        perInch = 144.0;
        break;
    case RulerTypes::unCM:
    default:
        perInch = 254.0;
        break;
    }
    // 237 pixels at 96 per inch make 237 × 254 / 96 = 627.06, so 627 hundredths of a centimetre;
    // in pica 237 × 144 / 96 = 355.5 is an exact half and goes to the even 356. The bounded
    // resolution is at least 1, so the divisor is not zero.
    return qint64(std::nearbyint(double(pixels) * perInch / boundedResolution(resolution)));
}

QString stepsText(RulerTypes::TUnits units, qint64 steps) {
    // The sign is kept apart because dividing a small negative count would lose it: -5 / 100 is 0,
    // yet the text has to read "-0,05 cm".
    const QString sign = steps < 0 ? QStringLiteral("-") : QString();
    // The magnitude as unsigned, so the lowest 64-bit value needs no special case.
    const quint64 magnitude = steps < 0 ? 0 - quint64(steps) : quint64(steps);
    switch (units) {
    case RulerTypes::unPixel:
        return sign + QString::number(magnitude) + QStringLiteral(" pix");
    case RulerTypes::unPica:
        return sign + QString::number(magnitude) + QStringLiteral(" pica");
    case RulerTypes::unInches:
    case RulerTypes::unCM:
    default:
        break;
    }
    const QString hundredths = QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    return sign + QString::number(magnitude / 100) + zv::language::decimalSign() + hundredths +
           (units == RulerTypes::unInches ? QStringLiteral(" Inch") : QStringLiteral(" cm"));
}

qint64 readingSteps(RulerTypes::TExtraUnit unit, qint64 pixels, double resolution, int extent) {
    double perInch = 0;
    switch (unit) {
    case RulerTypes::exMillimetres:
        perInch = 254.0;
        break;
    case RulerTypes::exPoints:
        perInch = 720.0;
        break;
    case RulerTypes::exPercent:
        // Guards the division below, since `extent` is 0 when the caller passes none.
        if (extent <= 0) return 0;
        // On a scale 200 pixels long, 37 pixels give 37 × 1000 / 200 = 185, written "18,5 %".
        return qint64(std::nearbyint(double(pixels) * 1000.0 / double(extent)));
    case RulerTypes::exRem:
        // Hundredths, of a length that needs no resolution.
        return qint64(std::nearbyint(double(pixels) * 100.0 / kRemPixels));
    case RulerTypes::exNone:
        return pixels;
    }
    return qint64(std::nearbyint(double(pixels) * perInch / boundedResolution(resolution)));
}

QString stepsText(RulerTypes::TExtraUnit unit, qint64 steps) {
    const QString sign = steps < 0 ? QStringLiteral("-") : QString();
    const quint64 magnitude = steps < 0 ? 0 - quint64(steps) : quint64(steps);
    const char* name = "";
    switch (unit) {
    // Rem returns early because it counts hundredths: 96 pixels are 600 steps, split by 100 and
    // padded to two digits, while the shared ending splits by 10.
    case RulerTypes::exRem:
        return sign + QString::number(magnitude / 100) + zv::language::decimalSign() +
               QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0')) +
               QStringLiteral(" rem");
    case RulerTypes::exMillimetres:
        name = " mm";
        break;
    case RulerTypes::exPoints:
        name = " pt";
        break;
    case RulerTypes::exPercent:
        name = " %";
        break;
    case RulerTypes::exNone:
        return sign + QString::number(magnitude) + QStringLiteral(" pix");
    }
    return sign + QString::number(magnitude / 10) + zv::language::decimalSign() +
           QChar(u'0' + int(magnitude % 10)) + QLatin1String(name);
}

QString readingText(const RulerState& s, qint64 pixels, double resolution, int extent) {
    // Counting and writing must use the same unit, as a bare count does not tell what its steps
    // are.
    if (s.extraUnit != RulerTypes::exNone)
        return stepsText(s.extraUnit, readingSteps(s.extraUnit, pixels, resolution, extent));
    return stepsText(s.units, readingSteps(s.units, pixels, resolution));
}

QString readoutText(const RulerState& s, double resolution, int at, std::optional<int> reference,
                    int extent) {
    if (!reference) return readingText(s, pixelsFromZero(s, at, resolution), resolution, extent);
    // The scale's offset plays no part here, since it would shift both places alike: 150 against a
    // mark at 30 is 120 wherever the zero lies.
    return QStringLiteral("Δ ") + readingText(s, qint64(at) - *reference, resolution, extent);
}
