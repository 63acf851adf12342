#include "ruler/Scale.h"

#include "platform/Language.h"
#include <QCoreApplication>

#include "ruler/Reading.h"
#include "ruler/RulerPaint.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// 128 bits: a distance (< 2^41 with its sign) times a unit's steps (< 2^12) times a part
// in millionths (< 2^50) stays far below 2^127, and so does every divisor.
__extension__ typedef __int128 Wide;
__extension__ typedef unsigned __int128 UWide;

// Millionths as a decimal text with the given decimal sign, without trailing zeros.
QString decimalText(qint64 millionths, QChar sign) {
    QString text = QString::number(millionths / DrawingScale::kOne);
    const qint64 fraction = millionths % DrawingScale::kOne;
    if (fraction == 0) return text;
    QString digits = QStringLiteral("%1").arg(fraction, 6, 10, QLatin1Char('0'));
    while (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    return text + sign + digits;
}

// A number as typed or stored, in millionths: digits before and after the decimal sign
// (either may carry leading or trailing zeros). Nothing when it has more than
// `maxDecimals` decimals that are not zero or more than nine digits before the sign.
enum class NumberFault { None, TooManyDecimals, TooLarge };
struct Number {
    qint64 millionths = 0;
    NumberFault fault = NumberFault::None;
};
Number numberOf(QString whole, QString fraction, int maxDecimals) {
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (fraction.size() > maxDecimals) return {0, NumberFault::TooManyDecimals};
    if (whole.size() > 9) return {0, NumberFault::TooLarge};
    const qint64 w = whole.isEmpty() ? 0 : whole.toLongLong();
    const qint64 f =
        fraction.isEmpty() ? 0 : fraction.leftJustified(6, QLatin1Char('0')).toLongLong();
    return {w * DrawingScale::kOne + f, NumberFault::None};
}

QString rangeMessage() {
    return QCoreApplication::translate("DrawingScale",
                                       "Der Massstab muss zwischen 1:%1 und %1:1 liegen.")
        .arg(DrawingScale::kMaxFactor);
}

// Half to even, for a non-negative numerator and a positive divisor.
UWide divideHalfEven(UWide n, UWide d) {
    UWide q = n / d;
    const UWide twice = (n % d) * 2;
    if (twice > d || (twice == d && q % 2 == 1)) ++q;
    return q;
}

QString wideText(UWide v) {
    if (v == 0) return QStringLiteral("0");
    QString digits;
    while (v > 0) {
        digits.prepend(QChar(u'0' + int(v % 10)));
        v /= 10;
    }
    return digits;
}

// One unit of a reading: a distance of `pixels` counts pixels × perPixel / (r × per)
// of the unit's smallest shown step (a hundredth or a tenth), r the resolution when the
// unit depends on it.
struct Step {
    qint64 perPixel;
    qint64 per;
    bool usesResolution;
    const char* name;
    int decimals;              // 2: hundredths, 1: tenths
    qint64 nextAt;             // the rounded count from which the next unit takes over; 0: none
    bool keepsDecimal = false; // a tenth is written even when it is 0 ("254,0 mm")
};

// Cm ruler: 1 inch is 25.4 mm, so a pixel is 2540 / r hundredths of a millimetre.
constexpr Step kMetric[] = {
    {2540, 1, true, "mm", 2, 1000},
    {254, 1, true, "cm", 2, 10000},
    {254, 100, true, "m", 2, 100000},
    {254, 100000, true, "km", 2, 0},
};
constexpr Step kImperial[] = {
    {100, 1, true, "Inch", 2, 1200},
    {100, 12, true, "ft", 2, 0},
};
constexpr Step kPixel[] = {{10, 1, false, "pix", 1, 0}};
// The pica ruler's readings count 144ths of an inch.
constexpr Step kPica[] = {{1440, 1, true, "pica", 1, 0}};
// A millimetre or point ruler stays in its unit, in tenths, as at 1:1.
constexpr Step kMillimetre[] = {{254, 1, true, "mm", 1, 0, true}};
constexpr Step kPoint[] = {{720, 1, true, "pt", 1, 0, true}};

// The count of the unit's steps, rounded half to even, as a magnitude.
UWide stepsOf(const Step& u, UWide pixels, double r, const DrawingScale& scale) {
    const UWide a = UWide(scale.screenMillionths());
    const UWide b = UWide(scale.drawingMillionths());
    if (!u.usesResolution || r == std::floor(r))
        return divideHalfEven(pixels * UWide(u.perPixel) * b,
                              UWide(u.per) * a * UWide(u.usesResolution ? qint64(r) : 1));
    // A resolution with a fraction (a calibrated monitor) is not an exact decimal anyway:
    // the 64-bit mantissa of long double is more than its own precision.
    const long double v = (long double)pixels * (long double)u.perPixel * (long double)b /
                          ((long double)u.per * (long double)a * (long double)r);
    return UWide(std::nearbyintl(v));
}

QString stepsText(UWide steps, const Step& u) {
    if (u.decimals == 1) {
        const QString whole = wideText(steps / 10);
        if (steps % 10 == 0 && !u.keepsDecimal) return whole;
        return whole + zv::language::decimalSign() + QChar(u'0' + int(steps % 10));
    }
    return wideText(steps / 100) + zv::language::decimalSign() +
           QChar(u'0' + int(steps % 100 / 10)) + QChar(u'0' + int(steps % 10));
}

} // namespace

