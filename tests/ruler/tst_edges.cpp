#include "ruler/Edges.h"
#include "ruler/Turn.h"

#include <QPainter>
#include <QtTest>

namespace {

// A line of the strip as runs of one colour: {length, colour}.
struct Run {
    int length;
    QRgb colour;
};
using Line = QList<Run>;

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;

QRgb grey(int v) {
    return qRgb(v, v, v);
}

// A line of single pixels, for gradients and anti-aliased steps.
Line pixels(const QList<QRgb>& colours) {
    Line l;
    for (QRgb c : colours)
        l.append({1, c});
    return l;
}

// The strip with each line as a row (the scale running along x), or transposed so that
// each line is a column, as beside a vertical ruler.
QImage strip(const QList<Line>& lines, Qt::Orientation along) {
    int length = 0;
    for (const Run& r : lines.value(0))
        length += r.length;
    const QSize size = along == Qt::Horizontal ? QSize(length, int(lines.size()))
                                               : QSize(int(lines.size()), length);
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::magenta);
    for (int li = 0; li < lines.size(); ++li) {
        int at = 0;
        for (const Run& r : lines[li]) {
            for (int i = 0; i < r.length; ++i, ++at) {
                if (along == Qt::Horizontal)
                    img.setPixel(at, li, r.colour);
                else
                    img.setPixel(li, at, r.colour);
            }
        }
    }
    return img;
}

const Qt::Orientation kBoth[] = {Qt::Horizontal, Qt::Vertical};

} // namespace

class TestEdges : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void findsEdges_data();
    void findsEdges();
    void alphaAndFormatDoNotMatter();
    void nearest_data();
    void nearest();
    void snap_data();
    void snap();
    void snapAgreesWithFindingAllEdges();
    void stripBeyondTheEdge_data();
    void stripBeyondTheEdge();
    void turnedSamplePoints_data();
    void turnedSamplePoints();
    void flatRulerReadsTodaysStrip();
    void edgesBesideATurnedRuler_data();
    void edgesBesideATurnedRuler();
    void facingSide_data();
    void facingSide();
};

void TestEdges::findsEdges_data() {
    QTest::addColumn<QList<Line>>("lines");
    QTest::addColumn<int>("origin");
    QTest::addColumn<QList<int>>("expected");

    const Line white{{40, kWhite}};
    QTest::newRow("solid white") << QList<Line>{white, white, white} << 0 << QList<int>{};
    QTest::newRow("solid black") << QList<Line>{{{40, kBlack}}, {{40, kBlack}}, {{40, kBlack}}} << 0
                                 << QList<int>{};
    // A black object from 200 to 299 on white: 100 pixels between its two edges.
    const Line object{{200, kWhite}, {100, kBlack}, {100, kWhite}};
    QTest::newRow("object 200..299")
        << QList<Line>{object, object, object} << 0 << QList<int>{200, 300};
    QTest::newRow("object, strip from -1")
        << QList<Line>{object, object, object} << -1 << QList<int>{199, 299};
    QTest::newRow("far origin") << QList<Line>{object} << 2'000'000'000
                                << QList<int>{2'000'000'200, 2'000'000'300};

    // The tolerance: a difference of 32 in every channel is no edge, 33 in one is.
    const Line at32 = pixels({grey(100), grey(100), grey(132), grey(132)});
    QTest::newRow("step of 32") << QList<Line>{at32, at32, at32} << 0 << QList<int>{};
    const Line blue33 = pixels({qRgb(10, 10, 10), qRgb(10, 10, 10), qRgb(10, 10, 43)});
    QTest::newRow("blue alone 33") << QList<Line>{blue33} << 0 << QList<int>{2};
    const Line red33down = pixels({qRgb(200, 0, 0), qRgb(167, 0, 0), qRgb(167, 0, 0)});
    QTest::newRow("red 33 darker") << QList<Line>{red33down} << 0 << QList<int>{1};

    // Anti-aliased outlines: soft steps within the tolerance are no edge, a half-tone
    // pixel between white and black leaves a step beyond it on both of its sides.
    const Line soft = pixels({kWhite, grey(230), grey(200), grey(170), grey(140), grey(140)});
    QTest::newRow("anti-aliased within") << QList<Line>{soft, soft, soft} << 0 << QList<int>{};
    const Line halfTone = pixels({kWhite, kWhite, grey(128), kBlack, kBlack});
    QTest::newRow("anti-aliased beyond")
        << QList<Line>{halfTone, halfTone, halfTone} << 0 << QList<int>{2, 3};

    QList<QRgb> slow, steep;
    for (int v = 0; v < 256; v += 8)
        slow.append(grey(v));
    for (int v = 0; v < 256; v += 40)
        steep.append(grey(v));
    QTest::newRow("gradient within") << QList<Line>{pixels(slow)} << 0 << QList<int>{};
    QTest::newRow("gradient beyond")
        << QList<Line>{pixels(steep)} << 0 << QList<int>{1, 2, 3, 4, 5, 6};

    // No neighbour outside the strip: the first edge possible is between pixels 0 and 1.
    const Line ends{{1, kBlack}, {38, kWhite}, {1, kBlack}};
    QTest::newRow("edges at both ends") << QList<Line>{ends, ends, ends} << 0 << QList<int>{1, 39};
    QTest::newRow("one pixel long") << QList<Line>{{{1, kBlack}}} << 0 << QList<int>{};

    // Lines disagreeing: every edge of every line counts, each place once.
    const Line first{{10, kWhite}, {30, kBlack}};
    const Line second{{14, kWhite}, {26, kBlack}};
    const Line third{{40, kWhite}};
    QTest::newRow("lines disagree") << QList<Line>{first, second, third} << 0 << QList<int>{10, 14};
    QTest::newRow("only the last line") << QList<Line>{third, third, first} << 0 << QList<int>{10};
    QTest::newRow("same edge in two lines")
        << QList<Line>{first, first, third} << 0 << QList<int>{10};
}

