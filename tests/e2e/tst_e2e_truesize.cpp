#include "XDriver.h"
#include "tests/common/Xrandr.h"

#include <QProcess>
#include <QTest>

#include <memory>

using namespace e2e;
using zvtest::xrandr;

namespace {
// The columns of the first ticks along the bottom edge.
std::vector<int> tickColumns(const QImage& img, std::size_t n) {
    std::vector<int> at;
    for (const Tick& t : ticksAlong(img, Edge::Bottom)) {
        if (at.size() == n) break;
        at.push_back(t.at);
    }
    return at;
}

std::vector<int> everyNth(int step, std::size_t n) {
    std::vector<int> at;
    for (std::size_t k = 0; k < n; ++k)
        at.push_back(int(k) * step);
    return at;
}

QString text(const std::vector<int>& v) {
    QStringList s;
    for (int x : v)
        s << QString::number(x);
    return s.join(QLatin1Char(' '));
}

// A centimetre ruler on the primary monitor, well inside it.
const QByteArray kIni = "[Lineal]\r\nzvXYRul1.Units=unCM\r\nNormalPos=900,100,1425,127\r\n";
} // namespace

// True size on two monitors of known size: Xvfb 2400 x 1000, a primary monitor of 101.6
// pixels per inch (a millimetre is 4 pixels) at 800 and one of 203.2 (8 pixels) left of it.
class TestE2eTrueSize : public QObject {
    Q_OBJECT

    XSession m_x;
    std::unique_ptr<Ruler> m_ruler;
    WindowId m_win = 0;

    bool launch(const QByteArray& ini) {
        m_ruler = std::make_unique<Ruler>(m_x);
        if (!m_ruler->prepare(ini) || !m_ruler->launch(QColor(255, 255, 128))) return false;
        m_win = m_ruler->window();
        return m_win != 0;
    }

    // Chooses an item of the "Messhilfen" submenu by keyboard, counted from its first.
    void chooseAid(int index) {
        // A menu closed just before may still be on its way off the screen.
        QVERIFY(waitFor([&] { return m_ruler->otherWindows().empty(); }));
        const QRect r = m_x.geometry(m_win);
        m_x.moveMouse(r.x() + 200, r.y() + 13);
        m_x.click(3);
        std::vector<WindowId> menus;
        QVERIFY(waitFor([&] { return !(menus = m_ruler->otherWindows()).empty(); }));
        // Out of the menu's way, so that only the keys choose.
        m_x.moveMouse(2300, 950);
        QVERIFY(m_x.focus(menus.front()));
        // "Messhilfen" is the twelfth item that can be chosen.
        for (int k = 0; k < 12; ++k)
            m_x.key(QStringLiteral("Down"));
        m_x.key(QStringLiteral("Right"));
        QVERIFY(waitFor([&] { return m_ruler->otherWindows().size() == 2; }));
        for (int k = 0; k < index; ++k)
            m_x.key(QStringLiteral("Down"));
        m_x.key(QStringLiteral("Return"));
    }

    bool waitSpacing(int step, QImage* img) {
        return waitForPicture(
            m_x, m_win, [&](const QImage& i) { return tickColumns(i, 11) == everyNth(step, 11); },
            img);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(m_x.isOpen(), "no X display; run through with-xvfb");
        QCOMPARE(m_x.screenSize(), QSize(2400, 1000));
        QVERIFY(zvtest::setTwoMonitors());
    }

    void cleanup() {
        m_ruler.reset();
        m_x.moveMouse(2300, 950);
    }