std::optional<DrawingScale> DrawingScale::fromMillionths(qint64 screen, qint64 drawing) {
    if (screen <= 0 || drawing <= 0 || screen > kMaxPart || drawing > kMaxPart) return std::nullopt;
    // A part times the largest factor can pass 64 bits: compare in 128.
    using Wide = __int128;
    if (Wide(drawing) > Wide(screen) * kMaxFactor || Wide(screen) > Wide(drawing) * kMaxFactor)
        return std::nullopt;
    return DrawingScale(screen, drawing);
}

std::optional<DrawingScale> DrawingScale::of(qint64 screen, qint64 drawing) {
    if (screen > kMaxPart / kOne || drawing > kMaxPart / kOne) return std::nullopt;
    return fromMillionths(screen * kOne, drawing * kOne);
}

QString DrawingScale::displayText() const {
    return decimalText(m_screen, zv::language::decimalSign()) + QLatin1Char(':') +
           decimalText(m_drawing, zv::language::decimalSign());
}

QString DrawingScale::storedText() const {
    return decimalText(m_screen, QLatin1Char('.')) + QLatin1Char(':') +
           decimalText(m_drawing, QLatin1Char('.'));
}

std::optional<DrawingScale> DrawingScale::fromStoredText(const QString& text) {
    static const QRegularExpression form(
        QStringLiteral("^\\s*(\\d+)(?:\\.(\\d+))?:(\\d+)(?:\\.(\\d+))?\\s*$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const Number a = numberOf(m.captured(1), m.captured(2), 6);
    const Number b = numberOf(m.captured(3), m.captured(4), 6);
    if (a.fault != NumberFault::None || b.fault != NumberFault::None) return std::nullopt;
    return fromMillionths(a.millionths, b.millionths);
}

std::optional<DrawingScale> scaleFromZoom(double percent) {
    if (!(percent > 0) || percent > 1e9) return std::nullopt;
    const qint64 p = qint64(std::nearbyint(percent * 10000.0));
    if (p < 1) return std::nullopt;
    // P % is P / 100, that is p / 1000000: reduced, so that 200 % reads 2:1.
    const qint64 g = std::gcd(p, qint64(1000000));
    return DrawingScale::of(p / g, 1000000 / g);
}

std::optional<QString> ambiguousPoint(const QString& whole, const QString& sign,
                                      const QString& fraction) {
    if (sign != QLatin1String(".") || fraction.size() != 3) return std::nullopt;
    return QCoreApplication::translate(
               "DrawingScale", "„%1.%2“ ist mehrdeutig: bitte ohne Tausenderpunkt (%1%2) oder mit "
                               "Komma (%1,%2) schreiben.")
        .arg(whole, fraction);
}

ScaleEntry parseScaleEntry(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {std::nullopt,
                QCoreApplication::translate("DrawingScale", "Bitte einen Massstab eingeben, etwa "
                                                            "1:100 oder 200 %.")};
    static const QString number = QStringLiteral("(\\d+)(?:([.,])(\\d+))?");
    static const QRegularExpression ratio(QStringLiteral("^%1\\s*:\\s*%1$").arg(number));
    static const QRegularExpression zoom(QStringLiteral("^%1\\s*%$").arg(number));

    const bool isZoom = zoom.match(t).hasMatch();
    const QRegularExpressionMatch m = isZoom ? zoom.match(t) : ratio.match(t);
    if (!m.hasMatch())
        return {std::nullopt,
                QCoreApplication::translate("DrawingScale",
                                            "„%1“ ist kein Massstab: bitte A:B eingeben (etwa "
                                            "1:100 oder 1:33,3) oder einen Zoom wie 200 %.")
                    .arg(t)};

    const int parts = isZoom ? 1 : 2;
    Number n[2];
    for (int k = 0; k < parts; ++k) {
        const QString whole = m.captured(1 + 3 * k);
        const QString sign = m.captured(2 + 3 * k);
        const QString fraction = m.captured(3 + 3 * k);
        if (std::optional<QString> asked = ambiguousPoint(whole, sign, fraction))
            return {std::nullopt, *asked};
        n[k] = numberOf(whole, fraction, isZoom ? 4 : 6);
        if (n[k].fault == NumberFault::TooManyDecimals)
            return {std::nullopt,
                    isZoom ? QCoreApplication::translate("DrawingScale",
                                                         "Ein Zoom hat höchstens vier Stellen "
                                                         "nach dem Komma.")
                           : QCoreApplication::translate("DrawingScale",
                                                         "Die Zahlen eines Massstabs haben "
                                                         "höchstens sechs Stellen nach dem "
                                                         "Komma.")};
        if (n[k].fault == NumberFault::TooLarge) return {std::nullopt, rangeMessage()};
        if (n[k].millionths == 0)
            return {std::nullopt,
                    isZoom
                        ? QCoreApplication::translate("DrawingScale",
                                                      "Ein Zoom muss grösser als 0 % sein.")
                        : QCoreApplication::translate(
                              "DrawingScale", "Beide Zahlen eines Massstabs müssen grösser als 0 "
                                              "sein.")};
    }

    if (isZoom) {
        // In ten-thousandths of a per cent: at most four decimals, so exact.
        const qint64 p = n[0].millionths / 100;
        const qint64 g = std::gcd(p, qint64(1000000));
        if (const auto s = DrawingScale::of(p / g, 1000000 / g)) return {s, QString()};
        if (p > qint64(1000000) * DrawingScale::kMaxFactor || p < 1)
            return {std::nullopt, rangeMessage()};
        return {std::nullopt, QCoreApplication::translate(
                                  "DrawingScale", "Dieser Zoom lässt sich nicht genau als Massstab "
                                                  "schreiben: bitte A:B eingeben.")};
    }
    if (const auto s = DrawingScale::fromMillionths(n[0].millionths, n[1].millionths))
        return {s, QString()};
    return {std::nullopt, rangeMessage()};
}

namespace {

// The reading under the scale in the first unit of [first, last) that holds it.
QString readingIn(const Step* first, const Step* last, qint64 pixels, double resolution,
                  const DrawingScale& scale) {
    const double r = boundedResolution(resolution);
    constexpr qint64 kLimit = qint64(1) << 40;
    const qint64 bounded = std::clamp(pixels, -kLimit, kLimit);
    const UWide magnitude = UWide(bounded < 0 ? -bounded : bounded);
    for (const Step* u = first; u != last; ++u) {
        const UWide steps = stepsOf(*u, magnitude, r, scale);
        if (u->nextAt != 0 && steps >= UWide(u->nextAt)) continue;
        const QString sign = bounded < 0 && steps != 0 ? QStringLiteral("-") : QString();
        return sign + stepsText(steps, *u) + QLatin1Char(' ') + QLatin1String(u->name);
    }
    return QString(); // not reached: the last unit of each family takes any count
}

// The reading of a distance on a scale of `s` under the drawing scale.
QString scaledReadingText(const RulerState& s, qint64 pixels, double resolution,
                          const DrawingScale& scale, int extent) {
    switch (s.extraUnit) {
    case RulerTypes::exMillimetres:
        if (scale.isOneToOne()) return readingText(s, pixels, resolution);
        return readingIn(std::begin(kMillimetre), std::end(kMillimetre), pixels, resolution, scale);
    case RulerTypes::exPoints:
        if (scale.isOneToOne()) return readingText(s, pixels, resolution);
        return readingIn(std::begin(kPoint), std::end(kPoint), pixels, resolution, scale);
    case RulerTypes::exPercent:
    case RulerTypes::exRem:
        // A share of the ruler, a length on the screen itself: no drawing scale applies.
        return readingText(s, pixels, resolution, extent);
    case RulerTypes::exNone:
        break;
    }
    return scaledReadingText(s.units, pixels, resolution, scale);
}

} // namespace

QString scaledReadingText(RulerTypes::TUnits units, qint64 pixels, double resolution,
                          const DrawingScale& scale) {
    if (scale.isOneToOne()) return stepsText(units, readingSteps(units, pixels, resolution));

    const Step* first;
    const Step* last;
    switch (units) {
    case RulerTypes::unInches:
        first = std::begin(kImperial), last = std::end(kImperial);
        break;
    case RulerTypes::unPixel:
        first = std::begin(kPixel), last = std::end(kPixel);
        break;
    case RulerTypes::unPica:
        first = std::begin(kPica), last = std::end(kPica);
        break;
    case RulerTypes::unCM:
    default:
        first = std::begin(kMetric), last = std::end(kMetric);
        break;
    }
    return readingIn(first, last, pixels, resolution, scale);
}

QString scaledReadoutText(const RulerState& s, double resolution, int at,
                          std::optional<int> reference, const DrawingScale& scale, int extent) {
    if (!reference)
        return scaledReadingText(s, pixelsFromZero(s, at, resolution), resolution, scale, extent);
    return QStringLiteral("Δ ") +
           scaledReadingText(s, qint64(at) - *reference, resolution, scale, extent);
}

bool drawingScaleApplies(const RulerState& s) {
    return s.extraUnit != RulerTypes::exPercent && s.extraUnit != RulerTypes::exRem;
}

QString readoutBoxText(const QString& reading, const DrawingScale& scale) {
    if (scale.isOneToOne() || reading.isNull()) return reading;
    return reading + QStringLiteral("  ") + scale.displayText();
}
