#include "window/Loupe.h"

#include <QtTest>

namespace {
const QRect kDesktop(0, 0, 1920, 1080);
const QSize kAcrossRuler(250, 140); // a loupe beside a horizontal ruler
const QSize kBesideRuler(122, 268); // beside a vertical one
} // namespace

class TestLoupe : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void area_data();
    void area();
    void placement_data();
    void placement();
    void following_data();
    void following();
    void magnifiedPixels_data();
    void magnifiedPixels();
    void windowColourAroundThePicture_data();
    void windowColourAroundThePicture();
    void colourOfTheCentrePixel_data();
    void colourOfTheCentrePixel();
    void takesNoFocusAndNoInput();
};

void TestLoupe::area_data() {
    QTest::addColumn<QRect>("ruler");
    QTest::addColumn<TickedEdge>("edge");
    QTest::addColumn<int>("at");
    QTest::addColumn<QRect>("expected");
    // Centred on the pointer's place along; across, 7 rows of the ruler and 8 beyond its
    // ticked edge, the 3 sampled rows first.
    QTest::newRow("bottom") << QRect(0, 0, 1920, 27) << TickedEdge::Bottom << 203
                            << QRect(188, 20, 31, 15);
    QTest::newRow("top") << QRect(0, 100, 1920, 27) << TickedEdge::Top << 203
                         << QRect(188, 92, 31, 15);
    QTest::newRow("right") << QRect(40, 0, 27, 800) << TickedEdge::Right << 300
                           << QRect(60, 285, 15, 31);
    QTest::newRow("left") << QRect(40, 0, 27, 800) << TickedEdge::Left << 300
                          << QRect(32, 285, 15, 31);
}

void TestLoupe::area() {
    QFETCH(QRect, ruler);
    QFETCH(TickedEdge, edge);
    QFETCH(int, at);
    QFETCH(QRect, expected);
    QCOMPARE(loupeArea(ruler, edge, at), expected);
}

void TestLoupe::placement_data() {
    QTest::addColumn<QRect>("ruler");
    QTest::addColumn<TickedEdge>("edge");
    QTest::addColumn<QRect>("desktop");
    QTest::addColumn<int>("at");
    QTest::addColumn<QRect>("expected");
    QTest::addColumn<bool>("clear"); // beside the ruler and its area, within the desktop

    const QRect mid(100, 500, 1000, 27);
    QTest::newRow("bottom: above")
        << mid << TickedEdge::Bottom << kDesktop << 400 << QRect(275, 360, 250, 140) << true;
    QTest::newRow("bottom at the desktop's top: below the area")
        << QRect(0, 0, 1920, 27) << TickedEdge::Bottom << kDesktop << 203 << QRect(78, 35, 250, 140)
        << true;
    QTest::newRow("just room above") << QRect(0, 140, 1920, 27) << TickedEdge::Bottom << kDesktop
                                     << 500 << QRect(375, 0, 250, 140) << true;
    QTest::newRow("one row short above") << QRect(0, 139, 1920, 27) << TickedEdge::Bottom
                                         << kDesktop << 500 << QRect(375, 174, 250, 140) << true;
    QTest::newRow("near the left end")
        << mid << TickedEdge::Bottom << kDesktop << 10 << QRect(0, 360, 250, 140) << true;
    QTest::newRow("near the right end") << QRect(900, 500, 1020, 27) << TickedEdge::Bottom
                                        << kDesktop << 1915 << QRect(1670, 360, 250, 140) << true;
    QTest::newRow("top: below") << mid << TickedEdge::Top << kDesktop << 400
                                << QRect(275, 527, 250, 140) << true;
    QTest::newRow("top at the desktop's bottom: above the area")
        << QRect(0, 1053, 1920, 27) << TickedEdge::Top << kDesktop << 400
        << QRect(275, 905, 250, 140) << true;
    QTest::newRow("desktop left of the primary")
        << QRect(-1920, 0, 1920, 27) << TickedEdge::Bottom << QRect(-1920, 0, 3840, 1080) << -1900
        << QRect(-1920, 35, 250, 140) << true;

    const QRect upright(500, 100, 27, 800);
    QTest::newRow("right: left of it")
        << upright << TickedEdge::Right << kDesktop << 400 << QRect(378, 266, 122, 268) << true;
    QTest::newRow("right at the desktop's left: beyond the area")
        << QRect(0, 100, 27, 800) << TickedEdge::Right << kDesktop << 400
        << QRect(35, 266, 122, 268) << true;
    QTest::newRow("left: right of it")
        << upright << TickedEdge::Left << kDesktop << 400 << QRect(527, 266, 122, 268) << true;
    QTest::newRow("left at the desktop's right: beyond the area")
        << QRect(1893, 100, 27, 800) << TickedEdge::Left << kDesktop << 400
        << QRect(1763, 266, 122, 268) << true;
    QTest::newRow("vertical near the bottom")
        << upright << TickedEdge::Right << kDesktop << 1070 << QRect(378, 812, 122, 268) << true;

    // A desktop too low for either side: the side with more room, kept on the desktop.
    QTest::newRow("no room on either side")
        << QRect(0, 60, 1920, 27) << TickedEdge::Bottom << QRect(0, 0, 1920, 150) << 400
        << QRect(275, 0, 250, 140) << false;
}

