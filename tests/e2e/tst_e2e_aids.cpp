#include "XDriver.h"

#include <QProcess>
#include <QTest>

#include <memory>

using namespace e2e;

namespace {
bool columnHas(const QImage& img, int x, const QColor& colour) {
    for (int y = 0; y < img.height(); ++y)
        if (rgbAt(img, x, y) == colour) return true;
    return false;
}

const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);
} // namespace

// The measuring aids with real pointer moves, clicks and keys on a default ruler.
class TestE2eAids : public QObject {
    Q_OBJECT

    XSession m_x;
    std::unique_ptr<Ruler> m_ruler;
    WindowId m_win = 0;

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_x.isOpen(), "no X display; run through with-xvfb"); }

    void init() {
        m_x.moveMouse(700, 500);
        m_ruler = launchFirstStart(m_x);
        QVERIFY(m_ruler);
        m_win = m_ruler->window();
    }

    void cleanup() {
        m_ruler.reset();
        m_x.moveMouse(700, 500);
    }

    void pointerLineReadingAndMarks() {
        m_x.moveMouse(237, 13);
        QImage img;
        QVERIFY(waitForPicture(
            m_x, m_win, [](const QImage& i) { return columnIs(i, 237, kRed); }, &img));
        // One pixel wide: its neighbours are no part of the line.
        QVERIFY(!columnIs(img, 236, kRed));
        QVERIFY(!columnHas(img, 238, kRed));

        QVERIFY(m_x.focus(m_win));
        m_x.key(QStringLiteral("shift+ctrl+c"));
        QVERIFY(waitFor([] { return clipboardText() == QStringLiteral("237 pix"); }));
        QCOMPARE(clipboardText(), QStringLiteral("237 pix"));

        // A mark pinned at 100; the reading measures from it.
        m_x.moveMouse(100, 13);
        m_x.click(2);
        m_x.moveMouse(337, 13);
        QVERIFY(waitForPicture(
            m_x, m_win,
            [](const QImage& i) { return columnIs(i, 337, kRed) && columnIs(i, 100, kGreen); },
            &img));
        m_x.key(QStringLiteral("shift+ctrl+c"));
        QVERIFY(waitFor([] { return clipboardText() == QStringLiteral("Δ 237 pix"); }));

        // The pointer leaves: the line goes, the mark stays.
        m_x.moveMouse(337, 300);
        QVERIFY(waitForPicture(
            m_x, m_win, [](const QImage& i) { return !columnHas(i, 337, kRed); }, &img));
        QVERIFY(columnIs(img, 100, kGreen));
        // Ctrl+C is still the picas command and leaves the clipboard alone.
        m_x.key(QStringLiteral("ctrl+c"));
        // A length key after it: once its change shows, the ruler has handled Ctrl+C.
        m_x.key(QStringLiteral("ctrl+Right"));
        QVERIFY(waitFor([&] { return m_x.geometry(m_win) == QRect(0, 0, 526, 27); }));
        QCOMPARE(clipboardText(), QStringLiteral("Δ 237 pix"));
    }

    void lengthKeys() {
        QVERIFY(m_x.focus(m_win));
        m_x.key(QStringLiteral("ctrl+Right"));
        QVERIFY(waitFor([&] { return m_x.geometry(m_win) == QRect(0, 0, 526, 27); }));
        m_x.key(QStringLiteral("shift+ctrl+Left"));
        QVERIFY(waitFor([&] { return m_x.geometry(m_win) == QRect(0, 0, 516, 27); }));
        m_x.key(QStringLiteral("ctrl+a"));
        QVERIFY(waitFor([&] { return m_x.geometry(m_win) == QRect(0, 0, 27, 516); }));
        m_x.key(QStringLiteral("shift+ctrl+Down"));
        QVERIFY(waitFor([&] { return m_x.geometry(m_win) == QRect(0, 0, 27, 526); }));
    }
};

QTEST_GUILESS_MAIN(TestE2eAids)
#include "tst_e2e_aids.moc"
