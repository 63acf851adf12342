/*
 * Checks the arithmetic of a ruler turned about its top left corner, without showing a window.
 * Angles are whole tenths of a degree from -1799 to 1800, and the first tests cover stepping,
 * normalizing, writing and reading them. The later ones build a TurnedRuler from a flat rectangle
 * and an angle, and compare its box, corners, mask and projections with literals and with each
 * other. Qt Test calls a slot once for each row that its _data partner adds, so columns are
 * matched by name and type between the two.
 */
#include "ruler/Turn.h"

#include <QtTest>
#include <climits>

using namespace zv::turn;

// Test columns carry their values by metatype, which lets the parseStored table hold an optional
// directly, with an empty one standing for refused text.
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

// The expected corners are written with six decimals, so rounding alone puts them up to 5e-7 off.
// The tolerance of 1e-6 on each axis leaves room for that and little more. A NaN coordinate fails
// the comparison.
bool near(QPointF a, QPointF b) {
    return std::abs(a.x() - b.x()) < 1e-6 && std::abs(a.y() - b.y()) < 1e-6;
}

// Corners are compared by index, so the same outline started at another corner, or run the other
// way round, counts as different. The size check comes first because the loop indexes both
// polygons by the length of a.
bool samePolygon(const QPolygonF& a, const QPolygonF& b) {
    if (a.size() != b.size()) return false;
    for (int k = 0; k < a.size(); ++k)
        if (!near(a[k], b[k])) return false;
    return true;
}

// Prints six decimals, as the tables do, so the text of a failure can be set against the expected
// row digit by digit.
QString describe(const QPolygonF& p) {
    QStringList s;
    for (const QPointF& q : p)
        s << QStringLiteral("(%1, %2)").arg(q.x(), 0, 'f', 6).arg(q.y(), 0, 'f', 6);
    return s.join(QLatin1Char(' '));
}

// Covers x from 100 up to 400 and y from 200 up to 227, the far edges not included. QRect::right()
// would give 399, which is why the tests work with left plus width.
const QRect kRuler(100, 200, 300, 27);

} // namespace

class TestTurn : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void steps_data();
    void steps();
    void normalizedAngles_data();
    void normalizedAngles();
    void storedAndShown_data();
    void storedAndShown();
    void parseStored_data();
    void parseStored();
    void parseEntry_data();
    void parseEntry();

    void geometry_data();
    void geometry();
    void maskIsThePixelsWithinTheShape_data();
    void maskIsThePixelsWithinTheShape();
    void projection_data();
    void projection();
    void resolution_data();
    void resolution();
};

void TestTurn::steps_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("notches");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("to");
    QTest::newRow("one notch") << 300 << 1 << kFineStep << 310;
    QTest::newRow("back one notch") << 0 << -1 << kFineStep << -10;
    QTest::newRow("tenths kept") << 305 << 1 << kCoarseStep << 455;
    QTest::newRow("onto 180") << 1790 << 1 << kFineStep << 1800;
    // 1795 + 10 is 1805, past the top of the range, and a whole turn less gives -1795.
    QTest::newRow("past 180") << 1795 << 1 << kFineStep << -1795;
    QTest::newRow("from 180") << 1800 << 1 << kFineStep << -1790;
    QTest::newRow("past -179,9") << -1799 << -1 << kFineStep << 1791;
    // Twelve coarse steps of 150 back make -1800, which lies just outside the range and comes out
    // as 1800.
    QTest::newRow("-180 is 180") << 0 << -12 << kCoarseStep << 1800;
    QTest::newRow("whole turn") << 123 << 24 << kCoarseStep << 123;
    // The product with 150 does not fit an int, so it has to be formed in a wider type. 24 notches
    // are a whole turn and INT_MAX leaves 7 over: 1800 + 7 * 150 = 2850, less 3600 is -750.
    QTest::newRow("any number of notches") << 1800 << INT_MAX << kCoarseStep << -750;
    // INT_MIN leaves -8 after whole turns of 24 notches: -1799 - 1200 = -2999, plus 3600 is 601.
    QTest::newRow("most negative") << -1799 << INT_MIN << kCoarseStep << 601;
}