void TestLoupe::placement() {
    QFETCH(QRect, ruler);
    QFETCH(TickedEdge, edge);
    QFETCH(QRect, desktop);
    QFETCH(int, at);
    QFETCH(QRect, expected);
    QFETCH(bool, clear);
    const QSize size = isHorizontal(edge) ? kAcrossRuler : kBesideRuler;
    const QRect placed = placeLoupe(ruler, edge, desktop, size, at);
    QCOMPARE(placed, expected);
    QVERIFY(desktop.contains(placed));
    if (clear) {
        // Never over what it shows, nor over the ruler.
        QVERIFY(!placed.intersects(loupeArea(ruler, edge, at)));
        QVERIFY(!placed.intersects(ruler));
    }
}

void TestLoupe::following_data() {
    QTest::addColumn<QRect>("shown");
    QTest::addColumn<QRect>("wanted");
    QTest::addColumn<TickedEdge>("edge");
    QTest::addColumn<QRect>("desktop");
    QTest::addColumn<QRect>("expected");

    const QRect above(275, 360, 250, 140);
    const auto along = [](const QRect& r, int by) { return r.translated(by, 0); };
    // Four squares of eight pixels.
    const int lag = 32;
    QTest::newRow("hidden: where wanted")
        << QRect() << above << TickedEdge::Bottom << kDesktop << above;
    QTest::newRow("same place") << above << above << TickedEdge::Bottom << kDesktop << above;
    QTest::newRow("lag just within, ahead")
        << along(above, lag) << above << TickedEdge::Bottom << kDesktop << along(above, lag);
    QTest::newRow("lag just within, behind")
        << along(above, -lag) << above << TickedEdge::Bottom << kDesktop << along(above, -lag);
    QTest::newRow("one pixel too far")
        << along(above, lag + 1) << above << TickedEdge::Bottom << kDesktop << above;
    // The ruler moved across, or the loupe changes sides: never left over the ruler.
    QTest::newRow("other row") << above.translated(0, 1) << above << TickedEdge::Bottom << kDesktop
                               << above;
    QTest::newRow("other size") << QRect(275, 360, 122, 268) << above << TickedEdge::Bottom
                                << kDesktop << above;
    // Near the desktop's end the wanted place is held on the desktop; a lagging one must be too.
    QTest::newRow("lagging, on the desktop")
        << QRect(1650, 360, 250, 140) << QRect(1670, 360, 250, 140) << TickedEdge::Bottom
        << kDesktop << QRect(1650, 360, 250, 140);
    QTest::newRow("lagging, off the desktop")
        << QRect(1690, 360, 250, 140) << QRect(1670, 360, 250, 140) << TickedEdge::Bottom
        << kDesktop << QRect(1670, 360, 250, 140);

    // A vertical ruler: along is down, across is sideways.
    const QRect left(378, 266, 122, 268);
    QTest::newRow("vertical: lag within") << left.translated(0, lag) << left << TickedEdge::Right
                                          << kDesktop << left.translated(0, lag);
    QTest::newRow("vertical: too far")
        << left.translated(0, -lag - 1) << left << TickedEdge::Right << kDesktop << left;
    QTest::newRow("vertical: other column")
        << left.translated(1, 0) << left << TickedEdge::Right << kDesktop << left;
}

void TestLoupe::following() {
    QFETCH(QRect, shown);
    QFETCH(QRect, wanted);
    QFETCH(TickedEdge, edge);
    QFETCH(QRect, desktop);
    QFETCH(QRect, expected);
    QCOMPARE(followLoupe(shown, wanted, edge, desktop), expected);
}

void TestLoupe::magnifiedPixels_data() {
    QTest::addColumn<TickedEdge>("edge");
    QTest::newRow("horizontal") << TickedEdge::Bottom;
    QTest::newRow("vertical") << TickedEdge::Right;
}

