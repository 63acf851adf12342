#include "XDriver.h"

#include <QTest>

#include <memory>

using namespace e2e;

// The offset dialog with real input: open it with Ctrl+O, type a number, press a unit
// button, and the scale's zero point moves.
class TestE2eOffset : public QObject {
    Q_OBJECT

    XSession m_x;

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_x.isOpen(), "no X display; run through with-xvfb"); }

    void pixelOffsetMovesZeroTick() {
        Ruler ruler(m_x);
        QVERIFY(ruler.prepare());
        QVERIFY(ruler.launch());
        const WindowId win = ruler.window();
        QVERIFY(m_x.focus(win));
        m_x.key(QStringLiteral("ctrl+o"));

        const WindowId dialog = ruler.waitOtherWindow(QStringLiteral("Offset / Tranparenz"));
        QVERIFY(dialog);
        // 30 pixels right of and below the ruler window's corner; no window manager adds
        // a frame, so the window is the client area.
        const QRect box = m_x.geometry(dialog);
        QCOMPARE(box, QRect(30, 30, 179, 97));
        QVERIFY(m_x.focus(dialog));
        // The edit box has the focus and holds "0": replace it with 12.
        m_x.key(QStringLiteral("End"));
        m_x.key(QStringLiteral("BackSpace"));
        m_x.type(QStringLiteral("12"));
        // "Pixel" is the button at (128, 6), 37 x 17.
        m_x.moveMouse(box.x() + 128 + 18, box.y() + 6 + 8);
        m_x.click(1);
        QVERIFY(waitFor([&] { return ruler.otherWindows().empty(); }));

        std::vector<Tick> expected;
        for (int x = 12; x < 525; x += 5)
            expected.push_back({x, (x - 12) % 100 == 0 ? 19 : (x - 12) % 50 == 0 ? 14 : 9});
        QImage img;
        waitForPicture(
            m_x, win, [&](const QImage& i) { return ticksAlong(i, Edge::Bottom) == expected; },
            &img);
        QCOMPARE(toText(ticksAlong(img, Edge::Bottom)), toText(expected));
        // Left of the zero point there is only background.
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < 12; ++x)
                QCOMPARE(rgbAt(img, x, y), QColor(255, 255, 128));
    }
};

QTEST_GUILESS_MAIN(TestE2eOffset)
#include "tst_e2e_offset.moc"
