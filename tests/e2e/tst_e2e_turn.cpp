#include "XDriver.h"

#include <QFile>
#include <QTest>

#include <cmath>
#include <csignal>
#include <memory>

using namespace e2e;

namespace {
const QColor kRuler(255, 255, 128);
const QColor kBelow(0, 0, 255);

// A default horizontal ruler, 525 by 27, whose scale starts at (200, 400).
const QPoint kCorner(200, 400);
const QByteArray kPlace = "[Lineal]\r\nNormalPos=200,400,725,427\r\n";
// The boxes of that ruler turned by 30° and by 31° about its corner, worked out by hand
// from the corners (200, 400), (200 + 525 cos, 400 - 525 sin), ... rounded outwards.
const QRect kBox30(200, 137, 469, 287);
const QRect kBox31(200, 129, 464, 295);

// The screen point `along` pixels along the axis of a ruler turned by `degrees` and
// `across` pixels into it from its top edge.
QPoint onRuler(double degrees, double along, double across) {
    const double t = degrees * M_PI / 180.0;
    return QPoint(int(std::floor(kCorner.x() + along * std::cos(t) + across * std::sin(t))),
                  int(std::floor(kCorner.y() - along * std::sin(t) + across * std::cos(t))));
}
} // namespace

// A ruler at an angle, on a real X server: the turned picture, the shape that lets clicks
// through beside it, the wheel, the settings file.
class TestE2eTurn : public QObject {
    Q_OBJECT

    XSession m_x;

    // Closes the ruler as a termination request does (which saves, as a close does).
    void closeRuler(Ruler& ruler) {
        QVERIFY(::kill(pid_t(ruler.pid()), SIGTERM) == 0);
        QVERIFY(ruler.waitFinished());
        QCOMPARE(ruler.exitCode(), 0);
    }