void TestTurn::steps() {
    QFETCH(int, from);
    QFETCH(int, notches);
    QFETCH(int, step);
    QFETCH(int, to);
    const int got = turnedBy(from, notches, step);
    QCOMPARE(got, to);
    // The row gives the exact value; this ties the result to the limits in the header too, so a
    // changed limit shows up here.
    QVERIFY(got >= kMinTenths && got <= kMaxTenths);
}

void TestTurn::normalizedAngles_data() {
    QTest::addColumn<long long>("tenths");
    QTest::addColumn<int>("expected");
    QTest::newRow("0") << 0LL << 0;
    QTest::newRow("lowest stays") << -1799LL << -1799;
    QTest::newRow("highest stays") << 1800LL << 1800;
    // The range holds 3600 values, one for each tenth of a turn. A half turn therefore has a
    // single form, 1800, and -1800 must not survive.
    QTest::newRow("-180 is 180") << -1800LL << 1800;
    QTest::newRow("just past 180") << 1801LL << -1799;
    QTest::newRow("a whole turn") << 3600LL << 0;
    QTest::newRow("a whole turn back") << -3600LL << 0;
    QTest::newRow("one and a half turns") << 5400LL << 1800;
    // -5399 + 3600 is -1799, the lowest value that stays as it is.
    QTest::newRow("one and a half turns back, and a tenth") << -5399LL << -1799;
    QTest::newRow("far back") << -3601LL << -1;
    // No overflow at the extremes.
    QTest::newRow("LLONG_MIN") << LLONG_MIN << 1792;
    // Divided by 3600, LLONG_MAX leaves 1807 and LLONG_MIN leaves -1808, which one turn less or
    // more brings to -1793 and 1792. Adding a half turn before taking the remainder would overflow
    // here.
    QTest::newRow("LLONG_MAX") << LLONG_MAX << -1793;
}

void TestTurn::normalizedAngles() {
    QFETCH(long long, tenths);
    QFETCH(int, expected);
    QCOMPARE(normalized(tenths), expected);
}

void TestTurn::storedAndShown_data() {
    QTest::addColumn<int>("tenths");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("0") << 0 << "0.0"
                       << "0,0°";
    QTest::newRow("30") << 300 << "30.0"
                        << "30,0°";
    QTest::newRow("below one degree") << 5 << "0.5"
                                      << "0,5°";
    // Integer division takes -5 / 10 to 0 and drops the sign, so the minus has to be written
    // separately from the whole part.
    QTest::newRow("negative below one degree") << -5 << "-0.5"
                                               << "-0,5°";
    QTest::newRow("-179,9") << -1799 << "-179.9"
                            << "-179,9°";
    QTest::newRow("180") << 1800 << "180.0"
                         << "180,0°";
}

void TestTurn::storedAndShown() {
    QFETCH(int, tenths);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QCOMPARE(storedText(tenths), stored);
    QCOMPARE(displayText(tenths), shown);
    // The namespace is spelled out because the test slots parseStored and parseEntry hide the
    // functions of the same name inside the class. Reading back both texts ensures that writing
    // and parsing stay in step.
    QCOMPARE(zv::turn::parseStored(stored), std::optional<int>(tenths));
    QCOMPARE(zv::turn::parseEntry(shown).tenths, tenths);
}

