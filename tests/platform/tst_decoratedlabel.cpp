#include "platform/DecoratedLabel.h"
#include "platform/Screen.h"

#include <QSet>
#include <QtTest>

class TestDecoratedLabel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void highlightColor_data();
    void highlightColor();
    void faceBandColor_data();
    void faceBandColor();
    void faceBandRows_data();
    void faceBandRows();
    void bandsTileTheFace();
    void renderedTitle();
    void emptyTextDrawsNothing();
    void shadowShowsOnlyWithDepth();
};

void TestDecoratedLabel::highlightColor_data() {
    QTest::addColumn<int>("distance");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("farthest is maroon") << 10 << QColor(128, 0, 0);
    QTest::newRow("next to farthest") << 9 << QColor(142, 28, 0);
    QTest::newRow("middle") << 5 << QColor(199, 142, 0);
    QTest::newRow("nearest is the font colour") << 1 << QColor(255, 255, 0);
}

void TestDecoratedLabel::highlightColor() {
    QFETCH(int, distance);
    QFETCH(QColor, expected);
    QCOMPARE(zv::highlightColor(distance), expected);
}

void TestDecoratedLabel::faceBandColor_data() {
    QTest::addColumn<int>("band");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("top band red") << 0 << QColor(255, 0, 0);
    QTest::newRow("band 7") << 7 << QColor(255, 119, 0);
    QTest::newRow("bottom band yellow") << 15 << QColor(255, 255, 0);
}

void TestDecoratedLabel::faceBandColor() {
    QFETCH(int, band);
    QFETCH(QColor, expected);
    QCOMPARE(zv::faceBandColor(band), expected);
}

void TestDecoratedLabel::faceBandRows_data() {
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("end");
    // 49 pixels high: (H − 1) / 15 = 3.2 rows a band, bounds rounded, face 10 rows down.
    QTest::newRow("49 band 0") << 0 << 49 << 10 << 13;
    QTest::newRow("49 band 7") << 7 << 49 << 32 << 36;
    QTest::newRow("49 band 14") << 14 << 49 << 55 << 58;
    // The last band reaches a fifteenth beyond the label, where the image cuts it off.
    QTest::newRow("49 band 15") << 15 << 49 << 58 << 61;
    QTest::newRow("16 high: one row a band") << 4 << 16 << 14 << 15;
    QTest::newRow("1 high: empty bands") << 3 << 1 << 10 << 10;
}

void TestDecoratedLabel::faceBandRows() {
    QFETCH(int, band);
    QFETCH(int, height);
    QFETCH(int, first);
    QFETCH(int, end);
    QCOMPARE(zv::faceBandRows(band, height), (zv::BandRows{first, end}));
}

void TestDecoratedLabel::bandsTileTheFace() {
    // Whatever the height, the bands follow each other without gap or overlap from the
    // face's top row on, sixteen fifteenths of H − 1 rows in all.
    for (int h = 1; h <= 200; ++h) {
        QCOMPARE(zv::faceBandRows(0, h).first, 10);
        for (int i = 0; i < 15; ++i)
            QCOMPARE(zv::faceBandRows(i, h).end, zv::faceBandRows(i + 1, h).first);
        QCOMPARE(zv::faceBandRows(15, h).end, 10 + zv::roundEven(16.0 * (h - 1) / 15));
    }
}

namespace {
void setTitleLook(DecoratedLabel& label) {
    label.resize(281, 49);
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(33);
    f.setBold(true);
    label.setFont(f);
    label.setText(QStringLiteral("Bildschirm-Lineal"));
}

int bandAt(int row, int height, int offset) {
    for (int i = 0; i < 16; ++i) {
        const zv::BandRows rows = zv::faceBandRows(i, height, offset);
        if (row >= rows.first && row < rows.end) return i;
    }
    return row < offset ? 0 : 15;
}
} // namespace

void TestDecoratedLabel::renderedTitle() {
    // The bare face, without highlight, tells which pixels the glyphs cover fully.
    DecoratedLabel bare;
    setTitleLook(bare);
    bare.setHighlightDepth(0);
    const QImage face = bare.render().convertToFormat(QImage::Format_ARGB32);

    DecoratedLabel title;
    setTitleLook(title);
    const QImage img = title.render().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(img.size(), QSize(281, 49));
    // Transparent where no copy of the text reaches.
    QCOMPARE(qAlpha(img.pixel(0, 48)), 0);

    int checked = 0;
    QSet<QRgb> seen;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (qAlpha(img.pixel(x, y)) == 255) seen.insert(img.pixel(x, y));
            const QRgb bareColour = face.pixel(x, y);
            if (qAlpha(bareColour) != 255) continue;
            // The bare face takes its row's band colour, counted from its own top.
            QCOMPARE(bareColour, zv::faceBandColor(bandAt(y, 49, 0)).rgb());
            // In the title the face lies 10 right and 10 down, on top of every copy.
            if (x + 10 < img.width() && y + 10 < img.height()) {
                QCOMPARE(img.pixel(x + 10, y + 10),
                         zv::faceBandColor(bandAt(y + 10, 49, 10)).rgb());
                ++checked;
            }
        }
    }
    QVERIFY(checked > 100);
    // The farthest highlight copy shows at the glyphs' upper left edges, the middle one
    // behind it; band 7 crosses the stems.
    QVERIFY(seen.contains(zv::highlightColor(10).rgb()));
    QVERIFY(seen.contains(zv::highlightColor(5).rgb()));
    QVERIFY(seen.contains(zv::faceBandColor(7).rgb()));
}

void TestDecoratedLabel::emptyTextDrawsNothing() {
    DecoratedLabel label;
    label.resize(50, 20);
    const QImage img = label.render().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            QCOMPARE(qAlpha(img.pixel(x, y)), 0);
}

void TestDecoratedLabel::shadowShowsOnlyWithDepth() {
    DecoratedLabel label;
    label.resize(120, 40);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(20);
    f.setBold(true);
    label.setFont(f);
    label.setText(QStringLiteral("Lineal"));

    // At depth 0 the shadow's colour makes no difference: nothing of it shows.
    const QImage maroon = label.render();
    label.setShadowColor(QColor(0, 0, 255));
    QCOMPARE(label.render(), maroon);

    label.setShadowDepth(2);
    QImage blue = label.render().convertToFormat(QImage::Format_ARGB32);
    bool anyBlue = false;
    for (int y = 0; y < blue.height() && !anyBlue; ++y)
        for (int x = 0; x < blue.width() && !anyBlue; ++x)
            anyBlue = blue.pixel(x, y) == qRgb(0, 0, 255);
    QVERIFY(anyBlue);
}

QTEST_MAIN(TestDecoratedLabel)
#include "tst_decoratedlabel.moc"
