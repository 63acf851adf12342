/*
 * Checks conversions between text and numbers: whole numbers in decimal and hex, floating-point
 * text read and written in a given locale, and plain decimals that ignore the locale. Qt Test
 * calls the slot ending in _data first, to fill a table, and then runs the slot of the same name
 * once per row. The rows therefore hold the rules, while the test slots hold only the comparison.
 * Reading is tested on refused text as much as on accepted text, including whether the caller's
 * variable survives a refusal.
 */
#include "platform/Convert.h"
#include "platform/Exceptions.h"

#include <QTest>
#include <optional>

// Table columns travel through QVariant, so the optional must be known to the meta-type system
// before plainDecimal_data() adds a column of it and plainDecimal() fetches it.
Q_DECLARE_METATYPE(std::optional<double>)

class TestConvert : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void strToInt_data();
    void strToInt();
    void textToFloat_data();
    void textToFloat();
    void floatToStr_data();
    void floatToStr();
    void plainDecimal_data();
    void plainDecimal();
};

// Columns are filled from left to right, and each streamed value must have exactly its column's
// type.
void TestConvert::strToInt_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<qint32>("value");

    QTest::newRow("plain") << "12" << true << 12;
    QTest::newRow("leading spaces") << "  -5" << true << -5;
    QTest::newRow("plus sign") << "+7" << true << 7;
    QTest::newRow("leading zeros") << "007" << true << 7;
    QTest::newRow("minus zero") << "-0" << true << 0;
    QTest::newRow("max") << "2147483647" << true << 2147483647;
    // The literal 2147483648 does not fit an int, so the minimum is built as -2147483647 - 1.
    QTest::newRow("min") << "-2147483648" << true << qint32(-2147483647 - 1);
    QTest::newRow("many leading zeros at max") << "0000000002147483647" << true << 2147483647;
    QTest::newRow("dollar hex") << "$1A" << true << 26;
    QTest::newRow("0x hex") << "0x1A" << true << 26;
    QTest::newRow("0X hex") << "0X1a" << true << 26;
    QTest::newRow("x hex lower") << "x1a" << true << 26;
    QTest::newRow("X hex") << "X1A" << true << 26;
    QTest::newRow("hex after spaces") << "   $10" << true << 16;
    // Hex gives the 32-bit pattern, not a magnitude: all ones is -1, and $80000000 is the minimum.
    // The decimal text 2147483648, the same pattern, is refused below.
    QTest::newRow("hex all ones") << "$FFFFFFFF" << true << -1;
    QTest::newRow("hex sign bit") << "$80000000" << true << qint32(-2147483647 - 1);
    // Ten hex digits are fine as long as the value fits in 32 bits; the limit is not on the
    // length.
    QTest::newRow("hex leading zeros") << "$00000000FF" << true << 255;

    // From here on the text is refused. The 0 in the last column is only a filler that strToInt()
    // does not compare.
    QTest::newRow("trailing space") << "5 " << false << 0;
    QTest::newRow("space after sign") << "- 5" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("only spaces") << "   " << false << 0;
    // Only spaces may lead, not other white space.
    QTest::newRow("leading tab") << "\t5" << false << 0;
    QTest::newRow("signed hex") << "-$1A" << false << 0;
    QTest::newRow("plus hex") << "+0x1A" << false << 0;
    QTest::newRow("above max") << "2147483648" << false << 0;
    QTest::newRow("below min") << "-2147483649" << false << 0;
    QTest::newRow("huge") << "99999999999999999999999" << false << 0;
    QTest::newRow("hex too large") << "$100000000" << false << 0;
    QTest::newRow("0x alone") << "0x" << false << 0;
    QTest::newRow("dollar alone") << "$" << false << 0;
    QTest::newRow("sign alone") << "-" << false << 0;
    QTest::newRow("double sign") << "--5" << false << 0;
    QTest::newRow("bad hex digit") << "$1G" << false << 0;
    QTest::newRow("decimal with hex digit") << "1A" << false << 0;
    QTest::newRow("exponent") << "1E3" << false << 0;
    QTest::newRow("decimal point") << "2.5" << false << 0;
    QTest::newRow("decimal comma") << "2,5" << false << 0;
    // Unicode counts this character as a decimal digit, so a parser relying on QChar::isDigit()
    // would let it through.
    QTest::newRow("arabic-indic digit") << QString::fromUtf8("\u0665") << false << 0;
}

