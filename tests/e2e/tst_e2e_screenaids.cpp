#include "XDriver.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace e2e;

namespace {
const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);

// The default ruler: at (0, 0), 525 x 27, a pixel scale with its ticks at the bottom. The
// band's pixels run from 200 to 299, so its edges are at 200 and 300.
constexpr int kBandFrom = 200;
constexpr int kBandTo = 299;
constexpr int kRulerBottom = 26;

// The loupe shows 31 x 15 pixels, 7 of them inside the ruler, each an 8 x 8 square from
// (1, 1) on, with one pixel more before the centre column and two after it for its outline.
QPoint loupeSquareCentre(int along, int across) {
    const int shift = along < 15 ? 0 : along == 15 ? 1 : 2;
    return QPoint(1 + along * 8 + shift + 4, 1 + across * 8 + 4);
}
constexpr int kFirstBeyond = 7; // the loupe's first row beyond the ruler's ticked edge
} // namespace

// Edge snapping and the loupe with real pointer moves over a window with a known black band
// directly below the ruler.
class TestE2eScreenAids : public QObject {
    Q_OBJECT

    XSession m_x;
    std::unique_ptr<Ruler> m_ruler;
    WindowId m_win = 0;
    QProcess m_stripes;

    void startRuler() {
        m_ruler = launchFirstStart(m_x);
        QVERIFY(m_ruler);
        m_win = m_ruler->window();
    }

    // The loupe: the ruler's other window as wide as 31 squares of 8 pixels and the outline's
    // gaps and margins (a tool tip may show as well).
    WindowId loupe() const {
        for (WindowId w : m_ruler->otherWindows())
            if (m_x.isViewable(w) && m_x.geometry(w).width() == 31 * 8 + 2 + 2) return w;
        return 0;
    }

    QColor loupeCentre(WindowId w, int across) const {
        const QImage img = m_x.grab(w);
        const QPoint p = loupeSquareCentre(15, across);
        return img.rect().contains(p) ? rgbAt(img, p.x(), p.y()) : QColor();
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(m_x.isOpen(), "no X display; run through with-xvfb");
        m_x.moveMouse(700, 500);
        m_stripes.setProcessChannelMode(QProcess::ForwardedChannels);
        m_stripes.start(QStringLiteral(ZV_STRIPES_EXE),
                        {QStringLiteral("0"), QString::number(kRulerBottom + 1),
                         QStringLiteral("800"), QStringLiteral("200"), QString::number(kBandFrom),
                         QString::number(kBandTo)});
        QVERIFY(m_stripes.waitForStarted());
        // Shown once the band and the white around it are on the screen.
        QVERIFY(waitFor([&] {
            const QImage img = m_x.grab(QRect(kBandFrom - 1, kRulerBottom + 1, 102, 3));
            return rgbAt(img, 0, 0) == kWhite && rgbAt(img, 1, 2) == kBlack &&
                   rgbAt(img, 100, 1) == kBlack && rgbAt(img, 101, 0) == kWhite;
        }));
    }

    void cleanupTestCase() {
        m_stripes.kill();
        m_stripes.waitForFinished();
    }

    void cleanup() {
        m_ruler.reset();
        m_x.moveMouse(700, 500);
    }

    void firstStartWritesNoNewKeys() {
        startRuler();
        m_x.moveMouse(203, 13);
        QVERIFY(waitForPicture(m_x, m_win, [](const QImage& i) { return columnIs(i, 203, kRed); }));
        QVERIFY(m_x.focus(m_win));
        m_x.key(QStringLiteral("alt+F4"));
        QVERIFY(m_ruler->waitFinished());
        const QString text = QString::fromUtf8(readFile(m_ruler->iniPath()));
        static const QRegularExpression keyLine(QStringLiteral("^[^\\[;\\r\\n][^=\\r\\n]*="),
                                                QRegularExpression::MultilineOption);
        QCOMPARE(text.count(keyLine), 22);
        QVERIFY(!text.contains(QStringLiteral("KantenFangen")));
        QVERIFY(!text.contains(QStringLiteral("Lupe")));
    }

