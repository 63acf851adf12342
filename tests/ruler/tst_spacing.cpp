/*
 * Checks the measuring of distances on small painted pictures with known pixels: the run of like
 * colour around a pointer, a corner pulled to nearby edges, the size of a dragged box and the text
 * that states it. The data functions fill tables of inputs and expected results, and the function
 * of the same name is run once for each row. Pictures are built afresh from rectangles, so the
 * expected coordinates can be read off the painted ones. The one state shared between tests is the
 * installed language, which is put back after each run.
 */
#include "platform/Language.h"
#include "ruler/Scale.h"
#include "ruler/Spacing.h"

#include <QPainter>
#include <QtTest>

// Lets a DrawingScale travel through the QVariant-based test table of label_data(). The macro
// specialises a Qt template, so it has to stand outside any namespace.
Q_DECLARE_METATYPE(DrawingScale)

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;

QRgb grey(int v) {
    return qRgb(v, v, v);
}

// A picture of one colour with rectangles of others painted on it, in order.
struct Patch {
    // Given as x, y, width, height: QRect(0, 0, 12, 30) covers columns 0 to 11, and the next
    // colour starts at 12.
    QRect rect;
    QRgb colour;
};
// Later patches cover earlier ones, so bands listed after bars run across them.
QImage picture(QSize size, QRgb ground, const QList<Patch>& patches = {}) {
    QImage img(size, QImage::Format_RGB32);
    // A new QImage has undefined pixels; the ground has to be laid before anything is painted on
    // it.
    img.fill(ground);
    QPainter p(&img);
    for (const Patch& patch : patches)
        p.fillRect(patch.rect, QColor::fromRgb(patch.colour));
    return img;
}

// For literals that fromStoredText() accepts: its result is dereferenced without a test.
DrawingScale scale(const char* text) {
    return *DrawingScale::fromStoredText(QString::fromLatin1(text));
}

} // namespace