void TestConvert::strToInt() {
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(qint32, value);

    // A start value that no accepted row expects, so an unwritten result cannot pass for a
    // converted one.
    qint32 tried = 12345;
    QCOMPARE(zv::TryStrToInt(text, tried), accepted);
    if (accepted) {
        QCOMPARE(tried, value);
        QCOMPARE(zv::StrToInt(text), value);
        return;
    }
    QCOMPARE(tried, 12345); // a rejected text leaves the target alone
    // Both functions must agree on what is refused; the throwing one reports it as EConvertError.
    // QFAIL records the failure and returns, so it does not end up in the catch below.
    try {
        zv::StrToInt(text);
        QFAIL("no conversion error raised");
    } catch (const EConvertError& e) {
        // The message quotes the text as it was given, spaces included: "5 " appears as '5 '.
        QCOMPARE(e.message(), QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text));
    }
}

void TestConvert::textToFloat_data() {
    QTest::addColumn<QString>("text");
    // The locale decides the decimal separator, so the same text can be accepted in one row and
    // refused in another.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("value");

    QTest::newRow("integer") << "5"
                             << "C" << true << 5.0;
    QTest::newRow("negative") << "-1"
                              << "C" << true << -1.0;
    QTest::newRow("plus") << "+2"
                          << "C" << true << 2.0;
    QTest::newRow("exponent") << "1E3"
                              << "C" << true << 1000.0;
    QTest::newRow("lower exponent, signed") << "25e-1"
                                            << "C" << true << 2.5;
    QTest::newRow("point in C") << "2.5"
                                << "C" << true << 2.5;
    QTest::newRow("comma in German") << "2,5"
                                     << "de_DE" << true << 2.5;
    QTest::newRow("no integer part") << ",5"
                                     << "de_DE" << true << 0.5;
    QTest::newRow("no fraction") << "5,"
                                 << "de_DE" << true << 5.0;
    // Spaces may also trail here, whereas strToInt_data() refuses "5 ".
    QTest::newRow("surrounding spaces") << " 7 "
                                        << "C" << true << 7.0;

    QTest::newRow("point in German") << "2.5"
                                     << "de_DE" << false << 0.0;
    QTest::newRow("comma in C") << "2,5"
                                << "C" << false << 0.0;
    QTest::newRow("hex") << "$1A"
                         << "C" << false << 0.0;
    QTest::newRow("empty") << ""
                           << "C" << false << 0.0;
    QTest::newRow("separator only") << ","
                                    << "de_DE" << false << 0.0;
    QTest::newRow("exponent without digits") << "1E"
                                             << "C" << false << 0.0;
    QTest::newRow("exponent only") << "E3"
                                   << "C" << false << 0.0;
    // The point groups thousands in German. The text is refused instead of being read as 1000 or
    // as 1.
    QTest::newRow("thousands separator") << "1.000"
                                         << "de_DE" << false << 0.0;
    // The largest double is about 1.8E308; an overflow counts as a refusal, not as infinity.
    QTest::newRow("out of range") << "1E400"
                                  << "C" << false << 0.0;
    QTest::newRow("infinity word") << "inf"
                                   << "C" << false << 0.0;
    QTest::newRow("trailing letter") << "5a"
                                     << "C" << false << 0.0;
}

void TestConvert::textToFloat() {
    QFETCH(QString, text);
    QFETCH(QString, locale);
    QFETCH(bool, accepted);
    QFETCH(double, value);

    double v = -99;
    QCOMPARE(zv::TryTextToFloat(text, v, QLocale(locale)), accepted);
    // One comparison covers both outcomes: the value when accepted, the untouched -99 when
    // refused.
    QCOMPARE(v, accepted ? value : -99.0);
}