void TestEdges::findsEdges() {
    QFETCH(QList<Line>, lines);
    QFETCH(int, origin);
    QFETCH(QList<int>, expected);
    for (Qt::Orientation along : kBoth) {
        QCOMPARE(findEdges(strip(lines, along), along, origin), expected);
    }
}

void TestEdges::alphaAndFormatDoNotMatter() {
    // Alpha is no colour: a step in alpha alone is no edge.
    QImage argb(4, 1, QImage::Format_ARGB32);
    argb.setPixel(0, 0, qRgba(50, 60, 70, 255));
    argb.setPixel(1, 0, qRgba(50, 60, 70, 255));
    argb.setPixel(2, 0, qRgba(50, 60, 70, 0));
    argb.setPixel(3, 0, qRgba(50, 60, 200, 0));
    QCOMPARE(findEdges(argb, Qt::Horizontal), QList<int>{3});

    // A picture in another format (the portal's PNG may come as 24-bit RGB) reads the same.
    const QImage rgb32 = strip({{{5, kWhite}, {5, kBlack}, {5, kWhite}}}, Qt::Vertical);
    const QImage rgb888 = rgb32.convertToFormat(QImage::Format_RGB888);
    QCOMPARE(findEdges(rgb888, Qt::Vertical), QList<int>({5, 10}));
    QCOMPARE(snapToEdge(rgb888, Qt::Vertical, 0, 7), (Snap{5, true}));
}

void TestEdges::nearest_data() {
    QTest::addColumn<QList<int>>("edges");
    QTest::addColumn<int>("pointer");
    QTest::addColumn<std::optional<int>>("expected");
    const std::optional<int> none;

    QTest::newRow("203 to 200") << QList<int>{200, 300} << 203 << std::optional(200);
    QTest::newRow("296 to 300") << QList<int>{200, 300} << 296 << std::optional(300);
    QTest::newRow("between, out of reach") << QList<int>{200, 300} << 250 << none;
    QTest::newRow("on the edge") << QList<int>{200} << 200 << std::optional(200);
    QTest::newRow("8 after") << QList<int>{200} << 208 << std::optional(200);
    QTest::newRow("9 after") << QList<int>{200} << 209 << none;
    QTest::newRow("8 before") << QList<int>{200} << 192 << std::optional(200);
    QTest::newRow("9 before") << QList<int>{200} << 191 << none;
    QTest::newRow("equal distance: the lower") << QList<int>{196, 204} << 200 << std::optional(196);
    QTest::newRow("the nearer, though higher") << QList<int>{193, 202} << 199 << std::optional(202);
    QTest::newRow("many in reach")
        << QList<int>{192, 195, 198, 201, 203} << 200 << std::optional(201);
    QTest::newRow("no edges") << QList<int>{} << 0 << none;
    QTest::newRow("negative places") << QList<int>{-30, -5} << -1 << std::optional(-5);
    QTest::newRow("at the int range's end")
        << QList<int>{INT_MAX} << INT_MAX - 3 << std::optional(INT_MAX);
}

