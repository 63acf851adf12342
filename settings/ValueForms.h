#pragma once
#include <QMetaEnum>
#include <QString>
#include <QStringView>
#include <optional>

// The text forms in which the settings file holds values, both ways.
namespace zv::forms {

// A whole number: leading blanks, an optional sign, then decimal digits, or hexadecimal
// ones after "$" or "0x". Hexadecimal covers the full 32 bits (colours with the top bit
// set); decimal must fit a 32-bit signed number. Nothing else may follow. Any other text
// is not a whole number.
std::optional<int> parseWholeNumber(QStringView text);
// The settings' reading of a whole number: text that is none gives 0.
int wholeNumberOrZero(QStringView text);
QString formatWholeNumber(int value);

// "True" or "False", matched without regard to case.
std::optional<bool> parseBoolean(QStringView text);
QString formatBoolean(bool value);

// The value whose identifier equals the text without regard to case.
std::optional<int> parseEnumeration(const QMetaEnum& type, QStringView text);
// The identifier, or the decimal number for a value that has none.
QString formatEnumeration(const QMetaEnum& type, int value);

// A set: the text is cut into words at blanks, commas and square brackets; each word that
// names a member (without regard to case) adds it, other words are ignored.
int parseSet(const QMetaEnum& type, QStringView text);
// "[" + the members' identifiers in the order of their declaration, joined by "," + "]".
QString formatSet(const QMetaEnum& type, int value);

} // namespace zv::forms