void TestTurn::parseStored_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<int>>("tenths");
    const std::optional<int> damaged;
    QTest::newRow("stored form") << "30.0" << std::optional<int>(300);
    QTest::newRow("blanks around") << " 30.0 " << std::optional<int>(300);
    QTest::newRow("whole number") << "30" << std::optional<int>(300);
    QTest::newRow("lowest") << "-179.9" << std::optional<int>(-1799);
    QTest::newRow("highest") << "180.0" << std::optional<int>(1800);
    QTest::newRow("above") << "180.1" << damaged;
    // Stored text outside the range is refused, not brought into it: -180.0 does not become 180,
    // although normalized would do that.
    QTest::newRow("-180") << "-180.0" << damaged;
    // Has more digits than an int can hold, so the number must be refused without wrapping into a
    // valid angle.
    QTest::newRow("far out") << "99999999999" << damaged;
    QTest::newRow("comma") << "30,0" << damaged;
    // A second decimal is refused, not rounded, and the typed form with comma or degree sign is
    // not accepted here either.
    QTest::newRow("two decimals") << "30.05" << damaged;
    QTest::newRow("degree sign") << "30.0°" << damaged;
    QTest::newRow("exponent") << "3e1" << damaged;
    QTest::newRow("word") << "dreissig" << damaged;
    QTest::newRow("empty") << "" << damaged;
    QTest::newRow("sign only") << "-" << damaged;
}

void TestTurn::parseStored() {
    QFETCH(QString, text);
    QFETCH(std::optional<int>, tenths);
    QCOMPARE(zv::turn::parseStored(text), tenths);
}

void TestTurn::parseEntry_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("tenths");
    QTest::addColumn<QString>("error"); // a piece of the message; empty: an angle
    // An empty piece marks a row that must parse. In rows with an error the 0 under tenths is only
    // a filler and is not compared.
    const QString none;
    const QString empty = QStringLiteral("Bitte einen Winkel");
    const QString notAngle = QStringLiteral("kein Winkel");
    const QString decimals = QStringLiteral("höchstens eine Stelle");
    const QString range = QStringLiteral("zwischen -179,9° und 180,0°");
    QTest::newRow("whole") << "30" << 300 << none;
    QTest::newRow("comma") << "30,5" << 305 << none;
    QTest::newRow("point") << "30.5" << 305 << none;
    QTest::newRow("blanks and degree sign") << "  -12,5 °  " << -125 << none;
    QTest::newRow("typographic minus") << "\u221212,5°" << -125 << none;
    QTest::newRow("plus") << "+45" << 450 << none;
    QTest::newRow("no whole part") << ",5" << 5 << none;
    QTest::newRow("no decimals after the sign") << "30," << 300 << none;
    // A zero in the second place adds nothing to the value, so 30,50 passes as 305 where 30,25 is
    // refused.
    QTest::newRow("trailing zeros") << "30,50" << 305 << none;
    QTest::newRow("leading zeros") << "0000030" << 300 << none;
    QTest::newRow("zero") << "0" << 0 << none;
    QTest::newRow("minus zero") << "-0" << 0 << none;
    QTest::newRow("highest") << "180" << 1800 << none;
    QTest::newRow("lowest") << "-179,9" << -1799 << none;
    QTest::newRow("empty") << "" << 0 << empty;
    QTest::newRow("blanks") << "   " << 0 << empty;
    QTest::newRow("word") << "dreissig" << 0 << notAngle;
    QTest::newRow("two numbers") << "30 40" << 0 << notAngle;
    QTest::newRow("exponent") << "1e2" << 0 << notAngle;
    QTest::newRow("decimal sign only") << "," << 0 << notAngle;
    QTest::newRow("degree sign only") << "°" << 0 << notAngle;
    QTest::newRow("two signs") << "--5" << 0 << notAngle;
    QTest::newRow("two degree signs") << "30°°" << 0 << notAngle;
    QTest::newRow("two decimals") << "30,25" << 0 << decimals;
    // Breaks two rules, too many decimals and above 180. The message about the decimals has to
    // win.
    QTest::newRow("hundredths at the top") << "180,05" << 0 << decimals;
    QTest::newRow("-180") << "-180" << 0 << range;
    QTest::newRow("just above") << "180,1" << 0 << range;
    QTest::newRow("a whole turn") << "360" << 0 << range;
    // Twenty digits exceed even a 64-bit integer. The text is still a number, so the answer must
    // be the range message and not the one for text that is no angle.
    QTest::newRow("huge") << "99999999999999999999" << 0 << range;
}

