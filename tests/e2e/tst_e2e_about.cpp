#include "XDriver.h"

#include <QTest>

using namespace e2e;

// The about box with real input: Ctrl+U shows it centred on the screen, Enter closes it.
class TestE2eAbout : public QObject {
    Q_OBJECT

    XSession m_x;

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_x.isOpen(), "no X display; run through with-xvfb"); }

    void ctrlUShowsCentredBoxEnterCloses() {
        Ruler ruler(m_x);
        QVERIFY(ruler.prepare());
        QVERIFY(ruler.launch());
        QVERIFY(m_x.focus(ruler.window()));
        m_x.key(QStringLiteral("ctrl+u"));

        const WindowId box = ruler.waitOtherWindow(QStringLiteral("über Zelvor-Ruler"));
        QVERIFY(box);
        // No window manager: the window is the client area, centred on the screen.
        const QSize screen = m_x.screenSize();
        QCOMPARE(m_x.geometry(box),
                 QRect((screen.width() - 393) / 2, (screen.height() - 237) / 2, 393, 237));

        QVERIFY(m_x.focus(box));
        m_x.key(QStringLiteral("Return"));
        QVERIFY(waitFor([&] { return ruler.otherWindows().empty(); }));
        QVERIFY(ruler.isRunning());
        QCOMPARE(m_x.geometry(ruler.window()), QRect(0, 0, 525, 27));
    }
};

QTEST_GUILESS_MAIN(TestE2eAbout)
#include "tst_e2e_about.moc"
