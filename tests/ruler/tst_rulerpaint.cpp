/*
 * Checks how a ruler's scale is painted, by letting paintRuler draw onto a canvas that records its
 * calls and then comparing the recorded fills, lines and texts. The helpers build a horizontal or
 * vertical state and add the font; the tests vary unit, edge, resolution, offset and size. Another
 * group checks offsetInPixels and boundedResolution directly, the conversions behind the
 * positions. Positions are rounded half to even, and offsets that do not fit 32 bits stop at the
 * limits. At the end the recorded types get a printable form for failure messages.
 */
#include "platform/Font.h"
#include "ruler/RulerPaint.h"
#include "tests/support/RecordingCanvas.h"

#include <QtTest>
#include <climits>
#include <limits>

using R = RulerTypes;
using Line = RecordingCanvas::Line;
using Text = RecordingCanvas::Text;

// The edge table stores whole states, lines and texts as columns, and QFETCH gets them back
// through the metatype system.
Q_DECLARE_METATYPE(RulerPaintState)
Q_DECLARE_METATYPE(Line)
Q_DECLARE_METATYPE(Text)

namespace {
struct Painted {
    RecordingCanvas canvas;
};

// Paints into a fresh canvas and returns the record. The font is a local that the state only
// points to, so it has to live until paintRuler returns; taking the state by value keeps the
// caller's copy free of that pointer. Any font already set in the state is replaced.
RecordingCanvas paint(RulerPaintState s, double ppi = 96, int h = -11) {
    TFont font;
    font.setName(QStringLiteral("Arial"));
    font.setHeight(h);
    font.setColor(0xFF0000);
    s.font = &font;
    RecordingCanvas c;
    paintRuler(c, s, ppi);
    return c;
}

// The defaults, 200 by 27 pixels on the bottom edge, are what many expected numbers rest on: at
// height 27 the ticks are 5, 10, 15 or 20 pixels long.
RulerPaintState horizontal(R::TUnits units, int width = 200, int height = 27,
                           R::TPositionH pos = R::alhBottom) {
    RulerPaintState s;
    s.hRuler = true;
    s.positionH = pos;
    s.positionV = R::alvNone;
    s.units = units;
    s.width = width;
    s.height = height;
    return s;
}

// Mirrors the horizontal helper: width is now the thickness that sets tick lengths, and height the
// extent along the scale.
RulerPaintState vertical(R::TUnits units, R::TPositionV pos, int width = 27, int height = 200) {
    RulerPaintState s;
    s.hRuler = false;
    s.positionH = R::alhNone;
    s.positionV = pos;
    s.units = units;
    s.width = width;
    s.height = height;
    return s;
}

// Gives the ticks' places in the order they were painted. It reads x alone, so it suits horizontal
// rulers; on a vertical one the ticks share their starting x.
QList<int> tickXs(const RecordingCanvas& c) {
    QList<int> xs;
    for (const Line& l : c.lines)
        xs << l.from.x();
    return xs;
}
} // namespace

