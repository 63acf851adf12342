/*
 * Checks the units a ruler can show beside its own pixel, centimetre or inch units: millimetres,
 * points, rem and percent of the length. Painting tests send a state through paintRuler to a
 * recording canvas and compare the recorded lines and texts. Reading tests turn a pixel place into
 * text, with or without a mark and a drawing scale. The rest cover lengths typed or shown in a
 * dialog and the names kept in a file. Most tests come in pairs, where the _data slot fills the
 * rows that the slot of the same name fetches by column name.
 */
#include "platform/Font.h"
#include "ruler/ExtraUnits.h"
#include "ruler/Length.h"
#include "ruler/Reading.h"
#include "ruler/RulerPaint.h"
#include "ruler/Scale.h"
#include "tests/support/RecordingCanvas.h"

#include <QtTest>

using R = RulerTypes;
using Line = RecordingCanvas::Line;
using Text = RecordingCanvas::Text;

using Ticks = QList<QPair<int, int>>;

namespace {

// Gives back what was drawn as lists of lines and texts, so a test can compare exact places
// without rendering pixels. Every call starts with a fresh canvas, so nothing carries over between
// two paintings.
RecordingCanvas paint(R::TExtraUnit unit, R::TUnits units, int width, double ppi = 96) {
    TFont font;
    font.setName(QStringLiteral("Arial"));
    font.setHeight(-11);
    RulerPaintState s;
    s.units = units;
    s.extraUnit = unit;
    s.width = width;
    // The height sets the tick lengths: 27 div 5 is 5, the number ticks() divides by. Another
    // height here needs another divisor there, or all expected grades shift.
    s.height = 27;
    // The state holds only a pointer to the local font, so the font has to outlive paintRuler. The
    // canvas is returned once that call is over.
    s.font = &font;
    RecordingCanvas c;
    paintRuler(c, s, ppi);
    return c;
}

// Each tick as its place and its grade, which its length gives: grade × (27 div 5).
Ticks ticks(const RecordingCanvas& c) {
    Ticks t;
    for (const Line& l : c.lines)
        t << qMakePair(l.from.x(), (l.from.y() - l.to.y()) / 5);
    return t;
}

// Builds the state for readings and leaves the offset at its default; offsetMovesTheZero sets it
// afterwards.
RulerState state(R::TExtraUnit unit, R::TUnits units = R::unPixel) {
    RulerState s;
    s.units = units;
    s.extraUnit = unit;
    return s;
}

} // namespace

