/*
 * Checks the arithmetic and the texts of drawing scales without showing a widget. Tables of rows
 * feed five test methods: distances in pixels become readings, ruler places become readouts and
 * box texts, typed entries become scales or error messages, stored texts are read back, and zoom
 * percentages become ratios. QtTest runs a method once for every row of the data method that has
 * the same name plus _data, so the two must be renamed together. Column names and types must also
 * agree with the QFETCH lines. No state is kept between rows, so they can be added, removed or
 * reordered freely.
 */
#include "ruler/Scale.h"

#include <QtTest>
#include <climits>

using R = RulerTypes;

// Lets QVariant carry a DrawingScale, which the table columns of that type and their QFETCH rely
// on. The macro has to stand at global scope and ahead of the first such use, hence its place
// before the anonymous namespace.
Q_DECLARE_METATYPE(DrawingScale)

namespace {
// Builds the scale of a table row from its stored form, so the decimal sign here is a point, as in
// "1:33.3". The rows therefore depend on fromStoredText, which storedText() tests separately.
DrawingScale scale(const char* stored) {
    const auto s = DrawingScale::fromStoredText(QLatin1String(stored));
    // qFatal ends the whole program, so a mistyped scale in a table stops the run with its text in
    // the message, and the dereference below is not reached with an empty optional.
    if (!s) qFatal("bad scale in a test table: %s", stored);
    return *s;
}
} // namespace

