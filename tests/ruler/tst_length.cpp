/*
 * Checks the conversion between a ruler's length in pixels and the German text that shows it or is
 * typed for it. Each test is a pair of slots: the one ending in _data fills a table, and the one
 * of the same name runs once per row and fetches the columns by name. Two tables hold worked
 * texts, one for each direction. The third gives only units and resolutions, and its test feeds
 * entryText back into parseEntry over the whole permitted range. Both tests that parse share the
 * same two bounds, which also appear inside expected messages.
 */
#include "ruler/Length.h"

#include <QtTest>

using zv::length::displayText;
using zv::length::entryText;
using zv::length::parseEntry;

// Makes the enum usable as a column type, since addColumn and QFETCH pass values through Qt's
// metatype system.
Q_DECLARE_METATYPE(RulerTypes::TUnits)

namespace {
// Rows further down are worked out from these bounds: at 96 dpi 27 pixels show as 0,71 cm and 1920
// pixels as 50,80 cm. Changing a bound means changing the rows at the edges and the expected
// messages with it.
constexpr int kMinimum = 27;
constexpr int kMaximum = 1920;
} // namespace

// The length dialog's texts: the current length in the ruler's unit, and what the user types.
class TestLength : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shownAsTheReadoutCounts_data() {
        QTest::addColumn<RulerTypes::TUnits>("units");
        QTest::addColumn<double>("resolution");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("entry");
        // 525 * 2.54 / 96 = 13.890625, rounded to two decimals and written with a comma.
        QTest::newRow("cm") << RulerTypes::unCM << 96.0 << 525 << "13,89 cm"
                            << "13,89";
        QTest::newRow("inch") << RulerTypes::unInches << 96.0 << 384 << "4,00 Inch"
                              << "4,00";
        QTest::newRow("pixels") << RulerTypes::unPixel << 96.0 << 525 << "525 pix"
                                << "525";
        // 237 * 144 / 96 = 355.5, a tie that goes to the even 356.
        QTest::newRow("pica") << RulerTypes::unPica << 96.0 << 237 << "356 pica"
                              << "356";
        // 120 pixels are one inch here. A conversion fixed at 96 dpi would give 3.175 cm instead.
        QTest::newRow("cm at 120 dpi") << RulerTypes::unCM << 120.0 << 120 << "2,54 cm"
                                       << "2,54";
    }
    void shownAsTheReadoutCounts() {
        QFETCH(RulerTypes::TUnits, units);
        QFETCH(double, resolution);
        QFETCH(int, pixels);
        QFETCH(QString, display);
        QFETCH(QString, entry);
        QCOMPARE(displayText(pixels, units, resolution), display);
        QCOMPARE(entryText(pixels, units, resolution), entry);
    }

    void typedLengths_data() {
        QTest::addColumn<RulerTypes::TUnits>("units");
        QTest::addColumn<double>("resolution");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("pixels");      // 0: refused
        QTest::addColumn<QString>("message"); // a part of the message when refused
        const auto cm = RulerTypes::unCM;
        const auto inch = RulerTypes::unInches;
        const auto pix = RulerTypes::unPixel;
        const auto pica = RulerTypes::unPica;
        // Taken: the number, in the ruler's unit by name or without one, blanks around.
        QTest::newRow("15 cm") << cm << 96.0 << "15 cm" << 567 << "";
        QTest::newRow("15 alone") << cm << 96.0 << "15" << 567 << "";
        QTest::newRow("unit in capitals, blanks") << cm << 96.0 << "  15,0CM " << 567 << "";
        // A point followed by two digits counts as a decimal point: 13.89 * 96 / 2.54 = 524.98, so
        // 525. The row with 1.000 further down shows where a point is refused.
        QTest::newRow("point") << cm << 96.0 << "13.89 cm" << 525 << "";
        QTest::newRow("at 120 dpi") << cm << 120.0 << "2,54 cm" << 120 << "";
        QTest::newRow("4 Inch") << inch << 96.0 << "4 Inch" << 384 << "";
        QTest::newRow("4 inch") << inch << 96.0 << "4 inch" << 384 << "";
        QTest::newRow("600 pix") << pix << 96.0 << "600 pix" << 600 << "";
        QTest::newRow("pixels ignore the resolution") << pix << 300.0 << "600" << 600 << "";
        // Ties go to the even pixel, so 600.5 falls to 600 while 601.5 in the next row rises to
        // 602.
        QTest::newRow("half a pixel to even") << pix << 96.0 << "600,5" << 600 << "";
        QTest::newRow("and up") << pix << 96.0 << "601,5" << 602 << "";
        // 356 * 96 / 144 = 237.33, which leads back to the 237 pixels that are displayed as 356
        // pica.
        QTest::newRow("pica") << pica << 96.0 << "356 pica" << 237 << "";
        QTest::newRow("leading zeros") << pix << 96.0 << "000600" << 600 << "";
        QTest::newRow("comma first") << inch << 96.0 << ",5" << 48 << "";
        // Within the bounds, both ends included.
        QTest::newRow("shortest") << pix << 96.0 << "27" << 27 << "";
        QTest::newRow("longest") << pix << 96.0 << "1920 pix" << 1920 << "";
        // 0.71 * 96 / 2.54 = 26.83. The bounds apply to the rounded pixel count, otherwise the
        // shortest length could not be typed as it is displayed.
        QTest::newRow("rounds to the shortest") << cm << 96.0 << "0,71" << 27 << "";
        // Refused, with what is wrong.
        QTest::newRow("empty") << cm << 96.0 << "  " << 0 << "Bitte eine Länge in cm";
        QTest::newRow("a word") << cm << 96.0 << "lang" << 0 << "keine Länge";
        QTest::newRow("a sign alone") << cm << 96.0 << "," << 0 << "keine Länge";
        QTest::newRow("percent") << cm << 96.0 << "12,5 %" << 0 << "misst in cm";
        QTest::newRow("rem") << inch << 96.0 << "3 rem" << 0 << "misst in Inch";
        QTest::newRow("another of the four") << pix << 96.0 << "15 cm" << 0 << "misst in pix";
        // What follows the first number is treated like a foreign unit, hence the same message as
        // for 15 cm on a pixel ruler.
        QTest::newRow("two numbers") << pix << 96.0 << "15 20" << 0 << "misst in pix";
        // Three digits after the point could be one pixel or a thousand, so the entry is refused
        // rather than guessed.
        QTest::newRow("thousands point") << pix << 96.0 << "1.000 pix" << 0 << "mehrdeutig";
        QTest::newRow("too short") << pix << 96.0 << "26" << 0 << "zwischen 27 pix und 1920 pix";
        QTest::newRow("too long") << pix << 96.0 << "1921" << 0 << "zwischen";
        // 0.70 * 96 / 2.54 = 26.46 becomes 26, one pixel short. The message gives both bounds in
        // the ruler's own unit.
        QTest::newRow("rounds below")
            << cm << 96.0 << "0,70" << 0 << "zwischen 0,71 cm und 50,80 cm";
        QTest::newRow("zero") << pix << 96.0 << "0" << 0 << "zwischen";
        QTest::newRow("negative") << pix << 96.0 << "-600" << 0 << "zwischen";
        // The two literals join to U+2212 followed by 600. The typographic minus is read as a
        // sign, so the complaint is about the range and not about an unreadable number.
        QTest::newRow("minus sign") << pix << 96.0
                                    << "\u2212"
                                       "600"
                                    << 0 << "zwischen";
        QTest::newRow("negative zero") << pix << 96.0 << "-0" << 0 << "zwischen";
        // The value is far beyond an int and has to end as out of range, not wrap into a permitted
        // length.
        QTest::newRow("far too many digits")
            << cm << 96.0 << "123456789012345678901234567890" << 0 << "zwischen";
        QTest::newRow("many decimals") << cm << 10000.0 << "0,0000000000000001" << 0 << "zwischen";
    }
    void typedLengths() {
        QFETCH(RulerTypes::TUnits, units);
        QFETCH(double, resolution);
        QFETCH(QString, typed);
        QFETCH(int, pixels);
        QFETCH(QString, message);
        const zv::length::Entry e = parseEntry(typed, units, resolution, kMinimum, kMaximum);
        // Zero can stand for a refusal because it lies below kMinimum and so is no valid result.
        if (pixels) {
            QVERIFY2(e.ok(), qPrintable(e.error));
            QCOMPARE(e.pixels, pixels);
        } else {
            QVERIFY(!e.ok());
            QVERIFY2(e.error.contains(message), qPrintable(e.error));
        }
    }

    // Where a step of the readout is less than a pixel, what the dialog shows as the current
    // length is taken back as exactly that length: OK without typing changes nothing.
    void shownLengthIsTakenBackExactly_data() {
        QTest::addColumn<RulerTypes::TUnits>("units");
        QTest::addColumn<double>("resolution");
        for (const double r : {72.0, 91.44, 96.0, 120.0}) {
            QTest::addRow("cm at %g", r) << RulerTypes::unCM << r;
            QTest::addRow("pix at %g", r) << RulerTypes::unPixel << r;
            // One pica step is 120 / 144 = 0.83 pixel at the highest resolution listed, still
            // under a pixel.
            QTest::addRow("pica at %g", r) << RulerTypes::unPica << r;
            // A hundredth of an inch is more than a pixel above 100 dpi.
            if (r < 100.0) QTest::addRow("inch at %g", r) << RulerTypes::unInches << r;
        }
    }
    void shownLengthIsTakenBackExactly() {
        QFETCH(RulerTypes::TUnits, units);
        QFETCH(double, resolution);
        for (int pixels = kMinimum; pixels <= kMaximum; ++pixels) {
            // Rounding to a displayed step moves the length by at most half a step. With steps
            // under a pixel that is less than half a pixel, so rounding back finds the same count.
            const zv::length::Entry e = parseEntry(entryText(pixels, units, resolution), units,
                                                   resolution, kMinimum, kMaximum);
            if (e.pixels != pixels)
                QFAIL(qPrintable(QStringLiteral("%1 shown as %2, taken as %3 (%4)")
                                     .arg(pixels)
                                     .arg(entryText(pixels, units, resolution))
                                     .arg(e.pixels)
                                     .arg(e.error)));
        }
    }
};

QTEST_MAIN(TestLength)
#include "tst_length.moc"
