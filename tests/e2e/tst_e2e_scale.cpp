#include "XDriver.h"

#include <QFile>
#include <QProcess>
#include <QTest>

using namespace e2e;

namespace {
// The readout box's width: with the ticks at the bottom the box stands at the top, and its
// border, in the font's blue, is all there is of that colour in the top row.
int readoutBoxWidth(const QImage& img) {
    int n = 0;
    for (int x = 0; x < img.width(); ++x)
        n += rgbAt(img, x, 0) == QColor(0, 0, 255);
    return n;
}

const QColor kRed(255, 0, 0);
const QByteArray kCentimetres = "[Lineal]\r\nzvXYRul1.Units=unCM\r\n";
} // namespace

// The drawing scale on a real display: a stored scale changes the readout and the copied
// reading, and a ruler without one reads and writes as ever.
class TestE2eScale : public QObject {
    Q_OBJECT

    XSession m_x;

    struct Seen {
        int boxWidth = 0;
        QByteArray fileAfter;
    };

    // Starts the ruler from the file (none for a null one) at the top left corner, hovers
    // 237 pixels from the scale's zero, copies the reading and closes the ruler with Alt+F4.
    void hoverCopyClose(const QByteArray& ini, const QString& copied, Seen* seen) {
        m_x.moveMouse(700, 500);
        Ruler ruler(m_x);
        QVERIFY(ruler.prepare(ini));
        QVERIFY(ruler.launch());
        const WindowId win = ruler.window();
        QCOMPARE(m_x.geometry(win), QRect(0, 0, 525, 27));
        m_x.moveMouse(237, 13);
        QImage img;
        QVERIFY(waitForPicture(
            m_x, win, [](const QImage& i) { return columnIs(i, 237, kRed) && readoutBoxWidth(i); },
            &img));
        seen->boxWidth = readoutBoxWidth(img);
        QVERIFY(m_x.focus(win));
        m_x.key(QStringLiteral("shift+ctrl+c"));
        QVERIFY(waitFor([&] { return clipboardText() == copied; }));
        QCOMPARE(clipboardText(), copied);
        m_x.key(QStringLiteral("alt+F4"));
        QVERIFY(ruler.waitFinished());
        QCOMPARE(ruler.exitCode(), 0);
        seen->fileAfter = readFile(ruler.iniPath());
        m_x.moveMouse(700, 500);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_x.isOpen(), "no X display; run through with-xvfb"); }

    // 237 pixels at 96 ppi are 6,27 cm; at 1:100 the readout reads "6,27 m  1:100", wider
    // than "6,27 cm", and the copied reading is the length alone.
    void storedScaleReadsInTheDrawingsLength() {
        Seen flat, scaled;
        hoverCopyClose(kCentimetres, QStringLiteral("6,27 cm"), &flat);
        if (QTest::currentTestFailed()) return;
        hoverCopyClose(kCentimetres + "[Messhilfen]\r\nMassstab=1:100\r\n",
                       QStringLiteral("6,27 m"), &scaled);
        if (QTest::currentTestFailed()) return;
        QVERIFY2(
            scaled.boxWidth > flat.boxWidth,
            qPrintable(
                QStringLiteral("%1 at 1:100, %2 at 1:1").arg(scaled.boxWidth).arg(flat.boxWidth)));
        // The scale stays as stored; at 1:1 nothing of it reaches the file.
        QVERIFY2(scaled.fileAfter.contains("\r\n[Messhilfen]\r\nMassstab=1:100\r\n"),
                 scaled.fileAfter.constData());
        QVERIFY2(!flat.fileAfter.contains("[Messhilfen]"), flat.fileAfter.constData());
    }

    // A damaged scale reads as 1:1, the ruler starts as ever and the text stays.
    void damagedScaleReadsAsOneToOne() {
        Seen seen;
        hoverCopyClose(kCentimetres + "[Messhilfen]\r\nMassstab=1:-5\r\n",
                       QStringLiteral("6,27 cm"), &seen);
        if (QTest::currentTestFailed()) return;
        QVERIFY2(seen.fileAfter.contains("\r\n[Messhilfen]\r\nMassstab=1:-5\r\n"),
                 seen.fileAfter.constData());
    }

    // The first start's file: the 22 keys of "Lineal" and nothing else.
    void firstStartFileUnchanged() {
        Seen seen;
        hoverCopyClose(QByteArray(), QStringLiteral("237 pix"), &seen);
        if (QTest::currentTestFailed()) return;
        QVERIFY2(seen.fileAfter.startsWith("[Lineal]\r\n"), seen.fileAfter.constData());
        QCOMPARE(seen.fileAfter.count("\r\n"), 23);
        QVERIFY(!seen.fileAfter.contains("\n["));
    }
};

QTEST_GUILESS_MAIN(TestE2eScale)
#include "tst_e2e_scale.moc"
