/*
 * Checks the text forms of four kinds of setting: whole numbers, Booleans, enumeration identifiers
 * and sets. Tables pair input text with the expected result, and a test slot runs once per row,
 * feeding the text to a parser and comparing what comes back. Where a matching formatter exists,
 * it is checked too, for enumerations and sets by going back through the other direction.
 * Enumerations and sets are looked up through Qt's meta-object data, taken from a local
 * enumeration and from the font styles.
 */
#include "platform/Font.h"
#include "settings/ValueForms.h"

#include <QtTest>

using namespace zv::forms;

namespace {
// An enumeration whose identifiers differ from their values' order of declaration.
class Kinds : public QObject {
    Q_OBJECT
public:
    enum TUnits : quint8 { unCM, unInches, unPixel, unPica };
    Q_ENUM(TUnits)
};

// QMetaEnum::fromType compiles only for registered types, so Q_ENUM above is what makes this
// lookup possible.
QMetaEnum unitsEnum() {
    return QMetaEnum::fromType<Kinds::TUnits>();
}
QMetaEnum styleEnum() {
    return QMetaEnum::fromType<TFont::TFontStyles>();
}
} // namespace

// Qt Test pairs slots by name: a slot ending in _data fills the table for the slot without that
// suffix. Rename both together, or QFETCH finds no columns.
class TestValueForms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wholeNumber_data();
    void wholeNumber();
    void wholeNumberFormat();
    void boolean_data();
    void boolean();
    void enumeration_data();
    void enumeration();
    void set_data();
    void set();
    void setFormat_data();
    void setFormat();
};

// Rows marked invalid still carry 0, because the test also checks the fallback of
// wholeNumberOrZero.
void TestValueForms::wholeNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");
    QTest::newRow("decimal") << "600" << true << 600;
    QTest::newRow("negative") << "-25" << true << -25;
    QTest::newRow("plus sign") << "+7" << true << 7;
    QTest::newRow("leading blanks") << "  \t-25" << true << -25;
    QTest::newRow("trailing blank") << "25 " << false << 0;
    QTest::newRow("leading zeros") << "007" << true << 7;
    QTest::newRow("dollar hex") << "$FF" << true << 255;
    QTest::newRow("lower-case hex") << "$ff" << true << 255;
    QTest::newRow("0x hex") << "0x80FF" << true << 0x80FF;
    QTest::newRow("0X hex") << "0XaB" << true << 0xAB;
    QTest::newRow("negative hex") << "-$10" << true << -16;
    // Hex digits give a 32-bit pattern, read as signed: 0x8000000F is 2147483663, and subtracting
    // 4294967296 leaves -2147483633. Decimal text gets no such wrapping, as the overflow row
    // shows.
    QTest::newRow("hex with top bit") << "$8000000F" << true << -2147483633;
    QTest::newRow("hex all bits") << "$FFFFFFFF" << true << -1;
    QTest::newRow("hex too long") << "$100000000" << false << 0;
    QTest::newRow("sign after dollar") << "$-1" << false << 0;
    QTest::newRow("dollar alone") << "$" << false << 0;
    QTest::newRow("0x alone") << "0x" << false << 0;
    QTest::newRow("zero") << "0" << true << 0;
    QTest::newRow("largest") << "2147483647" << true << 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int, and the streamed type must
    // match the int column.
    QTest::newRow("smallest") << "-2147483648" << true << int(-2147483647 - 1);
    QTest::newRow("overflow") << "2147483648" << false << 0;
    QTest::newRow("huge") << "99999999999999999999999" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("sign alone") << "-" << false << 0;
    QTest::newRow("letters") << "abc" << false << 0;
    QTest::newRow("decimal with hex digit") << "12a" << false << 0;
    QTest::newRow("fraction") << "1.5" << false << 0;
    QTest::newRow("two signs") << "--1" << false << 0;
    QTest::newRow("blank after sign") << "- 1" << false << 0;
    // U+0661 is a Unicode decimal digit, so a parser relying on QChar::isDigit would wrongly
    // accept it.
    QTest::newRow("non-ASCII digit") << QString::fromUtf8("\u0661") << false << 0;
}

void TestValueForms::wholeNumber() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);
    const std::optional<int> v = parseWholeNumber(text);
    // Validity is compared separately since 0 alone cannot tell the text "0" from a rejected one.
    QCOMPARE(v.has_value(), valid);
    QCOMPARE(wholeNumberOrZero(text), value);
}

