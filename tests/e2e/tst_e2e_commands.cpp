#include "XDriver.h"

#include <QFile>
#include <QTest>

#include <memory>

using namespace e2e;

namespace {
std::vector<Tick> firstTicks(const QImage& img, Edge edge, std::size_t n) {
    std::vector<Tick> t = ticksAlong(img, edge);
    if (t.size() > n) t.resize(n);
    return t;
}
} // namespace

// The commands, the frame and dragging, driven with real key presses and mouse events on
// a fresh ruler started for each test.
class TestE2eCommands : public QObject {
    Q_OBJECT

    XSession m_x;
    std::unique_ptr<Ruler> m_ruler;
    WindowId m_win = 0;

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_x.isOpen(), "no X display; run through with-xvfb"); }

    void init() {
        m_ruler = launchFirstStart(m_x);
        QVERIFY(m_ruler);
        m_win = m_ruler->window();
    }

    void cleanup() { m_ruler.reset(); }

    void rightClickOpensMenuAtPointer() {
        m_x.moveMouse(200, 13);
        m_x.click(3);
        std::vector<WindowId> menus;
        QVERIFY(waitFor([&] { return !(menus = m_ruler->otherWindows()).empty(); }));
        QCOMPARE(menus.size(), std::size_t(1));
        const QRect menu = m_x.geometry(menus.front());
        QCOMPARE(menu.topLeft(), QPoint(200, 13));
        QVERIFY(menu.height() > 100);
        // Escape closes the menu and leaves the ruler as it was.
        m_x.key(QStringLiteral("Escape"));
        QVERIFY(waitFor([&] { return m_ruler->otherWindows().empty(); }));
        QCOMPARE(m_x.geometry(m_win), QRect(0, 0, 525, 27));
        QVERIFY(m_ruler->isRunning());
    }

    void ctrlZSwitchesToCentimetres() {
        QVERIFY(m_x.focus(m_win));
        m_x.key(QStringLiteral("ctrl+z"));
        // At 96 pixels per inch a millimetre is 3.78 pixels; grade 4 every centimetre,
        // grade 3 at the half.
        const std::vector<Tick> expected{{0, 19}, {4, 9},  {8, 9},  {11, 9}, {15, 9}, {19, 14},
                                         {23, 9}, {26, 9}, {30, 9}, {34, 9}, {38, 19}};
        QImage img;
        waitForPicture(
            m_x, m_win,
            [&](const QImage& i) { return firstTicks(i, Edge::Bottom, 11) == expected; }, &img);
        QCOMPARE(toText(firstTicks(img, Edge::Bottom, 11)), toText(expected));
        QCOMPARE(m_x.geometry(m_win), QRect(0, 0, 525, 27));
    }

    void ctrlATurnsVertical() {
        QVERIFY(m_x.focus(m_win));
        m_x.key(QStringLiteral("ctrl+a"));
        QVERIFY(m_x.waitGeometry(m_win, QRect(0, 0, 27, 525)));
        // The ticks move to the right edge: the pixel scale down the ruler. The labels
        // "1"+"00", "2"+"00", ... stand in the 14 rows above each hundred and may cover
        // the ends of the ticks there, so those rows are left out.
        const auto clearOfLabels = [](const std::vector<Tick>& ticks) {
            std::vector<Tick> kept;
            for (const Tick& t : ticks)
                if (t.at % 100 < 100 - 14) kept.push_back(t);
            return kept;
        };
        std::vector<Tick> expected;
        for (int y = 0; y < 525; y += 5)
            expected.push_back({y, y % 100 == 0 ? 19 : y % 50 == 0 ? 14 : 9});
        expected = clearOfLabels(expected);
        QImage img;
        waitForPicture(
            m_x, m_win,
            [&](const QImage& i) { return clearOfLabels(ticksAlong(i, Edge::Right)) == expected; },
            &img);
        QCOMPARE(toText(clearOfLabels(ticksAlong(img, Edge::Right))), toText(expected));
        QVERIFY(ticksAlong(img, Edge::Bottom).empty());

        // And back: horizontal at the same place.
        m_x.key(QStringLiteral("ctrl+a"));
        QVERIFY(m_x.waitGeometry(m_win, QRect(0, 0, 525, 27)));
    }

    void ctrlGAddsFrame() {
        // Put the ruler down at (100, 200) first.
        m_x.drag(QPoint(50, 13), QPoint(150, 213));
        QVERIFY(m_x.waitGeometry(m_win, QRect(100, 200, 525, 27)));
        QVERIFY(m_x.focus(m_win));
        m_x.key(QStringLiteral("ctrl+g"));
        // The frame goes inside the same outer length; the window moves up by 21 and left
        // by 4, so the scale stays where it was, and becomes 54 high.
        QVERIFY(m_x.waitGeometry(m_win, QRect(96, 179, 525, 54)));
        // The caption bar above the scale, the scale inside the border.
        QVERIFY(waitForPicture(m_x, m_win, [](const QImage& i) {
            return rgbAt(i, 4 + 1, 21 + 1) == QColor(255, 255, 128) &&
                   rgbAt(i, 1, 1) != QColor(255, 255, 128);
        }));

        m_x.key(QStringLiteral("ctrl+g"));
        QVERIFY(m_x.waitGeometry(m_win, QRect(100, 200, 525, 27)));
    }

    void dragPastTopEdgeSnapsAcrossScreen() {
        // Grab the ruler and put it down at (100, 300).
        m_x.drag(QPoint(50, 13), QPoint(150, 313));
        QVERIFY(m_x.waitGeometry(m_win, QRect(100, 300, 525, 27)));

        // Grabbed 20 pixels below its top edge and pulled to y = 5: Top would be -15.
        m_x.drag(QPoint(150, 320), QPoint(150, 5));
        const int screenWidth = m_x.screenSize().width();
        QVERIFY(m_x.waitGeometry(m_win, QRect(0, 0, screenWidth, 27)));
        // The pointer leaves the ruler, or its line would hide the tick beneath it: first a
        // plain move over the snapped ruler, then away.
        m_x.moveMouse(160, 10);
        m_x.moveMouse(150, 500);
        // Repainted along the whole width: a tick every 5 pixels to the screen's edge.
        const std::size_t ticks = std::size_t(screenWidth + 4) / 5;
        QImage img;
        waitForPicture(
            m_x, m_win,
            [&](const QImage& i) { return ticksAlong(i, Edge::Bottom).size() == ticks; }, &img);
        QCOMPARE(ticksAlong(img, Edge::Bottom).size(), ticks);
    }

    // A snap sets place, orientation and length in turn; the window system sees one
    // change per pointer event, never a size in between (no 27 x 27 square, no vertical
    // ruler on the way).
    void snapShowsNoIntermediateSize() {
        m_x.drag(QPoint(50, 13), QPoint(150, 313));
        QVERIFY(m_x.waitGeometry(m_win, QRect(100, 300, 525, 27)));
        m_x.watchConfigure(m_win);
        m_x.drag(QPoint(150, 320), QPoint(150, 5));
        const int screenWidth = m_x.screenSize().width();
        QVERIFY(m_x.waitGeometry(m_win, QRect(0, 0, screenWidth, 27)));
        std::vector<QRect> seen;
        QVERIFY(waitFor([&] {
            for (const QRect& r : m_x.takeConfigures(m_win))
                seen.push_back(r);
            return !seen.empty() && seen.back() == QRect(0, 0, screenWidth, 27);
        }));
        QStringList sizes;
        for (const QRect& r : seen)
            sizes << QStringLiteral("%1x%2").arg(r.width()).arg(r.height());
        for (const QRect& r : seen)
            QVERIFY2(r.size() == QSize(525, 27) || r.size() == QSize(screenWidth, 27),
                     qPrintable(sizes.join(QLatin1Char(' '))));
    }

    void altF4EndsProgram() {
        QVERIFY(m_x.focus(m_win));
        m_x.key(QStringLiteral("alt+F4"));
        QVERIFY(m_ruler->waitFinished());
        QCOMPARE(m_ruler->exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestE2eCommands)
#include "tst_e2e_commands.moc"
