#include "platform/Font.h"
#include "platform/Screen.h"

#include <QtTest>

// The font's two descriptions of its size, points and the signed pixel height, and how
// one becomes the other at a screen resolution.
class TestFont : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // −(points × resolution / 72), an exact half going to the even neighbour.
    void pointsToHeight_data() {
        QTest::addColumn<int>("ppi");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("height");
        QTest::newRow("8 pt at 96") << 96 << 8 << -11;    // 10.67
        QTest::newRow("7 pt at 108") << 108 << 7 << -10;  // 10.5: to even
        QTest::newRow("9 pt at 108") << 108 << 9 << -14;  // 13.5: to even
        QTest::newRow("3 pt at 120") << 120 << 3 << -5;   // 5.0
        QTest::newRow("3 pt at 108") << 108 << 3 << -4;   // 4.5: to even
        QTest::newRow("1 pt at 108") << 108 << 1 << -2;   // 1.5: to even
        QTest::newRow("-7 pt at 108") << 108 << -7 << 10; // the sign goes through
        QTest::newRow("0 pt") << 96 << 0 << 0;
    }
    void pointsToHeight() {
        QFETCH(int, ppi);
        QFETCH(int, points);
        QFETCH(int, height);
        TFont f;
        zv::setScreenPixelsPerInch(f, ppi);
        f.setSize(points);
        QCOMPARE(f.Height(), height);
    }

    // The points the settings file records for a height: height × 72 / resolution, the
    // same rounding.
    void heightToPoints_data() {
        QTest::addColumn<int>("ppi");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("points");
        QTest::newRow("-11 at 96") << 96 << -11 << 8;  // 8.25
        QTest::newRow("-10 at 96") << 96 << -10 << 8;  // 7.5: to even
        QTest::newRow("-14 at 96") << 96 << -14 << 10; // 10.5: to even
        QTest::newRow("-18 at 96") << 96 << -18 << 14; // 13.5: to even
        QTest::newRow("+13 at 96") << 96 << 13 << -10; // 9.75
        QTest::newRow("-10 at 108") << 108 << -10 << 7;
    }
    void heightToPoints() {
        QFETCH(int, ppi);
        QFETCH(int, height);
        QFETCH(int, points);
        TFont f;
        zv::setScreenPixelsPerInch(f, ppi);
        f.setHeight(height);
        QCOMPARE(f.Size(), points);
    }

    // No screen font is larger than 32767 pixels either way: beyond that the height is
    // clamped, so nothing derived from it can overflow.
    void heightIsClampedAtTheLimit_data() {
        QTest::addColumn<bool>("bySize");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("points");
        QTest::newRow("height INT_MIN") << false << INT_MIN << -32767 << 24575;
        QTest::newRow("height INT_MAX") << false << INT_MAX << 32767 << -24575;
        QTest::newRow("height -32767") << false << -32767 << -32767 << 24575;
        QTest::newRow("height 32768") << false << 32768 << 32767 << -24575;
        QTest::newRow("size -2000000000") << true << -2000000000 << 32767 << -24575;
        QTest::newRow("size INT_MIN") << true << INT_MIN << 32767 << -24575;
        QTest::newRow("size INT_MAX") << true << INT_MAX << -32767 << 24575;
    }
    void heightIsClampedAtTheLimit() {
        QFETCH(bool, bySize);
        QFETCH(int, value);
        QFETCH(int, height);
        QFETCH(int, points);
        TFont f;
        zv::setScreenPixelsPerInch(f, 96);
        if (bySize)
            f.setSize(value);
        else
            f.setHeight(value);
        QCOMPARE(f.Height(), height);
        QCOMPARE(f.Size(), points);
    }

    void mulDivRoundsHalfToEvenWithoutOverflow_data() {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("c");
        QTest::addColumn<int>("result");
        QTest::newRow("2.5") << 5 << 1 << 2 << 2;
        QTest::newRow("3.5") << 7 << 1 << 2 << 4;
        QTest::newRow("-2.5") << -5 << 1 << 2 << -2;
        QTest::newRow("-7.5") << -15 << 1 << 2 << -8;
        QTest::newRow("negative divisor") << 5 << 1 << -2 << -2;
        QTest::newRow("2.51") << 251 << 1 << 100 << 3;
        QTest::newRow("-2.49") << -249 << 1 << 100 << -2;
        QTest::newRow("wide product") << INT_MAX << INT_MAX << INT_MAX << INT_MAX;
        QTest::newRow("saturates up") << INT_MAX << 2 << 1 << INT_MAX;
        QTest::newRow("saturates down") << INT_MIN << 2 << 1 << INT_MIN;
        QTest::newRow("min times min") << INT_MIN << INT_MIN << -1 << INT_MIN;
    }
    void mulDivRoundsHalfToEvenWithoutOverflow() {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, c);
        QFETCH(int, result);
        QCOMPARE(zv::mulDiv(a, b, c), result);
    }

    // The Qt font follows every attribute it is made from, also while another font with
    // other attributes is made in between (a font made before must not come back).
    void qtFontFollowsTheAttributes_data() {
        QTest::addColumn<QString>("attribute");
        QTest::newRow("name") << "name";
        QTest::newRow("height") << "height";
        QTest::newRow("bold") << "bold";
        QTest::newRow("italic") << "italic";
        QTest::newRow("underline") << "underline";
        QTest::newRow("fixed pitch") << "pitch";
        QTest::newRow("to a cell height") << "cell";
    }
    void qtFontFollowsTheAttributes() {
        QFETCH(QString, attribute);
        TFont ruler;
        ruler.setName(QStringLiteral("DejaVu Sans"));
        ruler.setHeight(-11);
        TFont other;
        other.Assign(ruler);
        other.setHeight(-20);
        QCOMPARE(ruler.toQFont().pixelSize(), 11);
        QCOMPARE(other.toQFont().pixelSize(), 20);
        const QFont before = ruler.toQFont();
        QCOMPARE(before.pixelSize(), 11);

        if (attribute == "name") ruler.setName(QStringLiteral("DejaVu Serif"));
        if (attribute == "height") ruler.setHeight(-13);
        if (attribute == "bold") ruler.setStyle(TFont::fsBold);
        if (attribute == "italic") ruler.setStyle(TFont::fsItalic);
        if (attribute == "underline") ruler.setStyle(TFont::fsUnderline);
        if (attribute == "pitch") ruler.setPitch(TFont::fpFixed);
        if (attribute == "cell") ruler.setHeight(14);
        const QFont after = ruler.toQFont();
        QVERIFY(after != before);
        QCOMPARE(after.family(), attribute == "name" ? QStringLiteral("DejaVu Serif")
                                                     : QStringLiteral("DejaVu Sans"));
        if (attribute == "height") QCOMPARE(after.pixelSize(), 13);
        QCOMPARE(after.bold(), attribute == "bold");
        QCOMPARE(after.italic(), attribute == "italic");
        QCOMPARE(after.underline(), attribute == "underline");
        QCOMPARE(after.fixedPitch(), attribute == "pitch");
        // And back: the font made first, not the one made last.
        other.toQFont();
        ruler.Assign(other);
        ruler.setHeight(-11);
        QCOMPARE(ruler.toQFont(), before);
        QCOMPARE(other.toQFont().pixelSize(), 20);
    }
};

QTEST_MAIN(TestFont)
#include "tst_font.moc"
