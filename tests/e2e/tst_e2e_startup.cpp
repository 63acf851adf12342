#include "XDriver.h"

#include <QFile>
#include <QTest>

#include <memory>

using namespace e2e;

namespace {
const QColor kPaleYellow(255, 255, 128);

// The default scale, 525 pixels of unit pixel along the bottom edge of a 27-pixel ruler:
// ticks of 10, 15 and 20 pixels every 5, 50 and 100 pixels. A line drawn from the
// bottom edge leaves out its end point, so 9, 14 and 19 pixels are seen.
std::vector<Tick> defaultScale() {
    std::vector<Tick> ticks;
    for (int x = 0; x < 525; x += 5)
        ticks.push_back({x, x % 100 == 0 ? 19 : x % 50 == 0 ? 14 : 9});
    return ticks;
}

bool isTickColumn(int x) {
    return x % 5 == 0;
}

// Blue text anti-aliased over pale yellow: clearly more blue than red.
int bluishPixels(const QImage& img, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = rgbAt(img, x, y);
            n += c.blue() > c.red() + 60;
        }
    return n;
}
} // namespace

// The first start without a settings file, seen on a real X display.
class TestE2eStartup : public QObject {
    Q_OBJECT

    XSession m_x;
    std::unique_ptr<Ruler> m_ruler;
    WindowId m_win = 0;
    QImage m_picture;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(m_x.isOpen(), "no X display; run through with-xvfb");
        m_ruler = std::make_unique<Ruler>(m_x);
        QVERIFY(m_ruler->prepare());
        QVERIFY(!QFile::exists(m_ruler->iniPath()));
        QVERIFY(m_ruler->start());
        m_win = m_ruler->waitWindow();
        QVERIFY2(m_win, "no viewable window titled \"Zelvor Lineal\"");
        // Before its first paint the window shows whatever was on the screen (black).
        QVERIFY(waitForPicture(
            m_x, m_win, [](const QImage& img) { return rgbAt(img, 1, 1) == kPaleYellow; },
            &m_picture));
    }

    void windowAtTopLeftCorner() {
        QCOMPARE(m_x.geometry(m_win), QRect(0, 0, 525, 27));
        QVERIFY(!m_x.windowClass(m_win).isEmpty());
    }

    void defaultPixelScaleAlongBottomEdge() {
        QCOMPARE(m_picture.size(), QSize(525, 27));
        QCOMPARE(toText(ticksAlong(m_picture, Edge::Bottom)), toText(defaultScale()));
        // Nothing black along the top edge: the ticks start at the bottom only.
        QVERIFY(ticksAlong(m_picture, Edge::Top).empty());
    }

    void paleYellowBackground() {
        // Rows 0 and 1 lie above every tick and label; the bottom row between ticks holds
        // nothing but background.
        for (int x = 0; x < m_picture.width(); ++x) {
            QCOMPARE(rgbAt(m_picture, x, 0), kPaleYellow);
            QCOMPARE(rgbAt(m_picture, x, 1), kPaleYellow);
            if (!isTickColumn(x)) QCOMPARE(rgbAt(m_picture, x, 26), kPaleYellow);
        }
        // Between the labels of 0 and 100 the upper half is background too.
        for (int y = 0; y < 8; ++y)
            for (int x = 51; x < 100; ++x)
                QCOMPARE(rgbAt(m_picture, x, y), kPaleYellow);
    }

    void blueLabelsBesideHundreds() {
        // "pix" at the zero tick and "1"+"00" beside the tick at 100 and so on; none
        // beside the tick at 50.
        QVERIFY(bluishPixels(m_picture, QRect(2, 2, 20, 14)) > 5);
        for (int x = 100; x < 525; x += 100)
            QVERIFY2(bluishPixels(m_picture, QRect(x + 2, 2, 18, 14)) > 5,
                     qPrintable(QStringLiteral("no label at %1").arg(x)));
        QCOMPARE(bluishPixels(m_picture, QRect(52, 2, 18, 14)), 0);
    }

    void cleanupTestCase() { m_ruler.reset(); }
};

QTEST_GUILESS_MAIN(TestE2eStartup)
#include "tst_e2e_startup.moc"
