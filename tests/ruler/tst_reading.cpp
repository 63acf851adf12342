/*
 * Checks the text of the readout next to the pointer, from a point on the control to the finished
 * string. A row describes a ruler state, a resolution, a pointer and possibly a mark; the test
 * builds the state, lets along() pick the coordinate that runs with the scale, and hands the
 * result to readoutText. A second table tests stepsText alone, which formats a count of display
 * steps. Expected values are worked by hand, including ties and distances beyond 32 bits.
 */
#include "ruler/Reading.h"

#include <QtTest>
#include <climits>
#include <optional>

using R = RulerTypes;

namespace {
// Builds a state lying on the named edge. An edge other than bottom, top or right gives left, so a
// misspelt name in a row would silently test the left edge.
RulerState onEdge(const QString& edge) {
    RulerState s;
    if (edge == QLatin1String("bottom")) {
        s.positionH = R::alhBottom;
    } else if (edge == QLatin1String("top")) {
        s.positionH = R::alhTop;
    } else {
        s.positionH = R::alhNone;
        s.positionV = edge == QLatin1String("right") ? R::alvRight : R::alvLeft;
        // Set for the vertical edges alone; the horizontal ones rely on the default of RulerState.
        s.hRuler = false;
    }
    return s;
}
} // namespace

