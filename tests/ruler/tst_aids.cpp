#include "platform/Font.h"
#include "ruler/Aids.h"
#include "tests/support/RecordingCanvas.h"

#include <QRegion>
#include <QtTest>
#include <optional>

using R = RulerTypes;
using Text = RecordingCanvas::Text;

namespace {
// Colours in the settings' order, red in the low byte.
constexpr TColor kRed = 0x0000FF;
constexpr TColor kGreen = 0x008000;
constexpr TColor kBlueFont = 0xFF0000;
constexpr TColor kYellowRuler = 0x80FFFF;

RulerPaintState ruler(const QString& edge, int extent, int thickness = 27) {
    RulerPaintState s;
    s.units = R::unPixel;
    s.color = kYellowRuler;
    if (edge == QLatin1String("bottom") || edge == QLatin1String("top") ||
        edge == QLatin1String("none")) {
        s.positionH = edge == QLatin1String("bottom") ? R::alhBottom
                      : edge == QLatin1String("top")  ? R::alhTop
                                                      : R::alhNone;
        s.width = extent;
        s.height = thickness;
    } else {
        s.positionH = R::alhNone;
        s.positionV = edge == QLatin1String("right") ? R::alvRight : R::alvLeft;
        s.hRuler = false;
        s.width = thickness;
        s.height = extent;
    }
    return s;
}

struct Painted {
    TFont font;
    RecordingCanvas canvas;
    explicit Painted(RulerPaintState s, const AidsState& a, double ppi = 96) {
        font.setName(QStringLiteral("Arial"));
        font.setHeight(-11);
        font.setColor(kBlueFont);
        s.font = &font;
        paintAids(canvas, s, ppi, a);
    }
};
} // namespace