class TestSpacing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after every test function and every data row, so a row of label() that
    // installed English leaves nothing behind for the next test.
    void cleanup() { zv::language::installLanguage(QStringLiteral("de")); }

    void run_data() {
        // Column names have to match the QFETCH names in run(), and each row streams its values in
        // this order.
        QTest::addColumn<QImage>("img");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QRect>("bounds");
        QTest::addColumn<QRect>("expected");
        const QSize size(40, 30);
        const QRect all(QPoint(0, 0), size);
        // Two black bars with a white gap of 10 between them, black bands above and below.
        const QImage gap = picture(size, kWhite,
                                   {{QRect(0, 0, 12, 30), kBlack},
                                    {QRect(22, 0, 18, 30), kBlack},
                                    {QRect(0, 0, 40, 5), kBlack},
                                    {QRect(0, 25, 40, 5), kBlack}});
        // The row through (15, 10) is white from 12 to 21, the column from 5 to 24: 10 wide, 20
        // high.
        QTest::newRow("gap between bars") << gap << QPoint(15, 10) << all << QRect(12, 5, 10, 20);
        // The first and last white pixels belong to the gap, so a pointer on either measures the
        // same rectangle as one in the middle.
        QTest::newRow("gap, pointer at its first pixel")
            << gap << QPoint(12, 5) << all << QRect(12, 5, 10, 20);
        QTest::newRow("gap, pointer at its last pixel")
            << gap << QPoint(21, 24) << all << QRect(12, 5, 10, 20);
        // On the bar's last column: the run of black along the row reaches the picture's
        // left border, down the column from the top band to the bottom one.
        QTest::newRow("pointer on an edge pixel")
            << gap << QPoint(11, 10) << all << QRect(0, 0, 12, 30);
        // With no edge in any direction, the run is ended by the bounds alone.
        QTest::newRow("one colour: the whole picture")
            << picture(size, grey(90)) << QPoint(7, 3) << all << all;
        // Width and height are found apart: row 20 meets no edge and gives all 40 columns, while
        // the column stops below the band in rows 0 to 7, leaving 22 rows.
        QTest::newRow("a run through the whole picture, not down")
            << picture(size, kWhite, {{QRect(0, 0, 40, 8), kBlack}}) << QPoint(30, 20) << all
            << QRect(0, 8, 40, 22);
        // Black lines in columns 10 and 12 leave a single white column, 11, between them.
        const QImage gaps =
            picture(size, kWhite, {{QRect(10, 0, 1, 30), kBlack}, {QRect(12, 0, 1, 30), kBlack}});
        QTest::newRow("one-pixel gap") << gaps << QPoint(11, 4) << all << QRect(11, 0, 1, 30);
        QTest::newRow("one-pixel line") << gaps << QPoint(12, 4) << all << QRect(12, 0, 1, 30);
        // Like is measured against the pointer's pixel: 32 apart is alike, 33 is not, and a
        // slow gradient whose steps stay below the rule still ends where it strays too far.
        QTest::newRow("32 apart is alike")
            << picture(size, grey(100), {{QRect(20, 0, 20, 30), grey(132)}}) << QPoint(5, 5) << all
            << all;
        QTest::newRow("33 apart is an edge")
            << picture(size, grey(100), {{QRect(20, 0, 20, 30), grey(133)}}) << QPoint(5, 5) << all
            << QRect(0, 0, 20, 30);
        // Only blue differs, by 83 - 50 = 33. The pointer is in the right half this time, so the
        // run has to end on its left.
        QTest::newRow("one channel is enough")
            << picture(size, qRgb(50, 50, 50), {{QRect(20, 0, 20, 30), qRgb(50, 50, 83)}})
            << QPoint(25, 5) << all << QRect(20, 0, 20, 30);
        QImage gradient(size, QImage::Format_RGB32);
        for (int x = 0; x < size.width(); ++x)
            for (int y = 0; y < size.height(); ++y)
                gradient.setPixel(x, y, grey(100 + 4 * x));
        // The pointer's column 10 is grey 140. At 4 a column, 32 is reached 8 columns away on
        // either side: columns 2 to 18, 17 wide.
        QTest::newRow("a gradient ends 32 from the pointer")
            << gradient << QPoint(10, 5) << all << QRect(2, 0, 17, 30);
        // A monitor's border ends a run, as the picture's does.
        QTest::newRow("ends at the monitor's border")
            << picture(size, kWhite) << QPoint(25, 5) << QRect(20, 0, 20, 30)
            << QRect(20, 0, 20, 30);
        // Bounds are cut to the picture, so no pixel outside it is counted.
        QTest::newRow("bounds beyond the picture")
            << picture(size, kWhite) << QPoint(5, 5) << QRect(-10, -10, 100, 100) << all;
    }
    void run() {
        QFETCH(QImage, img);
        QFETCH(QPoint, at);
        QFETCH(QRect, bounds);
        QFETCH(QRect, expected);
        QCOMPARE(spacingRun(img, at, bounds), expected);
        // The search does not depend on the picture's format.
        QCOMPARE(spacingRun(img.convertToFormat(QImage::Format_RGB888), at, bounds), expected);
    }

    // A pointer with nothing to measure under it gives a null rectangle: one past the last column,
    // before the first, inside the picture but left of the bounds, and on an empty picture.
    void runOutside() {
        const QImage img = picture(QSize(10, 10), kWhite);
        QVERIFY(spacingRun(img, QPoint(10, 3), img.rect()).isNull());
        QVERIFY(spacingRun(img, QPoint(-1, 3), img.rect()).isNull());
        QVERIFY(spacingRun(img, QPoint(3, 3), QRect(5, 0, 5, 10)).isNull());
        QVERIFY(spacingRun(QImage(), QPoint(0, 0), QRect(0, 0, 10, 10)).isNull());
    }

    // Our own windows are passed over: a ruler lying across a gap does not end the run in it,
    // and a pointer over one of them measures nothing.
    void leftOut_data() {
        QTest::addColumn<QList<QRect>>("leftOut");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("across the gap")
            << QList<QRect>{QRect(15, 0, 3, 30)} << QPoint(13, 10) << QRect(12, 0, 10, 30);
        // Columns 20 to 24 are left out and 25 is black, so nothing alike follows on the far side.
        // The run then stops before the left-out part, at 19, and does not reach into it: 8 wide.
        QTest::newRow("over the gap's end")
            << QList<QRect>{QRect(20, 0, 5, 30)} << QPoint(13, 10) << QRect(12, 0, 8, 30);
        // The two touch at 15 and 16, so passing over one lands in the other and the search has to
        // go on.
        QTest::newRow("two in a row") << QList<QRect>{QRect(14, 0, 2, 30), QRect(16, 0, 2, 30)}
                                      << QPoint(13, 10) << QRect(12, 0, 10, 30);
        // Here the left-out strip lies in the way of the column through the pointer, not of the
        // row.
        QTest::newRow("across the column")
            << QList<QRect>{QRect(0, 20, 40, 3)} << QPoint(13, 10) << QRect(12, 0, 10, 30);
        // Even with white beneath the pointer, the result is the null rectangle.
        QTest::newRow("pointer over it")
            << QList<QRect>{QRect(10, 5, 20, 5)} << QPoint(13, 7) << QRect();
    }
    void leftOut() {
        QFETCH(QList<QRect>, leftOut);
        QFETCH(QPoint, at);
        QFETCH(QRect, expected);
        const QImage img = picture(QSize(40, 30), kWhite,
                                   {{QRect(0, 0, 12, 30), kBlack}, {QRect(22, 0, 18, 30), kBlack}});
        QCOMPARE(spacingRun(img, at, img.rect(), leftOut), expected);
    }

    void corner_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QRect>("bounds");
        QTest::addColumn<QPoint>("expected");
        const QRect all(0, 0, 60, 60);
        // A black square from (20, 20) to (39, 39): its edges at 20 and 40 each way.
        QTest::newRow("on the edges") << QPoint(20, 20) << all << QPoint(20, 20);
        // Each axis moves by itself: x goes 6 back to 20, y goes 5 on to 40. The far edge is 40,
        // the first pixel past the square, not 39.
        QTest::newRow("within reach") << QPoint(26, 35) << all << QPoint(20, 40);
        // 28 is 8 from the edge at 20, which still snaps; in the next row 29 is 9 away and x
        // stays, while y moves 1 to 40.
        QTest::newRow("at the reach") << QPoint(28, 38) << all << QPoint(20, 40);
        QTest::newRow("beyond the reach") << QPoint(29, 39) << all << QPoint(29, 40);
        // Row 15 runs above the square and meets no edge, so x stays at 36 although the square
        // ends at 40; column 36 meets its top 5 further down.
        QTest::newRow("one axis only") << QPoint(36, 15) << all << QPoint(36, 20);
        // The edge at 40 is only 2 away, but the bounds begin there, so its black side at 39 is
        // out of view and nothing snaps.
        QTest::newRow("no edge beyond the monitor")
            << QPoint(42, 30) << QRect(40, 0, 20, 60) << QPoint(42, 30);
    }
    void corner() {
        QFETCH(QPoint, at);
        QFETCH(QRect, bounds);
        QFETCH(QPoint, expected);
        const QImage img = picture(QSize(60, 60), kWhite, {{QRect(20, 20, 20, 20), kBlack}});
        QCOMPARE(snappedCorner(img, at, bounds), expected);
    }

    // The size is the distance between the two points, whichever comes first, not a count of
    // pixels: equal points give 0 × 0.
    void box() {
        QCOMPARE(boxSize(QPoint(700, 400), QPoint(950, 480)), QSize(250, 80));
        QCOMPARE(boxSize(QPoint(950, 480), QPoint(700, 400)), QSize(250, 80));
        QCOMPARE(boxSize(QPoint(5, 5), QPoint(5, 5)), QSize(0, 0));
    }

    void label_data() {
        using R = RulerTypes;
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("units");
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<double>("horizontal");
        QTest::addColumn<double>("vertical");
        QTest::addColumn<DrawingScale>("drawing");
        QTest::addColumn<QString>("expected");
        const QString de = QStringLiteral("de");
        const QString en = QStringLiteral("en");
        const QSize s(200, 150);
        const DrawingScale one;
        QTest::newRow("pix") << de << int(R::unPixel) << s << 96.0 << 96.0 << one
                             << "200 × 150 pix";
        // 200 / 96 × 2.54 = 5.29 and 150 / 96 × 2.54 = 3.97, with the decimal comma of German.
        QTest::newRow("cm") << de << int(R::unCM) << s << 96.0 << 96.0 << one << "5,29 × 3,97 cm";
        QTest::newRow("cm, English")
            << en << int(R::unCM) << s << 96.0 << 96.0 << one << "5.29 × 3.97 cm";
        QTest::newRow("inch") << de << int(R::unInches) << s << 96.0 << 96.0 << one
                              << "2,08 × 1,56 Inch";
        QTest::newRow("pica") << en << int(R::unPica) << s << 96.0 << 96.0 << one
                              << "300 × 225 pica";
        // 254 pixels are 1 inch at 254 across but 2 inches at 127 down, so a square of pixels has
        // unequal sides.
        QTest::newRow("each side its resolution")
            << de << int(R::unCM) << QSize(254, 254) << 254.0 << 127.0 << one << "2,54 × 5,08 cm";
        QTest::newRow("nothing across")
            << de << int(R::unPixel) << QSize(0, 80) << 96.0 << 96.0 << one << "0 × 80 pix";
        // At 1:100, 5.29 cm stand for 529 cm. Both sides come to metres, so the unit is written
        // once.
        QTest::newRow("drawing scale, one unit")
            << de << int(R::unCM) << s << 96.0 << 96.0 << scale("1:100") << "5,29 × 3,97 m";
        // 30 pixels are 0.79 cm, or 79.38 cm at 1:100, which stays below a metre; each side then
        // carries its own unit.
        QTest::newRow("drawing scale, two units") << en << int(R::unCM) << QSize(200, 30) << 96.0
                                                  << 96.0 << scale("1:100") << "5.29 m × 79.38 cm";
        // Pixels are scaled too: at 2:1 the 3 and 4 are halved, and the whole number is written
        // without decimals.
        QTest::newRow("drawing scale, pix") << de << int(R::unPixel) << QSize(3, 4) << 96.0 << 96.0
                                            << scale("2:1") << "1,5 × 2 pix";
    }
    void label() {
        QFETCH(QString, language);
        QFETCH(int, units);
        QFETCH(QSize, pixels);
        QFETCH(double, horizontal);
        QFETCH(double, vertical);
        QFETCH(DrawingScale, drawing);
        QFETCH(QString, expected);
        // Has to come before sizeText(), whose decimal sign follows the installed language.
        zv::language::installLanguage(language);
        QCOMPARE(sizeText(RulerTypes::TUnits(units), pixels, horizontal, vertical, drawing),
                 expected);
    }
};

QTEST_MAIN(TestSpacing)
#include "tst_spacing.moc"