// Enum values travel through the tables as plain int and are cast back in the tests, so no
// metatype has to be declared for them.
class TestReading : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The readout for a pointer at a point of the control: each unit, offsets in each
    // offset unit, the four edges, negative distances and distances from a mark.
    void readout_data() {
        QTest::addColumn<QString>("edge");
        QTest::addColumn<int>("units");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("offsetUnit");
        QTest::addColumn<double>("ppi");
        QTest::addColumn<QPoint>("pointer");
        // INT_MIN is reserved as the sign for no mark, so a mark at that very position cannot be
        // expressed in a row.
        QTest::addColumn<int>("mark"); // INT_MIN: none
        QTest::addColumn<QString>("text");
        const int px = R::unOnePixel;
        const int none = INT_MIN;
        // The pointer over column 237 of a ruler without offset, on each edge and in each
        // unit: 237 pixels are 6.27 cm, 2.47 inches and 355.5 (so 356) 144ths at 96.
        QTest::newRow("pixel bottom") << "bottom" << int(R::unPixel) << 0 << px << 96.0
                                      << QPoint(237, 5) << none << "237 pix";
        QTest::newRow("cm top") << "top" << int(R::unCM) << 0 << px << 96.0 << QPoint(237, 20)
                                << none << "6,27 cm";
        QTest::newRow("inch right") << "right" << int(R::unInches) << 0 << px << 96.0
                                    << QPoint(3, 237) << none << "2,47 Inch";
        QTest::newRow("pica left")
            << "left" << int(R::unPica) << 0 << px << 96.0 << QPoint(26, 237) << none << "356 pica";
        // Both coordinates lie on the scale's range, so taking the wrong one would show 237
        // instead of 12.
        QTest::newRow("vertical reads y, not x")
            << "right" << int(R::unPixel) << 0 << px << 96.0 << QPoint(237, 12) << none << "12 pix";
        QTest::newRow("first pixel")
            << "bottom" << int(R::unCM) << 0 << px << 96.0 << QPoint(0, 0) << none << "0,00 cm";
        // Offsets: the zero tick's own pixel reads 0; pixels before it read negative.
        QTest::newRow("pixel offset 10, before zero")
            << "bottom" << int(R::unPixel) << 10 << px << 96.0 << QPoint(5, 5) << none << "-5 pix";
        // 254 tenths of a millimetre are one inch, so 96 pixels, and the pointer at 96 stands
        // exactly on the zero tick.
        QTest::newRow("mm10 offset 1 inch, at zero")
            << "top" << int(R::unCM) << 254 << int(R::unMM10) << 96.0 << QPoint(96, 5) << none
            << "0,00 cm";
        QTest::newRow("mm10 offset 1 inch, at 0")
            << "bottom" << int(R::unCM) << 254 << int(R::unMM10) << 96.0 << QPoint(0, 5) << none
            << "-2,54 cm";
        QTest::newRow("inch128 offset 1 inch")
            << "left" << int(R::unInches) << 128 << int(R::unInch128) << 96.0 << QPoint(5, 192)
            << none << "1,00 Inch";
        // The offset of 144 is one inch, 96 pixels. The pointer at 0 is 96 pixels before zero,
        // which is 144 units again.
        QTest::newRow("pica offset 1 inch") << "right" << int(R::unPica) << 144 << int(R::unOnePica)
                                            << 96.0 << QPoint(5, 0) << none << "-144 pica";
        // 1 mm is 3.78 pixels and the zero tick is drawn at 4. The readout subtracts the rounded
        // 4, not 3.78, or the pointer on the tick would show 0,01 cm.
        QTest::newRow("offset rounded as painted")
            << "bottom" << int(R::unCM) << 10 << int(R::unMM10) << 96.0 << QPoint(4, 5) << none
            << "0,00 cm";
        // Subtracting a negative offset adds to the distance: 0 - (-20) = 20.
        QTest::newRow("negative offset")
            << "bottom" << int(R::unPixel) << -20 << px << 96.0 << QPoint(0, 5) << none << "20 pix";
        // Fractional resolutions: true-size centimetres, inches and 144ths.
        QTest::newRow("cm at 101.6")
            << "bottom" << int(R::unCM) << 0 << px << 101.6 << QPoint(40, 5) << none << "1,00 cm";
        // 203 / 203.2 = 0.999, which two decimals show as a full inch.
        QTest::newRow("inch at 203.2") << "top" << int(R::unInches) << 0 << px << 203.2
                                       << QPoint(203, 5) << none << "1,00 Inch";
        QTest::newRow("pica at 108.79") << "left" << int(R::unPica) << 0 << px << 108.79
                                        << QPoint(5, 109) << none << "144 pica";
        // The offset is 101.6 pixels, rounded to 102 before it is subtracted. 102 * 2.54 / 101.6 =
        // 2.55, so the text differs from the 2,54 of the unrounded offset.
        QTest::newRow("mm10 offset at 101.6") << "right" << int(R::unCM) << 254 << int(R::unMM10)
                                              << 101.6 << QPoint(5, 0) << none << "-2,55 cm";
        QTest::newRow("cm at 108.79, 500 px") << "bottom" << int(R::unCM) << 0 << px << 108.79
                                              << QPoint(500, 5) << none << "11,67 cm";
        // Half to even, and a small negative distance that rounds to zero has no sign.
        QTest::newRow("cm 63.5 hundredths")
            << "bottom" << int(R::unCM) << 0 << px << 96.0 << QPoint(24, 5) << none << "0,64 cm";
        // 190.5 falls to the even 190, while 63.5 in the row above rises to the even 64. Rounding
        // halves always up would fail here, rounding them always down would fail there.
        QTest::newRow("cm 190.5 hundredths")
            << "bottom" << int(R::unCM) << 0 << px << 96.0 << QPoint(72, 5) << none << "1,90 cm";
        QTest::newRow("inch 12.5 hundredths") << "bottom" << int(R::unInches) << 0 << px << 96.0
                                              << QPoint(12, 5) << none << "0,12 Inch";
        QTest::newRow("inch 37.5 hundredths") << "bottom" << int(R::unInches) << 0 << px << 96.0
                                              << QPoint(36, 5) << none << "0,38 Inch";
        QTest::newRow("pica 4.5") << "bottom" << int(R::unPica) << 0 << px << 96.0 << QPoint(3, 5)
                                  << none << "4 pica";
        // The pointer is 3 pixels before zero, which is -4.5 units; the tie goes to the even -4,
        // mirroring the positive case.
        QTest::newRow("pica -4.5")
            << "bottom" << int(R::unPica) << 6 << px << 96.0 << QPoint(3, 5) << none << "-4 pica";
        // -1 * 254 / 96 = -2.65 hundredths, rounded to -3. The whole part is zero, so the minus
        // cannot come from it.
        QTest::newRow("cm -2.6 hundredths")
            << "bottom" << int(R::unCM) << 1 << px << 96.0 << QPoint(0, 5) << none << "-0,03 cm";
        QTest::newRow("cm -0.0254 rounds to zero")
            << "bottom" << int(R::unCM) << 1 << px << 10000.0 << QPoint(0, 5) << none << "0,00 cm";
        // From the mark: the offset plays no part.
        QTest::newRow("mark 100, pointer 337") << "bottom" << int(R::unPixel) << 0 << px << 96.0
                                               << QPoint(337, 5) << 100 << "Δ 237 pix";
        QTest::newRow("before the mark")
            << "top" << int(R::unPixel) << 0 << px << 96.0 << QPoint(50, 5) << 100 << "Δ -50 pix";
        QTest::newRow("on the mark")
            << "left" << int(R::unCM) << 0 << px << 96.0 << QPoint(5, 100) << 100 << "Δ 0,00 cm";
        // With a mark the distance is 138 - 100 = 38 pixels, or 1.005 cm, and the offset of 5 cm
        // has no effect.
        QTest::newRow("mark with offset") << "right" << int(R::unCM) << 500 << int(R::unMM10)
                                          << 96.0 << QPoint(5, 138) << 100 << "Δ 1,01 cm";
        QTest::newRow("mark, inch at 101.6") << "bottom" << int(R::unInches) << 0 << px << 101.6
                                             << QPoint(0, 5) << 127 << "Δ -1,25 Inch";
        // Far offsets: the distance is wider than 32 bits and is not wrapped.
        QTest::newRow("pixel offset min") << "bottom" << int(R::unPixel) << INT_MIN << px << 96.0
                                          << QPoint(100, 5) << none << "2147483748 pix";
        QTest::newRow("pixel offset max") << "bottom" << int(R::unPixel) << INT_MAX << px << 96.0
                                          << QPoint(0, 5) << none << "-2147483647 pix";
        // The converted offset exceeds 32 bits and stops at INT_MIN pixels. The distance is then
        // 199 + 2147483648 = 2147483847 pixels, times 254 / 10000 gives 54546089.7 hundredths.
        QTest::newRow("mm10 offset min at 10000")
            << "bottom" << int(R::unCM) << INT_MIN << int(R::unMM10) << 10000.0 << QPoint(199, 5)
            << none << "545460,90 cm";
        // INT_MAX - INT_MIN = 4294967295 pixels, times 144 at one pixel per inch gives the count
        // shown.
        QTest::newRow("widest distance, pica at 1")
            << "bottom" << int(R::unPica) << INT_MIN << px << 1.0 << QPoint(INT_MAX, 5) << none
            << "618475290480 pica";
        QTest::newRow("widest distance, cm at 1")
            << "bottom" << int(R::unCM) << INT_MIN << px << 1.0 << QPoint(INT_MAX, 5) << none
            << "10909216929,30 cm";
        QTest::newRow("widest from a mark") << "bottom" << int(R::unPixel) << 0 << px << 96.0
                                            << QPoint(INT_MIN, 5) << INT_MAX << "Δ -4294967295 pix";
    }
    void readout() {
        QFETCH(QString, edge);
        QFETCH(int, units);
        QFETCH(int, offset);
        QFETCH(int, offsetUnit);
        QFETCH(double, ppi);
        QFETCH(QPoint, pointer);
        QFETCH(int, mark);
        QFETCH(QString, text);
        RulerState s = onEdge(edge);
        s.units = R::TUnits(units);
        s.offset = offset;
        s.offsetUnit = R::TOffsetUnits(offsetUnit);
        // Turns the INT_MIN marker back into an empty optional, which makes readoutText measure
        // from the offset.
        const std::optional<int> reference = mark == INT_MIN ? std::nullopt : std::optional(mark);
        QCOMPARE(readoutText(s, ppi, s.along(pointer), reference), text);
    }

    void textOfACount_data() {
        QTest::addColumn<int>("units");
        QTest::addColumn<qint64>("steps");
        QTest::addColumn<QString>("text");
        QTest::newRow("pix 0") << int(R::unPixel) << qint64(0) << "0 pix";
        QTest::newRow("pix -1") << int(R::unPixel) << qint64(-1) << "-1 pix";
        QTest::newRow("cm 0") << int(R::unCM) << qint64(0) << "0,00 cm";
        QTest::newRow("cm 5") << int(R::unCM) << qint64(5) << "0,05 cm";
        // Dividing -5 by 100 in integers gives 0 and drops the sign, so the minus has to be
        // written separately.
        QTest::newRow("cm -5") << int(R::unCM) << qint64(-5) << "-0,05 cm";
        QTest::newRow("cm -100") << int(R::unCM) << qint64(-100) << "-1,00 cm";
        QTest::newRow("inch 1234") << int(R::unInches) << qint64(1234) << "12,34 Inch";
        QTest::newRow("pica -356") << int(R::unPica) << qint64(-356) << "-356 pica";
        // The lowest 64-bit value has no positive counterpart, so simply negating it before
        // formatting would overflow.
        QTest::newRow("cm lowest")
            << int(R::unCM) << std::numeric_limits<qint64>::min() << "-92233720368547758,08 cm";
    }
    void textOfACount() {
        QFETCH(int, units);
        QFETCH(qint64, steps);
        QFETCH(QString, text);
        QCOMPARE(stepsText(R::TUnits(units), steps), text);
    }
};

QTEST_GUILESS_MAIN(TestReading)
#include "tst_reading.moc"