    // Starts the ruler with this settings file and waits for its window at `window`.
    WindowId startAt(Ruler& ruler, const QByteArray& ini, const QRect& window) {
        if (!ruler.prepare(ini) || !ruler.start()) return 0;
        const WindowId win = ruler.waitWindow();
        return win && m_x.waitGeometry(win, window) ? win : 0;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_x.isOpen(), "no X display; run through with-xvfb"); }

    void init() { m_x.moveMouse(1000, 900); }

    void storedAngleOpensTurnedRulerShapedAsTheRuler() {
        // A window of its own beneath the whole box, to see and click through the shape.
        const WindowId below = m_x.createWindow(kBox30.adjusted(-20, -20, 20, 20), kBelow);
        Ruler ruler(m_x);
        QVERIFY(ruler.prepare(kPlace + "[Messhilfen]\r\nWinkel=30.0\r\n"));
        QVERIFY(ruler.start());
        const WindowId win = ruler.waitWindow();
        QVERIFY(win);
        QVERIFY(m_x.waitGeometry(win, kBox30));

        // Along the turned axis, inside the ruler clear of its ticks and numbers (they
        // stand at the bottom edge), the ruler's colour; above its top edge, inside the box,
        // the window beneath.
        QImage screen;
        const auto onAxis = [](const QImage& img) {
            for (int d = 20; d <= 500; d += 40) {
                const QPoint p = onRuler(30, d, 3);
                if (rgbAt(img, p.x(), p.y()) != kRuler) return false;
            }
            return true;
        };
        QVERIFY(waitFor([&] {
            screen = m_x.grab(QRect(QPoint(0, 0), m_x.screenSize()));
            return onAxis(screen);
        }));
        const QPoint beside = onRuler(30, 100, -40);
        QVERIFY(kBox30.contains(beside));
        QCOMPARE(rgbAt(screen, beside.x(), beside.y()), kBelow);
        // Just outside each long edge is no longer the ruler.
        QCOMPARE(rgbAt(screen, onRuler(30, 250, -2).x(), onRuler(30, 250, -2).y()), kBelow);
        QCOMPARE(rgbAt(screen, onRuler(30, 250, 29).x(), onRuler(30, 250, 29).y()), kBelow);

        // A click beside the ruler reaches the window beneath, one on the ruler does not.
        m_x.takeButtonPresses(below);
        m_x.moveMouse(beside.x(), beside.y());
        m_x.click(1);
        QVERIFY(waitFor([&] { return m_x.takeButtonPresses(below) == 1; }));
        const QPoint on = onRuler(30, 100, 10);
        m_x.moveMouse(on.x(), on.y());
        m_x.click(2); // a mark, which moves nothing
        m_x.click(2);
        // The server has chosen each click's window by the time the presses are taken.
        QCOMPARE(m_x.takeButtonPresses(below), 0);
        closeRuler(ruler);
        m_x.destroyWindow(below);
        // Never turned in this run: the file keeps its angle as it was.
        QVERIFY(readFile(ruler.iniPath()).contains("Winkel=30.0\r\n"));
    }

    void wheelTurnsAndTheAngleSurvivesRestart() {
        auto ruler = std::make_unique<Ruler>(m_x);
        QVERIFY(ruler->prepare(kPlace + "[Messhilfen]\r\nWinkel=30.0\r\n"));
        QVERIFY(ruler->start());
        WindowId win = ruler->waitWindow();
        QVERIFY(win);
        QVERIFY(m_x.waitGeometry(win, kBox30));

        const QPoint on = onRuler(30, 150, 10);
        m_x.moveMouse(on.x(), on.y());
        // The wheel alone turns nothing: had it turned, the notch with Strg that follows it
        // would end at 32°, and the file would say so.
        m_x.click(4);
        m_x.holdKey(QStringLiteral("ctrl"), true);
        m_x.click(4); // the wheel turned up by one notch
        m_x.holdKey(QStringLiteral("ctrl"), false);
        QVERIFY(m_x.waitGeometry(win, kBox31));
        closeRuler(*ruler);
        const QByteArray text = readFile(ruler->iniPath());
        QVERIFY2(text.contains("Winkel=31.0\r\n"), text.constData());
        // The unturned ruler's place and size, as at 0°.
        QVERIFY(text.contains("NormalPos=200,400,725,427\r\n"));
        QVERIFY(text.contains("zvXYRul1.Width=525\r\n"));

        // The same ruler comes back.
        const QString dir = ruler->dir();
        auto again = std::make_unique<Ruler>(m_x);
        QVERIFY(again->prepare(text));
        QVERIFY(again->start());
        win = again->waitWindow();
        QVERIFY(win);
        QVERIFY(m_x.waitGeometry(win, kBox31));

        // Strg+A lays it flat, a second one upright: a vertical ruler from the same corner.
        QVERIFY(m_x.focus(win));
        m_x.key(QStringLiteral("ctrl+a"));
        QVERIFY(m_x.waitGeometry(win, QRect(200, 400, 525, 27)));
        m_x.key(QStringLiteral("ctrl+a"));
        QVERIFY(m_x.waitGeometry(win, QRect(200, 400, 27, 525)));
        QVERIFY(waitForPicture(m_x, win, [](const QImage& i) {
            return rgbAt(i, 1, 1) == kRuler && rgbAt(i, 1, 500) == kRuler;
        }));
        closeRuler(*again);
        const QByteArray flat = readFile(again->iniPath());
        QVERIFY(flat.contains("Winkel=0.0\r\n"));
        QVERIFY(flat.contains("Vertikal.Checked=True\r\n"));
        QVERIFY(flat.contains("NormalPos=200,400,227,925\r\n"));
    }

    // A turned ruler is drawn elsewhere than its unturned rectangle: the rules that keep a
    // flat one in view hold for what is drawn. At start, a ruler drawn on no screen goes to
    // the screen's top-left corner.
    void turnedRulerStartsInView_data() {
        QTest::addColumn<QByteArray>("angle");
        QTest::addColumn<QRect>("window");
        // The unturned rectangle whose turned box lies at the corner: at 180° the same
        // window as a flat ruler's, but the scale starts at its far end.
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("90°, drawn above the screen")
            << QByteArray("90.0") << QRect(0, 0, 27, 525) << QByteArray("0,525,525,552");
        QTest::newRow("180°, drawn left of and above it")
            << QByteArray("180.0") << QRect(0, 0, 525, 27) << QByteArray("525,27,1050,54");
    }
    void turnedRulerStartsInView() {
        QFETCH(QByteArray, angle);
        QFETCH(QRect, window);
        QFETCH(QByteArray, stored);
        Ruler ruler(m_x);
        QVERIFY(startAt(
            ruler, "[Lineal]\r\nNormalPos=0,0,525,27\r\n[Messhilfen]\r\nWinkel=" + angle + "\r\n",
            window));
        closeRuler(ruler);
        const QByteArray ini = readFile(ruler.iniPath());
        QVERIFY2(ini.contains("NormalPos=" + stored + "\r\n"), ini.constData());
        QVERIFY2(ini.contains("Winkel=" + angle + "\r\n"), ini.constData());
    }

    // The arrow keys stop where at least 20 pixels of what is drawn stay in view, and the
    // drawn box's top-left corner stays on the desktop (1280 × 1024).
    void arrowKeysKeepTurnedRulerInView_data() {
        QTest::addColumn<QByteArray>("place");
        QTest::addColumn<QByteArray>("angle");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QRect>("window");
        QTest::newRow("90°, Umsch+Up") << QByteArray("200,600,725,627") << QByteArray("90.0")
                                       << "shift+Up" << QRect(200, 0, 27, 525);
        QTest::newRow("90°, Umsch+Down") << QByteArray("200,600,725,627") << QByteArray("90.0")
                                         << "shift+Down" << QRect(200, 1004, 27, 525);
        QTest::newRow("180°, Umsch+Left") << QByteArray("700,400,1225,427") << QByteArray("180.0")
                                          << "shift+Left" << QRect(0, 373, 525, 27);
        QTest::newRow("180°, Umsch+Right") << QByteArray("700,400,1225,427") << QByteArray("180.0")
                                           << "shift+Right" << QRect(1260, 373, 525, 27);
    }
    void arrowKeysKeepTurnedRulerInView() {
        QFETCH(QByteArray, place);
        QFETCH(QByteArray, angle);
        QFETCH(QString, key);
        QFETCH(QRect, window);
        Ruler ruler(m_x);
        QVERIFY(ruler.prepare("[Lineal]\r\nNormalPos=" + place +
                              "\r\n[Messhilfen]\r\nWinkel=" + angle + "\r\n"));
        QVERIFY(ruler.start());
        const WindowId win = ruler.waitWindow();
        QVERIFY(win);
        QVERIFY(m_x.focus(win));
        // Far more steps than the way to the edge takes.
        for (int i = 0; i < 120; ++i)
            m_x.key(key);
        QVERIFY(m_x.waitGeometry(win, window));
        closeRuler(ruler);
    }

    // The longest ruler the file can hold, at 45°, has a box of 23 000 pixels square: its
    // window is the part of the box on the desktop, and the program takes about what the
    // same ruler takes lying flat, not gigabytes. The part shown is drawn where the ruler is.
    void longestTurnedRulerKeepsToTheDesktop() {
        const auto peakKiB = [this](const QByteArray& ini, bool turned) -> qint64 {
            Ruler ruler(m_x);
            if (!ruler.prepare(ini)) return -1;
            if (!ruler.start()) return -1;
            const WindowId win = ruler.waitWindow();
            if (!win) return -1;
            if (turned) {
                // From the corner (0, 1000) up to the right, through the screen's top edge.
                const auto on = [](double along) {
                    const double c = std::cos(M_PI / 4), sn = std::sin(M_PI / 4);
                    return QPoint(int(std::floor(along * c + 3 * sn)),
                                  int(std::floor(1000 - along * sn + 3 * c)));
                };
                if (!waitFor([&] {
                        const QRect g = m_x.geometry(win);
                        return !g.isEmpty() && QRect(0, 0, 1280, 1024).contains(g);
                    }))
                    return -2;
                const bool drawn = waitFor([&] {
                    const QImage screen = m_x.grab(QRect(QPoint(0, 0), m_x.screenSize()));
                    for (int d = 100; d <= 1300; d += 200) {
                        const QPoint p = on(d);
                        if (rgbAt(screen, p.x(), p.y()) != kRuler) return false;
                    }
                    return true;
                });
                if (!drawn) return -3;
            } else if (!waitForPicture(m_x, win,
                                       [](const QImage& i) { return rgbAt(i, 1, 1) == kRuler; })) {
                return -3;
            }
            QFile status(QStringLiteral("/proc/%1/status").arg(ruler.pid()));
            qint64 kib = -4;
            if (status.open(QIODevice::ReadOnly))
                for (const QByteArray& line : status.readAll().split('\n'))
                    if (line.startsWith("VmHWM:"))
                        kib = line.mid(6).trimmed().split(' ')[0].toLongLong();
            closeRuler(ruler);
            return kib;
        };
        const QByteArray place =
            "[Lineal]\r\nNormalPos=0,1000,32767,1027\r\nzvXYRul1.Width=32767\r\n";
        const qint64 flat = peakKiB(place + "[Messhilfen]\r\nWinkel=0.0\r\n", false);
        const qint64 turned = peakKiB(place + "[Messhilfen]\r\nWinkel=45.0\r\n", true);
        QVERIFY2(flat > 0, qPrintable(QString::number(flat)));
        QVERIFY2(turned > 0, qPrintable(QString::number(turned)));
        // Room for the desktop-sized window and picture, nothing like the box's 2 GB each.
        QVERIFY2(turned < flat + 64 * 1024,
                 qPrintable(QStringLiteral("flat %1 KiB, turned %2 KiB").arg(flat).arg(turned)));
    }

    // Notches that come faster than the ruler turns arrive at their place in the window as
    // it was before the last turn, which may lie beside the turned ruler: each one counts.
    void wheelStormTurnsByEveryNotch() {
        Ruler ruler(m_x);
        const WindowId win = startAt(ruler, kPlace + "[Messhilfen]\r\nWinkel=30.0\r\n", kBox30);
        QVERIFY(win);
        QVERIFY(m_x.focus(win));
        // On the ruler at 29° to 32°, but near enough to its lower edge that where a notch
        // lands in the window of the angle before may lie beside the ruler.
        const QPoint on = onRuler(30, 150, 22);
        m_x.moveMouse(on.x(), on.y());
        m_x.holdKey(QStringLiteral("ctrl"), true);
        for (int i = 0; i < 100; ++i) {
            m_x.click(4);
            m_x.click(5);
        }
        m_x.click(4);
        m_x.holdKey(QStringLiteral("ctrl"), false);
        // A key after the storm moves the ruler a pixel right: once that is seen, the
        // notches before it have all been taken.
        m_x.key(QStringLiteral("Right"));
        QVERIFY(m_x.waitGeometry(win, kBox31.translated(1, 0)));
        closeRuler(ruler);
        QVERIFY(readFile(ruler.iniPath()).contains("Winkel=31.0\r\n"));
    }

    void firstStartFileKnowsNoAngle() {
        Ruler ruler(m_x);
        QVERIFY(ruler.prepare());
        QVERIFY(ruler.launch());
        closeRuler(ruler);
        const QByteArray text = readFile(ruler.iniPath());
        QVERIFY(text.contains("NormalPos=0,0,525,27\r\n"));
        QVERIFY(!text.contains("Messhilfen"));
        QVERIFY(!text.contains("Winkel"));
    }
};

QTEST_GUILESS_MAIN(TestE2eTurn)
#include "tst_e2e_turn.moc"