void TestTurn::parseEntry() {
    QFETCH(QString, text);
    QFETCH(int, tenths);
    QFETCH(QString, error);
    const Entry e = zv::turn::parseEntry(text);
    if (error.isEmpty()) {
        QVERIFY2(e.ok(), qPrintable(e.error));
        QCOMPARE(e.tenths, tenths);
    } else {
        QVERIFY(!e.ok());
        // Only a piece of the message is looked for, so the wording around it may change, but it
        // has to remain a sentence ending in a full stop.
        QVERIFY2(e.error.contains(error), qPrintable(e.error));
        QVERIFY(e.error.endsWith(QLatin1Char('.')));
    }
}

// The shape lists the corners in screen coordinates: the turning corner, the far end of the same
// edge, the corner opposite, and the near end of the lower edge. The box is the smallest
// whole-pixel rectangle around them.
void TestTurn::geometry_data() {
    QTest::addColumn<QRect>("ruler");
    QTest::addColumn<int>("tenths");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<QPolygonF>("shape");
    QTest::newRow("0") << kRuler << 0 << kRuler
                       << QPolygonF{{100, 200}, {400, 200}, {400, 227}, {100, 227}};
    // With y growing downwards, a positive angle lifts the far end: 100 + 300 * cos 30° =
    // 359.807621 and 200 - 300 * sin 30° = 50. The thickness adds (13.5, 23.382686). Rounded
    // outwards, x runs from 100 to 374 and y from 50 to 224, hence 274 by 174.
    QTest::newRow("30: far end up")
        << kRuler << 300 << QRect(100, 50, 274, 174)
        << QPolygonF{{100, 200}, {359.807621, 50}, {373.307621, 73.382686}, {113.5, 223.382686}};
    QTest::newRow("-30: far end down")
        << kRuler << -300 << QRect(86, 200, 274, 174)
        << QPolygonF{{100, 200}, {359.807621, 350}, {346.307621, 373.382686}, {86.5, 223.382686}};
    // The cosine of 90° is not exactly 0 in floating point. The box must still be exactly 27 by
    // 300, so that noise may not cost an extra pixel when rounding outwards.
    QTest::newRow("90: straight up") << kRuler << 900 << QRect(100, -100, 27, 300)
                                     << QPolygonF{{100, 200}, {100, -100}, {127, -100}, {127, 200}};
    QTest::newRow("180: leftwards, upside down")
        << kRuler << 1800 << QRect(-200, 173, 300, 27)
        << QPolygonF{{100, 200}, {-200, 200}, {-200, 173}, {100, 173}};
    // A tenth short of the half turn is a real slant: x reaches -200.046667, which rounds out to
    // -201, and y reaches 200.523599, which rounds out to 201. The box grows from 300 by 27 to 301
    // by 28.
    QTest::newRow("-179,9: one pixel more each way") << kRuler << -1799 << QRect(-201, 173, 301, 28)
                                                     << QPolygonF{{100, 200},
                                                                  {-199.999543, 200.523599},
                                                                  {-200.046667, 173.523640},
                                                                  {99.952876, 173.000041}};
    // A vertical ruler is turned by the same rule, its length being the height: 600 along the
    // turned downward axis adds (300, 519.615242).
    QTest::newRow("vertical ruler at 30")
        << QRect(0, 0, 27, 600) << 300 << QRect(0, -14, 324, 534)
        << QPolygonF{{0, 0}, {23.382686, -13.5}, {323.382686, 506.115242}, {300, 519.615242}};
}

