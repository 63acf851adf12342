/*
 * Turns pixel lengths into text and typed text back into pixels, for one ruler unit at a time.
 * Text is produced by handing a RulerState that carries just the unit to the readout's own
 * functions. parseEntry goes the other way: it splits the text, refuses it with a message at the
 * first thing wrong, and only then converts and checks the range. In both directions a percent
 * unit is first replaced by the ruler's unit of the four.
 */
#include "ruler/Length.h"

#include "platform/Screen.h"
#include "ruler/Reading.h"
#include "ruler/RulerPaint.h"
#include "ruler/Scale.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <cmath>

namespace zv::length {

namespace {

// How many of the unit's steps make an inch; nothing for pixels, which need no resolution.
// A percent of the ruler's length cannot give that length: the dialog takes it in the
// ruler's unit of the four instead.
Unit typed(Unit unit) {
    if (unit.extra == RulerTypes::exPercent) unit.extra = RulerTypes::exNone;
    return unit;
}

// Everything but the unit keeps its default, so no other setting of the real ruler, such as a
// drawing scale, reaches the texts made from this state.
RulerState stateOf(Unit unit) {
    unit = typed(unit);
    RulerState s;
    s.units = unit.units;
    s.extraUnit = unit.extra;
    return s;
}

double unitsPerInch(Unit unit) {
    unit = typed(unit);
    switch (unit.extra) {
    case RulerTypes::exMillimetres:
        return 25.4;
    case RulerTypes::exPoints:
        return 72.0;
    case RulerTypes::exPercent: // taken as the four's unit above
    case RulerTypes::exRem:
        // Zero stands for "no physical size". Rem shares it with pixels, so a caller has to tell
        // rem apart before testing for zero.
        return 0.0;
    case RulerTypes::exNone:
        break;
    }
    switch (unit.units) {
    case RulerTypes::unInches:
        return 1.0;
    case RulerTypes::unPica:
        return 144.0;
    case RulerTypes::unPixel:
        return 0.0;
    case RulerTypes::unCM:
    default:
        return 2.54;
    }
}

// An example of a length in the unit, for the messages.
QString example(Unit unit) {
    unit = typed(unit);
    switch (unit.extra) {
    case RulerTypes::exMillimetres:
        return QStringLiteral("150 mm");
    case RulerTypes::exPoints:
        return QStringLiteral("400 pt");
    case RulerTypes::exPercent: // taken as the four's unit above
    case RulerTypes::exRem:
        return QStringLiteral("3 rem");
    case RulerTypes::exNone:
        break;
    }
    switch (unit.units) {
    case RulerTypes::unInches:
        return QStringLiteral("4 Inch");
    case RulerTypes::unPixel:
        return QStringLiteral("600 pix");
    case RulerTypes::unPica:
        return QStringLiteral("400 pica");
    case RulerTypes::unCM:
    default:
        return QStringLiteral("15 cm");
    }
}

// The message must not be empty, as Entry::ok() judges by the error text alone.
Entry refused(QString message) {
    Entry e;
    e.error = std::move(message);
    return e;
}

} // namespace

QString unitName(Unit units) {
    return QString::fromLatin1(rulerUnit(stateOf(units), kMinResolution).name);
}

QString displayText(int pixels, Unit units, double resolution) {
    return readingText(stateOf(units), pixels, resolution);
}

QString entryText(int pixels, Unit units, double resolution) {
    QString text = displayText(pixels, units, resolution);
    // Cuts the name and the one character before it: "13,89 cm" loses 2 + 1 characters and leaves
    // "13,89". This holds only while the readout ends in exactly that form.
    text.chop(unitName(units).size() + 1);
    return text;
}

Entry parseEntry(const QString& text, Unit units, double resolution, int minimum, int maximum) {
    const QString unit = unitName(units);
    const QString t = text.trimmed();
    if (t.isEmpty())
        return refused(QCoreApplication::translate(
                           "Length", "Bitte eine Länge in %1 eingeben, zum Beispiel %2.")
                           .arg(unit, example(units)));
    // Any number of digits is taken here, so that a long entry hears about its range.
    static const QRegularExpression form(
        QStringLiteral("^([+\\-\\x{2212}]?)\\s*(\\d*)(?:([.,])(\\d*))?\\s*(\\S.*)?$"));
    const QRegularExpressionMatch m = form.match(t);
    const QString whole = m.captured(2);
    const QString sign = m.captured(3);
    const QString fraction = m.captured(4);
    const QString named = m.captured(5).trimmed();
    // Both digit groups are optional in the pattern, so ",5" and "5," pass while a lone "," or
    // "cm" is caught here.
    if (!m.hasMatch() || (whole.isEmpty() && fraction.isEmpty()))
        return refused(QCoreApplication::translate(
                           "Length", "Das ist keine Länge. Bitte eine Zahl in %1 eingeben, mit "
                                     "Komma oder Punkt, zum Beispiel %2.")
                           .arg(unit, example(units)));
    // Must come before the unit comparison: for a percent ruler the unit is already one of the
    // four, so "%" would get the general wrong-unit message.
    if (units.extra == RulerTypes::exPercent && named == QLatin1String("%"))
        return refused(QCoreApplication::translate(
                           "Length", "Ein Prozentsatz der Länge gibt keine Länge: bitte die Länge "
                                     "in %1 eingeben, zum Beispiel %2.")
                           .arg(unit, example(units)));
    // Whatever follows the number lands here, so "1.2.3" is refused too, with ".3" taken as its
    // unit.
    if (!named.isEmpty() && named.compare(unit, Qt::CaseInsensitive) != 0)
        return refused(QCoreApplication::translate(
                           "Length", "Das Lineal misst in %1: bitte die Länge in %1 eingeben.")
                           .arg(unit));
    if (std::optional<QString> asked = ambiguousPoint(whole, sign, fraction))
        return refused(*asked);

    const QString rangeMessage =
        QCoreApplication::translate("Length", "Die Länge muss zwischen %1 und %2 liegen.")
            .arg(displayText(minimum, units, resolution), displayText(maximum, units, resolution));
    // Leading zeros must not count towards the digit limit: "0000000015" is two digits long.
    const QString digits = QString(whole).remove(QRegularExpression(QStringLiteral("^0+")));
    // Nine digits before the decimal sign keep the pixels far within a double's exact range;
    // every length on a screen has fewer.
    const bool negative = !m.captured(1).isEmpty() && m.captured(1) != QLatin1String("+");
    if (digits.size() > 9) return refused(rangeMessage);
    const double value = QStringLiteral("%1.%2")
                             .arg(digits.isEmpty() ? QStringLiteral("0") : digits,
                                  fraction.isEmpty() ? QStringLiteral("0") : fraction.left(9))
                             .toDouble();
    const double perInch = unitsPerInch(units);
    // Rem is tested first because its zero perInch would otherwise make it count as pixels. At a
    // bounded resolution of 96, 15 cm gives 15 * 96 / 2.54 = 566.9, rounded to 567 pixels.
    const double pixels = units.extra == RulerTypes::exRem ? value * kRemPixels
                          : perInch == 0.0                 ? value
                                           : value * boundedResolution(resolution) / perInch;
    // Any minus sign, even in "-0", becomes -1, which falls below every minimum of zero or more
    // and so gets the range message.
    const long long rounded = negative ? -1 : (long long)std::nearbyint(pixels);
    // Compared while still long long; once inside the int limits, the narrowing below cannot
    // overflow.
    if (rounded < minimum || rounded > maximum) return refused(rangeMessage);
    Entry e;
    e.pixels = int(rounded);
    return e;
}

} // namespace zv::length