    void snapsToTheBandsEdges() {
        startRuler();
        QVERIFY(m_x.focus(m_win));
        m_x.key(QStringLiteral("ctrl+k"));

        m_x.moveMouse(203, 13);
        QImage img;
        QVERIFY(waitForPicture(
            m_x, m_win, [](const QImage& i) { return columnIs(i, 200, kRed); }, &img));
        QVERIFY(!columnIs(img, 203, kRed));
        m_x.key(QStringLiteral("shift+ctrl+c"));
        QVERIFY(waitFor([] { return clipboardText() == QStringLiteral("200 pix"); }));

        // A mark where the line stands, then the far edge measured from it.
        m_x.click(2);
        m_x.moveMouse(296, 13);
        QVERIFY(waitForPicture(
            m_x, m_win, [](const QImage& i) { return columnIs(i, 300, kRed); }, &img));
        m_x.key(QStringLiteral("shift+ctrl+c"));
        QVERIFY(waitFor([] { return clipboardText() == QStringLiteral("Δ 100 pix"); }));
        QCOMPARE(rgbAt(img, 200, 2), QColor(0, 128, 0));

        // Umsch held: the line stays where the pointer is.
        m_x.moveMouse(250, 13);
        m_x.pressKey(QStringLiteral("Shift_L"));
        m_x.moveMouse(203, 13);
        const bool free = waitForPicture(
            m_x, m_win, [](const QImage& i) { return columnIs(i, 203, kRed); }, &img);
        m_x.releaseKey(QStringLiteral("Shift_L"));
        QVERIFY(free);

        // Far from any edge the line follows the pointer.
        m_x.moveMouse(400, 13);
        QVERIFY(waitForPicture(m_x, m_win, [](const QImage& i) { return columnIs(i, 400, kRed); }));
    }

    void loupeBesideTheRuler() {
        startRuler();
        QVERIFY(m_x.focus(m_win));
        m_x.key(QStringLiteral("ctrl+k"));
        m_x.key(QStringLiteral("ctrl+l"));

        m_x.moveMouse(203, 13);
        WindowId w = 0;
        QVERIFY(waitFor([&] { return (w = loupe()) != 0; }));
        // No room above a ruler at the top of the screen: beyond the strip it shows, so it
        // covers neither the ruler nor the rows beyond its edge that it reads.
        QRect g = m_x.geometry(w);
        QVERIFY2(g.top() > kRulerBottom + 3 + 5,
                 qPrintable(QStringLiteral("loupe at y %1").arg(g.top())));
        // Centred on the snapped place, the band's first column.
        QVERIFY(qAbs(g.center().x() - 200) <= 1);
        QVERIFY(waitFor([&] { return loupeCentre(w, kFirstBeyond) == kBlack; }));

        // It follows the pointer: at the band's far edge the centre shows the white after it.
        m_x.moveMouse(296, 13);
        QVERIFY(waitFor([&] {
            return qAbs(m_x.geometry(w).center().x() - 300) <= 1 &&
                   loupeCentre(w, kFirstBeyond) == kWhite;
        }));
        // One column before it is the band's last.
        const QImage img = m_x.grab(w);
        const QPoint before = loupeSquareCentre(14, kFirstBeyond);
        QCOMPARE(rgbAt(img, before.x(), before.y()), kBlack);

        // Gone once the pointer leaves the ruler.
        m_x.moveMouse(296, 400);
        QVERIFY(waitFor([&] { return !m_x.isViewable(w); }));
    }

    // Umsch+Strg and the wheel turn the ruler under a resting pointer: the loupe follows
    // what then lies under the pointer, and does not wait for the pointer to cross the
    // ruler again.
    void loupeFollowsATurnUnderTheRestingPointer_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<bool>("coarse");
        QTest::addColumn<bool>("stillOver");
        // 15° down: at 400 pixels along, the ruler drops some 100 pixels below the pointer.
        QTest::newRow("turned away") << 400 << true << false;
        // 1° down near the corner it turns about: the pointer stays over the ruler.
        QTest::newRow("still over") << 30 << false << true;
    }
    void loupeFollowsATurnUnderTheRestingPointer() {
        QFETCH(int, x);
        QFETCH(bool, coarse);
        QFETCH(bool, stillOver);
        startRuler();
        QVERIFY(m_x.focus(m_win));
        m_x.key(QStringLiteral("ctrl+l"));
        m_x.moveMouse(x, 13);
        WindowId w = 0;
        QVERIFY(waitForPicture(m_x, m_win, [x](const QImage& i) { return columnIs(i, x, kRed); }));
        QVERIFY(waitFor([&] { return (w = loupe()) != 0; }));
        const QRect flat = m_x.geometry(w);

        if (coarse) m_x.holdKey(QStringLiteral("shift"), true);
        m_x.holdKey(QStringLiteral("ctrl"), true);
        m_x.click(5); // the wheel turned down by one notch
        m_x.holdKey(QStringLiteral("ctrl"), false);
        if (coarse) m_x.holdKey(QStringLiteral("shift"), false);
        QVERIFY(waitFor([&] { return m_x.geometry(m_win).height() > 27; }));

        if (stillOver) {
            // Placed anew beside the turned ruler, whose box is now taller.
            QVERIFY(waitFor([&] { return m_x.isViewable(w) && m_x.geometry(w) != flat; }));
            QVERIFY(!m_x.geometry(w).intersects(m_x.geometry(m_win)));
        } else {
            QVERIFY(waitFor([&] { return !m_x.isViewable(w); }));
            // The pointer leaves without crossing the ruler again; nothing brings it back.
            m_x.moveMouse(700, 500);
            m_x.sync();
            QVERIFY(loupe() == 0);
        }
    }
};

QTEST_GUILESS_MAIN(TestE2eScreenAids)
#include "tst_e2e_screenaids.moc"