void TestTurn::geometry() {
    QFETCH(QRect, ruler);
    QFETCH(int, tenths);
    QFETCH(QRect, box);
    QFETCH(QPolygonF, shape);
    const TurnedRuler t(ruler, tenths);
    QCOMPARE(t.box(), box);
    QVERIFY2(samePolygon(t.shape(), shape), qPrintable(describe(t.shape())));
    QVERIFY(samePolygon(t.shapeInBox(), shape.translated(-QPointF(box.topLeft()))));
    // The box holds the whole shape.
    for (const QPointF& p : t.shape())
        QVERIFY(p.x() >= box.left() && p.x() <= box.left() + box.width() && p.y() >= box.top() &&
                p.y() <= box.top() + box.height());
    // The turning corner stays where it is, and the transform agrees with the shape.
    QCOMPARE(t.pivotInBox() + box.topLeft(), ruler.topLeft());
    // The flat ruler with its turning corner at the origin, in the same corner order as the shape.
    // Mapping it to the box and back checks both transforms as inverses of each other.
    const QPolygonF local{QPointF(0, 0), QPointF(ruler.width(), 0),
                          QPointF(ruler.width(), ruler.height()), QPointF(0, ruler.height())};
    QVERIFY(samePolygon(t.rulerToBox().map(local), t.shapeInBox()));
    QVERIFY(samePolygon(t.boxToRuler().map(t.shapeInBox()), local));
}

void TestTurn::maskIsThePixelsWithinTheShape_data() {
    QTest::addColumn<QRect>("ruler");
    QTest::addColumn<int>("tenths");
    QTest::newRow("0") << kRuler << 0;
    QTest::newRow("30") << kRuler << 300;
    QTest::newRow("-30") << kRuler << -300;
    QTest::newRow("90") << kRuler << 900;
    QTest::newRow("180") << kRuler << 1800;
    QTest::newRow("-179,9") << kRuler << -1799;
    QTest::newRow("45, a square") << QRect(3, 4, 40, 40) << 450;
    QTest::newRow("vertical at 12,3") << QRect(0, 0, 27, 600) << 123;
    // With a width of 0, r.x() and width - r.x() cannot both be positive, so the margin below
    // never is and no checked pixel counts as inside.
    QTest::newRow("empty") << QRect(5, 5, 0, 27) << 300;
}

