#include "platform/ProgramPicture.h"

#include <QtTest>

class TestAboutPicture : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void picture_data();
    void picture();
    void transparentVersion_data() { picture_data(); }
    void transparentVersion();
    void lowerRightIsFreeForTheResolution();
};

void TestAboutPicture::picture_data() {
    QTest::addColumn<int>("size");
    QTest::newRow("icon") << 32;
    QTest::newRow("theme 48") << 48;
    QTest::newRow("about box") << 64;
}

void TestAboutPicture::picture() {
    QFETCH(int, size);
    const QImage img = zv::programPicture(size);
    QCOMPARE(img.size(), QSize(size, size));
    QCOMPARE(img.format(), QImage::Format_Indexed8);
    QCOMPARE(img.colorCount(), 16);
    QCOMPARE(img.pixel(0, size - 1), qRgb(216, 216, 216));

    QSet<QRgb> used;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            used.insert(img.pixel(x, y));
    QVERIFY(used.contains(qRgb(0, 0, 0)));       // ticks
    QVERIFY(used.contains(qRgb(0, 0, 255)));     // "pix"
    QVERIFY(used.contains(qRgb(255, 255, 176))); // the rulers' body
    // The rulers run along the whole top edge and down the left edge, meeting in the
    // top-left corner; they are not background there.
    QVERIFY(img.pixel(0, 0) != qRgb(216, 216, 216));
    QVERIFY(img.pixel(size - 1, 1) != qRgb(216, 216, 216));
    QVERIFY(img.pixel(1, size * 3 / 4) != qRgb(216, 216, 216));
}

void TestAboutPicture::transparentVersion() {
    QFETCH(int, size);
    const QImage img = zv::programPicture(size);
    const QImage clear = zv::transparentProgramPicture(size);
    QCOMPARE(clear.size(), img.size());
    QVERIFY(clear.hasAlphaChannel());
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool grey = img.pixel(x, y) == qRgb(216, 216, 216);
            QCOMPARE(qAlpha(clear.pixel(x, y)), grey ? 0 : 255);
        }
    }
}

void TestAboutPicture::lowerRightIsFreeForTheResolution() {
    // The about box prints the resolution and "DPI" over the picture's lower right part
    // (from 32, 28 on in the picture); only the background may lie there.
    const QImage img = zv::programPicture(64);
    for (int y = 28; y < 64; ++y)
        for (int x = 32; x < 64; ++x)
            QCOMPARE(img.pixel(x, y), qRgb(216, 216, 216));
}

QTEST_MAIN(TestAboutPicture)
#include "tst_aboutpicture.moc"
