#include "XDriver.h"

#include <QFile>
#include <QTest>
#include <csignal>

using namespace e2e;

namespace {
// The centimetre ticks of a vertical ruler from y = 11 to 38. Above y = 11 the unit name
// "cm" beside the zero tick may cover the ends of the first ticks.
std::vector<Tick> centimetreTicks(const QImage& img) {
    std::vector<Tick> kept;
    for (const Tick& t : ticksAlong(img, Edge::Right))
        if (t.at >= 11 && t.at <= 38) kept.push_back(t);
    return kept;
}
} // namespace

// Choices and place survive a restart: the settings file beside the executable.
class TestE2eSettings : public QObject {
    Q_OBJECT

    XSession m_x;

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_x.isOpen(), "no X display; run through with-xvfb"); }

    void unitOrientationAndPlaceSurviveRestart() {
        Ruler ruler(m_x);
        QVERIFY(ruler.prepare());
        QVERIFY(ruler.launch());
        WindowId win = ruler.window();
        QVERIFY(m_x.focus(win));
        m_x.key(QStringLiteral("ctrl+z"));
        m_x.key(QStringLiteral("ctrl+a"));
        QVERIFY(waitFor([&] { return m_x.geometry(win) == QRect(0, 0, 27, 525); }));
        // Grab it 50 pixels down and put it down at (200, 150).
        m_x.drag(QPoint(13, 50), QPoint(213, 200));
        QVERIFY(waitFor([&] { return m_x.geometry(win) == QRect(200, 150, 27, 525); }));

        QVERIFY(m_x.focus(win));
        m_x.key(QStringLiteral("alt+F4"));
        QVERIFY(ruler.waitFinished());
        QCOMPARE(ruler.exitCode(), 0);
        QVERIFY(QFile::exists(ruler.iniPath()));

        QVERIFY(ruler.launch());
        win = ruler.window();
        QCOMPARE(m_x.geometry(win), QRect(200, 150, 27, 525));
        const std::vector<Tick> expected{{11, 9}, {15, 9}, {19, 14}, {23, 9},
                                         {26, 9}, {30, 9}, {34, 9},  {38, 19}};
        QImage img;
        waitForPicture(
            m_x, win, [&](const QImage& i) { return centimetreTicks(i) == expected; }, &img);
        QCOMPARE(toText(centimetreTicks(img)), toText(expected));
        QVERIFY(ticksAlong(img, Edge::Bottom).empty());
    }

    // A termination request closes the ruler in order, so its settings are saved.
    void terminationSignalsSaveTheSettings_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }
    void terminationSignalsSaveTheSettings() {
        QFETCH(int, signal);
        Ruler ruler(m_x);
        QVERIFY(ruler.prepare());
        QVERIFY(ruler.launch());
        const WindowId win = ruler.window();
        QVERIFY(m_x.focus(win));
        m_x.key(QStringLiteral("ctrl+i"));
        // Inch ticks every 6 pixels at 96 dpi: the command has been carried out.
        QVERIFY(waitForPicture(m_x, win, [](const QImage& i) {
            for (const Tick& t : ticksAlong(i, Edge::Bottom))
                if (t.at == 6) return true;
            return false;
        }));
        QVERIFY(::kill(pid_t(ruler.pid()), signal) == 0);
        QVERIFY(ruler.waitFinished());
        QCOMPARE(ruler.exitCode(), 0);
        const QByteArray text = readFile(ruler.iniPath());
        QVERIFY(text.contains("zvXYRul1.Units=unInches\r\n"));
        QVERIFY(text.contains("NormalPos=0,0,525,27\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestE2eSettings)
#include "tst_e2e_settings.moc"