class TestScale : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The reading of a distance under a scale, for every unit family: the common examples,
    // each unit switch on both sides of its boundary (with exact halves there), half to even
    // either way, 1:1 exactly as without a scale, enlargements and the extreme factors.
    void reading_data() {
        // The units travel as int and are cast back to the enum in reading(). The values streamed
        // into a row must have the exact column type, which is why pixel counts are written with
        // LL and resolutions as 96.0.
        QTest::addColumn<int>("units");
        QTest::addColumn<qint64>("pixels");
        QTest::addColumn<double>("ppi");
        QTest::addColumn<DrawingScale>("scale");
        QTest::addColumn<QString>("text");
        // Declared as int so that they match the "units" column without a cast in each row.
        const int cm = R::unCM, in = R::unInches, pix = R::unPixel, pica = R::unPica;
        // 237 pixels at 96 are 6.270625 cm, 2.46875 inches, 355.5 144ths of an inch.
        QTest::newRow("cm 1:100") << cm << 237LL << 96.0 << scale("1:100") << "6,27 m";
        QTest::newRow("pixel 2:1") << pix << 237LL << 96.0 << scale("2:1") << "118,5 pix";
        QTest::newRow("pixel 1:100, whole")
            << pix << 237LL << 96.0 << scale("1:100") << "23700 pix";
        // 2.46875 inches times 48 are 118.5 inches, or 9.875 ft. That is 987.5 hundredths, a tie,
        // and 988 is the even neighbour.
        QTest::newRow("inch 1:48, 987.5 to even 988")
            << in << 237LL << 96.0 << scale("1:48") << "9,88 ft";
        // 6.270625 cm times 33.3 are 208.81 cm, read as 2.0881 m and rounded to 2,09.
        QTest::newRow("cm 1:33.3") << cm << 237LL << 96.0 << scale("1:33.3") << "2,09 m";

        // At 1:1 (and any A:A) the texts are the ruler's own, pica and two-decimal forms too.
        QTest::newRow("1:1 cm") << cm << 237LL << 96.0 << DrawingScale() << "6,27 cm";
        // Without a scale the unit stays put: 20 pixels are 0.529 cm and read in cm, whereas the
        // scaled row "mm, small" below changes to mm for a length under 1 cm.
        QTest::newRow("1:1 cm below 1") << cm << 20LL << 96.0 << DrawingScale() << "0,53 cm";
        // 1363 / 96 is 14.198 inches. It stays in inches at 1:1, while a scaled reading changes to
        // feet from 12 on.
        QTest::newRow("1:1 inch above 12")
            << in << 1363LL << 96.0 << DrawingScale() << "14,20 Inch";
        // 355.5 rounds to the even 356. At 1:1 pica readings are whole; under a scale they get a
        // tenth, as in the 177,8 row further down.
        QTest::newRow("1:1 pica") << pica << 237LL << 96.0 << DrawingScale() << "356 pica";
        QTest::newRow("1:1 negative") << pix << -5LL << 96.0 << DrawingScale() << "-5 pix";
        QTest::newRow("2.5:2.5 is 1:1") << cm << 237LL << 96.0 << scale("2.5:2.5") << "6,27 cm";

        // At 254 per inch a pixel is 0.1 mm. Around 10 mm: 9.985 to even 9,98; 9.99;
        // 9.995 rounds to 10,00 mm, so it reads in cm.
        QTest::newRow("mm, half down") << cm << 1997LL << 254.0 << scale("20:1") << "9,98 mm";
        QTest::newRow("mm, last") << cm << 1998LL << 254.0 << scale("20:1") << "9,99 mm";
        // The unit is chosen by the rounded value, not the exact one. 199.9 mm / 20 is 9.995 mm,
        // still below 10, but 999.5 hundredths round to the even 1000, so the text must not read
        // "10,00 mm".
        QTest::newRow("mm to cm") << cm << 1999LL << 254.0 << scale("20:1") << "1,00 cm";
        QTest::newRow("mm, small") << cm << 30LL << 96.0 << scale("2:1") << "3,97 mm";
        QTest::newRow("cm, last") << cm << 19998LL << 254.0 << scale("2:1") << "99,99 cm";
        // The same rule one unit up: 1999.9 mm / 2 is 99.995 cm, which would round to 100,00 cm,
        // so it becomes 0.99995 m, shown as 1,00 m.
        QTest::newRow("cm to m") << cm << 19999LL << 254.0 << scale("2:1") << "1,00 m";
        QTest::newRow("cm, just above 1") << cm << 4LL << 96.0 << scale("1:10") << "1,06 cm";
        QTest::newRow("m, last") << cm << 199998LL << 254.0 << scale("1:50") << "999,99 m";
        // 19.9999 m times 50 are 999.995 m, a tie that rounds up to 1000,00 and so moves to km.
        // The row above, one pixel shorter, gives exactly 999.99 m.
        QTest::newRow("m to km") << cm << 199999LL << 254.0 << scale("1:50") << "1,00 km";
        // At 100 per inch a pixel is a hundredth of an inch.
        QTest::newRow("inch, last") << in << 2398LL << 100.0 << scale("2:1") << "11,99 Inch";
        // 23.99 inches halved are 11.995. The tie goes to the even 12,00, and from there the
        // reading is in feet: 0.9996 ft, shown as 1,00.
        QTest::newRow("11.995 inch to ft") << in << 2399LL << 100.0 << scale("2:1") << "1,00 ft";
        QTest::newRow("12 inch to ft") << in << 2400LL << 100.0 << scale("2:1") << "1,00 ft";

        // Tenths, half to even, and whole values without a decimal.
        QTest::newRow("pixel 0.25 to even 0.2") << pix << 1LL << 96.0 << scale("4:1") << "0,2 pix";
        QTest::newRow("pixel 0.75 to even 0.8") << pix << 3LL << 96.0 << scale("4:1") << "0,8 pix";
        QTest::newRow("pixel whole") << pix << 237LL << 96.0 << scale("3:1") << "79 pix";
        QTest::newRow("pixel ignores the resolution")
            << pix << 237LL << 300.0 << scale("2:1") << "118,5 pix";
        QTest::newRow("pica 1:2") << pica << 237LL << 96.0 << scale("1:2") << "711 pica";
        // 355.5 / 2 is 177.75. The tie between 177,7 and 177,8 goes to the even last digit, 8.
        QTest::newRow("pica 2:1, 177.75") << pica << 237LL << 96.0 << scale("2:1") << "177,8 pica";

        // A calibrated resolution with a fraction.
        QTest::newRow("cm at 108.79") << cm << 237LL << 108.79 << scale("1:100") << "5,53 m";
        // 1000 / 108.79 is 9.192 inches; times 48 and divided by 12 that makes 36.768 ft.
        QTest::newRow("inch at 108.79") << in << 1000LL << 108.79 << scale("1:48") << "36,77 ft";
        QTest::newRow("pica at 108.79") << pica << 237LL << 108.79 << scale("2:1") << "156,9 pica";

        QTest::newRow("negative") << cm << -237LL << 96.0 << scale("1:100") << "-6,27 m";
        // -1 / 1000 is -0.001, which rounds to zero tenths. The sign has to follow the rounded
        // value, or the text would be "-0 pix".
        QTest::newRow("negative, rounds to 0: no sign")
            << pix << -1LL << 96.0 << scale("1000:1") << "0 pix";

        // The extremes: far beyond 64 bits in the intermediate products.
        QTest::newRow("cm 1:1000000") << cm << 237LL << 96.0 << scale("1:1000000") << "62,71 km";
        QTest::newRow("cm 1000:1") << cm << 237LL << 96.0 << scale("1000:1") << "0,06 mm";
        QTest::newRow("pixel 1000:1") << pix << 237LL << 96.0 << scale("1000:1") << "0,2 pix";
        // 2^40 times 1000000 is about 1.1e18 and still fits a signed 64-bit integer, but the same
        // value counted in tenths, about 1.1e19, does not.
        QTest::newRow("pixel 2^40 at 1:1000000")
            << pix << (1LL << 40) << 96.0 << scale("1:1000000") << "1099511627776000000 pix";
        // 4294967295 times 144 times 1000000. At 1 pixel per inch every pixel is a full inch,
        // which makes the length as large as the resolution range allows.
        QTest::newRow("pica 2^32-1 at 1 per inch, 1:1000000")
            << pica << qint64(UINT_MAX) << 1.0 << scale("1:1000000") << "618475290480000000 pica";
        QTest::newRow("cm -2^40 at 1 per inch, 1:1000000")
            << cm << -(1LL << 40) << 1.0 << scale("1:1000000") << "-27927595345510,40 km";
        QTest::newRow("inch 2^40 at 1 per inch, 1:1000000")
            << in << (1LL << 40) << 1.0 << scale("1:1000000") << "91625968981333333,33 ft";
        // Distances are limited to 2^40 pixels either way, so this row expects the same text as
        // the 2^40 row above.
        QTest::newRow("beyond 2^40 reads as 2^40")
            << pix << LLONG_MAX << 96.0 << scale("1:1000000") << "1099511627776000000 pix";
        // LLONG_MIN has no positive counterpart in 64 bits, so taking its absolute value before
        // limiting it would overflow. The row expects the mirrored limit, -2^40.
        QTest::newRow("lowest 64-bit value")
            << pix << LLONG_MIN << 96.0 << scale("1:1000000") << "-1099511627776000000 pix";
    }
    void reading() {
        QFETCH(int, units);
        QFETCH(qint64, pixels);
        QFETCH(double, ppi);
        // Inside this method the fetched variable hides the helper function scale(). The name has
        // to match the column, so the helper can't be called from here on.
        QFETCH(DrawingScale, scale);
        QFETCH(QString, text);
        QCOMPARE(scaledReadingText(R::TUnits(units), pixels, ppi, scale), text);
    }

    // The readout at a place and from a mark, and what the box shows with it.
    void readout_data() {
        QTest::addColumn<int>("units");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("at");
        // An int column can't hold "no mark", so INT_MIN stands for it and readout() turns it into
        // an empty optional. Zero would not do, as it is a possible place for a mark.
        QTest::addColumn<int>("mark"); // INT_MIN: none
        QTest::addColumn<DrawingScale>("scale");
        QTest::addColumn<QString>("reading");
        QTest::addColumn<QString>("box");
        const int none = INT_MIN;
        QTest::newRow("cm 1:100") << int(R::unCM) << 0 << 237 << none << scale("1:100") << "6,27 m"
                                  << "6,27 m  1:100";
        QTest::newRow("pixel 2:1")
            << int(R::unPixel) << 0 << 237 << none << scale("2:1") << "118,5 pix"
            << "118,5 pix  2:1";
        QTest::newRow("inch 1:48")
            << int(R::unInches) << 0 << 237 << none << scale("1:48") << "9,88 ft"
            << "9,88 ft  1:48";
        QTest::newRow("cm 1:1") << int(R::unCM) << 0 << 237 << none << DrawingScale() << "6,27 cm"
                                << "6,27 cm";
        // The box writes the scale with a decimal comma, like the reading beside it, although the
        // stored form has a point.
        QTest::newRow("decimal scale shown with a comma")
            << int(R::unCM) << 0 << 237 << none << scale("1:33.3") << "2,09 m"
            << "2,09 m  1:33,3";
        // 237 - 37 leaves 200 pixels from the zero tick, and 1:2 doubles them to 400.
        QTest::newRow("offset: from the zero tick")
            << int(R::unPixel) << 37 << 237 << none << scale("1:2") << "400 pix"
            << "400 pix  1:2";
        // 337 - 100 gives the familiar 237 pixels. If the offset of 37 were subtracted as well,
        // 200 pixels would read 5,29 m.
        QTest::newRow("from a mark, the offset aside")
            << int(R::unCM) << 37 << 337 << 100 << scale("1:100") << "Δ 6,27 m"
            << "Δ 6,27 m  1:100";
        // The distance is signed, place minus mark: 100 - 337 is -237, halved to -118.5.
        QTest::newRow("before the mark")
            << int(R::unPixel) << 0 << 100 << 337 << scale("2:1") << "Δ -118,5 pix"
            << "Δ -118,5 pix  2:1";
    }
    void readout() {
        QFETCH(int, units);
        QFETCH(int, offset);
        QFETCH(int, at);
        QFETCH(int, mark);
        QFETCH(DrawingScale, scale);
        QFETCH(QString, reading);
        QFETCH(QString, box);
        RulerState s;
        s.units = R::TUnits(units);
        s.offset = offset;
        const std::optional<int> reference = mark == INT_MIN ? std::nullopt : std::optional(mark);
        // The resolution is fixed at 96 here, so the expected texts match the 96 per inch rows of
        // reading_data().
        const QString text = scaledReadoutText(s, 96, at, reference, scale);
        QCOMPARE(text, reading);
        // The box text is made from the finished reading: two blanks and the scale are added, and
        // at 1:1 nothing is, so both texts are then equal.
        QCOMPARE(readoutBoxText(text, scale), box);
    }

    // What the user types: ratios and zooms, with the form each is stored and shown in.
    void entry_data() {
        QTest::addColumn<QString>("text");
        // An empty "stored" is what tells entry() to expect a refusal, so an accepted row must
        // give its stored form.
        QTest::addColumn<QString>("stored"); // empty: refused
        QTest::addColumn<QString>("shown");
        // Looked up with contains(), and an empty string is found in any text. A row for a refused
        // entry needs a real fragment here, or it would pass with whatever message comes.
        QTest::addColumn<QString>("error"); // a part of the message
        QTest::newRow("plain") << "1:100"
                               << "1:100"
                               << "1:100"
                               << "";
        QTest::newRow("blanks around and inside") << "  1 : 100 \t"
                                                  << "1:100"
                                                  << "1:100"
                                                  << "";
        QTest::newRow("comma") << "1:33,3"
                               << "1:33.3"
                               << "1:33,3"
                               << "";
        QTest::newRow("point") << "1:33.3"
                               << "1:33.3"
                               << "1:33,3"
                               << "";
        // A typed ratio keeps its decimal part and isn't turned into whole numbers (5:2), unlike a
        // zoom, which becomes a whole ratio in lowest terms.
        QTest::newRow("enlargement") << "2,5:1"
                                     << "2.5:1"
                                     << "2,5:1"
                                     << "";
        QTest::newRow("leading and trailing zeros") << "007:100,500"
                                                    << "7:100.5"
                                                    << "7:100,5"
                                                    << "";
        // Eight decimals are typed, but zeros at the end don't count towards the limit of six.
        // Compare "seven decimals" below, where the last digit is a 1.
        QTest::newRow("trailing zeros past six decimals") << "1:2,50000000"
                                                          << "1:2.5"
                                                          << "1:2,5"
                                                          << "";
        QTest::newRow("six decimals") << "1:1,000001"
                                      << "1:1.000001"
                                      << "1:1,000001"
                                      << "";
        // A point is taken as a decimal sign when two or four digits follow it. With exactly three
        // it could also separate thousands and is refused, see "thousands point"; a comma with
        // three digits is plain.
        QTest::newRow("point with two digits") << "1:2.25"
                                               << "1:2.25"
                                               << "1:2,25"
                                               << "";
        QTest::newRow("point with four digits") << "1:2.2500"
                                                << "1:2.25"
                                                << "1:2,25"
                                                << "";
        QTest::newRow("comma with three digits") << "1:1,125"
                                                 << "1:1.125"
                                                 << "1:1,125"
                                                 << "";
        QTest::newRow("smallest factor") << "1:1000000"
                                         << "1:1000000"
                                         << "1:1000000"
                                         << "";
        QTest::newRow("largest factor") << "1000000:1"
                                        << "1000000:1"
                                        << "1000000:1"
                                        << "";
        QTest::newRow("smallest part") << "0,000001:1"
                                       << "0.000001:1"
                                       << "0,000001:1"
                                       << "";
        QTest::newRow("zoom 200") << "200 %"
                                  << "2:1"
                                  << "2:1"
                                  << "";
        QTest::newRow("zoom 50 without blank") << "50%"
                                               << "1:2"
                                               << "1:2"
                                               << "";
        QTest::newRow("zoom 100") << " 100 % "
                                  << "1:1"
                                  << "1:1"
                                  << "";
        QTest::newRow("zoom 150") << "150 %"
                                  << "3:2"
                                  << "3:2"
                                  << "";
        // 33.3 / 100 is kept exactly as 333:1000 and isn't rounded to 1:3.
        QTest::newRow("zoom 33,3") << "33,3 %"
                                   << "333:1000"
                                   << "333:1000"
                                   << "";
        // 12.5 / 100 is 125:1000, which reduces to 1:8.
        QTest::newRow("zoom 12,5") << "12.5 %"
                                   << "1:8"
                                   << "1:8"
                                   << "";
        // The smallest accepted zoom: 0.0001 / 100 is exactly 1:1000000, the end of the permitted
        // range, which itself still counts as inside.
        QTest::newRow("zoom smallest") << "0,0001 %"
                                       << "1:1000000"
                                       << "1:1000000"
                                       << "";
        QTest::newRow("zoom largest") << "100000000 %"
                                      << "1000000:1"
                                      << "1000000:1"
                                      << "";

        // The part of the message shared by the entries that have neither the form of a ratio nor
        // that of a zoom.
        const QString form = QStringLiteral("kein Massstab");
        QTest::newRow("empty") << ""
                               << ""
                               << ""
                               << "Bitte einen Massstab eingeben";
        QTest::newRow("blanks") << "   "
                                << ""
                                << ""
                                << "Bitte einen Massstab eingeben";
        QTest::newRow("words") << "gross"
                               << ""
                               << "" << form;
        QTest::newRow("one number") << "100"
                                    << ""
                                    << "" << form;
        QTest::newRow("no drawing part") << "1:"
                                         << ""
                                         << "" << form;
        QTest::newRow("no screen part") << ":100"
                                        << ""
                                        << "" << form;
        QTest::newRow("slash") << "1/100"
                               << ""
                               << "" << form;
        QTest::newRow("two colons") << "1::100"
                                    << ""
                                    << "" << form;
        QTest::newRow("negative") << "-1:100"
                                  << ""
                                  << "" << form;
        QTest::newRow("negative drawing") << "1:-100"
                                          << ""
                                          << "" << form;
        QTest::newRow("exponent") << "1:1e3"
                                  << ""
                                  << "" << form;
        QTest::newRow("with a unit") << "1:100 m"
                                     << ""
                                     << "" << form;
        QTest::newRow("two decimal signs") << "1:1,5,5"
                                           << ""
                                           << "" << form;
        QTest::newRow("sign alone") << "1:,5"
                                    << ""
                                    << "" << form;
        QTest::newRow("ratio and zoom") << "1:2 %"
                                        << ""
                                        << "" << form;
        QTest::newRow("zero drawing") << "1:0"
                                      << ""
                                      << ""
                                      << "grösser als 0";
        QTest::newRow("zero screen") << "0,0:1"
                                     << ""
                                     << ""
                                     << "grösser als 0";
        QTest::newRow("zero zoom") << "0 %"
                                   << ""
                                   << ""
                                   << "grösser als 0 %";
        QTest::newRow("thousands point") << "1:1.000"
                                         << ""
                                         << ""
                                         << "mehrdeutig";
        QTest::newRow("thousands point, zoom") << "1.500 %"
                                               << ""
                                               << ""
                                               << "mehrdeutig";
        QTest::newRow("seven decimals") << "1:1,0000001"
                                        << ""
                                        << ""
                                        << "sechs Stellen";
        // A zoom may have four decimals where a ratio has six, since dividing by 100 moves the
        // decimal sign two places further.
        QTest::newRow("zoom, five decimals") << "12,34567 %"
                                             << ""
                                             << ""
                                             << "vier Stellen";
        QTest::newRow("factor too large") << "1:1000001"
                                          << ""
                                          << ""
                                          << "1:1000000 und 1000000:1";
        // Half a unit past 1000000:1, which is accepted above, so this pins the upper end of the
        // range as inclusive.
        QTest::newRow("factor too small") << "1000000,5:1"
                                          << ""
                                          << ""
                                          << "zwischen 1:1000000";
        // Twenty digits exceed a signed 64-bit integer. The entry has the right form, so the
        // message expected is the one about the range.
        QTest::newRow("part too long") << "1:12345678901234567890"
                                       << ""
                                       << ""
                                       << "zwischen";
        // Ten digits before the sign are too many even where the ratio itself is 1:1.
        QTest::newRow("ten-digit parts") << "1000000000:1000000000"
                                         << ""
                                         << ""
                                         << "zwischen 1:1000000";
        // The ratio itself equals 1000000:1 and lies within the range; the length of the first
        // part alone leads to the refusal.
        QTest::newRow("ten-digit part, the other small") << "1000000000:1000"
                                                         << ""
                                                         << ""
                                                         << "zwischen 1:1000000";
        QTest::newRow("zoom too large") << "100000001 %"
                                        << ""
                                        << ""
                                        << "zwischen";
        // The factor, about 123457, is within the range, but the ratio in lowest terms is
        // 61728390617:500000. Its first part has eleven digits, and the entry is refused rather
        // than rounded.
        QTest::newRow("zoom not exact as a ratio") << "12345678,1234 %"
                                                   << ""
                                                   << ""
                                                   << "nicht genau";
    }
    void entry() {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QString, error);
        const ScaleEntry e = parseScaleEntry(text);
        // Refused rows end here: there must be no scale, and the message must hold the fragment
        // from the table.
        if (stored.isEmpty()) {
            QVERIFY(!e.scale);
            QVERIFY2(e.error.contains(error), qPrintable(e.error));
            return;
        }
        QVERIFY2(e.scale, qPrintable(e.error));
        // A scale and a message exclude each other, so callers can test either one.
        QVERIFY(e.error.isEmpty());
        QCOMPARE(e.scale->storedText(), stored);
        QCOMPARE(e.scale->displayText(), shown);
        // The stored form gives the same scale back.
        QCOMPARE(DrawingScale::fromStoredText(stored), e.scale);
    }

    // The stored form: exact, with a point, and nothing from a damaged text.
    void storedText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("good");
        QTest::newRow("1:100") << "1:100" << true;
        QTest::newRow("2:1") << "2:1" << true;
        QTest::newRow("1:33.3") << "1:33.3" << true;
        QTest::newRow("blanks around") << " 1:100 " << true;
        QTest::newRow("extreme") << "1:1000000" << true;
        QTest::newRow("empty") << "" << false;
        // The stored form is stricter than what a user may type: the comma, inner blanks and zooms
        // that parseScaleEntry takes are refused here.
        QTest::newRow("comma") << "1:33,3" << false;
        QTest::newRow("blanks inside") << "1 : 100" << false;
        QTest::newRow("zoom") << "200 %" << false;
        QTest::newRow("zero") << "1:0" << false;
        QTest::newRow("negative") << "-1:2" << false;
        QTest::newRow("trailing text") << "1:100x" << false;
        QTest::newRow("exponent") << "1:1e2" << false;
        QTest::newRow("out of range") << "1:2000000" << false;
        QTest::newRow("seven decimals") << "1:1.0000001" << false;
        QTest::newRow("huge") << "99999999999999999999:1" << false;
        QTest::newRow("no colon") << "100" << false;
    }
    void storedText() {
        QFETCH(QString, text);
        QFETCH(bool, good);
        const auto s = DrawingScale::fromStoredText(text);
        QCOMPARE(s.has_value(), good);
        // Comparing with the trimmed input works because the accepted rows are already in their
        // shortest form. A row such as "1.0:100" is read too but comes back as "1:100", so it
        // doesn't belong in this table.
        if (good) QCOMPARE(s->storedText(), text.trimmed());
    }

    void newScaleIsOneToOne() {
        const DrawingScale s;
        QVERIFY(s.isOneToOne());
        QCOMPARE(s.storedText(), QStringLiteral("1:1"));
        // of() gives an optional, and an empty one is unequal to s, so this also checks that the
        // pair 1 and 1 is accepted.
        QCOMPARE(DrawingScale::of(1, 1), s);
        QCOMPARE(s.factor(), 1.0);
        // The factor is drawing length per screen length: 100 for 1:100, and thus below 1 for an
        // enlargement.
        QCOMPARE(scale("1:100").factor(), 100.0);
    }

    // The desktop's scaling as a zoom: 200 % is 2:1, so the pixel ruler reads logical pixels.
    void zoom_data() {
        QTest::addColumn<double>("percent");
        QTest::addColumn<QString>("stored"); // empty: none
        QTest::newRow("200") << 200.0 << "2:1";
        QTest::newRow("125") << 125.0 << "5:4";
        QTest::newRow("150") << 150.0 << "3:2";
        QTest::newRow("175") << 175.0 << "7:4";
        // 133.33 / 100 has no shorter whole ratio than 13333:10000, so it stays that long and
        // isn't brought to 4:3.
        QTest::newRow("133.33") << 133.33 << "13333:10000";
        QTest::newRow("100") << 100.0 << "1:1";
        // 133.33333 becomes 133.3333 first, and then 1333333:1000000.
        QTest::newRow("rounded to four decimals") << 133.33333 << "1333333:1000000";
        // 0.00004 is less than half of the last decimal kept, 0.0001, so it becomes 0 and, like a
        // plain zero, gives no scale.
        QTest::newRow("rounds to zero") << 0.00004 << "";
        QTest::newRow("zero") << 0.0 << "";
        QTest::newRow("negative") << -200.0 << "";
        QTest::newRow("not a number") << qQNaN() << "";
        QTest::newRow("infinite") << qInf() << "";
    }
    void zoom() {
        QFETCH(double, percent);
        QFETCH(QString, stored);
        const auto s = scaleFromZoom(percent);
        QCOMPARE(s.has_value(), !stored.isEmpty());
        // Reached with an empty optional for the rows without a scale, hence the condition.
        if (s) QCOMPARE(s->storedText(), stored);
    }
};

// Supplies main(). The moc file is included after it because the Q_OBJECT class is defined in this
// source file and its generated code needs the full definition.
QTEST_MAIN(TestScale)
#include "tst_scale.moc"