class TestAids : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Where the line and the readout box go, for a text of 30 × 13 (a box of 36 × 15): after
    // the line with a pixel between, before it where it would not fit, across the thickness
    // at the edge away from the ticks.
    void placement_data() {
        QTest::addColumn<QString>("edge");
        QTest::addColumn<int>("extent");
        QTest::addColumn<int>("thickness");
        QTest::addColumn<int>("pointer");
        QTest::addColumn<QSize>("text");
        QTest::addColumn<QRect>("line");
        QTest::addColumn<QRect>("box");
        const QSize t(30, 13);
        QTest::newRow("bottom, middle")
            << "bottom" << 200 << 27 << 100 << t << QRect(100, 0, 1, 27) << QRect(102, 0, 36, 15);
        QTest::newRow("bottom, first pixel")
            << "bottom" << 200 << 27 << 0 << t << QRect(0, 0, 1, 27) << QRect(2, 0, 36, 15);
        QTest::newRow("bottom, just fits after")
            << "bottom" << 200 << 27 << 162 << t << QRect(162, 0, 1, 27) << QRect(164, 0, 36, 15);
        QTest::newRow("bottom, one too far: before")
            << "bottom" << 200 << 27 << 163 << t << QRect(163, 0, 1, 27) << QRect(126, 0, 36, 15);
        QTest::newRow("bottom, last pixel")
            << "bottom" << 200 << 27 << 199 << t << QRect(199, 0, 1, 27) << QRect(162, 0, 36, 15);
        QTest::newRow("top") << "top" << 200 << 27 << 100 << t << QRect(100, 0, 1, 27)
                             << QRect(102, 12, 36, 15);
        QTest::newRow("top, last pixel")
            << "top" << 200 << 27 << 199 << t << QRect(199, 0, 1, 27) << QRect(162, 12, 36, 15);
        QTest::newRow("no edge is top")
            << "none" << 200 << 27 << 100 << t << QRect(100, 0, 1, 27) << QRect(102, 12, 36, 15);
        QTest::newRow("right, middle")
            << "right" << 200 << 27 << 100 << t << QRect(0, 100, 27, 1) << QRect(0, 102, 36, 15);
        QTest::newRow("right, first pixel")
            << "right" << 200 << 27 << 0 << t << QRect(0, 0, 27, 1) << QRect(0, 2, 36, 15);
        QTest::newRow("right, last pixel")
            << "right" << 200 << 27 << 199 << t << QRect(0, 199, 27, 1) << QRect(0, 183, 36, 15);
        // Wider than the ruler: it keeps its beginning in view.
        QTest::newRow("left, wide text")
            << "left" << 200 << 27 << 100 << t << QRect(0, 100, 27, 1) << QRect(0, 102, 36, 15);
        QTest::newRow("left, narrow text") << "left" << 200 << 27 << 100 << QSize(15, 13)
                                           << QRect(0, 100, 27, 1) << QRect(6, 102, 21, 15);
        QTest::newRow("left, last pixel") << "left" << 200 << 27 << 199 << QSize(15, 13)
                                          << QRect(0, 199, 27, 1) << QRect(6, 183, 21, 15);
        // Fits on neither side: the side with more room.
        QTest::newRow("short, more room before")
            << "bottom" << 40 << 27 << 20 << t << QRect(20, 0, 1, 27) << QRect(-17, 0, 36, 15);
        QTest::newRow("short, more room after")
            << "bottom" << 40 << 27 << 15 << t << QRect(15, 0, 1, 27) << QRect(17, 0, 36, 15);
        QTest::newRow("thinner than the box")
            << "top" << 200 << 10 << 50 << t << QRect(50, 0, 1, 10) << QRect(52, 0, 36, 15);
    }
    void placement() {
        QFETCH(QString, edge);
        QFETCH(int, extent);
        QFETCH(int, thickness);
        QFETCH(int, pointer);
        QFETCH(QSize, text);
        QFETCH(QRect, line);
        QFETCH(QRect, box);
        const ReadoutLayout l = layoutReadout(ruler(edge, extent, thickness), pointer, text);
        QCOMPARE(l.line, line);
        QCOMPARE(l.box, box);
        QCOMPARE(l.text, box.topLeft() + QPoint(3, 1));
    }

    // At every place along rulers of several lengths: the box never covers the line, and
    // on a ruler long enough for a box on both sides it stays inside the ruler.
    void boxNeverCoversTheLine() {
        for (const char* name : {"bottom", "top", "right", "left"}) {
            const QString edge = QString::fromLatin1(name);
            for (const int extent : {27, 40, 77, 200}) {
                const RulerPaintState s = ruler(edge, extent);
                const QRect control(QPoint(0, 0), s.size());
                for (int p = 0; p < extent; ++p) {
                    const ReadoutLayout l = layoutReadout(s, p, QSize(30, 13));
                    QVERIFY2(
                        !l.box.intersects(l.line),
                        qPrintable(QStringLiteral("%1 %2 at %3").arg(edge).arg(extent).arg(p)));
                    const int length = s.hRuler ? l.box.width() : l.box.height();
                    if (extent >= 2 * length + 3) {
                        const QRect along = s.hRuler ? QRect(l.box.x(), 0, l.box.width(), 1)
                                                     : QRect(0, l.box.y(), 1, l.box.height());
                        QVERIFY(control.contains(along));
                    }
                }
            }
        }
    }

    // A reading caught on an edge tells itself by its border in the line's red; the rest of
    // the box keeps the ruler's colours.
    void readoutIsDrawnInTheRulersColours_data() {
        QTest::addColumn<bool>("snapped");
        QTest::addColumn<TColor>("border");
        QTest::newRow("free") << false << kBlueFont;
        QTest::newRow("caught on an edge") << true << kRed;
    }
    void readoutIsDrawnInTheRulersColours() {
        QFETCH(bool, snapped);
        QFETCH(TColor, border);
        AidsState a;
        a.pointer = 237;
        a.snapped = snapped;
        Painted p(ruler("bottom", 525), a);
        const RecordingCanvas& c = p.canvas;
        // "237 pix": 7 characters of 6 pixels, a cell of 13: a box of 48 × 15 after the line.
        QCOMPARE(c.texts, (QList<Text>{{{242, 1}, "237 pix"}}));
        QCOMPARE(c.fills.size(), 3);
        QCOMPARE(c.fills[0].rect, QRect(239, 0, 48, 15));
        QCOMPARE(c.fills[0].color, border);
        QCOMPARE(c.fills[1].rect, QRect(240, 1, 46, 13));
        QCOMPARE(c.fills[1].color, kYellowRuler);
        QCOMPARE(c.fills[2].rect, QRect(237, 0, 1, 27));
        QCOMPARE(c.fills[2].color, kRed);
        QCOMPARE(c.fontColor, kBlueFont);
        // The text leaves its background alone.
        QCOMPARE(c.ops.lastIndexOf(RecordingCanvas::Op::BrushClear),
                 c.ops.lastIndexOf(RecordingCanvas::Op::TextOut) - 1);
        QVERIFY(c.lines.isEmpty()); // the black pen stays the scale's
    }

    // Under a drawing scale the box holds the scaled reading and the scale, and grows with
    // them; the line stays where it was.
    void readoutUnderAScale() {
        AidsState a;
        a.pointer = 237;
        a.scale = *DrawingScale::of(2, 1);
        Painted p(ruler("bottom", 525), a);
        const RecordingCanvas& c = p.canvas;
        const QString text = QStringLiteral("118,5 pix  2:1");
        QCOMPARE(c.texts, (QList<Text>{{{242, 1}, text}}));
        QCOMPARE(c.fills[0].rect, QRect(QPoint(239, 0), c.textExtent(text) + QSize(6, 2)));
        QCOMPARE(c.fills.last().rect, QRect(237, 0, 1, 27));

        a.marks = {100};
        a.scale = *DrawingScale::of(1, 100);
        RulerPaintState cm = ruler("bottom", 525);
        cm.units = R::unCM;
        QCOMPARE(visibleReadout(cm, 96, a), QStringLiteral("Δ 3,62 m  1:100"));

        // A turned ruler's readout ends with the angle, after the scale.
        a.tenths = 300;
        QCOMPARE(visibleReadout(cm, 96, a), QStringLiteral("Δ 3,62 m  1:100  30,0°"));
        a.scale = DrawingScale();
        a.marks.clear();
        a.tenths = -1799;
        QCOMPARE(visibleReadout(cm, 96, a), QStringLiteral("6,27 cm  -179,9°"));
        a.pointerShown = false;
        QVERIFY(visibleReadout(cm, 96, a).isNull());
    }

    void marksAndTheReadoutFromTheNewest_data() {
        QTest::addColumn<QString>("edge");
        QTest::addColumn<QList<int>>("marks");
        QTest::addColumn<int>("pointer"); // -1: not over the ruler
        QTest::addColumn<bool>("showPointer");
        QTest::addColumn<QList<QRect>>("greens");
        QTest::addColumn<QString>("text"); // empty: no readout
        QTest::newRow("mark 100, pointer 337") << "bottom" << QList<int>{100} << 337 << true
                                               << QList<QRect>{{100, 0, 1, 27}} << "Δ 237 pix";
        QTest::newRow("newest mark is the reference")
            << "top" << QList<int>{100, 400} << 237 << true
            << QList<QRect>{{100, 0, 1, 27}, {400, 0, 1, 27}} << "Δ -163 pix";
        QTest::newRow("vertical") << "right" << QList<int>{10, 150} << 20 << true
                                  << QList<QRect>{{0, 10, 27, 1}, {0, 150, 27, 1}} << "Δ -130 pix";
        QTest::newRow("pointer away: marks only")
            << "left" << QList<int>{10} << -1 << true << QList<QRect>{{0, 10, 27, 1}} << "";
        QTest::newRow("pointer line off: marks only")
            << "bottom" << QList<int>{10} << 50 << false << QList<QRect>{{10, 0, 1, 27}} << "";
    }
    void marksAndTheReadoutFromTheNewest() {
        QFETCH(QString, edge);
        QFETCH(QList<int>, marks);
        QFETCH(int, pointer);
        QFETCH(bool, showPointer);
        QFETCH(QList<QRect>, greens);
        QFETCH(QString, text);
        RulerPaintState s = ruler(edge, 525);
        AidsState a;
        a.pointerShown = showPointer;
        a.marks = marks;
        if (pointer >= 0) a.pointer = pointer;
        Painted p(s, a);
        QList<QRect> drawnGreen;
        for (const RecordingCanvas::Fill& f : p.canvas.fills)
            if (f.color == kGreen) drawnGreen << f.rect;
        QCOMPARE(drawnGreen, greens);
        // Marks first, so the readout and the red line lie over them.
        for (int k = 0; k < greens.size(); ++k)
            QCOMPARE(p.canvas.fills[k].color, kGreen);
        if (text.isEmpty()) {
            QVERIFY(p.canvas.texts.isEmpty());
            QCOMPARE(p.canvas.fills.size(), greens.size());
        } else {
            QCOMPARE(p.canvas.texts.size(), 1);
            QCOMPARE(p.canvas.texts[0].text, text);
            QCOMPARE(p.canvas.fills.last().color, kRed);
        }
    }

    void idleAidsDrawNothing() {
        AidsState a;
        Painted p(ruler("bottom", 525), a);
        QVERIFY(p.canvas.ops.isEmpty());
    }

    // The strips cover every pixel that the aids paint, so a partial repaint leaves no
    // trace of an old line or readout; and they stay within the control.
    void stripsCoverWhatIsPainted_data() {
        QTest::addColumn<QString>("edge");
        QTest::addColumn<int>("pointer");
        QTest::addColumn<QList<int>>("marks");
        QTest::addColumn<QString>("scale");
        QTest::newRow("bottom") << "bottom" << 237 << QList<int>{} << "1:1";
        QTest::newRow("bottom, far end") << "bottom" << 199 << QList<int>{3} << "1:1";
        QTest::newRow("top, first pixel") << "top" << 0 << QList<int>{150, 160} << "1:1";
        QTest::newRow("right") << "right" << 120 << QList<int>{} << "1:1";
        QTest::newRow("left, far end") << "left" << 199 << QList<int>{0, 199} << "1:1";
        QTest::newRow("marks outside") << "bottom" << 20 << QList<int>{-5, 250} << "1:1";
        QTest::newRow("scaled, far end") << "bottom" << 199 << QList<int>{3} << "2:1";
        QTest::newRow("scaled, vertical") << "right" << 120 << QList<int>{} << "1:33.3";
    }
    void stripsCoverWhatIsPainted() {
        QFETCH(QString, edge);
        QFETCH(int, pointer);
        QFETCH(QList<int>, marks);
        QFETCH(QString, scale);
        AidsState a;
        a.pointer = pointer;
        a.marks = marks;
        a.scale = *DrawingScale::fromStoredText(scale);
        RulerPaintState s = ruler(edge, 200);
        Painted p(s, a);
        s.font = &p.font;
        const QRect control(QPoint(0, 0), s.size());
        const RecordingCanvas& c = p.canvas;
        // What the control repaints: each mark's line and the pointer's strip.
        QList<QRect> strips;
        for (int m : a.marks)
            if (const QRect r = markLine(s, m).intersected(control); !r.isEmpty()) strips << r;
        if (const QRect r =
                pointerStrip(s, 96, a, [&c](const QString& t) { return c.textExtent(t); });
            !r.isEmpty())
            strips << r;
        QRegion covered;
        for (const QRect& r : strips) {
            QVERIFY(control.contains(r));
            covered += r;
        }
        QRegion painted;
        for (const RecordingCanvas::Fill& f : c.fills)
            painted += f.rect.intersected(control);
        for (const Text& t : c.texts)
            painted += QRect(t.at, c.textExtent(t.text)).intersected(control);
        QCOMPARE(painted.subtracted(covered), QRegion());
        // The pointer's strip spans the line and the box, not the whole ruler.
        const QRect strip =
            pointerStrip(s, 96, a, [&c](const QString& t) { return c.textExtent(t); });
        QVERIFY(strip.width() * strip.height() < control.width() * control.height() / 2);
    }

    // Painted with the extent a move measured for its strip, not the surface's own: the box
    // is laid out from that extent, so it stands exactly where the strip was repainted.
    void readoutLaidOutFromTheMeasureGiven_data() {
        QTest::addColumn<QString>("edge");
        QTest::addColumn<int>("pointer");
        QTest::newRow("bottom") << "bottom" << 40;
        QTest::newRow("bottom, far end") << "bottom" << 190;
        QTest::newRow("right") << "right" << 60;
    }
    void readoutLaidOutFromTheMeasureGiven() {
        QFETCH(QString, edge);
        QFETCH(int, pointer);
        AidsState a;
        a.pointer = pointer;
        TFont font;
        font.setHeight(-11);
        RulerPaintState s = ruler(edge, 200);
        s.font = &font;
        // Wider and taller than the recording surface's own 6 pixels a character.
        QStringList measured;
        const TextMeasure measure = [&measured](const QString& t) {
            measured << t;
            return QSize(9 * int(t.size()), 17);
        };
        RecordingCanvas c;
        paintAids(c, s, 96, a, measure);
        QCOMPARE(measured, QStringList{visibleReadout(s, 96, a)});
        const ReadoutLayout l = layoutReadout(s, pointer, measure(measured.first()));
        QVERIFY(!c.fills.isEmpty());
        QCOMPARE(c.fills.first().rect, l.box);
        const QList<Text> texts{Text{l.text, measured.first()}};
        QCOMPARE(c.texts, texts);
        QVERIFY(
            pointerStrip(s, 96, a, measure).contains(l.box.intersected(QRect(QPoint(), s.size()))));
    }

    // A middle click pins a mark, or takes away the nearest one within 2 pixels (the newer
    // of two as near); no more than 16; the newest remaining mark is the reference.
    void toggleMarks_data() {
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<int>("at");
        QTest::addColumn<QList<int>>("after");
        QTest::addColumn<int>("changed"); // -1: nothing
        QTest::newRow("first") << QList<int>{} << 100 << QList<int>{100} << 100;
        QTest::newRow("2 after removes") << QList<int>{100} << 102 << QList<int>{} << 100;
        QTest::newRow("2 before removes") << QList<int>{100} << 98 << QList<int>{} << 100;
        QTest::newRow("on it removes") << QList<int>{5, 100} << 100 << QList<int>{5} << 100;
        QTest::newRow("3 away pins") << QList<int>{100} << 103 << QList<int>{100, 103} << 103;
        QTest::newRow("-3 away pins") << QList<int>{100} << 97 << QList<int>{100, 97} << 97;
        QTest::newRow("nearest of two") << QList<int>{100, 103} << 102 << QList<int>{100} << 103;
        QTest::newRow("as near: the newer")
            << QList<int>{100, 104} << 102 << QList<int>{100} << 104;
        QTest::newRow("as near, other order")
            << QList<int>{104, 100} << 102 << QList<int>{104} << 100;
        QTest::newRow("removing the newest")
            << QList<int>{100, 200, 300} << 300 << QList<int>{100, 200} << 300;
        QTest::newRow("removing one between")
            << QList<int>{100, 200, 300} << 199 << QList<int>{100, 300} << 200;
        QList<int> full;
        for (int k = 0; k < 16; ++k)
            full << 10 * k;
        QList<int> fullLessLast = full.mid(0, 15);
        QTest::newRow("17th is not pinned") << full << 300 << full << -1;
        QTest::newRow("full, removing still works") << full << 152 << fullLessLast << 150;
        QList<int> pinnedAgain = fullLessLast;
        pinnedAgain << 300;
        QTest::newRow("room again") << fullLessLast << 300 << pinnedAgain << 300;
    }
    void toggleMarks() {
        QFETCH(QList<int>, before);
        QFETCH(int, at);
        QFETCH(QList<int>, after);
        QFETCH(int, changed);
        QList<int> marks = before;
        const std::optional<int> result = toggleMark(marks, at);
        QCOMPARE(marks, after);
        QCOMPARE(result.value_or(-1), changed);
        AidsState a;
        a.marks = marks;
        QCOMPARE(a.reference(), after.isEmpty() ? std::nullopt : std::optional(after.last()));
    }
};

QTEST_GUILESS_MAIN(TestAids)
#include "tst_aids.moc"