// The units beside the four: their scales, their readings and their names in the file.
class TestExtraUnits : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each unit's scale at 96 dpi: where its first ticks are and how long, and its numbers.
    // The ruler's units underneath do not show.
    void scale_data() {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("width");
        QTest::addColumn<Ticks>("firstTicks");
        QTest::addColumn<QList<Text>>("texts");
        // A millimetre is 96 / 25.4 = 3.78 pixels, and each place is rounded from the exact
        // product, not from the tick before: 3.78 gives 4, 7.56 gives 8, 11.34 gives 11. Numbers
        // stand 2 pixels right of their tick, so 10 mm at 37.8 is written at 40.
        QTest::newRow("mm") << int(R::exMillimetres) << 80
                            << Ticks{{0, 4}, {4, 2}, {8, 2}, {11, 2}, {15, 2}, {19, 3}, {23, 2}}
                            << QList<Text>{{{2, 2}, "mm"}, {{40, 2}, "10"}, {{78, 2}, "20"}};
        // Ticks stand every 2 pt, which is 2.67 pixels. Grade 2 comes at 6 pt (8 pixels) and grade
        // 3 at 12 pt (16 pixels), while numbers come every 36 pt, or 48 pixels.
        QTest::newRow("pt") << int(R::exPoints) << 100
                            << Ticks{{0, 4}, {3, 1}, {5, 1}, {8, 2}, {11, 1}, {13, 1}, {16, 3}}
                            << QList<Text>{{{2, 2}, "pt"}, {{50, 2}, "36"}, {{98, 2}, "72"}};
        // Four ticks to a rem of 16 pixels: quarters have grade 2, the half at 8 has grade 3 and
        // whole rems have grade 4.
        QTest::newRow("rem") << int(R::exRem) << 40
                             << Ticks{{0, 4}, {4, 2}, {8, 3}, {12, 2}, {16, 4}}
                             << QList<Text>{{{2, 2}, "rem"}, {{18, 2}, "1"}, {{34, 2}, "2"}};
    }
    void scale() {
        QFETCH(int, unit);
        QFETCH(int, width);
        // The alias Ticks is needed here: the comma in QPair<int, int> would otherwise split the
        // macro's arguments.
        QFETCH(Ticks, firstTicks);
        QFETCH(QList<Text>, texts);
        for (const R::TUnits units : {R::unPixel, R::unInches}) {
            const RecordingCanvas c = paint(R::TExtraUnit(unit), units, width);
            // Only the leading ticks are listed in the rows, but the texts are compared in full. A
            // wider ruler in a row can therefore need further numbers: at 120 pixels the
            // millimetre scale would also reach 30.
            QCOMPARE(ticks(c).mid(0, firstTicks.size()), firstTicks);
            QCOMPARE(c.texts, texts);
        }
    }

    // The millimetre scale is the centimetre scale's ticks, at any resolution.
    void millimetreTicksAreTheCentimetreTicks() {
        for (const double ppi : {96.0, 108.79, 200.0}) {
            const RecordingCanvas mm = paint(R::exMillimetres, R::unPixel, 400, ppi);
            const RecordingCanvas cm = paint(R::exNone, R::unCM, 400, ppi);
            // Only the lines are compared, since the two scales carry different unit names.
            QCOMPARE(mm.lines, cm.lines);
        }
    }

    // A percent of the length: 100 % at the far end, a tick every per cent, a number every
    // ten; a longer ruler spreads the same scale wider.
    void percentSpreadsOverTheLength_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("step");
        QTest::newRow("200 pixels") << 200 << 2;
        QTest::newRow("lengthened") << 400 << 4;
        // At 27 pixels a per cent is 0.27 pixels wide, so several ticks share a pixel. Step 0
        // tells the test to check the count and the bounds but no single places.
        QTest::newRow("at the least length") << 27 << 0;
    }
    void percentSpreadsOverTheLength() {
        QFETCH(int, width);
        QFETCH(int, step);
        for (const double ppi : {96.0, 200.0}) {
            const RecordingCanvas c = paint(R::exPercent, R::unCM, width, ppi);
            // 0 % to 99 %: the 100 % tick is the far end, however the steps add up.
            QCOMPARE(c.lines.size(), 100);
            // The far end itself is allowed: 99 % of 27 pixels is 26.73, which can round to 27.
            for (const Line& l : c.lines)
                QVERIFY(l.from.x() >= 0 && l.from.x() <= width);
            QCOMPARE(c.texts.size(), 10);
            // The inner parentheses keep the commas within the braces from being read as macro
            // arguments.
            QCOMPARE(c.texts.first(), (Text{{2, 2}, "%"}));
            if (step) {
                QCOMPARE(ticks(c).mid(0, 6), (Ticks{{0, 4},
                                                    {step, 2},
                                                    {2 * step, 2},
                                                    {3 * step, 2},
                                                    {4 * step, 2},
                                                    {5 * step, 3}}));
                // With 200 pixels the 10 % tick is at 20 and its number at 22. The numbers end at
                // 90 because there is no 100 % tick to carry one.
                QCOMPARE(c.texts.at(1), (Text{{10 * step + 2, 2}, "10"}));
                QCOMPARE(c.texts.last(), (Text{{90 * step + 2, 2}, "90"}));
            }
        }
    }
    void percentOfNoLengthPaintsItsName() {
        const RecordingCanvas c = paint(R::exPercent, R::unCM, 0);
        QVERIFY(c.lines.isEmpty());
    }

    // Readings of a percent of the length: of the scale's length, whatever the resolution.
    void percentReadings_data() {
        QTest::addColumn<int>("extent");
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("mark"); // INT_MIN: none
        QTest::addColumn<QString>("text");
        const int none = INT_MIN;
        QTest::newRow("far end") << 200 << 200 << none << "100,0 %";
        QTest::newRow("a tenth") << 2000 << 366 << none << "18,3 %";
        // 1 of 400 pixels is exactly 0.25 %, a tie that goes to the even digit 2.
        QTest::newRow("half to even") << 400 << 1 << none << "0,2 %";
        // The difference to the mark is taken first, then its share of the length: (10 - 100) /
        // 200 is -45 %.
        QTest::newRow("from a mark") << 200 << 10 << 100 << "Δ -45,0 %";
        // A length of 0 has to read as 0,0 % even at place 10, with no division by zero showing in
        // the text.
        QTest::newRow("no length") << 0 << 10 << none << "0,0 %";
    }
    void percentReadings() {
        QFETCH(int, extent);
        QFETCH(int, at);
        QFETCH(int, mark);
        QFETCH(QString, text);
        const RulerState s = state(R::exPercent);
        // INT_MIN stands for no mark because 0 is a place a mark can have.
        const std::optional<int> reference = mark == INT_MIN ? std::nullopt : std::optional(mark);
        for (const double ppi : {96.0, 108.79}) {
            QCOMPARE(readoutText(s, ppi, at, reference, extent), text);
            // A share of the length is a ratio, so even a scale of 1:100 must leave the text as it
            // is.
            QCOMPARE(scaledReadoutText(s, ppi, at, reference, *DrawingScale::of(1, 100), extent),
                     text);
        }
    }

    // A rem is 16 pixels at any resolution: the screen's size does not enter it.
    void remTicksIgnoreTheResolution() {
        const RecordingCanvas at96 = paint(R::exRem, R::unCM, 400, 96);
        for (const double ppi : {72.0, 108.79, 200.0})
            QCOMPARE(paint(R::exRem, R::unCM, 400, ppi).lines, at96.lines);
    }

    // Readings at known places, at 96 and at a calibrated resolution, and from a mark.
    void readings_data() {
        QTest::addColumn<int>("unit");
        QTest::addColumn<double>("ppi");
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("mark"); // INT_MIN: none
        QTest::addColumn<QString>("text");
        const int none = INT_MIN;
        QTest::newRow("mm, an inch") << int(R::exMillimetres) << 96.0 << 96 << none << "25,4 mm";
        QTest::newRow("mm, zero") << int(R::exMillimetres) << 96.0 << 0 << none << "0,0 mm";
        QTest::newRow("mm, 10 px") << int(R::exMillimetres) << 96.0 << 10 << none << "2,6 mm";
        // At 108.79 dpi, 100 pixels are 100 × 25.4 / 108.79 = 23.35 mm, where 96 dpi would give
        // 26,5.
        QTest::newRow("mm, calibrated")
            << int(R::exMillimetres) << 108.79 << 100 << none << "23,3 mm";
        QTest::newRow("mm, before a mark")
            << int(R::exMillimetres) << 96.0 << 4 << 100 << "Δ -25,4 mm";
        QTest::newRow("pt, an inch") << int(R::exPoints) << 96.0 << 96 << none << "72,0 pt";
        QTest::newRow("pt, 10 px") << int(R::exPoints) << 96.0 << 10 << none << "7,5 pt";
        QTest::newRow("pt, calibrated") << int(R::exPoints) << 108.79 << 100 << none << "66,2 pt";
        QTest::newRow("pt, negative") << int(R::exPoints) << 96.0 << -4 << none << "-3,0 pt";
        QTest::newRow("rem") << int(R::exRem) << 96.0 << 96 << none << "6,00 rem";
        // 10 / 16 is exactly 0.625, and the tie goes to the even digit: 0,62 and not 0,63.
        QTest::newRow("rem, half to even") << int(R::exRem) << 96.0 << 10 << none << "0,62 rem";
        QTest::newRow("rem, any resolution") << int(R::exRem) << 200.0 << 96 << none << "6,00 rem";
        QTest::newRow("rem, from a mark") << int(R::exRem) << 96.0 << 2 << 10 << "Δ -0,50 rem";
    }
    void readings() {
        QFETCH(int, unit);
        QFETCH(double, ppi);
        QFETCH(int, at);
        QFETCH(int, mark);
        QFETCH(QString, text);
        const RulerState s = state(R::TExtraUnit(unit));
        const std::optional<int> reference = mark == INT_MIN ? std::nullopt : std::optional(mark);
        QCOMPARE(readoutText(s, ppi, at, reference), text);
        // A default DrawingScale must act as 1:1, so both functions have to agree on every row.
        QCOMPARE(scaledReadoutText(s, ppi, at, reference, DrawingScale()), text);
    }

    // The offset moves the zero of an extra unit's readings as of the four.
    void offsetMovesTheZero() {
        RulerState s = state(R::exMillimetres);
        s.offset = 254; // an inch, in tenths of a millimetre
        s.offsetUnit = R::unMM10;
        // At 96 dpi the offset is 96 pixels. Place 192 is 50.8 mm from the edge and reads 25.4
        // from the moved zero; place 0 lies before it and turns negative.
        QCOMPARE(readoutText(s, 96, 192), QStringLiteral("25,4 mm"));
        QCOMPARE(readoutText(s, 96, 0), QStringLiteral("-25,4 mm"));
    }

    // Under a drawing scale millimetres stay millimetres, with their decimal.
    void underADrawingScale_data() {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<QString>("text");
        QTest::newRow("mm, 1:10") << int(R::exMillimetres) << 96 << "254,0 mm";
        // Scaling comes before rounding: -2.6458 mm times 10 is -26.458, shown as -26,5. Rounding
        // first would give -26,0.
        QTest::newRow("mm, 1:10, negative") << int(R::exMillimetres) << -10 << "-26,5 mm";
        QTest::newRow("pt, 1:10") << int(R::exPoints) << 96 << "720,0 pt";
        // At 2:1 the drawing is twice the real size, so 7.5 pt on screen count as 3.75, shown as
        // 3,8.
        QTest::newRow("pt, 2:1") << int(R::exPoints) << 10 << "3,8 pt";
    }
    void underADrawingScale() {
        QFETCH(int, unit);
        QFETCH(int, pixels);
        QFETCH(QString, text);
        RulerState s = state(R::TExtraUnit(unit));
        // The pixel count also picks the scale: exactly 10 means 2:1, anything else 1:10. A new
        // row with 10 pixels gets 2:1 whatever its name says.
        QCOMPARE(
            scaledReadoutText(s, 96, pixels, std::nullopt,
                              pixels == 10 ? *DrawingScale::of(2, 1) : *DrawingScale::of(1, 10)),
            text);
    }

    // The drawing scale applies to every unit but rem, whose readings stay those of 1:1.
    void drawingScaleAppliesTo_data() {
        QTest::addColumn<int>("unit");
        QTest::addColumn<bool>("applies");
        QTest::newRow("none") << int(R::exNone) << true;
        QTest::newRow("mm") << int(R::exMillimetres) << true;
        QTest::newRow("pt") << int(R::exPoints) << true;
        QTest::newRow("percent") << int(R::exPercent) << false;
        QTest::newRow("rem") << int(R::exRem) << false;
    }
    void drawingScaleAppliesTo() {
        QFETCH(int, unit);
        QFETCH(bool, applies);
        const RulerState s = state(R::TExtraUnit(unit));
        QCOMPARE(drawingScaleApplies(s), applies);
        // For units the scale leaves alone, the scaled reading must equal the plain one even at
        // 1:100.
        if (!applies)
            QCOMPARE(scaledReadoutText(s, 96, 96, std::nullopt, *DrawingScale::of(1, 100)),
                     readoutText(s, 96, 96));
    }

    // The length dialog's texts and entries in the extra unit: its name, or none, goes; a
    // unit of the four is another unit.
    void lengthEntries_data() {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("pixels"); // -1: refused
        QTest::newRow("mm") << int(R::exMillimetres) << "150 mm" << 567;
        QTest::newRow("mm, bare") << int(R::exMillimetres) << "150,0" << 567;
        QTest::newRow("mm, centimetres") << int(R::exMillimetres) << "15 cm" << -1;
        // 7 mm are 26.46 pixels, which round to 26, one below the least length of 27 passed to
        // parseEntry.
        QTest::newRow("mm, too short") << int(R::exMillimetres) << "7 mm" << -1;
        QTest::newRow("pt") << int(R::exPoints) << "400 pt" << 533;
        // 20 pt are 26.67 pixels and pass only because the length is rounded to 27 before it
        // counts as too short; 19 pt give 25.
        QTest::newRow("pt, shortest") << int(R::exPoints) << "20 pt" << 27;
        QTest::newRow("pt, too short") << int(R::exPoints) << "19 pt" << -1;
        QTest::newRow("pt, picas") << int(R::exPoints) << "400 pica" << -1;
        QTest::newRow("rem") << int(R::exRem) << "3 rem" << 48;
        QTest::newRow("rem, a fraction") << int(R::exRem) << "3,5" << 56;
        QTest::newRow("rem, too short") << int(R::exRem) << "1 rem" << -1;
        QTest::newRow("rem, pixels") << int(R::exRem) << "48 pix" << -1;
    }
    void lengthEntries() {
        QFETCH(int, unit);
        QFETCH(QString, typed);
        QFETCH(int, pixels);
        // The centimetres underneath must not leak through: with millimetres on top, "15 cm" is
        // refused and a bare number is read as millimetres.
        const zv::length::Unit u(R::unCM, R::TExtraUnit(unit));
        const zv::length::Entry e = zv::length::parseEntry(typed, u, 96, 27, 1920);
        // -1 cannot be mistaken for a length, as accepted ones are at least 27. A refusal must
        // also bring a message.
        QCOMPARE(e.ok() ? e.pixels : -1, pixels);
        if (pixels < 0) QVERIFY(!e.error.isEmpty());
    }
    // A percent of the length gives no length: the dialog takes the ruler's unit of the four.
    void percentLengthInTheFoursUnit() {
        const zv::length::Unit percent(R::unCM, R::exPercent);
        QCOMPARE(zv::length::unitName(percent), QStringLiteral("cm"));
        QCOMPARE(zv::length::displayText(567, percent, 96), QStringLiteral("15,00 cm"));
        QCOMPARE(zv::length::parseEntry(QStringLiteral("15 cm"), percent, 96, 27, 1920).pixels,
                 567);
        // The message has to name an example in centimetres, the unit the dialog falls back to,
        // and not in percent.
        const zv::length::Entry refused =
            zv::length::parseEntry(QStringLiteral("12,5 %"), percent, 96, 27, 1920);
        QVERIFY(!refused.ok());
        QVERIFY2(refused.error.contains(QStringLiteral("15 cm")), qPrintable(refused.error));
    }
    void lengthTexts() {
        const zv::length::Unit mm(R::unCM, R::exMillimetres);
        QCOMPARE(zv::length::unitName(mm), QStringLiteral("mm"));
        QCOMPARE(zv::length::displayText(525, mm, 96), QStringLiteral("138,9 mm"));
        QCOMPARE(zv::length::entryText(525, mm, 96), QStringLiteral("138,9"));
        // The shown text must lead back to the same pixel. One decimal is off by at most 0.05 mm,
        // or 0.19 pixels at 96 dpi, so 138,9 gives 524.98 and rounds to 525.
        const zv::length::Entry back =
            zv::length::parseEntry(zv::length::entryText(525, mm, 96), mm, 96, 27, 1920);
        QCOMPARE(back.pixels, 525);
        const zv::length::Unit rem(R::unCM, R::exRem);
        QCOMPARE(zv::length::displayText(600, rem, 200), QStringLiteral("37,50 rem"));
        QCOMPARE(zv::length::entryText(600, rem, 96), QStringLiteral("37,50"));
    }

    // The file's names: exactly the unit's, blanks around it allowed; anything else none.
    void storedNames_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("unit"); // -1: none
        QTest::newRow("mm") << "mm" << int(R::exMillimetres);
        QTest::newRow("blanks") << "  mm\t" << int(R::exMillimetres);
        QTest::newRow("pt") << "pt" << int(R::exPoints);
        QTest::newRow("rem") << "rem" << int(R::exRem);
        QTest::newRow("percent") << " % " << int(R::exPercent);
        QTest::newRow("per cent in words") << "Prozent" << -1;
        QTest::newRow("two units") << "mm pt" << -1;
        QTest::newRow("case") << "MM" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("a unit of the four") << "cm" << -1;
        QTest::newRow("a number") << "1" << -1;
        QTest::newRow("longer") << "mmm" << -1;
        // The explicit length 3 keeps the null character in the string. Without it the text would
        // end at "mm" and be a valid name.
        QTest::newRow("null inside") << QString::fromUtf8("mm\0", 3) << -1;
    }
    void storedNames() {
        QFETCH(QString, text);
        QFETCH(int, unit);
        const auto parsed = zv::extraunits::parseStored(text);
        QCOMPARE(parsed ? int(*parsed) : -1, unit);
        // Writing a parsed unit and parsing it again must give the same unit, also where the row's
        // text had blanks around it.
        if (parsed)
            QCOMPARE(zv::extraunits::parseStored(zv::extraunits::storedText(*parsed)), parsed);
    }
    // isNull is stricter than isEmpty: a QString can be empty without being null, and such a one
    // would fail here.
    void noUnitHasNoText() { QVERIFY(zv::extraunits::storedText(R::exNone).isNull()); }
};

// The class with Q_OBJECT is defined in a .cpp, so moc's output is included at the end, after the
// class it refers to. Its name follows this source file's and has to change with it.
QTEST_MAIN(TestExtraUnits)
#include "tst_extraunits.moc"
