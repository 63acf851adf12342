/*
 * Maps the extra units to their stored texts and back through one shared table, so whatever
 * storedText writes for a listed unit, parseStored reads back as that unit.
 */
#include "ruler/ExtraUnits.h"

namespace zv::extraunits {

namespace {
struct Name {
    RulerTypes::TExtraUnit unit;
    const char* text;
};
constexpr Name kNames[] = {
    {RulerTypes::exMillimetres, "mm"},
    {RulerTypes::exPoints, "pt"},
    {RulerTypes::exPercent, "%"},
    {RulerTypes::exRem, "rem"},
};
} // namespace

std::optional<RulerTypes::TExtraUnit> parseStored(const QString& text) {
    const QString t = text.trimmed();
    // The comparison is case-sensitive, so "MM" finds no unit.
    for (const Name& n : kNames)
        if (t == QLatin1String(n.text)) return n.unit;
    return std::nullopt;
}

QString storedText(RulerTypes::TExtraUnit unit) {
    for (const Name& n : kNames)
        if (n.unit == unit) return QString::fromLatin1(n.text);
    return QString();
}

} // namespace zv::extraunits