void TestValueForms::wholeNumberFormat() {
    QCOMPARE(formatWholeNumber(-2147483633), QStringLiteral("-2147483633"));
    QCOMPARE(formatWholeNumber(33023), QStringLiteral("33023"));
    QCOMPARE(formatWholeNumber(0), QStringLiteral("0"));
}

void TestValueForms::boolean_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected"); // -1: not a Boolean
    QTest::newRow("True") << "True" << 1;
    QTest::newRow("true") << "true" << 1;
    QTest::newRow("FALSE") << "FALSE" << 0;
    QTest::newRow("1") << "1" << -1;
    QTest::newRow("0") << "0" << -1;
    QTest::newRow("yes") << "yes" << -1;
    QTest::newRow("prefix") << "Tru" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestValueForms::boolean() {
    QFETCH(QString, text);
    QFETCH(int, expected);
    const std::optional<bool> b = parseBoolean(text);
    // Folds the optional into one int, so that rejected text (-1) stays distinct from false (0).
    QCOMPARE(b ? int(*b) : -1, expected);
    QCOMPARE(formatBoolean(true), QStringLiteral("True"));
    QCOMPARE(formatBoolean(false), QStringLiteral("False"));
}

void TestValueForms::enumeration_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected"); // -1: no identifier
    QTest::newRow("exact") << "unPica" << int(Kinds::unPica);
    QTest::newRow("upper case") << "UNCM" << int(Kinds::unCM);
    QTest::newRow("short form") << "cm" << -1;
    // 2 is the value of unPixel, yet numeric text is not taken as an identifier.
    QTest::newRow("number") << "2" << -1;
    QTest::newRow("prefix of identifier") << "unInch" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestValueForms::enumeration() {
    QFETCH(QString, text);
    QFETCH(int, expected);
    const std::optional<int> e = parseEnumeration(unitsEnum(), text);
    QCOMPARE(e ? *e : -1, expected);
    // Ignores case because the formatter returns the declared spelling: "UNCM" parses to 0 and
    // comes back as "unCM".
    if (e) QCOMPARE(formatEnumeration(unitsEnum(), *e).compare(text, Qt::CaseInsensitive), 0);
}

// A set has no failure result: unknown words add nothing, so bad text and an empty set both give
// 0.
void TestValueForms::set_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("two members") << "[fsBold,fsItalic]" << int(TFont::fsBold | TFont::fsItalic);
    QTest::newRow("blanks after comma")
        << "[fsBold, fsItalic]" << int(TFont::fsBold | TFont::fsItalic);
    QTest::newRow("unknown member dropped") << "[fsBold,fsBlink]" << int(TFont::fsBold);
    QTest::newRow("any case, any order")
        << "[FSSTRIKEOUT,fsunderline]" << int(TFont::fsUnderline | TFont::fsStrikeOut);
    QTest::newRow("no brackets") << "fsItalic" << int(TFont::fsItalic);
    QTest::newRow("separators only") << " ,[ ]] ," << 0;
    QTest::newRow("empty set") << "[]" << 0;
    QTest::newRow("empty text") << "" << 0;
    QTest::newRow("member twice") << "[fsBold,fsBold]" << int(TFont::fsBold);
    QTest::newRow("glued words do not split") << "[fsBoldfsItalic]" << 0;
}

void TestValueForms::set() {
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(parseSet(styleEnum(), text), expected);
}

// Output follows declaration order without blanks, whatever order the flags were combined in.
void TestValueForms::setFormat_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << 0 << "[]";
    QTest::newRow("declaration order")
        << int(TFont::fsStrikeOut | TFont::fsBold) << "[fsBold,fsStrikeOut]";
    QTest::newRow("all") << 15 << "[fsBold,fsItalic,fsUnderline,fsStrikeOut]";
}

void TestValueForms::setFormat() {
    QFETCH(int, value);
    QFETCH(QString, expected);
    QCOMPARE(formatSet(styleEnum(), value), expected);
    // Parsing the expected text must restore the same bits, so both directions have to change
    // together.
    QCOMPARE(parseSet(styleEnum(), expected), value);
}

// The moc output is included last because it refers to the Q_OBJECT classes defined above in this
// source file.
QTEST_MAIN(TestValueForms)
#include "tst_ValueForms.moc"
