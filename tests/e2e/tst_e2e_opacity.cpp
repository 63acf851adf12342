#include "XDriver.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using namespace e2e;

namespace {
// The default ruler: at (0, 0), 525 x 27, its ticks at the bottom, over a blue window.
const QRect kRuler(0, 0, 525, 27);
const QColor kBody(255, 255, 128);
const QColor kBlue(0, 0, 255);
const QRect kBackdrop(0, 0, 700, 100);
// A pixel of the body alone: the top row, between the ticks' numbers.
constexpr int kBodyX = 300;
constexpr int kBodyY = 1;

QByteArray opacityIni(int percent) {
    return "[Messhilfen]\r\nDeckkraft=" + QByteArray::number(percent) + "\r\n";
}

// The body's colour over the blue at this opacity, channel by channel.
QColor mixed(int percent) {
    const double a = percent / 100.0;
    const auto mix = [a](int top, int under) { return int(top * a + under * (1 - a) + 0.5); };
    return QColor(mix(kBody.red(), kBlue.red()), mix(kBody.green(), kBlue.green()),
                  mix(kBody.blue(), kBlue.blue()));
}

bool near(const QColor& seen, const QColor& wanted, int tolerance = 6) {
    return qAbs(seen.red() - wanted.red()) <= tolerance &&
           qAbs(seen.green() - wanted.green()) <= tolerance &&
           qAbs(seen.blue() - wanted.blue()) <= tolerance;
}
} // namespace

// A translucent body on a real X server, with and without a compositor: the screen beneath
// shows through the body, never through the scale, and without a compositor nothing changes.
class TestE2eOpacity : public QObject {
    Q_OBJECT

    XSession m_x;
    WindowId m_backdrop = 0;
    std::unique_ptr<QProcess> m_compositor;
    // The ruler at 100 % without a compositor, as every other test sees it.
    QImage m_opaque;

    void startCompositor() {
        const QString picom = QStandardPaths::findExecutable(QStringLiteral("picom"));
        if (picom.isEmpty()) QSKIP("picom is not installed (scripts/deps installs it)");
        m_compositor = std::make_unique<QProcess>();
        m_compositor->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_compositor->setStandardOutputFile(QProcess::nullDevice());
        // No configuration: no shadows, no fading, nothing but the windows' own pixels.
        m_compositor->start(picom, {QStringLiteral("--backend"), QStringLiteral("xrender"),
                                    QStringLiteral("--no-vsync"), QStringLiteral("--config"),
                                    QStringLiteral("/dev/null")});
        QVERIFY(m_compositor->waitForStarted());
        QVERIFY(waitFor([&] { return m_x.selectionOwned("_NET_WM_CM_S0"); }));
    }
    void stopCompositor() {
        if (!m_compositor) return;
        m_compositor->terminate();
        m_compositor->waitForFinished();
        m_compositor.reset();
        QVERIFY(waitFor([&] { return !m_x.selectionOwned("_NET_WM_CM_S0"); }));
    }

    QImage ruler() const { return m_x.grab(kRuler); }
    QColor body() const { return rgbAt(ruler(), kBodyX, kBodyY); }

    // Starts a ruler from a file and waits until its body shows `seen`.
    std::unique_ptr<Ruler> start(const QByteArray& ini, const QColor& seen) {
        auto r = std::make_unique<Ruler>(m_x);
        if (!r->prepare(ini) || !r->start() || !r->waitWindow()) return {};
        if (!waitFor([&] { return near(body(), seen); })) return {};
        return r;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(m_x.isOpen(), "no X display; run through with-xvfb");
        m_x.moveMouse(900, 600);
        m_backdrop = m_x.createWindow(kBackdrop, kBlue);
        QVERIFY(waitFor([&] { return rgbAt(m_x.grab(QRect(600, 50, 1, 1)), 0, 0) == kBlue; }));
        auto r = start({}, kBody);
        QVERIFY(r);
        QVERIFY(waitForPicture(m_x, r->window(),
                               [](const QImage& i) { return rgbAt(i, kBodyX, kBodyY) == kBody; }));
        m_opaque = ruler();
    }
    void cleanupTestCase() { stopCompositor(); }
    void cleanup() { stopCompositor(); }

    // With a compositor, 50 % shows body and blue mixed, the ticks as black as ever; 100 %
    // is exactly the opaque ruler.
    void translucentWithCompositor_data() {
        QTest::addColumn<int>("percent");
        QTest::newRow("50 %") << 50;
        QTest::newRow("25 %") << 25;
        QTest::newRow("100 %") << 100;
    }
    void translucentWithCompositor() {
        QFETCH(int, percent);
        startCompositor();
        auto r = start(opacityIni(percent), mixed(percent));
        QVERIFY2(
            r, qPrintable(
                   QStringLiteral("body %1, wanted %2").arg(body().name(), mixed(percent).name())));
        const QImage seen = ruler();
        if (percent == 100) {
            QCOMPARE(seen, m_opaque);
            return;
        }
        QVERIFY(near(rgbAt(seen, kBodyX, kBodyY), mixed(percent)));
        QVERIFY(near(rgbAt(seen, 2, 2), mixed(percent)));
        const std::vector<Tick> ticks = ticksAlong(seen, Edge::Bottom);
        QVERIFY(!ticks.empty());
        QCOMPARE(toText(ticks), toText(ticksAlong(m_opaque, Edge::Bottom)));
    }

    // Without a compositor, a choice below 100 % is told once and kept, and the ruler stays
    // opaque, pixel for pixel; a compositor that starts then lets the body through, and one
    // that stops makes it opaque again, never black.
    void withoutCompositorThenFollowing() {
        auto r = start({}, kBody);
        QVERIFY(r);
        QVERIFY(m_x.focus(r->window()));
        m_x.key(QStringLiteral("ctrl+minus"));
        const WindowId box = r->waitOtherWindow(QStringLiteral("Zelvor Lineal"));
        QVERIFY(box);
        QVERIFY(m_x.focus(box));
        m_x.key(QStringLiteral("Return"));
        QVERIFY(waitFor([&] { return !m_x.isViewable(box); }));
        QCOMPARE(ruler(), m_opaque);

        startCompositor();
        QVERIFY2(waitFor([&] { return near(body(), mixed(90)); }), qPrintable(body().name()));
        stopCompositor();
        QVERIFY2(waitFor([&] { return ruler() == m_opaque; }), qPrintable(body().name()));

        const WindowId again = r->waitWindow();
        QVERIFY(again);
        QVERIFY(m_x.focus(again));
        m_x.key(QStringLiteral("alt+F4"));
        QVERIFY(r->waitFinished());
        QVERIFY(readFile(r->iniPath()).contains("[Messhilfen]\r\nDeckkraft=90\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestE2eOpacity)
#include "tst_e2e_opacity.moc"