void TestEdges::nearest() {
    QFETCH(QList<int>, edges);
    QFETCH(int, pointer);
    QFETCH(std::optional<int>, expected);
    QCOMPARE(nearestEdge(edges, pointer), expected);
}

void TestEdges::snap_data() {
    QTest::addColumn<QList<Line>>("lines");
    QTest::addColumn<int>("origin");
    QTest::addColumn<int>("pointer");
    QTest::addColumn<Snap>("expected");

    const Line object{{200, kWhite}, {100, kBlack}, {100, kWhite}};
    const QList<Line> example{object, object, object};
    QTest::newRow("203 snaps to 200") << example << 0 << 203 << Snap{200, true};
    QTest::newRow("296 snaps to 300") << example << 0 << 296 << Snap{300, true};
    QTest::newRow("250 stays") << example << 0 << 250 << Snap{250, false};
    QTest::newRow("ruler at 1000") << example << 1000 << 1203 << Snap{1200, true};

    const Line twin{{196, kWhite}, {8, kBlack}, {20, kWhite}};
    QTest::newRow("equal distance: the lower") << QList<Line>{twin} << 0 << 200 << Snap{196, true};
    // Near the strip's ends: no edge before its second pixel or past its last.
    const Line ends{{1, kBlack}, {38, kWhite}, {1, kBlack}};
    QTest::newRow("pointer before the strip") << QList<Line>{ends} << 0 << -5 << Snap{1, true};
    QTest::newRow("pointer far before") << QList<Line>{ends} << 0 << -8 << Snap{-8, false};
    QTest::newRow("pointer past the strip") << QList<Line>{ends} << 0 << 45 << Snap{39, true};
    QTest::newRow("pointer far past") << QList<Line>{ends} << 0 << 100 << Snap{100, false};
}

void TestEdges::snap() {
    QFETCH(QList<Line>, lines);
    QFETCH(int, origin);
    QFETCH(int, pointer);
    QFETCH(Snap, expected);
    for (Qt::Orientation along : kBoth) {
        QCOMPARE(snapToEdge(strip(lines, along), along, origin, pointer), expected);
    }
}

void TestEdges::snapAgreesWithFindingAllEdges() {
    // The search near the pointer must give what the whole strip's edges give, for every
    // pointer place in and around a strip with edges crowded and far apart.
    QList<QRgb> busy;
    for (int i = 0; i < 60; ++i)
        busy.append(i % 7 == 0 || i % 11 == 3 ? kBlack : kWhite);
    const QList<Line> lines{pixels(busy), Line{{25, kWhite}, {35, kBlack}}, Line{{60, kWhite}}};
    for (Qt::Orientation along : kBoth) {
        const QImage img = strip(lines, along);
        for (int origin : {0, -17}) {
            const QList<int> all = findEdges(img, along, origin);
            for (int pointer = origin - 12; pointer < origin + 72; ++pointer) {
                const std::optional<int> edge = nearestEdge(all, pointer);
                const Snap expected = edge ? Snap{*edge, true} : Snap{pointer, false};
                QCOMPARE(snapToEdge(img, along, origin, pointer), expected);
            }
        }
    }
}

void TestEdges::stripBeyondTheEdge_data() {
    QTest::addColumn<QRect>("ruler");
    QTest::addColumn<TickedEdge>("edge");
    QTest::addColumn<QRect>("expected");
    // A window from y = 0 to 26 with ticks at the bottom samples rows 27, 28 and 29, from
    // one pixel before its first column.
    QTest::newRow("bottom") << QRect(0, 0, 1920, 27) << TickedEdge::Bottom
                            << QRect(-1, 27, 1921, 3);
    QTest::newRow("top") << QRect(100, 50, 525, 27) << TickedEdge::Top << QRect(99, 47, 526, 3);
    QTest::newRow("right") << QRect(10, 20, 27, 400) << TickedEdge::Right << QRect(37, 19, 3, 401);
    QTest::newRow("left") << QRect(10, 20, 27, 400) << TickedEdge::Left << QRect(7, 19, 3, 401);
}

void TestEdges::stripBeyondTheEdge() {
    QFETCH(QRect, ruler);
    QFETCH(TickedEdge, edge);
    QFETCH(QRect, expected);
    QCOMPARE(sampledStrip(ruler, edge), expected);
}