void TestTurn::maskIsThePixelsWithinTheShape() {
    QFETCH(QRect, ruler);
    QFETCH(int, tenths);
    const TurnedRuler t(ruler, tenths);
    const QRegion mask = t.maskInBox();
    const QPolygonF shape = t.shapeInBox();
    // QRect::contains refuses a null rectangle, which is what an empty region has for its bounds,
    // so an empty mask needs its own way through.
    QVERIFY(mask.isEmpty() || QRect(QPoint(0, 0), t.box().size()).contains(mask.boundingRect()));
    // A pixel is in when its centre lies within the shape.
    int in = 0;
    for (int y = 0; y < t.box().height(); ++y)
        for (int x = 0; x < t.box().width(); ++x) {
            const QPointF c(x + 0.5, y + 0.5);
            const bool inMask = mask.contains(QPoint(x, y));
            in += inMask;
            // Centres on an edge may go either way.
            const QPointF r = t.boxToRuler().map(c);
            // Positive inside the ruler, negative outside and about 0 on an edge. The local point
            // (10.5, 26.5) on a ruler of 300 by 27 gives 0.5, its distance to the lower edge.
            const double margin =
                std::min({r.x(), r.y(), ruler.width() - r.x(), ruler.height() - r.y()});
            // Rounding may put such a centre on either side, so the mask and the polygon are free
            // to disagree. The pixel has already been counted in the total above.
            if (std::abs(margin) < 1e-9) continue;
            const bool inside = shape.containsPoint(c, Qt::OddEvenFill);
            QVERIFY2(inMask == inside, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            // Passes true for vertical rulers as well: which side is the axis swaps along and
            // across, but whether the point is over the ruler must not depend on it.
            QCOMPARE(t.projectFromBox(c, true).over, inside);
        }
    // As many pixels as the ruler has, give or take its outline.
    const int area = ruler.width() * ruler.height();
    // The allowance is half the outline: 327 pixels for the 8100 of kRuler.
    QVERIFY2(std::abs(in - area) <= ruler.width() + ruler.height(),
             qPrintable(QStringLiteral("%1 of %2").arg(in).arg(area)));
    // At quarter turns pixels land exactly on pixels, so here no allowance is made.
    if (tenths % 900 == 0) QCOMPARE(in, area);
}

// Along is measured from the turning corner down the ruler's axis and across at right angles to
// it. The pixel is along rounded down.
void TestTurn::projection_data() {
    QTest::addColumn<QRect>("ruler");
    QTest::addColumn<int>("tenths");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QPointF>("screen");
    QTest::addColumn<double>("along");
    QTest::addColumn<double>("across");
    QTest::addColumn<int>("pixel");
    QTest::addColumn<bool>("over");
    const QRect vertical(100, 200, 27, 600);
    QTest::newRow("0: a pixel's centre")
        << kRuler << 0 << true << QPointF(150.5, 210.5) << 50.5 << 10.5 << 50 << true;
    // -0.5 has to give pixel -1. Cutting off the decimals would give 0 and make a point before the
    // start look like the first pixel.
    QTest::newRow("0: just before the start")
        << kRuler << 0 << true << QPointF(99.5, 210.5) << -0.5 << 10.5 << -1 << false;
    // The ruler covers [0, width) x [0, height): its edges at 0 are on it, the far ones not.
    QTest::newRow("0: exactly at the start")
        << kRuler << 0 << true << QPointF(100, 210.5) << 0.0 << 10.5 << 0 << true;
    QTest::newRow("0: exactly at the far end")
        << kRuler << 0 << true << QPointF(400, 210.5) << 300.0 << 10.5 << 300 << false;
    QTest::newRow("0: exactly at the top edge")
        << kRuler << 0 << true << QPointF(150.5, 200) << 50.5 << 0.0 << 50 << true;
    QTest::newRow("0: exactly at the lower edge")
        << kRuler << 0 << true << QPointF(150.5, 227) << 50.5 << 27.0 << 50 << false;
    // For a vertical ruler the roles swap: 800 - 200 is the 600 along, and 110.5 - 100 the 10.5
    // across.
    QTest::newRow("vertical at 0: exactly at the far end")
        << vertical << 0 << false << QPointF(110.5, 800) << 600.0 << 10.5 << 600 << false;
    QTest::newRow("vertical at 0: exactly at the right edge")
        << vertical << 0 << false << QPointF(127, 300.5) << 100.5 << 27.0 << 100 << false;
    // The half-open rule belongs to the ruler, not to the screen: turned by 180 its far edge lies
    // on the left, and is still off it. Noise from the sine or cosine that made 300 into 299.999
    // would yield pixel 299 and count as over.
    QTest::newRow("180: exactly at the far end")
        << kRuler << 1800 << true << QPointF(-200, 199.5) << 300.0 << 0.5 << 300 << false;
    QTest::newRow("180: exactly at the lower edge")
        << kRuler << 1800 << true << QPointF(50.5, 173) << 49.5 << 27.0 << 49 << false;
    // Off the pixel boundaries: the place along the axis is in the middle of a pixel.
    QTest::newRow("30: on the ruler")
        << kRuler << 300 << true << QPointF(192.035553, 158.410254) << 100.5 << 10.0 << 100 << true;
    // The turned ruler leaves free corners in its box. This point is 5 pixels beyond the top edge
    // there, so it has a place along the axis without being over the ruler.
    QTest::newRow("30: beside it, inside the box")
        << kRuler << 300 << true << QPointF(184.535553, 145.419873) << 100.5 << -5.0 << 100
        << false;
    QTest::newRow("30: past the far end")
        << kRuler << 300 << true << QPointF(373.900888, 53.410254) << 310.5 << 10.0 << 310 << false;
    QTest::newRow("-30: on the ruler") << kRuler << -300 << true << QPointF(182.035553, 258.910254)
                                       << 100.5 << 10.0 << 100 << true;
    QTest::newRow("90: up the screen")
        << kRuler << 900 << true << QPointF(103, 157.75) << 42.25 << 3.0 << 42 << true;
    QTest::newRow("180: first pixel")
        << kRuler << 1800 << true << QPointF(99.5, 199.5) << 0.5 << 0.5 << 0 << true;
    QTest::newRow("180: behind the corner")
        << kRuler << 1800 << true << QPointF(100.5, 200.5) << -0.5 << -0.5 << -1 << false;
    QTest::newRow("vertical at 30") << vertical << 300 << false << QPointF(258.910254, 455.240634)
                                    << 300.5 << 10.0 << 300 << true;
    QTest::newRow("vertical at 30, across too far")
        << vertical << 300 << false << QPointF(276.230762, 445.240634) << 300.5 << 30.0 << 300
        << false;
}

void TestTurn::projection() {
    QFETCH(QRect, ruler);
    QFETCH(int, tenths);
    QFETCH(bool, horizontal);
    QFETCH(QPointF, screen);
    QFETCH(double, along);
    QFETCH(double, across);
    QFETCH(int, pixel);
    QFETCH(bool, over);
    const TurnedRuler t(ruler, tenths);
    const AxisPlace a = t.projectFromScreen(screen, horizontal);
    // The screen points are rounded to six decimals, so along and across get a tolerance, while
    // the pixel is compared exactly.
    QVERIFY2(std::abs(a.along - along) < 1e-5, qPrintable(QString::number(a.along, 'f', 8)));
    QVERIFY2(std::abs(a.across - across) < 1e-5, qPrintable(QString::number(a.across, 'f', 8)));
    QCOMPARE(a.pixel, pixel);
    QCOMPARE(a.over, over);
    // Box coordinates are screen coordinates less the box's top left corner, so both ways in must
    // lead to the same place.
    QCOMPARE(t.projectFromBox(screen - QPointF(t.box().topLeft()), horizontal), a);
}

// One pixel along the axis spans cos / rH of length horizontally and sin / rV vertically, and the
// resolution is 1 over the length of that step.
void TestTurn::resolution_data() {
    QTest::addColumn<double>("rH");
    QTest::addColumn<double>("rV");
    QTest::addColumn<int>("tenths");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<double>("expected");
    QTest::newRow("equal, 0") << 96.0 << 96.0 << 0 << true << 96.0;
    QTest::newRow("equal, 30") << 96.0 << 96.0 << 300 << true << 96.0;
    QTest::newRow("equal, -123,4") << 96.0 << 96.0 << -1234 << true << 96.0;
    QTest::newRow("unequal, 0") << 100.0 << 50.0 << 0 << true << 100.0;
    QTest::newRow("unequal, 90") << 100.0 << 50.0 << 900 << true << 50.0;
    // 0.5 / 100² + 0.5 / 50² = 0.00025, and 1 over its root is 63.245553. Averaging the two
    // resolutions would give 75.
    QTest::newRow("unequal, 45") << 100.0 << 50.0 << 450 << true << 63.245553;
    QTest::newRow("unequal, -45") << 100.0 << 50.0 << -450 << true << 63.245553;
    QTest::newRow("unequal, 30") << 100.0 << 50.0 << 300 << true << 75.592895;
    QTest::newRow("unequal, 180") << 100.0 << 50.0 << 1800 << true << 100.0;
    QTest::newRow("vertical ruler, 0") << 100.0 << 50.0 << 0 << false << 50.0;
    QTest::newRow("vertical ruler, 90") << 100.0 << 50.0 << 900 << false << 100.0;
    // The vertical axis starts out along rV, so sine and cosine swap: 0.25 / 100² + 0.75 / 50² =
    // 0.000325, which gives 55.470020.
    QTest::newRow("vertical ruler, 30") << 100.0 << 50.0 << 300 << false << 55.470020;
}

void TestTurn::resolution() {
    QFETCH(double, rH);
    QFETCH(double, rV);
    QFETCH(int, tenths);
    QFETCH(bool, horizontal);
    QFETCH(double, expected);
    const double r = axisResolution(rH, rV, tenths, horizontal);
    QVERIFY2(std::abs(r - expected) < 1e-5, qPrintable(QString::number(r, 'f', 8)));
}

// Supplies the main function that runs the private slots. As the class with Q_OBJECT is defined in
// a source file, its moc output has to be included after it.
QTEST_MAIN(TestTurn)
#include "tst_turn.moc"