void TestLoupe::magnifiedPixels() {
    QFETCH(TickedEdge, edge);
    // 31 pixels along, 15 across.
    const QSize source = isHorizontal(edge) ? QSize(31, 15) : QSize(15, 31);
    // Every pixel its own colour, neighbours far apart, so any smoothing shows.
    QImage pixels(source, QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            pixels.setPixel(x, y, qRgb(x * 8, y * 8, (x + y) % 2 ? 255 : 0));

    Loupe l;
    l.setPixels(pixels, edge, QStringLiteral("200 pix"));
    QCOMPARE(l.size(), l.sizeFor(edge));
    const QImage shown = l.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), l.size());
    const QRect picture = l.picturePlace();
    QVERIFY(QRect(QPoint(0, 0), shown.size()).contains(picture));
    QVERIFY(picture.bottom() < shown.height() - l.fontMetrics().height());

    // Each pixel a sharp 8 x 8 square of its own colour, the centre ones included, the
    // squares side by side in order, with one gap on each side of the centre.
    const int middle = 15;
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const QRect square = l.squarePlace(QPoint(x, y));
            const int along = isHorizontal(edge) ? x : y;
            const int gaps = along < middle ? 0 : along == middle ? 1 : 2;
            const QPoint corner = picture.topLeft() + QPoint(x, y) * 8 +
                                  (isHorizontal(edge) ? QPoint(gaps, 0) : QPoint(0, gaps));
            QCOMPARE(square, QRect(corner, QSize(8, 8)));
            for (int dy = 0; dy < 8; ++dy)
                for (int dx = 0; dx < 8; ++dx)
                    QCOMPARE(shown.pixel(corner + QPoint(dx, dy)), pixels.pixel(x, y));
        }
    }

    // The centre column (row, turned) is the pointer's place, framed all round.
    const QRect centre = l.centrePlace();
    const QRect frame = centre.adjusted(-1, -1, 1, 1);
    const QRgb red = qRgb(255, 0, 0);
    for (int y = frame.top(); y <= frame.bottom(); ++y) {
        QCOMPARE(shown.pixel(frame.left(), y), red);
        QCOMPARE(shown.pixel(frame.right(), y), red);
    }
    for (int x = frame.left(); x <= frame.right(); ++x) {
        QCOMPARE(shown.pixel(x, frame.top()), red);
        QCOMPARE(shown.pixel(x, frame.bottom()), red);
    }
    QCOMPARE(isHorizontal(edge) ? centre.height() : centre.width(), 15 * 8);
}

void TestLoupe::windowColourAroundThePicture_data() {
    QTest::addColumn<TickedEdge>("edge");
    QTest::addColumn<QSize>("pixels"); // along x across; empty: none read yet
    QTest::newRow("whole, horizontal") << TickedEdge::Bottom << QSize(31, 15);
    QTest::newRow("whole, vertical") << TickedEdge::Left << QSize(31, 15);
    QTest::newRow("none yet") << TickedEdge::Bottom << QSize();
    QTest::newRow("a part, horizontal") << TickedEdge::Top << QSize(10, 4);
    QTest::newRow("a part, vertical") << TickedEdge::Right << QSize(10, 4);
}

void TestLoupe::windowColourAroundThePicture() {
    QFETCH(TickedEdge, edge);
    QFETCH(QSize, pixels);
    // Green pixels, a colour neither the window's nor the outline's.
    const QRgb green = qRgb(0, 200, 0);
    QImage picture;
    if (!pixels.isEmpty()) {
        picture = QImage(isHorizontal(edge) ? pixels : pixels.transposed(), QImage::Format_RGB32);
        picture.fill(green);
    }
    Loupe l;
    l.setPixels(picture, edge, QString());
    const QImage shown = l.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb window = l.palette().window().color().rgb();
    const QRgb red = qRgb(255, 0, 0);
    const QRect frame = l.centrePlace().adjusted(-1, -1, 1, 1);
    QRect drawn = l.picturePlace();
    if (!picture.isNull() && pixels.width() < 31) {
        // What a part covers: from the first square to the last one's far corner.
        const QPoint last(picture.width() - 1, picture.height() - 1);
        drawn = l.squarePlace(QPoint(0, 0)) | l.squarePlace(last);
    }
    // Every pixel is the picture's, the outline's, or else the window's (the picture's place
    // before anything is read: the placeholder's).
    const QRgb placeholder = l.palette().mid().color().rgb();
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QPoint p(x, y);
            const QRgb at = shown.pixel(p);
            const bool onFrame = frame.contains(p) && !l.centrePlace().contains(p);
            QRgb want = window;
            if (onFrame)
                want = red;
            else if (picture.isNull() && l.picturePlace().contains(p))
                want = placeholder;
            else if (!picture.isNull() && drawn.contains(p))
                want = green;
            if (at != want) QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        }
    }
}