    void followsTheRulerFromMonitorToMonitor() {
        QVERIFY(launch(kIni));
        QCOMPARE(m_x.geometry(m_win), QRect(900, 100, 525, 27));
        m_x.moveMouse(2300, 950);
        // 96 pixels per inch: the millimetres at 0, 4, 8, 11, 15, ...
        QImage img;
        const std::vector<int> logical{0, 4, 8, 11, 15, 19, 23, 26, 30, 34, 38};
        QVERIFY2(
            waitForPicture(
                m_x, m_win, [&](const QImage& i) { return tickColumns(i, 11) == logical; }, &img),
            qPrintable(text(tickColumns(img, 11))));

        chooseAid(7); // Echte Grösse
        m_x.moveMouse(2300, 950);
        QVERIFY2(waitSpacing(4, &img), qPrintable(text(tickColumns(img, 11))));

        // Dragged onto the left monitor.
        m_x.drag(QPoint(1100, 113), QPoint(500, 113));
        QVERIFY(waitFor([&] { return m_x.geometry(m_win) == QRect(300, 100, 525, 27); }));
        m_x.moveMouse(2300, 950);
        QVERIFY2(waitSpacing(8, &img), qPrintable(text(tickColumns(img, 11))));

        // And back onto the primary.
        m_x.drag(QPoint(500, 113), QPoint(1000, 113));
        QVERIFY(waitFor([&] { return m_x.geometry(m_win) == QRect(800, 100, 525, 27); }));
        m_x.moveMouse(2300, 950);
        QVERIFY2(waitSpacing(4, &img), qPrintable(text(tickColumns(img, 11))));

        chooseAid(7); // off again
        m_x.moveMouse(2300, 950);
        QVERIFY2(
            waitForPicture(
                m_x, m_win, [&](const QImage& i) { return tickColumns(i, 11) == logical; }, &img),
            qPrintable(text(tickColumns(img, 11))));
    }

    void calibrationComesBackAfterARestart() {
        QVERIFY(launch(kIni + "[Messhilfen]\r\nZeigerposition=1\r\nEchteGroesse=1\r\n"));
        m_x.moveMouse(2300, 950);
        QImage img;
        QVERIFY2(waitSpacing(4, &img), qPrintable(text(tickColumns(img, 11))));

        chooseAid(8); // Kalibrieren …
        const WindowId dialog = m_ruler->waitOtherWindow(QStringLiteral("Kalibrieren: waagrecht"));
        QVERIFY(dialog);
        QVERIFY(m_x.focus(dialog));
        // A bank card at 101.6 pixels per inch is 342 pixels; 86 more make 428, which is
        // 127 pixels per inch: 5 pixels a millimetre.
        for (int k = 0; k < 8; ++k)
            m_x.key(QStringLiteral("shift+Right"));
        for (int k = 0; k < 6; ++k)
            m_x.key(QStringLiteral("Right"));
        m_x.key(QStringLiteral("Return"));
        QVERIFY(waitFor([&] { return m_ruler->otherWindows().empty(); }));
        m_x.moveMouse(2300, 950);
        QVERIFY2(waitSpacing(5, &img), qPrintable(text(tickColumns(img, 11))));

        QVERIFY(m_x.focus(m_win));
        m_x.key(QStringLiteral("alt+F4"));
        QVERIFY(m_ruler->waitFinished());
        const QByteArray ini = readFile(m_ruler->iniPath());
        QVERIFY2(ini.contains("[Kalibrierung]\r\nP 1600x1000=127.00;127.00\r\n"), ini.constData());

        // A new start reads it back.
        QVERIFY(launch(ini));
        m_x.moveMouse(2300, 950);
        QVERIFY2(waitSpacing(5, &img), qPrintable(text(tickColumns(img, 11))));
    }

    // The primary monitor changes its reported size while the ruler is on it.
    void followsALayoutChange() {
        QVERIFY(launch(kIni + "[Messhilfen]\r\nZeigerposition=1\r\nEchteGroesse=1\r\n"));
        m_x.moveMouse(2300, 950);
        QImage img;
        QVERIFY2(waitSpacing(4, &img), qPrintable(text(tickColumns(img, 11))));
        QVERIFY(xrandr({"--delmonitor", "P"}));
        QVERIFY(xrandr({"--setmonitor", "*P", "1600/200x1000/125+800+0", "screen"}));
        QVERIFY2(waitSpacing(8, &img), qPrintable(text(tickColumns(img, 11))));
        QVERIFY(xrandr({"--delmonitor", "P"}));
        QVERIFY(xrandr({"--setmonitor", "*P", "1600/400x1000/250+800+0", "screen"}));
        QVERIFY2(waitSpacing(4, &img), qPrintable(text(tickColumns(img, 11))));
        // Removed and added again in one call: the server reports it as one batch, in which
        // the monitor keeps its name and place and only its size changes.
        QVERIFY(xrandr(
            {"--delmonitor", "P", "--setmonitor", "*P", "1600/200x1000/125+800+0", "screen"}));
        QVERIFY2(waitSpacing(8, &img), qPrintable(text(tickColumns(img, 11))));
        QVERIFY(xrandr(
            {"--delmonitor", "P", "--setmonitor", "*P", "1600/400x1000/250+800+0", "screen"}));
        QVERIFY2(waitSpacing(4, &img), qPrintable(text(tickColumns(img, 11))));
    }

