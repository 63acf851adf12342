#include "XDriver.h"
#include "tests/common/Xrandr.h"

#include <QTest>

#include <memory>

using namespace e2e;

namespace {
// A white field of 400 × 200 on a grey ground, across the border of the two monitors at
// x = 800: 200 pixels of it on each.
const QRect kGround(400, 200, 1000, 600);
const QRect kField(600, 300, 400, 200);
const QByteArray kPlace = "[Lineal]\r\nzvXYRul1.Units=unCM\r\nNormalPos=900,700,1425,727\r\n";
} // namespace

// "Abstände messen" over two RandR monitors of known size (see setTwoMonitors) and from a
// turned ruler.
class TestE2eSpacingMonitors : public QObject {
    Q_OBJECT

    XSession m_x;
    std::unique_ptr<Ruler> m_ruler;
    WindowId m_win = 0;
    std::vector<WindowId> m_scene;

    bool start(const QByteArray& ini) {
        m_ruler = std::make_unique<Ruler>(m_x);
        if (!m_ruler->prepare(ini) || !m_ruler->start()) return false;
        m_win = m_ruler->waitWindow();
        // Its first paint: the window is up and takes keys.
        return m_win && waitFor([&] { return m_x.focus(m_win); });
    }

    std::vector<WindowId> modeWindows() const { return m_ruler->otherWindows(); }

    bool copied(const QString& expected) {
        m_x.key(QStringLiteral("shift+ctrl+c"));
        return waitFor([&] { return clipboardText() == expected; });
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(m_x.isOpen(), "no X display; run through with-xvfb");
        QVERIFY(zvtest::setTwoMonitors());
        m_scene.push_back(m_x.createWindow(kGround, QColor(128, 128, 128)));
        m_scene.push_back(m_x.createWindow(kField, Qt::white));
        m_x.sync();
    }

    void cleanupTestCase() {
        for (const WindowId w : m_scene)
            m_x.destroyWindow(w);
    }

    void cleanup() {
        m_ruler.reset();
        m_x.moveMouse(1200, 100);
    }

    // The mode covers both monitors; a run ends at a monitor's border, and with true size on
    // each monitor reads at its own resolution (8 and 4 pixels a millimetre).
    void eachMonitorItsOwn() {
        m_x.moveMouse(1200, 100);
        QVERIFY(start(kPlace + "[Messhilfen]\r\nEchteGroesse=1\r\n"));
        m_x.key(QStringLiteral("ctrl+m"));
        std::vector<WindowId> mode;
        QVERIFY(waitFor([&] { return !(mode = modeWindows()).empty(); }));
        QCOMPARE(m_x.geometry(mode.front()), QRect(0, 0, 2400, 1000));
        m_x.moveMouse(700, 400);
        QVERIFY(copied(QStringLiteral("2,50 × 2,50 cm")));
        m_x.moveMouse(900, 400);
        QVERIFY(copied(QStringLiteral("5,00 × 5,00 cm")));
        m_x.key(QStringLiteral("Escape"));
        QVERIFY(waitFor([&] { return modeWindows().empty(); }));
    }

    void fromATurnedRuler() {
        m_x.moveMouse(1200, 100);
        QVERIFY(start(kPlace + "[Messhilfen]\r\nWinkel=30.0\r\n"));
        m_x.key(QStringLiteral("ctrl+m"));
        QVERIFY(waitFor([&] { return !modeWindows().empty(); }));
        m_x.moveMouse(700, 400);
        QVERIFY(copied(QStringLiteral("5,29 × 5,29 cm")));
        m_x.click(3);
        QVERIFY(waitFor([&] { return modeWindows().empty(); }));
    }
};

QTEST_GUILESS_MAIN(TestE2eSpacingMonitors)
#include "tst_e2e_spacingmonitors.moc"
