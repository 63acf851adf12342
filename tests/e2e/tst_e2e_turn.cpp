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

        // Strg+A lays it flat and upright: a vertical ruler from the same corner.
        QVERIFY(m_x.focus(win));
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
