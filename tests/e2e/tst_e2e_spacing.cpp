#include "XDriver.h"

#include <QTest>

#include <memory>

using namespace e2e;

namespace {
// A known scene: a grey ground, on it a white field with a black bar at either side. The
// white gap between the bars runs from x 700 to 849 and from y 300 to 499: 150 × 200.
const QRect kGround(400, 200, 800, 500);
const QRect kField(600, 300, 400, 200);
const QRect kLeftBar(600, 300, 100, 200);
const QRect kRightBar(850, 300, 150, 200);
} // namespace

// "Abstände messen" with real keys and pointer moves over windows of known colours.
class TestE2eSpacing : public QObject {
    Q_OBJECT

    XSession m_x;
    std::unique_ptr<Ruler> m_ruler;
    WindowId m_win = 0;
    std::vector<WindowId> m_scene;

    bool modeShows() const { return !m_ruler->otherWindows().empty(); }

    void startMode() {
        QVERIFY(m_x.focus(m_win));
        m_x.key(QStringLiteral("ctrl+m"));
        QVERIFY(waitFor([this] { return modeShows(); }));
    }

    void endMode(const QString& how) {
        if (how == QLatin1String("right click"))
            m_x.click(3);
        else
            m_x.key(how);
        QVERIFY(waitFor([this] { return !modeShows(); }));
    }

    // Copies the mode's measurement and waits until the clipboard holds `expected`.
    bool copied(const QString& expected) {
        m_x.key(QStringLiteral("shift+ctrl+c"));
        return waitFor([&] { return clipboardText() == expected; });
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(m_x.isOpen(), "no X display; run through with-xvfb");
        m_scene.push_back(m_x.createWindow(kGround, QColor(128, 128, 128)));
        m_scene.push_back(m_x.createWindow(kField, Qt::white));
        m_scene.push_back(m_x.createWindow(kLeftBar, Qt::black));
        m_scene.push_back(m_x.createWindow(kRightBar, Qt::black));
        m_x.sync();
    }

    void cleanupTestCase() {
        for (const WindowId w : m_scene)
            m_x.destroyWindow(w);
    }

    void init() {
        m_x.moveMouse(760, 400);
        m_ruler = launchFirstStart(m_x);
        QVERIFY(m_ruler);
        m_win = m_ruler->window();
    }

    void cleanup() {
        m_ruler.reset();
        m_x.moveMouse(760, 400);
    }

    void spacingInPixelsAndCentimetres() {
        startMode();
        m_x.moveMouse(761, 401);
        m_x.moveMouse(760, 400);
        QVERIFY(copied(QStringLiteral("150 × 200 pix")));
        endMode(QStringLiteral("Escape"));

        QVERIFY(m_x.focus(m_win));
        m_x.key(QStringLiteral("ctrl+z"));
        startMode();
        m_x.moveMouse(800, 450);
        QVERIFY(copied(QStringLiteral("3,97 × 5,29 cm")));
        m_x.drag(QPoint(700, 400), QPoint(950, 480));
        QVERIFY(copied(QStringLiteral("6,61 × 2,12 cm")));
        endMode(QStringLiteral("ctrl+m"));
    }

    void bounds() {
        startMode();
        m_x.drag(QPoint(700, 400), QPoint(950, 480));
        QVERIFY(copied(QStringLiteral("250 × 80 pix")));
        // Strg snaps the box's corners to the gap's edges.
        m_x.holdKey(QStringLiteral("ctrl"), true);
        m_x.drag(QPoint(704, 305), QPoint(846, 494));
        m_x.holdKey(QStringLiteral("ctrl"), false);
        QVERIFY(copied(QStringLiteral("150 × 200 pix")));
        endMode(QStringLiteral("right click"));
    }

    // Chosen from the menu: the menu is gone from the picture the mode measures on.
    void fromTheMenu() {
        // The pointer on a small patch of its own, far from what is compared, so that the
        // mode's lines and label stay there.
        const WindowId patch = m_x.createWindow(QRect(1270, 1014, 6, 6), Qt::red);
        const QRect compared(0, 27, 1200, 900);
        const QImage before = m_x.grab(compared);
        m_x.moveMouse(200, 13);
        m_x.click(3);
        std::vector<WindowId> menus;
        QVERIFY(waitFor([&] { return !(menus = m_ruler->otherWindows()).empty(); }));
        m_x.moveMouse(1272, 1016);
        QVERIFY(m_x.focus(menus.front()));
        // "Messhilfen" is the twelfth item that can be chosen, the mode the seventh in it.
        for (int k = 0; k < 12; ++k)
            m_x.key(QStringLiteral("Down"));
        m_x.key(QStringLiteral("Right"));
        QVERIFY(waitFor([&] { return m_ruler->otherWindows().size() == 2; }));
        for (int k = 0; k < 6; ++k)
            m_x.key(QStringLiteral("Down"));
        m_x.key(QStringLiteral("Return"));
        std::vector<WindowId> mode;
        QVERIFY(waitFor([&] {
            mode = m_ruler->otherWindows();
            return mode.size() == 1 && m_x.geometry(mode.front()) == QRect(0, 0, 1280, 1024);
        }));
        QVERIFY(copied(QStringLiteral("6 × 6 pix")));
        QVERIFY(m_x.grab(compared) == before);
        endMode(QStringLiteral("Escape"));
        m_x.destroyWindow(patch);
    }

    // Whichever way it ends, nothing of the mode is left and the ruler's keys work again.
    void endsClean_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Escape") << "Escape";
        QTest::newRow("Strg+M") << "ctrl+m";
        QTest::newRow("right click") << "right click";
    }
    void endsClean() {
        QFETCH(QString, how);
        const QImage before = m_x.grab(kGround);
        startMode();
        m_x.moveMouse(770, 410);
        m_x.click(1);
        endMode(how);
        QVERIFY(waitFor([&] { return m_x.grab(kGround) == before; }));
        QCOMPARE(m_x.focused(), m_win);
        m_x.key(QStringLiteral("ctrl+Right"));
        QVERIFY(waitFor([&] { return m_x.geometry(m_win) == QRect(0, 0, 526, 27); }));
    }
};

QTEST_GUILESS_MAIN(TestE2eSpacing)
#include "tst_e2e_spacing.moc"
