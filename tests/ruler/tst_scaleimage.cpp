#include "platform/Canvas.h"
#include "ruler/ScaleImage.h"
#include "ruler/Turn.h"

#include <QtTest>

namespace {

constexpr TColor kYellow = zv::rgb(255, 255, 128);
constexpr TColor kRed = zv::rgb(255, 0, 0);
const QSize kSize(200, 20);

} // namespace

// The pictures a ruler control keeps between paints: drawn again exactly when what they show
// may have changed, and the turned one never older than the flat one it is made from.
class TestScaleImage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void drawnAgainOnlyWhenStale_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("nothing") << "nothing" << false;
        QTest::newRow("invalidated") << "invalidate" << true;
        QTest::newRow("the turned one invalidated") << "invalidateTurned" << false;
        QTest::newRow("another size") << "size" << true;
        QTest::newRow("another resolution") << "resolution" << true;
    }

    void drawnAgainOnlyWhenStale() {
        QFETCH(QString, change);
        QFETCH(bool, drawn);
        ScaleImage image;
        int draws = 0;
        const ScaleImage::Draw draw = [&](Canvas& c) {
            ++draws;
            c.setBrushColor(kYellow);
            c.fillRect(QRect(QPoint(), kSize));
        };
        image.flat(kSize, 96, draw, kYellow, 255);
        QCOMPARE(draws, 1);
        if (change == "invalidate") image.invalidate();
        if (change == "invalidateTurned") image.invalidateTurned();
        const QSize size = change == "size" ? QSize(201, 20) : kSize;
        const double r = change == "resolution" ? 96.5 : 96;
        const QImage& flat = image.flat(size, r, draw, kYellow, 255);
        QCOMPARE(draws, drawn ? 2 : 1);
        QCOMPARE(flat.size(), size);
        QVERIFY(!image.translucent());
    }

    // A property changed while the ruler is turned (its colour, say): the turned picture
    // shows the scale drawn anew, not the one it was made from before.
    void turnedFollowsTheFlatScale() {
        ScaleImage image;
        TColor colour = kYellow;
        const ScaleImage::Draw draw = [&](Canvas& c) {
            c.setBrushColor(colour);
            c.fillRect(QRect(QPoint(), kSize));
        };
        const zv::turn::TurnedRuler turn(QRect(QPoint(), kSize), 300);
        const QRect shown(QPoint(), turn.box().size());
        const QPoint middle = turn.rulerToBox().map(QPointF(100.5, 10.5)).toPoint();

        image.flat(kSize, 96, draw, colour, 255);
        QCOMPARE(image.turned(turn, shown).pixelColor(middle), zv::toQColor(kYellow));
        QVERIFY(image.turnedMask().contains(middle));

        colour = kRed;
        image.invalidate();
        image.flat(kSize, 96, draw, colour, 255);
        QCOMPARE(image.turned(turn, shown).pixelColor(middle), zv::toQColor(kRed));
    }
};

QTEST_MAIN(TestScaleImage)
#include "tst_scaleimage.moc"
