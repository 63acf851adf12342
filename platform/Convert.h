#pragma once
#include "platform/Language.h"

#include <QLocale>
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>

namespace zv {

// Whole-number text as the offset field accepts it: leading spaces, then an optionally
// signed decimal number within 32 bits, or an unsigned hexadecimal number with one of the
// prefixes "$", "x", "X", "0x", "0X" of at most FFFFFFFF, read as a 32-bit two's-complement
// pattern; nothing may follow the digits.
bool TryStrToInt(const QString& text, qint32& value);

// As TryStrToInt, but a rejected text raises EConvertError naming the text as typed.
qint32 StrToInt(const QString& text);

// Decimal floating-point text: optional sign, digits with the locale's decimal separator,
// optional exponent; surrounding spaces are allowed. No thousands separators, no "inf"/"nan".
bool TryTextToFloat(const QString& text, double& value,
                    const QLocale& locale = zv::language::numberLocale());

// A plain decimal as files and the environment write it, whatever the locale: digits with at
// most one point ("96", "1.5", ".5", "2."), blanks around allowed; no sign, no exponent, no
// comma. Nothing for anything else.
std::optional<double> parsePlainDecimal(QStringView text);

// General format with at most 15 significant digits: fixed notation for moderate
// magnitudes (5, 1001, 3,5), scientific notation (1E20, 1,5E-7) otherwise.
QString FloatToStr(double value, const QLocale& locale = zv::language::numberLocale());

} // namespace zv