void TestEdges::turnedSamplePoints_data() {
    QTest::addColumn<QRect>("ruler");
    QTest::addColumn<int>("tenths");
    QTest::addColumn<QRect>("flat");
    QTest::addColumn<QList<QPoint>>("expected");
    // Two places along, the three lines beyond the bottom edge, row by row.
    QTest::newRow("0°") << QRect(100, 200, 50, 10) << 0 << QRect(105, 210, 2, 3)
                        << QList<QPoint>{{105, 210}, {106, 210}, {105, 211},
                                         {106, 211}, {105, 212}, {106, 212}};
    // The axis runs up from the corner, the ticked edge faces right: the lines are the
    // columns right of the box (which ends at column 109), the places count upwards from
    // row 199.
    QTest::newRow("90°") << QRect(100, 200, 50, 10) << 900 << QRect(105, 210, 2, 3)
                         << QList<QPoint>{{110, 194}, {110, 193}, {111, 194},
                                          {111, 193}, {112, 194}, {112, 193}};
    // The axis runs left from the corner, the ticked edge faces up: the lines are the rows
    // above the box (which starts at row 190).
    QTest::newRow("180°") << QRect(100, 200, 50, 10) << 1800 << QRect(105, 210, 2, 3)
                          << QList<QPoint>{{94, 189}, {93, 189}, {94, 188},
                                           {93, 188}, {94, 187}, {93, 187}};
    QTest::newRow("-90°") << QRect(100, 200, 50, 10) << -900 << QRect(105, 210, 1, 2)
                          << QList<QPoint>{{89, 205}, {88, 205}};
    // Between the quarter turns each sample is the pixel holding its turned centre: out
    // along the normal (sin, cos) the lines step mostly down, and now and then one to the
    // right; along the axis (cos, -sin) a place steps mostly right.
    QTest::newRow("30°") << QRect(0, 0, 200, 20) << 300 << QRect(10, 20, 2, 3)
                         << QList<QPoint>{{19, 12}, {20, 12}, {19, 13},
                                          {20, 12}, {20, 14}, {21, 13}};
    QTest::newRow("-30°") << QRect(0, 0, 200, 20) << -300 << QRect(10, 20, 2, 3)
                          << QList<QPoint>{{-2, 23}, {-1, 23}, {-2, 23},
                                           {-1, 24}, {-3, 24}, {-2, 25}};
}

void TestEdges::turnedSamplePoints() {
    QFETCH(QRect, ruler);
    QFETCH(int, tenths);
    QFETCH(QRect, flat);
    QFETCH(QList<QPoint>, expected);
    const zv::turn::TurnedRuler turned(ruler, tenths);
    const QList<QPoint> points = turnedPixels(turned, flat);
    QCOMPARE(points, expected);
    // Read for the points' bounds, the picture comes out in the flat area's order.
    const QRect bounds = boundsOf(points);
    QImage read(bounds.size(), QImage::Format_RGB32);
    for (int y = 0; y < read.height(); ++y)
        for (int x = 0; x < read.width(); ++x)
            read.setPixel(x, y, qRgb(x, y, 7));
    const QImage out = straightened(read, bounds, flat.size(), points);
    QCOMPARE(out.size(), flat.size());
    for (int i = 0; i < points.size(); ++i) {
        const QPoint at = points[i] - bounds.topLeft();
        QCOMPARE(out.pixel(int(i % flat.width()), int(i / flat.width())), qRgb(at.x(), at.y(), 7));
    }
}

void TestEdges::flatRulerReadsTodaysStrip() {
    // A screen of distinct colours: at 0° every edge's strip is read from the very pixels,
    // and straightening gives back what was read, pixel for pixel.
    QImage screen(120, 100, QImage::Format_RGB32);
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            screen.setPixel(x, y, qRgb(x * 2, y * 2, (x * y) & 255));
    const QRect ruler(10, 20, 80, 27);
    for (TickedEdge edge :
         {TickedEdge::Bottom, TickedEdge::Top, TickedEdge::Right, TickedEdge::Left}) {
        const QRect strip = sampledStrip(ruler, edge);
        const QList<QPoint> points = turnedPixels(zv::turn::TurnedRuler(ruler, 0), strip);
        QCOMPARE(boundsOf(points), strip);
        const QImage read = screen.copy(strip);
        QCOMPARE(straightened(read, strip, strip.size(), points), read);
    }
    // A point the read does not cover comes out black, not as a neighbour's colour.
    const QImage one = straightened(screen.copy(0, 0, 2, 2), QRect(0, 0, 2, 2), QSize(2, 1),
                                    {QPoint(1, 1), QPoint(2, 1)});
    QCOMPARE(one.pixel(0, 0), screen.pixel(1, 1));
    QCOMPARE(one.pixel(1, 0), qRgb(0, 0, 0));
}