void TestLoupe::colourOfTheCentrePixel_data() {
    QTest::addColumn<TickedEdge>("edge");
    QTest::addColumn<QSize>("pixels"); // along x across; empty: none read yet
    QTest::addColumn<QRgb>("centre");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("line");
    const QSize whole(loupe::kAlong, loupe::kAcross);
    const QString reading = QStringLiteral("210 pix");
    // Each edge: a colour seen only at the centre, every hex digit in capitals.
    QTest::newRow("bottom") << TickedEdge::Bottom << whole << qRgb(0xAB, 0xCD, 0xEF) << reading
                            << "#ABCDEF"
                            << "210 pix   #ABCDEF";
    QTest::newRow("top") << TickedEdge::Top << whole << qRgb(0x12, 0x34, 0x56) << reading
                         << "#123456"
                         << "210 pix   #123456";
    QTest::newRow("right") << TickedEdge::Right << whole << qRgb(0xFE, 0x0A, 0x9B) << reading
                           << "#FE0A9B"
                           << "210 pix   #FE0A9B";
    QTest::newRow("left") << TickedEdge::Left << whole << qRgb(0x7F, 0x80, 0x81) << reading
                          << "#7F8081"
                          << "210 pix   #7F8081";
    // Small components keep their leading zeros; black is a colour like any other.
    QTest::newRow("leading zeros")
        << TickedEdge::Bottom << whole << qRgb(1, 2, 3) << reading << "#010203"
        << "210 pix   #010203";
    QTest::newRow("black") << TickedEdge::Right << whole << qRgb(0, 0, 0) << "Δ -3,20 cm"
                           << "#000000"
                           << "Δ -3,20 cm   #000000";
    // No whole picture: no centre, no colour, the reading alone.
    QTest::newRow("none yet") << TickedEdge::Bottom << QSize() << qRgb(0, 0, 0) << reading << ""
                              << "210 pix";
    QTest::newRow("a part") << TickedEdge::Top << QSize(10, 4) << qRgb(0, 0, 0) << reading << ""
                            << "210 pix";
    // Without a reading nothing stands under the pixels, though the colour is there.
    QTest::newRow("no reading") << TickedEdge::Left << whole << qRgb(0x10, 0x20, 0x30) << ""
                                << "#102030"
                                << "";
}

void TestLoupe::colourOfTheCentrePixel() {
    QFETCH(TickedEdge, edge);
    QFETCH(QSize, pixels);
    QFETCH(QRgb, centre);
    QFETCH(QString, caption);
    QFETCH(QString, colour);
    QFETCH(QString, line);
    QImage picture;
    if (!pixels.isEmpty()) {
        picture = QImage(isHorizontal(edge) ? pixels : pixels.transposed(), QImage::Format_RGB32);
        // Every other pixel differs from the centre in each component, its neighbours most.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, centre ^ qRgb(0x80 | x, 0x80 | y, 0xFF));
        // The first pixel beyond the ticked edge at the pointer's place.
        const QPoint middle = isHorizontal(edge) ? QPoint(loupe::kAlong / 2, loupe::kInside)
                                                 : QPoint(loupe::kInside, loupe::kAlong / 2);
        picture.setPixel(middle, centre);
    }
    Loupe l;
    l.setPixels(picture, edge, caption);
    QCOMPARE(l.caption(), caption);
    QCOMPARE(l.colourName(), colour);
    QCOMPARE(l.captionLine(), line);
}

void TestLoupe::takesNoFocusAndNoInput() {
    Loupe l;
    const Qt::WindowFlags f = l.windowFlags();
    QVERIFY(l.isWindow());
    QVERIFY(f.testFlag(Qt::WindowTransparentForInput));
    QVERIFY(f.testFlag(Qt::WindowDoesNotAcceptFocus));
    QVERIFY(f.testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(f.testFlag(Qt::FramelessWindowHint));
    QVERIFY(f.testFlag(Qt::X11BypassWindowManagerHint));
    QVERIFY(l.testAttribute(Qt::WA_ShowWithoutActivating));
    QCOMPARE(l.focusPolicy(), Qt::NoFocus);
}

QTEST_MAIN(TestLoupe)
#include "tst_loupe.moc"
