/*
 * Turns settings text into numbers, booleans, enumeration values and sets, and back again. The
 * optional-returning parsers give nullopt for text they cannot read, so the caller picks the
 * default; wholeNumberOrZero and parseSet give a plain int instead. Enumerations and sets go by
 * the key names in a QMetaEnum, and parseSet hands its words to parseEnumeration, so both match
 * names alike. No state is kept between calls.
 */
#include "settings/ValueForms.h"

#include <QStringList>

namespace zv::forms {
namespace {

bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

int digitValue(QChar c, int base) {
    const char16_t u = c.unicode();
    int d = -1;
    if (u >= u'0' && u <= u'9')
        d = u - u'0';
    else if (u >= u'a' && u <= u'f')
        d = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F')
        d = u - u'A' + 10;
    // A letter is no decimal digit: 'a' gives 10, which is not below base 10, so the result is -1.
    return d < base ? d : -1;
}

bool sameIdentifier(const char* key, QStringView text) {
    return QString::fromLatin1(key).compare(text, Qt::CaseInsensitive) == 0;
}

} // namespace

std::optional<int> parseWholeNumber(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    int base = 10;
    if (i < n && text[i] == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == QLatin1Char('0') &&
               (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    // Refuses empty text, a lone sign, and "$" or "0x" with no digit after it.
    if (i == n) return std::nullopt;
    // Hexadecimal may use all 32 bits; decimal stops at the signed limit, one further
    // below zero.
    const unsigned long long limit =
        base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    unsigned long long v = 0;
    for (; i < n; ++i) {
        const int d = digitValue(text[i], base);
        if (d < 0) return std::nullopt;
        v = v * unsigned(base) + unsigned(d);
        // Testing after each digit keeps v within 32 bits, so the next step, at most times 16 plus
        // 15, cannot overflow 64 bits however long the text is.
        if (v > limit) return std::nullopt;
    }
    const quint32 bits = quint32(v);
    // Negating as unsigned avoids signed overflow: "-2147483648" has the bits 0x80000000, whose
    // negation is the same pattern, the lowest int. "$FFFFFFFF" comes out as -1.
    return int(negative ? 0u - bits : bits);
}

int wholeNumberOrZero(QStringView text) {
    return parseWholeNumber(text).value_or(0);
}

QString formatWholeNumber(int value) {
    return QString::number(value);
}

std::optional<bool> parseBoolean(QStringView text) {
    if (text.compare(u"False", Qt::CaseInsensitive) == 0) return false;
    if (text.compare(u"True", Qt::CaseInsensitive) == 0) return true;
    return std::nullopt;
}

QString formatBoolean(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

std::optional<int> parseEnumeration(const QMetaEnum& type, QStringView text) {
    for (int i = 0; i < type.keyCount(); ++i)
        if (sameIdentifier(type.key(i), text)) return type.value(i);
    return std::nullopt;
}

// When several keys share a value, the first one declared is written.
QString formatEnumeration(const QMetaEnum& type, int value) {
    for (int i = 0; i < type.keyCount(); ++i)
        if (type.value(i) == value) return QString::fromLatin1(type.key(i));
    return QString::number(value);
}

int parseSet(const QMetaEnum& type, QStringView text) {
    int set = 0;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto separator = [](QChar c) {
        return isBlank(c) || c == QLatin1Char(',') || c == QLatin1Char('[') ||
               c == QLatin1Char(']');
    };
    while (i < n) {
        while (i < n && separator(text[i]))
            ++i;
        const qsizetype start = i;
        while (i < n && !separator(text[i]))
            ++i;
        // The word is empty when separators end the text, as at the "]" of "[a,b]".
        if (i > start)
            if (const std::optional<int> member =
                    parseEnumeration(type, text.sliced(start, i - start)))
                set |= *member;
    }
    return set;
}

QString formatSet(const QMetaEnum& type, int value) {
    QStringList names;
    for (int i = 0; i < type.keyCount(); ++i) {
        const int member = type.value(i);
        // A member of 0 would match any value. One of several bits needs them all: value 1 does
        // not list a member 3, value 3 does.
        if (member != 0 && (value & member) == member) names << QString::fromLatin1(type.key(i));
    }
    return QLatin1Char('[') + names.join(QLatin1Char(',')) + QLatin1Char(']');
}

} // namespace zv::forms