void TestConvert::floatToStr_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");

    QTest::newRow("whole") << 5.0 << "C"
                           << "5";
    QTest::newRow("thousand and one") << 1001.0 << "C"
                                      << "1001";
    QTest::newRow("zero from -1 + 1") << (-1.0 + 1.0) << "C"
                                      << "0";
    // Negative zero equals zero but carries a sign bit, which must not show up as "-0".
    QTest::newRow("negative zero") << -0.0 << "C"
                                   << "0";
    QTest::newRow("comma locale") << 3.5 << "de_DE"
                                  << "3,5";
    QTest::newRow("negative fraction") << -2.5 << "de_DE"
                                       << "-2,5";
    QTest::newRow("binary noise rounded away") << (0.1 + 1.0) << "C"
                                               << "1.1";
    // The difference is really about 0.10000000000000009; rounding to fifteen significant digits
    // leaves 0.1.
    QTest::newRow("noise after stepping back") << (1.1 - 1.0) << "C"
                                               << "0.1";
    QTest::newRow("fifteen digits") << (1.0 / 3.0) << "C"
                                    << "0.333333333333333";
    QTest::newRow("largest fixed") << 999999999999999.0 << "C"
                                   << "999999999999999";
    // Fifteen digits before the separator are the most written out in full; 1E15 would need
    // sixteen and switches to an exponent, without plus sign or padding.
    QTest::newRow("first scientific") << 1e15 << "C"
                                      << "1E15";
    // Fifteen significant digits remain, so 1.23456789012345678 is rounded up to end in 346.
    QTest::newRow("scientific rounded") << 123456789012345678.0 << "de_DE"
                                        << "1,23456789012346E17";
    QTest::newRow("small fixed") << 0.0001 << "C"
                                 << "0.0001";
    // One decimal place beyond 0.0001, the notation changes to an exponent.
    QTest::newRow("small scientific") << 0.00001 << "C"
                                      << "1E-5";
    QTest::newRow("small with fraction") << 1.5e-7 << "de_DE"
                                         << "1,5E-7";
}

void TestConvert::floatToStr() {
    QFETCH(double, value);
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QCOMPARE(zv::FloatToStr(value, QLocale(locale)), text);
}

// The settings file's numbers and the environment's scale factors: point only, whatever the
// locale, and nothing a locale or C's strtod would add.
void TestConvert::plainDecimal_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<double>>("value");
    // A typed empty optional is needed, because streaming std::nullopt would not match the
    // column's type.
    const std::optional<double> none;
    QTest::newRow("whole") << "96" << std::optional(96.0);
    // Tabs count as blanks here, unlike in strToInt_data().
    QTest::newRow("decimals, blanks around") << " \t1.25 " << std::optional(1.25);
    QTest::newRow("no digit before the point") << ".5" << std::optional(0.5);
    QTest::newRow("no digit after the point") << "2." << std::optional(2.0);
    QTest::newRow("empty") << "" << none;
    QTest::newRow("only blanks") << "  " << none;
    QTest::newRow("only a point") << "." << none;
    QTest::newRow("comma") << "1,5" << none;
    // Neither sign is allowed, so a parsed result is never negative.
    QTest::newRow("sign") << "-1" << none;
    QTest::newRow("plus") << "+1" << none;
    QTest::newRow("exponent") << "1e3" << none;
    QTest::newRow("two points") << "1.2.3" << none;
    QTest::newRow("blank inside") << "1 5" << none;
    QTest::newRow("infinity") << "inf" << none;
    QTest::newRow("digits of another script") << QString::fromUtf8("\u0663") << none;
    // Four hundred nines are well formed but exceed the range of a double, which gives no value
    // instead of infinity.
    QTest::newRow("too large for a double") << QString(400, u'9') << none;
}

void TestConvert::plainDecimal() {
    QFETCH(QString, text);
    QFETCH(std::optional<double>, value);
    // Comparing optionals checks presence and value together. The numbers must match exactly,
    // without the tolerance QCOMPARE grants plain doubles; the expected values are all exact in
    // binary.
    QCOMPARE(zv::parsePlainDecimal(text), value);
}

QTEST_MAIN(TestConvert)
#include "tst_convert.moc"