// Works on recorded calls, not on rendered pixels, so the results do not depend on a screen or on
// installed fonts.
class TestRulerPaint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void order_backgroundFirstThenClearBrushAndFont() {
        // The comparisons below index the first four operations, so the size check has to come
        // first and ends the test if the record is too short.
        RecordingCanvas c = paint(horizontal(R::unPixel));
        QVERIFY(c.ops.size() > 4);
        QCOMPARE(c.ops[0], RecordingCanvas::Op::BrushColor);
        // The fill has to come before the ticks and texts because it covers the whole ruler and
        // would wipe them out.
        QCOMPARE(c.ops[1], RecordingCanvas::Op::Fill);
        QCOMPARE(c.ops[2], RecordingCanvas::Op::BrushClear);
        QCOMPARE(c.ops[3], RecordingCanvas::Op::Font);
        QCOMPARE(c.fills.size(), 1);
        QCOMPARE(c.fills[0].rect, QRect(0, 0, 200, 27));
        QCOMPARE(c.fills[0].color, 0x80FFFF);
        QCOMPARE(c.fontColor, 0xFF0000);
    }

    // Positions and grades of the first ticks for each unit at a given resolution.
    void tickPositions_data() {
        QTest::addColumn<int>("units");
        QTest::addColumn<int>("ppi");
        QTest::addColumn<QList<int>>("xs");
        QTest::addColumn<QList<int>>("lengths"); // grade * (27 div 5) = grade * 5
        // One tick per millimetre, 96 / 25.4 = 3.78 pixels apart: the second is at 7.56, so 8, and
        // the tenth at 37.8, so 38. Grade 4 marks the centimetre, grade 3 the half and grade 2 the
        // rest.
        QTest::newRow("cm at 96") << int(R::unCM) << 96
                                  << QList<int>{0, 4, 8, 11, 15, 19, 23, 26, 30, 34, 38}
                                  << QList<int>{20, 10, 10, 10, 10, 15, 10, 10, 10, 10, 20};
        QTest::newRow("inch at 96")
            << int(R::unInches) << 96 << QList<int>{0, 6, 12, 18, 24, 30, 36, 42, 48, 54}
            << QList<int>{20, 5, 10, 5, 10, 5, 10, 5, 15, 5};
        // A sixteenth of an inch is 7.5 pixels here, so every other tick is a tie: 7.5 goes to 8,
        // but 22.5 goes to 22 and 37.5 to 38.
        QTest::newRow("inch at 120")
            << int(R::unInches) << 120 << QList<int>{0, 8, 15, 22, 30, 38, 45, 52, 60}
            << QList<int>{20, 5, 10, 5, 10, 5, 10, 5, 15};
        // Ticks stand 5 pixels apart whatever the resolution, which is why the row uses 120 and
        // not 96.
        QTest::newRow("pixel") << int(R::unPixel) << 120 << QList<int>{0, 5, 10, 45, 50, 55, 100}
                               << QList<int>{20, 10, 10, 10, 15, 10, 20};
        // One step is 5 units, 5 * 96 / 144 = 3.33 pixels. The 5th tick, at 16.67, is longer than
        // its neighbours, the 10th longer still, and the 20th at 66.67 has full length and stands
        // for 100 units.
        QTest::newRow("pica at 96")
            << int(R::unPica) << 96 << QList<int>{0, 3, 7, 10, 13, 17, 33, 67, 100, 133, 167}
            << QList<int>{20, 5, 5, 5, 5, 10, 15, 20, 15, 20, 15};
    }
    void tickPositions() {
        QFETCH(int, units);
        QFETCH(int, ppi);
        QFETCH(QList<int>, xs);
        QFETCH(QList<int>, lengths);
        // The top edge is used because ticks start at y = 0 there, so the end point's y is the
        // length itself.
        RecordingCanvas c = paint(horizontal(R::TUnits(units), 200, 27, R::alhTop), ppi);
        for (int k = 0; k < xs.size(); ++k) {
            const QList<Line> at = c.linesAtX(xs[k]);
            // Exactly one line is wanted: none means a misplaced tick, two mean that neighbours
            // fell onto one column or a tick was drawn twice.
            QVERIFY2(at.size() == 1,
                     qPrintable(QStringLiteral("no single tick at x=%1").arg(xs[k])));
            QCOMPARE(at[0], (Line{QPoint(xs[k], 0), QPoint(xs[k], lengths[k])}));
        }
    }

    void cmHasNoGradeOneTicks() {
        RecordingCanvas c = paint(horizontal(R::unCM, 400, 27, R::alhTop));
        for (const Line& l : c.lines)
            QVERIFY(l.to.y() >= 10);
    }

    // Labels: the unit name at the zero tick, numbers every m3 steps, "00" after pixel and
    // pica numbers at the position the number's text left.
    void labels_data() {
        QTest::addColumn<int>("units");
        QTest::addColumn<QList<Text>>("expected");
        // Bottom edge, height 27, h = -11: ly = -5 + 27 - 20 = 2 for grade 4.
        QTest::newRow("pixel") << int(R::unPixel)
                               << QList<Text>{{{2, 2}, "pix"}, {{102, 2}, "1"}, {{108, 2}, "00"}};
        QTest::newRow("cm") << int(R::unCM)
                            << QList<Text>{
                                   {{2, 2}, "cm"}, {{40, 2}, "1"}, {{78, 2}, "2"}, {{115, 2}, "3"}};
        QTest::newRow("inch") << int(R::unInches) << QList<Text>{{{2, 2}, "Inch"}, {{98, 2}, "1"}};
        // The tick for 100 units is at 67 and its number at 69. The next one, for 200, is at 133
        // and falls outside the 120 pixels painted.
        QTest::newRow("pica") << int(R::unPica)
                              << QList<Text>{{{2, 2}, "pica"}, {{69, 2}, "1"}, {{75, 2}, "00"}};
    }
    void labels() {
        QFETCH(int, units);
        QFETCH(QList<Text>, expected);
        RecordingCanvas c = paint(horizontal(R::TUnits(units), 120));
        QCOMPARE(c.texts, expected);
    }

    void pixelLabelsHundreds() {
        RecordingCanvas c = paint(horizontal(R::unPixel, 300));
        // The unit name plus a number and its zeros for 100 and for 200. The tick at 300 would be
        // one past the last column and is not painted.
        QCOMPARE(c.texts.size(), 5);
        QCOMPARE(c.texts[3], (Text{{202, 2}, "2"}));
        QCOMPARE(c.texts[4], (Text{{208, 2}, "00"}));
    }

    // The four edges with h = -11 at 96, the 1 cm tick (y or x = 38) and its label.
    void edges_data() {
        QTest::addColumn<RulerPaintState>("state");
        QTest::addColumn<Line>("tick");
        QTest::addColumn<Text>("label");
        QTest::addColumn<Text>("unitName");
        // On the bottom edge ticks grow upwards from y = 27, so the full length of 20 ends at 7.
        QTest::newRow("bottom") << horizontal(R::unCM, 200, 27, R::alhBottom)
                                << Line{{38, 27}, {38, 7}} << Text{{40, 2}, "1"}
                                << Text{{2, 2}, "cm"};
        // Below the tick's end at 20 the label moves by the font height over 1.5: -11 / 1.5 rounds
        // to -7, giving 13.
        QTest::newRow("top") << horizontal(R::unCM, 200, 27, R::alhTop) << Line{{38, 0}, {38, 20}}
                             << Text{{40, 13}, "1"} << Text{{2, 13}, "cm"};
        QTest::newRow("none is top")
            << horizontal(R::unCM, 200, 27, R::alhNone) << Line{{38, 0}, {38, 20}}
            << Text{{40, 13}, "1"} << Text{{2, 13}, "cm"};
        // The number stands 14 pixels above its tick, 38 - 14 = 24. The unit name is set one font
        // height lower, 0 - 14 + 11 = -3, and so is partly cut off at the top.
        QTest::newRow("right") << vertical(R::unCM, R::alvRight) << Line{{27, 38}, {7, 38}}
                               << Text{{7, 24}, "1"} << Text{{7, -3}, "cm"};
        QTest::newRow("left") << vertical(R::unCM, R::alvLeft) << Line{{0, 38}, {20, 38}}
                              << Text{{14, 24}, "1"} << Text{{14, -3}, "cm"};
        QTest::newRow("vertical none is left")
            << vertical(R::unCM, R::alvNone) << Line{{0, 38}, {20, 38}} << Text{{14, 24}, "1"}
            << Text{{14, -3}, "cm"};
    }
    void edges() {
        QFETCH(RulerPaintState, state);
        QFETCH(Line, tick);
        QFETCH(Text, label);
        QFETCH(Text, unitName);
        RecordingCanvas c = paint(state);
        QVERIFY(c.lines.contains(tick));
        QVERIFY(c.texts.contains(label));
        // The unit name belongs to the zero tick, so it is expected as the first text recorded.
        QCOMPARE(c.texts.first(), unitName);
    }

    void positiveFontHeightMovesLabelsTheOtherWay() {
        // h = +11: bottom ly = 5 + 27 - 20 = 12; right ly = 38 + 14 = 52, name at 0 + 14 - 11.
        RecordingCanvas b = paint(horizontal(R::unCM, 200, 27, R::alhBottom), 96, 11);
        QVERIFY(b.texts.contains(Text({40, 12}, "1")));
        RecordingCanvas t = paint(horizontal(R::unCM, 200, 27, R::alhTop), 96, 11);
        QVERIFY(t.texts.contains(Text({40, 27}, "1"))); // rounded(11 / 1.5) = 7
        RecordingCanvas v = paint(vertical(R::unCM, R::alvRight), 96, 11);
        QVERIFY(v.texts.contains(Text({7, 52}, "1")));
        QCOMPARE(v.texts.first(), (Text{{7, 3}, "cm"}));
    }

    void offsetShiftsScale_data() {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("unitNameVisible");
        // 200 wide pixel ruler: 40 ticks whatever the offset.
        QTest::newRow("+10") << 10 << 10 << 205 << 40 << true;
        // Here the scale ends at 175 and leaves the last columns empty. The name at -20 + 2 = -18
        // is still recorded, merely out of view.
        QTest::newRow("-20") << -20 << -20 << 175 << 40 << false;
        QTest::newRow("0") << 0 << 0 << 195 << 40 << true;
    }
    void offsetShiftsScale() {
        QFETCH(int, offset);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, count);
        QFETCH(bool, unitNameVisible);
        RulerPaintState s = horizontal(R::unPixel);
        s.offset = offset;
        RecordingCanvas c = paint(s);
        const QList<int> xs = tickXs(c);
        QCOMPARE(xs.size(), count);
        QCOMPARE(xs.first(), first);
        QCOMPARE(xs.last(), last);
        QCOMPARE(c.texts.first().text, QStringLiteral("pix"));
        QCOMPARE(c.texts.first().at.x(), first + 2);
        // Ties the column to the computed place, so a row whose expectation contradicts its own
        // offset fails.
        QCOMPARE(c.texts.first().at.x() >= 0, unitNameVisible);
    }

    void offsetConversion_data() {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("ppi");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("pixels");
        QTest::newRow("mm10 254") << int(R::unMM10) << 96 << 254 << 96;
        QTest::newRow("mm10 10") << int(R::unMM10) << 96 << 10 << 4;
        // 2 * 96 / 128 = 1.5 goes up to 2, while 6 gives 4.5 and goes down to 4, and -10 gives
        // -7.5 and goes to -8. Together the three rows tell half to even from other ways of
        // rounding.
        QTest::newRow("inch128 2 (1.5)") << int(R::unInch128) << 96 << 2 << 2;
        QTest::newRow("inch128 6 (4.5)") << int(R::unInch128) << 96 << 6 << 4;
        QTest::newRow("inch128 -10 (-7.5)") << int(R::unInch128) << 96 << -10 << -8;
        QTest::newRow("inch128 128") << int(R::unInch128) << 96 << 128 << 96;
        QTest::newRow("pica 144") << int(R::unOnePica) << 96 << 144 << 96;
        QTest::newRow("pica 1") << int(R::unOnePica) << 96 << 1 << 1;
        // A pixel offset skips the conversion, so resolution and rounding do not touch it.
        QTest::newRow("pixel unchanged") << int(R::unOnePixel) << 96 << -12345 << -12345;
        QTest::newRow("pixel max") << int(R::unOnePixel) << 96 << INT_MAX << INT_MAX;
        // r * Offset beyond 32 bits: formed in 64 bits, not wrapped.
        QTest::newRow("mm10 max at 96") << int(R::unMM10) << 96 << INT_MAX << 811647363;
        QTest::newRow("mm10 min at 96") << int(R::unMM10) << 96 << INT_MIN << -811647363;
        QTest::newRow("pica max at 96") << int(R::unOnePica) << 96 << INT_MAX << 1431655765;
        // Beyond the 32-bit range the pixel offset saturates.
        QTest::newRow("inch128 max at 300") << int(R::unInch128) << 300 << INT_MAX << INT_MAX;
        QTest::newRow("inch128 min at 300") << int(R::unInch128) << 300 << INT_MIN << INT_MIN;
    }
    void offsetConversion() {
        QFETCH(int, unit);
        QFETCH(int, ppi);
        QFETCH(int, offset);
        QFETCH(int, pixels);
        QCOMPARE(offsetInPixels(offset, R::TOffsetUnits(unit), ppi), pixels);
    }

    // A true-size scale: the same steps and labels at fractional resolutions, the ticks at
    // the exact multiples of the step rounded half to even (checked against exact
    // fractions, so no accumulated error shifts one).
    void fractionalResolutionTicks_data() {
        QTest::addColumn<int>("units");
        QTest::addColumn<double>("ppi");
        QTest::addColumn<QList<int>>("xs");
        QTest::addColumn<Text>("one"); // the label of the first numbered tick
        QTest::newRow("cm at 101.6 (4 px per mm)")
            << int(R::unCM) << 101.6 << QList<int>{0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44}
            << Text{{42, 13}, "1"};
        QTest::newRow("cm at 203.2")
            << int(R::unCM) << 203.2 << QList<int>{0, 8, 16, 24, 32, 40, 48, 56, 64, 72, 80, 88}
            << Text{{82, 13}, "1"};
        // A step is 4.283 pixels: the second tick is at 8.57, so 9. Adding up steps already
        // rounded to 4 would put it at 8 and the tenth at 40 instead of 43.
        QTest::newRow("cm at 108.79")
            << int(R::unCM) << 108.79 << QList<int>{0, 4, 9, 13, 17, 21, 26, 30, 34, 39, 43, 47}
            << Text{{45, 13}, "1"};
        QTest::newRow("inch at 101.6")
            << int(R::unInches) << 101.6
            << QList<int>{0, 6, 13, 19, 25, 32, 38, 44, 51, 57, 64, 70, 76, 83, 89, 95, 102}
            << Text{{104, 13}, "1"};
        // Steps of 12.7 pixels give two ties: the 5th at 63.5 goes to 64 and the 15th at 190.5 to
        // 190. The list stops before the inch tick at 203, but its number at 205 is still checked.
        QTest::newRow("inch at 203.2")
            << int(R::unInches) << 203.2
            << QList<int>{0, 13, 25, 38, 51, 64, 76, 89, 102, 114, 127, 140, 152, 165, 178, 190}
            << Text{{205, 13}, "1"};
        QTest::newRow("inch at 108.79")
            << int(R::unInches) << 108.79
            << QList<int>{0, 7, 14, 20, 27, 34, 41, 48, 54, 61, 68, 75, 82, 88, 95, 102, 109}
            << Text{{111, 13}, "1"};
        QTest::newRow("pica at 101.6")
            << int(R::unPica) << 101.6 << QList<int>{0,  4,  7,  11, 14, 18, 21, 25, 28, 32, 35,
                                                     39, 42, 46, 49, 53, 56, 60, 64, 67, 71}
            << Text{{73, 13}, "1"};
        QTest::newRow("pica at 203.2")
            << int(R::unPica) << 203.2
            << QList<int>{0,  7,  14, 21, 28,  35,  42,  49,  56,  64, 71,
                          78, 85, 92, 99, 106, 113, 120, 127, 134, 141}
            << Text{{143, 13}, "1"};
        QTest::newRow("pica at 108.79")
            << int(R::unPica) << 108.79 << QList<int>{0,  4,  8,  11, 15, 19, 23, 26, 30, 34, 38,
                                                      42, 45, 49, 53, 57, 60, 64, 68, 72, 76}
            << Text{{78, 13}, "1"};
    }
    void fractionalResolutionTicks() {
        QFETCH(int, units);
        QFETCH(double, ppi);
        QFETCH(QList<int>, xs);
        QFETCH(Text, one);
        RecordingCanvas c = paint(horizontal(R::TUnits(units), 300, 27, R::alhTop), ppi);
        // The lists cover the start of the scale only, so the ticks that follow in the 300 pixels
        // are cut off before comparing.
        QCOMPARE(tickXs(c).mid(0, xs.size()), xs);
        QVERIFY(c.texts.contains(one));
    }

    // r × Offset / unit at fractional and extreme resolutions, rounded half to even and
    // saturated; the expected values are the exact fractions rounded.
    void fractionalOffsetConversion_data() {
        QTest::addColumn<int>("unit");
        QTest::addColumn<double>("ppi");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("pixels");
        QTest::newRow("mm10 10 at 101.6") << int(R::unMM10) << 101.6 << 10 << 4;
        QTest::newRow("mm10 254 at 101.6") << int(R::unMM10) << 101.6 << 254 << 102;
        QTest::newRow("mm10 -254 at 101.6") << int(R::unMM10) << 101.6 << -254 << -102;
        QTest::newRow("mm10 1 at 203.2") << int(R::unMM10) << 203.2 << 1 << 1;
        // A small negative offset may vanish: -108.79 / 254 = -0.43 rounds to 0.
        QTest::newRow("mm10 -1 at 108.79 (-0.43)") << int(R::unMM10) << 108.79 << -1 << 0;
        QTest::newRow("inch128 1 at 203.2 (1.59)") << int(R::unInch128) << 203.2 << 1 << 2;
        QTest::newRow("inch128 144 at 108.79") << int(R::unInch128) << 108.79 << 144 << 122;
        QTest::newRow("inch128 -254 at 203.2") << int(R::unInch128) << 203.2 << -254 << -403;
        QTest::newRow("pica 144 at 108.79") << int(R::unOnePica) << 108.79 << 144 << 109;
        QTest::newRow("pica 10 at 101.6") << int(R::unOnePica) << 101.6 << 10 << 7;
        QTest::newRow("pica 1000000 at 203.2") << int(R::unOnePica) << 203.2 << 1000000 << 1411111;
        QTest::newRow("pixel at 108.79") << int(R::unOnePixel) << 108.79 << -77 << -77;
        QTest::newRow("mm10 max at 101.6") << int(R::unMM10) << 101.6 << INT_MAX << 858993459;
        QTest::newRow("mm10 min at 101.6") << int(R::unMM10) << 101.6 << INT_MIN << -858993459;
        QTest::newRow("mm10 max at 108.79") << int(R::unMM10) << 108.79 << INT_MAX << 919782464;
        // INT_MIN is one larger in size than INT_MAX, which is enough to move the rounded result
        // from 919782464 to -919782465.
        QTest::newRow("mm10 min at 108.79") << int(R::unMM10) << 108.79 << INT_MIN << -919782465;
        QTest::newRow("inch128 max at 101.6")
            << int(R::unInch128) << 101.6 << INT_MAX << 1704565145;
        QTest::newRow("inch128 min at 101.6")
            << int(R::unInch128) << 101.6 << INT_MIN << -1704565146;
        QTest::newRow("inch128 max at 203.2") << int(R::unInch128) << 203.2 << INT_MAX << INT_MAX;
        QTest::newRow("inch128 min at 203.2") << int(R::unInch128) << 203.2 << INT_MIN << INT_MIN;
        QTest::newRow("pica min at 108.79")
            << int(R::unOnePica) << 108.79 << INT_MIN << -1622394070;
        QTest::newRow("pica max at 10000") << int(R::unOnePica) << 10000.0 << INT_MAX << INT_MAX;
        QTest::newRow("mm10 min at 10000") << int(R::unMM10) << 10000.0 << INT_MIN << INT_MIN;
        // The lowest resolution shrinks even the largest offset: 2147483647 / 128 = 16777215.99,
        // so nothing has to be limited here.
        QTest::newRow("inch128 max at 1") << int(R::unInch128) << 1.0 << INT_MAX << 16777216;
        QTest::newRow("pica min at 1") << int(R::unOnePica) << 1.0 << INT_MIN << -14913081;
    }
    void fractionalOffsetConversion() {
        QFETCH(int, unit);
        QFETCH(double, ppi);
        QFETCH(int, offset);
        QFETCH(int, pixels);
        QCOMPARE(offsetInPixels(offset, R::TOffsetUnits(unit), ppi), pixels);
    }

    void fractionalOffsetMovesZeroTick() {
        // 1 inch of offset at 101.6: the zero tick and "cm" at 102, then every 4 pixels.
        RulerPaintState s = horizontal(R::unCM, 200, 27, R::alhTop);
        s.offset = 254;
        s.offsetUnit = R::unMM10;
        RecordingCanvas c = paint(s, 101.6);
        // The first entry is the rounded offset, 101.6 to 102, and the unit name follows 2 pixels
        // behind it.
        QCOMPARE(tickXs(c).mid(0, 4), (QList<int>{102, 106, 110, 114}));
        QCOMPARE(c.texts.first(), (Text{{104, 13}, "cm"}));
    }

    // The far offsets at any resolution: nothing wraps into view, and the number of ticks
    // is that of the same scale without an offset.
    void extremeOffsetsAtAnyResolution_data() {
        QTest::addColumn<int>("unit");
        QTest::addColumn<double>("ppi");
        QTest::addColumn<int>("offset");
        const struct {
            R::TOffsetUnits unit;
            const char* name;
        } units[] = {{R::unMM10, "mm10"},
                     {R::unInch128, "inch128"},
                     {R::unOnePixel, "pixel"},
                     {R::unOnePica, "pica"}};
        for (const auto& u : units)
            for (const double ppi : {1.0, 101.6, 108.79, 203.2, 10000.0})
                for (const int offset : {INT_MAX, INT_MIN, INT_MAX - 3})
                    QTest::addRow("%s %d at %g", u.name, offset, ppi)
                        << int(u.unit) << ppi << offset;
    }
    void extremeOffsetsAtAnyResolution() {
        QFETCH(int, unit);
        QFETCH(double, ppi);
        QFETCH(int, offset);
        for (const R::TUnits units : {R::unCM, R::unInches, R::unPixel, R::unPica}) {
            RulerPaintState s = horizontal(units, 200);
            // Counted from the same state before the offset is set, so the reference fits the unit
            // and resolution of the row.
            const int ticks = paint(s, ppi).lines.size();
            s.offset = offset;
            s.offsetUnit = R::TOffsetUnits(unit);
            RecordingCanvas c = paint(s, ppi);
            QCOMPARE(c.lines.size(), ticks);
            // Both sides of the view are accepted, as the offsets lie at both ends of the range;
            // what is ruled out is a place from 0 to 199.
            for (const Line& l : c.lines)
                QVERIFY2(l.from.x() < 0 || l.from.x() >= 200,
                         qPrintable(QString::number(l.from.x())));
            for (const Text& t : c.texts)
                QVERIFY(t.at.x() < 0 || t.at.x() >= 200);
        }
    }

    // A resolution outside 1 to 10000 is taken at the nearer bound, so painting ends.
    void resolutionOutsideItsRangeIsBounded_data() {
        QTest::addColumn<double>("ppi");
        QTest::addColumn<double>("bound");
        QTest::newRow("0") << 0.0 << 1.0;
        QTest::newRow("negative") << -96.0 << 1.0;
        QTest::newRow("tiny") << 1e-300 << 1.0;
        // Comparisons with NaN are false, so a plain pair of limit checks could let it through;
        // here it is expected at the lower bound.
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 1.0;
        QTest::newRow("huge") << 1e300 << 10000.0;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 10000.0;
    }
    void resolutionOutsideItsRangeIsBounded() {
        QFETCH(double, ppi);
        QFETCH(double, bound);
        QCOMPARE(boundedResolution(ppi), bound);
        RulerPaintState s = horizontal(R::unInches, 100);
        // The offset is converted with the resolution too: 1000 / 128 inch is 8 pixels at the
        // lower bound and 78125 at the upper. Equal pictures thus show that ticks and offset use
        // the bounded value alike.
        s.offset = 1000;
        s.offsetUnit = R::unInch128;
        const RecordingCanvas at = paint(s, ppi);
        const RecordingCanvas atBound = paint(s, bound);
        QCOMPARE(at.lines, atBound.lines);
        QCOMPARE(at.texts, atBound.texts);
    }

    // The horizontal rulers' cases are in the table above.
    void hugeOffsetOnAVerticalRulerDrawsNoNumberInView() {
        RulerPaintState v = vertical(R::unCM, R::alvRight);
        v.offset = INT_MAX;
        RecordingCanvas c = paint(v);
        for (const Text& t : c.texts)
            QVERIFY(t.at.y() > 200);
    }

    void thinRulerDrawsTextsButNoTicks() {
        // Tick lengths are multiples of the height divided by 5 in integers. For a height of 4
        // that is 0, so no line remains, while the name, the number 1 and its zeros are still
        // written.
        RecordingCanvas c = paint(horizontal(R::unPixel, 200, 4));
        QVERIFY(c.lines.isEmpty());
        QCOMPARE(c.texts.size(), 3);
        QCOMPARE(c.texts.first().text, QStringLiteral("pix"));
    }

    void zeroExtentOnlyFills() {
        RecordingCanvas c = paint(horizontal(R::unPixel, 0, 27));
        QVERIFY(c.lines.isEmpty());
        QVERIFY(c.texts.isEmpty());
        // The background is filled once even without an extent, so the emptiness check concerns
        // ticks and texts alone.
        QCOMPARE(c.fills.size(), 1);
    }

    void tickCountDependsOnExtentAndStepOnly() {
        // 525 px of pixel ruler: ticks at 0..520, 105 of them.
        QCOMPARE(paint(horizontal(R::unPixel, 525)).lines.size(), 105);
        // 38 px of cm at 96: 37.795.. is the 11th tick, 38 > 37.8 so it is drawn.
        QCOMPARE(paint(horizontal(R::unCM, 38)).lines.size(), 11);
    }
};

namespace {
// Qt Test releases the returned text with delete[], which fits qstrdup's allocation. The copy is
// also needed because the UTF-8 buffer is a temporary that ends with the statement.
char* toStringImpl(const QString& s) {
    return qstrdup(s.toUtf8().constData());
}
} // namespace
namespace QTest {
// Gives QCOMPARE a readable form for a recorded text, so a failure shows both contents and places
// instead of just reporting a difference.
template <> char* toString(const Text& t) {
    return toStringImpl(
        QStringLiteral("\"%1\" at (%2, %3)").arg(t.text).arg(t.at.x()).arg(t.at.y()));
}
template <> char* toString(const Line& l) {
    return toStringImpl(QStringLiteral("(%1, %2)-(%3, %4)")
                            .arg(l.from.x())
                            .arg(l.from.y())
                            .arg(l.to.x())
                            .arg(l.to.y()));
}
} // namespace QTest

// Starts a plain core application without a GUI, which is enough as the canvas only records.
QTEST_GUILESS_MAIN(TestRulerPaint)
#include "tst_rulerpaint.moc"