    // A ruler across both monitors, most of it and its centre on the primary: the monitor
    // under its top-left corner, where the scale starts, gives the resolution.
    void readsTheMonitorUnderTheTopLeftCorner() {
        QVERIFY(launch("[Lineal]\r\nzvXYRul1.Units=unCM\r\nNormalPos=600,100,1125,127\r\n"
                       "[Messhilfen]\r\nZeigerposition=1\r\nEchteGroesse=1\r\n"));
        QCOMPARE(m_x.geometry(m_win), QRect(600, 100, 525, 27));
        m_x.moveMouse(2300, 950);
        QImage img;
        QVERIFY2(waitSpacing(8, &img), qPrintable(text(tickColumns(img, 11))));
    }

    // Last, as it changes the layout: in L's place a monitor that reports an aspect ratio
    // for a size, as television sets do. Switching true size on there offers the
    // calibration, once.
    void aMonitorWithoutUsableSizeOffersTheCalibration() {
        QVERIFY(xrandr({"--delmonitor", "L"}));
        QVERIFY(xrandr({"--setmonitor", "TV", "800/16x1000/9+0+0", "none"}));
        QVERIFY(launch("[Lineal]\r\nzvXYRul1.Units=unCM\r\nNormalPos=100,100,625,127\r\n"));
        m_x.moveMouse(2300, 950);
        const std::vector<int> logical{0, 4, 8, 11, 15, 19, 23, 26, 30, 34, 38};
        QImage img;
        chooseAid(7); // Echte Grösse
        const WindowId box = m_ruler->waitOtherWindow(QStringLiteral("Zelvor Lineal"));
        QVERIFY(box);
        QVERIFY(m_x.focus(box));
        // "Kalibrieren" is the default button: the calibration of TV along the ruler.
        m_x.key(QStringLiteral("Return"));
        const WindowId dialog = m_ruler->waitOtherWindow(QStringLiteral("Kalibrieren: waagrecht"));
        QVERIFY(dialog);
        QVERIFY(m_x.focus(dialog));
        m_x.key(QStringLiteral("Escape"));
        QVERIFY(waitFor([&] { return m_ruler->otherWindows().empty(); }));
        // Cancelled: the logical resolution stands in.
        m_x.moveMouse(2300, 950);
        QVERIFY2(
            waitForPicture(
                m_x, m_win, [&](const QImage& i) { return tickColumns(i, 11) == logical; }, &img),
            qPrintable(text(tickColumns(img, 11))));
        // Off and on again: told once is enough.
        chooseAid(7);
        chooseAid(7);
        // A box would be modal and hold up the length key that follows.
        QVERIFY(waitFor([&] { return m_ruler->otherWindows().empty(); }));
        QVERIFY(m_x.focus(m_win));
        m_x.key(QStringLiteral("ctrl+Right"));
        QVERIFY2(waitFor([&] { return m_x.geometry(m_win) == QRect(100, 100, 526, 27); }),
                 qPrintable(QStringLiteral("%1 other windows, focus %2 ruler %3")
                                .arg(m_ruler->otherWindows().size())
                                .arg(m_x.focused())
                                .arg(m_win)));
        QVERIFY(m_ruler->otherWindows().empty());
    }
};

QTEST_GUILESS_MAIN(TestE2eTrueSize)
#include "tst_e2e_truesize.moc"