void TestEdges::edgesBesideATurnedRuler_data() {
    QTest::addColumn<QRect>("ruler");
    QTest::addColumn<int>("tenths");
    QTest::addColumn<QRect>("white"); // on a black screen of 600 x 600
    QTest::addColumn<QList<int>>("expected");
    // Ticks at the bottom; the white rectangle's places along the turned axis.
    QTest::newRow("0°") << QRect(50, 50, 200, 20) << 0 << QRect(100, 70, 50, 20)
                        << QList<int>{50, 100};
    // Rows 240 to 259 right of the box are the places 59 down to 40.
    QTest::newRow("90°") << QRect(100, 300, 200, 20) << 900 << QRect(120, 240, 11, 20)
                         << QList<int>{40, 60};
    // Columns 249 down to 200 above the box are the places 50 to 99.
    QTest::newRow("180°") << QRect(300, 200, 200, 20) << 1800 << QRect(200, 170, 50, 10)
                          << QList<int>{50, 100};
    // A ruler laid across a vertical boundary: each line beyond the edge crosses it at its
    // own place, further along the nearer the ruler.
    QTest::newRow("30°") << QRect(50, 300, 200, 20) << 300 << QRect(150, 0, 450, 600)
                         << QList<int>{102, 103, 104};
    QTest::newRow("-30°") << QRect(50, 300, 200, 20) << -300 << QRect(150, 0, 450, 600)
                          << QList<int>{127, 128};
}

void TestEdges::edgesBesideATurnedRuler() {
    QFETCH(QRect, ruler);
    QFETCH(int, tenths);
    QFETCH(QRect, white);
    QFETCH(QList<int>, expected);
    QImage screen(600, 600, QImage::Format_RGB32);
    screen.fill(Qt::black);
    QPainter(&screen).fillRect(white, Qt::white);
    const QRect strip = sampledStrip(ruler, TickedEdge::Bottom);
    const QList<QPoint> points = turnedPixels(zv::turn::TurnedRuler(ruler, tenths), strip);
    const QRect bounds = boundsOf(points);
    QVERIFY(screen.rect().contains(bounds));
    const QImage straight = straightened(screen.copy(bounds), bounds, strip.size(), points);
    QCOMPARE(findEdges(straight, Qt::Horizontal, strip.left() - ruler.left()), expected);
}

void TestEdges::facingSide_data() {
    QTest::addColumn<TickedEdge>("edge");
    QTest::addColumn<int>("tenths");
    QTest::addColumn<TickedEdge>("expected");
    QTest::newRow("flat") << TickedEdge::Bottom << 0 << TickedEdge::Bottom;
    QTest::newRow("slightly turned") << TickedEdge::Bottom << 300 << TickedEdge::Bottom;
    QTest::newRow("steeply turned") << TickedEdge::Bottom << 600 << TickedEdge::Right;
    QTest::newRow("upright") << TickedEdge::Bottom << 900 << TickedEdge::Right;
    QTest::newRow("upside down") << TickedEdge::Bottom << 1800 << TickedEdge::Top;
    QTest::newRow("downright") << TickedEdge::Bottom << -900 << TickedEdge::Left;
    QTest::newRow("halfway keeps its side") << TickedEdge::Bottom << 450 << TickedEdge::Bottom;
    QTest::newRow("top at -60°") << TickedEdge::Top << -600 << TickedEdge::Right;
    QTest::newRow("right at 90°") << TickedEdge::Right << 900 << TickedEdge::Top;
    QTest::newRow("left at 30°") << TickedEdge::Left << 300 << TickedEdge::Left;
    QTest::newRow("left at 120°") << TickedEdge::Left << 1200 << TickedEdge::Bottom;
}

void TestEdges::facingSide() {
    QFETCH(TickedEdge, edge);
    QFETCH(int, tenths);
    QFETCH(TickedEdge, expected);
    QCOMPARE(::facingSide(edge, tenths), expected);
}

QTEST_MAIN(TestEdges)
#include "tst_edges.moc"
