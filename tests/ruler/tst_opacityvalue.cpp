/*
 * Checks how an opacity is read from stored text, stepped up and down, turned into an alpha value
 * and applied to an image. The steps in use are 100, 90, 75, 50 and 25 per cent; a readable number
 * goes to the nearest of them, and unreadable text gives an empty optional. The image test works
 * on small pictures built in memory, so no window is needed.
 */
#include "ruler/Opacity.h"

#include <QImage>
#include <QtTest>

// The opacity as the settings file holds it and the keys step it, and what letting the body
// through does to a drawn scale.
class TestOpacityValue : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsStoredText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("percent"); // 0: damaged, the ruler stays opaque
        // Each step has to read back as itself, otherwise a stored setting would drift at the next
        // start.
        for (const int step : {100, 90, 75, 50, 25})
            QTest::addRow("step %d", step) << QString::number(step) << step;
        // 60 is 10 away from 50 and 15 away from 75; in the next row 63 is 13 and 12 away, so the
        // choice flips.
        QTest::newRow("nearer 50 than 75") << "60" << 50;
        QTest::newRow("nearer 75 than 50") << "63" << 75;
        // 82.5 is 7.5 away from both neighbours, and the tie goes to the higher percentage.
        QTest::newRow("halfway 75 and 90 is the more opaque") << "82.5" << 90;
        QTest::newRow("halfway 25 and 50 is the more opaque") << "37.5" << 50;
        QTest::newRow("just below 100") << "96" << 100;
        QTest::newRow("zero") << "0" << 25;
        QTest::newRow("negative") << "-40" << 25;
        QTest::newRow("above 100") << "250" << 100;
        QTest::newRow("huge") << "99999999999999999999" << 100;
        QTest::newRow("huge negative") << "-99999999999999999999" << 25;
        // 400 digits exceed the largest double, about 1.8e308. Such text still counts as a number
        // and lands on the end step its sign points to, not on damaged.
        QTest::newRow("beyond a double") << QString(400, QLatin1Char('9')) << 100;
        QTest::newRow("beyond a double, negative") << "-" + QString(400, QLatin1Char('9')) << 25;
        QTest::newRow("beyond a double, with a point")
            << QString(400, QLatin1Char('9')) + ".5" << 100;
        QTest::newRow("blanks around") << "  50 " << 50;
        QTest::newRow("plus sign") << "+75" << 75;
        QTest::newRow("decimal point") << "75.0" << 75;
        QTest::newRow("leading point") << ".5" << 25;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("word") << "halb" << 0;
        QTest::newRow("with per cent sign") << "75 %" << 0;
        // Unlike the length dialog, the stored form takes a point only, whatever the language of
        // the display.
        QTest::newRow("decimal comma") << "7,5" << 0;
        QTest::newRow("exponent") << "1e2" << 0;
        QTest::newRow("two numbers") << "50 75" << 0;
        QTest::newRow("not a number") << "nan" << 0;
    }
    void readsStoredText() {
        QFETCH(QString, text);
        QFETCH(int, percent);
        const std::optional<int> read = zv::opacity::parseStored(text);
        // Zero can stand for the empty optional because the lowest step is 25.
        QCOMPARE(read.value_or(0), percent);
        // What is written for a value reads back as that value.
        if (read) QCOMPARE(zv::opacity::parseStored(zv::opacity::storedText(*read)), read);
    }

    void steps_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("to");
        QTest::newRow("up at the top stays") << 100 << 1 << 100;
        QTest::newRow("down from the top") << 100 << -1 << 90;
        QTest::newRow("down at the bottom stays") << 25 << -1 << 25;
        QTest::newRow("up from the bottom") << 25 << 1 << 50;
        // A step moves to the neighbouring entry of the list, not by a fixed amount: 75 goes to
        // 50, while 100 goes to 90.
        QTest::newRow("down across the big gap") << 75 << -1 << 50;
        QTest::newRow("up to the top") << 90 << 1 << 100;
    }
    void steps() {
        QFETCH(int, from);
        QFETCH(int, direction);
        QFETCH(int, to);
        QCOMPARE(zv::opacity::stepped(from, direction), to);
    }

    void alphaOfTheSteps() {
        QCOMPARE(zv::opacity::alphaOf(100), 255);
        // 50 per cent of 255 is 127.5, rounded to 128; 25 per cent is 63.75, rounded to 64.
        QCOMPARE(zv::opacity::alphaOf(50), 128);
        QCOMPARE(zv::opacity::alphaOf(25), 64);
    }

    // Only pixels of exactly the body's colour let the screen through; a tick, a number and
    // the smoothed pixel between a number and the body stay as drawn, opaque.
    void letsOnlyTheBodyThrough() {
        const QRgb body = qRgb(255, 255, 128);
        const QRgb tick = qRgb(0, 0, 0);
        // Half the body's colour in each channel, as smoothing between black and the body would
        // give. A comparison with a tolerance or by hue could mistake it for the body.
        const QRgb smoothed = qRgb(128, 128, 64);
        QImage scale(3, 2, QImage::Format_RGB32);
        scale.fill(body);
        scale.setPixel(1, 0, tick);
        scale.setPixel(2, 1, smoothed);
        zv::opacity::letBodyThrough(scale, body, 128);
        // The picture starts without an alpha channel, so the call has to change its format as
        // well as its pixels.
        QCOMPARE(scale.format(), QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(scale.pixel(1, 0), qRgba(0, 0, 0, 255));
        QCOMPARE(scale.pixel(2, 1), qRgba(128, 128, 64, 255));
        for (const QPoint p : {QPoint(0, 0), QPoint(2, 0), QPoint(0, 1), QPoint(1, 1)}) {
            // In this format pixel() returns colours already multiplied by alpha, so they are
            // divided out before comparing.
            const QRgb seen = qUnpremultiply(scale.pixel(p));
            QCOMPARE(qAlpha(seen), 128);
            // Eight-bit premultiplying loses precision: blue 128 at alpha 128 is stored as 64, and
            // 64 * 255 / 128 = 127.5. Hence the tolerance of one.
            QVERIFY(qAbs(qRed(seen) - 255) <= 1 && qAbs(qGreen(seen) - 255) <= 1);
            QVERIFY(qAbs(qBlue(seen) - 128) <= 1);
        }
        // Fully opaque, the picture keeps its bytes.
        QImage opaque(2, 1, QImage::Format_RGB32);
        opaque.fill(body);
        // A deep copy, so a change to the picture's bytes cannot reach the reference too.
        const QImage before = opaque.copy();
        zv::opacity::letBodyThrough(opaque, body, 255);
        // Two pixels of four bytes each make the 8 bytes compared.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(opaque.constBits()), 8),
                 QByteArray(reinterpret_cast<const char*>(before.constBits()), 8));
    }
};

QTEST_GUILESS_MAIN(TestOpacityValue)
#include "tst_opacityvalue.moc"
