/*
 * Turns text into numbers and numbers back into text. The parsers check the whole text against
 * their own grammar, take ASCII digits only, and leave the caller's value untouched when they
 * reject it. Locale matters only to TryTextToFloat and FloatToStr, and there only for the decimal
 * separator.
 */
#include "platform/Convert.h"

#include <QCoreApplication>

#include "platform/Exceptions.h"

#include <QByteArray>
#include <QRegularExpression>

#include <cmath>
#include <cstdlib>
#include <string>

namespace zv {

namespace {

// Returns 0 to 15, or -1 for any other character, which the caller takes as the end of a valid
// number.
int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

bool isDecimalDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// The locale's decimal separator as a single character; a multi-character separator
// (no common locale has one) falls back to its first character.
QChar decimalSeparator(const QLocale& locale) {
    const QString dp = locale.decimalPoint();
    return dp.isEmpty() ? QLatin1Char('.') : dp.front();
}

} // namespace

bool TryStrToInt(const QString& text, qint32& value) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    if (i >= n) return false;

    // Hexadecimal: a prefix, then at least one hex digit, no sign.
    qsizetype hexStart = -1;
    // hexStart is the index of the first digit behind the prefix and stays -1 for decimal text. A
    // signed "-$10" goes the decimal way and fails there, because "$" is no decimal digit.
    if (text[i] == QLatin1Char('$') || text[i] == QLatin1Char('x') || text[i] == QLatin1Char('X'))
        hexStart = i + 1;
    else if (text[i] == QLatin1Char('0') && i + 1 < n &&
             (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X')))
        hexStart = i + 2;
    if (hexStart >= 0) {
        // A prefix alone, such as "0x", is no number.
        if (hexStart >= n) return false;
        quint64 v = 0;
        for (qsizetype j = hexStart; j < n; ++j) {
            const int d = hexDigit(text[j]);
            if (d < 0) return false;
            v = v * 16 + quint64(d);
            // Testing after every digit keeps v below 2^36, so it cannot wrap however long the
            // text is, and leading zeros do no harm.
            if (v > 0xFFFFFFFFull) return false;
        }
        // Keeps the bit pattern: "$FFFFFFFF" gives -1 and "$80000000" gives -2147483648.
        value = qint32(quint32(v));
        return true;
    }

    bool negative = false;
    if (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    // A sign with nothing behind it ends here; otherwise the loop would not run and "-" would read
    // as 0.
    if (i >= n) return false;
    // Accumulate the magnitude in 64 bits and stop as soon as it leaves the 32-bit range,
    // so long runs of digits cannot overflow.
    const quint64 limit = negative ? 2147483648ull : 2147483647ull;
    quint64 v = 0;
    for (; i < n; ++i) {
        if (!isDecimalDigit(text[i])) return false;
        v = v * 10 + quint64(text[i].unicode() - u'0');
        if (v > limit) return false;
    }
    // The negation is done in 64 bits because the magnitude 2147483648, allowed for negative
    // numbers only, does not fit a qint32.
    value = negative ? qint32(-qint64(v)) : qint32(v);
    return true;
}

qint32 StrToInt(const QString& text) {
    qint32 v = 0;
    if (!TryStrToInt(text, v))
        throw EConvertError(
            QCoreApplication::translate("Convert", "'%1' ist kein gültiger Integerwert").arg(text));
    return v;
}

bool TryTextToFloat(const QString& text, double& value, const QLocale& locale) {
    const QChar sep = decimalSeparator(locale);
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;

    // Rebuild the number in the C locale's spelling for strtod.
    std::string c;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        c += char(text[i++].unicode());
    // Digits on both sides of the separator count together, so with a comma locale "5," and ",5"
    // pass while "," alone does not.
    int mantissaDigits = 0;
    while (i < n && isDecimalDigit(text[i])) {
        c += char(text[i++].unicode());
        ++mantissaDigits;
    }
    // Only the locale's separator is taken: with a comma locale "1.5" stops at the point and fails
    // the end check below.
    if (i < n && text[i] == sep) {
        c += '.';
        ++i;
        while (i < n && isDecimalDigit(text[i])) {
            c += char(text[i++].unicode());
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) return false;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        c += 'e';
        ++i;
        if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
            c += char(text[i++].unicode());
        int exponentDigits = 0;
        while (i < n && isDecimalDigit(text[i])) {
            c += char(text[i++].unicode());
            ++exponentDigits;
        }
        // "1E" and "1E+" are rejected instead of being read as 1.
        if (exponentDigits == 0) return false;
    }
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    if (i != n) return false;

    // The grammar is checked above; the C locale reads the normalised spelling, whatever
    // the process locale says.
    bool ok = false;
    const double v = QLocale::c().toDouble(QString::fromLatin1(c.data(), qsizetype(c.size())), &ok);
    // A text can be well formed and still too large for a double, as "1E999" is.
    if (!ok || !std::isfinite(v)) return false;
    value = v;
    return true;
}

std::optional<double> parsePlainDecimal(QStringView text) {
    static const QRegularExpression plain(QStringLiteral("^\\s*(\\d+(\\.\\d*)?|\\.\\d+)\\s*$"));
    if (!plain.match(text).hasMatch()) return std::nullopt;
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
    return v;
}

// The value is rounded once, to 15 significant digits; everything after that only places the
// separator and zeros. So 0.1 + 0.2 comes out as 0.3 with a point locale, and the text need not
// read back to the identical double.
QString FloatToStr(double value, const QLocale& locale) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Catches negative zero too, which therefore prints without a sign.
    if (value == 0) return QStringLiteral("0");

    // 15 significant digits, rounded; then the shortest spelling of those digits.
    // Qt's formatting ignores the process locale, unlike printf.
    const std::string s = QByteArray::number(value, 'e', 14).toStdString();
    const bool negative = s[0] == '-';
    const std::size_t start = negative ? 1 : 0;
    const std::size_t ePos = s.find('e');
    std::string digits;
    for (std::size_t k = start; k < ePos; ++k)
        if (s[k] != '.') digits += s[k];
    // For -0.00015 s is "-1.50000000000000e-04": digits becomes "15" once the zeros are stripped,
    // and exponent is -4.
    const int exponent = std::atoi(s.c_str() + ePos + 1); // value = d.ddd x 10^exponent
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    const QString sep = locale.decimalPoint();
    QString out = negative ? QStringLiteral("-") : QString();
    // Fixed notation covers exponents -4 to 14: 0.0001 is still written out, 0.00001 becomes 1E-5
    // and 10^15 becomes 1E15.
    if (exponent >= 15 || exponent < -4) {
        out += QLatin1Char(digits[0]);
        if (digits.size() > 1)
            out += sep + QString::fromLatin1(digits.data() + 1, qsizetype(digits.size() - 1));
        out += QLatin1Char('E') + QString::number(exponent);
        return out;
    }
    if (exponent < 0) {
        // With exponent -2, as in 0.05, one zero goes between the separator and the digits.
        out += QLatin1Char('0') + sep + QString(-exponent - 1, QLatin1Char('0')) +
               QString::fromLatin1(digits.data(), qsizetype(digits.size()));
        return out;
    }
    const std::size_t intLen = std::size_t(exponent) + 1;
    // 1200 has digits "12" and intLen 4, so two zeros are appended. 3.5 has digits "35" and intLen
    // 1, so the separator goes after the 3.
    if (digits.size() <= intLen) {
        out += QString::fromLatin1(digits.data(), qsizetype(digits.size())) +
               QString(qsizetype(intLen - digits.size()), QLatin1Char('0'));
    } else {
        out += QString::fromLatin1(digits.data(), qsizetype(intLen)) + sep +
               QString::fromLatin1(digits.data() + intLen, qsizetype(digits.size() - intLen));
    }
    return out;
}

} // namespace zv
