#include "platform/Font.h"
#include "platform/QtCanvas.h"
#include "platform/Screen.h"
#include "ruler/Scale.h"
#include "ruler/zvXYRul.h"
#include "tests/support/RecordingCanvas.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QSignalSpy>
#include <QtTest>
#include <limits>

using R = TzvXYRul;

namespace {
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kBlue(0, 0, 255);
const QColor kYellow(255, 255, 128);

// The scale drawn straight onto an image, as the control drew itself before it kept a
// picture of its scale.
QImage paintedDirectly(const R& r) {
    QImage image(r.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    QtCanvas canvas(painter);
    r.Paint(canvas);
    return image;
}

QImage rendered(R& r) {
    QImage image(r.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    r.render(&image);
    return image;
}

bool columnIs(const QImage& image, int x, const QColor& c) {
    for (int y = 0; y < image.height(); ++y)
        if (image.pixelColor(x, y) != c) return false;
    return true;
}

bool rowIs(const QImage& image, int y, const QColor& c) {
    for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) != c) return false;
    return true;
}

// Collects the regions that the control repaints.
class PaintRecorder : public QObject {
public:
    QRegion painted;
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(e)->region();
            ++paints;
        }
        return false;
    }
};
} // namespace

class TestRulerWidget : public QObject {
    Q_OBJECT
    QWidget* m_window = nullptr;
    R* m_ruler = nullptr;

    // The pointer moves as the window system reports it to the window, so that the ruler
    // gets its enter and leave events as on a desktop.
    void moveOver(QPoint p) {
        QTest::mouseMove(m_window->windowHandle(), m_ruler->mapTo(m_window, p));
    }
    // To a point of the window outside the ruler.
    void moveAway() { QTest::mouseMove(m_window->windowHandle(), QPoint(650, 380)); }
    QPoint inWindow(QPoint p) const { return m_ruler->mapTo(m_window, p); }

private Q_SLOTS:
    void init() {
        m_window = new QWidget;
        zv::setScreenPixelsPerInch(*m_window, 96);
        m_window->resize(700, 400);
        m_ruler = new R(m_window);
        m_ruler->setBounds(10, 10, 525, 27);
        m_ruler->setUnits(R::unPixel);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        moveAway();
        QVERIFY(!m_ruler->pointerPosition());
    }

    void cleanup() {
        delete m_window;
        m_window = nullptr;
        m_ruler = nullptr;
    }

    // With the pointer elsewhere and no marks, the control shows exactly the scale that a
    // direct paint gives, also after every kind of change once the scale has been kept.
    void idleShowsExactlyTheScale_data() {
        QTest::addColumn<QString>("change");
        for (const char* c :
             {"none", "units", "offset", "offset unit", "colour", "font", "font colour", "vertical",
              "top", "resized", "resolution", "logical resolution", "aids used and gone"})
            QTest::newRow(c) << QString::fromLatin1(c);
    }
    void idleShowsExactlyTheScale() {
        QFETCH(QString, change);
        R& r = *m_ruler;
        QCOMPARE(rendered(r), paintedDirectly(r)); // the scale is now kept
        if (change == "units") r.setUnits(R::unCM);
        if (change == "offset") r.setOffset(-33);
        if (change == "offset unit") {
            r.setOffset(100);
            rendered(r);
            r.setOffsetUnit(R::unInch128);
        }
        if (change == "colour") r.setColor(0x00FF00);
        if (change == "font") r.Font()->setHeight(-15);
        if (change == "font colour") r.Font()->setColor(0x0000FF);
        if (change == "vertical") {
            r.setPositionV(R::alvRight);
            r.setBounds(10, 10, 27, 80);
        }
        if (change == "top") r.setPositionH(R::alhTop);
        if (change == "resized") r.setBounds(10, 10, 300, 27);
        if (change == "resolution") {
            r.setUnits(R::unInches);
            rendered(r);
            r.setScaleResolution(108.79);
        }
        if (change == "logical resolution") {
            r.setUnits(R::unCM);
            rendered(r);
            zv::setScreenPixelsPerInch(r, 120);
        }
        if (change == "aids used and gone") {
            moveOver(QPoint(237, 5));
            QTest::mouseClick(m_ruler, Qt::MiddleButton, {}, QPoint(100, 5));
            rendered(r);
            QTest::mouseClick(m_ruler, Qt::MiddleButton, {}, QPoint(101, 5));
            moveAway();
        }
        const QImage shown = rendered(r);
        const QImage direct = paintedDirectly(r);
        QCOMPARE(shown, direct);
    }

    // The pointer over column 237 of a pixel ruler without offset: a red column across the
    // whole thickness, the readout right of it, "237 pix"; gone when the pointer leaves.
    void pointerLineAndReadout() {
        moveOver(QPoint(237, 12));
        QCOMPARE(m_ruler->pointerPosition(), 237);
        QCOMPARE(m_ruler->readoutText(), QStringLiteral("237 pix"));
        const QImage shown = rendered(*m_ruler);
        QVERIFY(columnIs(shown, 237, kRed));
        QVERIFY(!columnIs(shown, 236, kRed));
        QVERIFY(!columnIs(shown, 238, kRed));
        // The box: its border in the font's colour, inside the ruler's colour, a pixel of
        // scale between it and the line, at the top, away from the bottom edge's ticks.
        QCOMPARE(shown.pixelColor(239, 0), kBlue);
        QCOMPARE(shown.pixelColor(239, 5), kBlue);
        QCOMPARE(shown.pixelColor(240, 1), kYellow);
        QCOMPARE(shown.pixelColor(238, 0), kYellow);

        moveAway();
        QVERIFY(!m_ruler->pointerPosition());
        QCOMPARE(rendered(*m_ruler), paintedDirectly(*m_ruler));
        // Still readable for copying: what was shown last.
        QCOMPARE(m_ruler->readoutText(), QStringLiteral("237 pix"));
    }

    void readoutSwitchesSidesAtTheFarEnd() {
        moveOver(QPoint(524, 12));
        const QImage shown = rendered(*m_ruler);
        QVERIFY(columnIs(shown, 524, kRed));
        QCOMPARE(shown.pixelColor(522, 0), kBlue); // the box's right border, before the line
        QCOMPARE(shown.pixelColor(523, 0), kYellow);
    }

    void verticalRulerReadsDown() {
        m_ruler->setPositionV(R::alvLeft);
        m_ruler->setBounds(10, 10, 27, 300);
        m_ruler->setUnits(R::unCM);
        moveOver(QPoint(20, 150));
        QCOMPARE(m_ruler->pointerPosition(), 150);
        QCOMPARE(m_ruler->readoutText(), QStringLiteral("3,97 cm"));
        QVERIFY(rowIs(rendered(*m_ruler), 150, kRed));
    }

    // A pointer move repaints the strips of the old and the new line and readout only.
    void pointerMoveRepaintsOnlyItsStrips() {
        PaintRecorder recorder;
        m_ruler->installEventFilter(&recorder);
        moveOver(QPoint(100, 12));
        QTRY_VERIFY(recorder.painted.contains(QPoint(100, 12)));
        recorder.painted = QRegion();
        moveOver(QPoint(300, 12));
        QTRY_VERIFY(recorder.painted.contains(QPoint(300, 12)));
        const QRegion painted = recorder.painted;
        QVERIFY(painted.contains(QPoint(100, 0))); // the old line is taken away
        QVERIFY(painted.contains(QPoint(100, 26)));
        QVERIFY(!painted.contains(QPoint(0, 0)));
        QVERIFY(!painted.contains(QPoint(200, 12)));
        QVERIFY(!painted.contains(QPoint(524, 0)));
        QVERIFY(painted.boundingRect().width() < 525);
        m_ruler->removeEventFilter(&recorder);
    }

    // A middle click pins a mark and still reaches the handlers as a press; the readout
    // then measures from it; a middle click within 2 pixels takes it away.
    void middleClickPinsAndRemovesMarks() {
        QSignalSpy downs(m_ruler, &R::MouseDown);
        QTest::mouseClick(m_ruler, Qt::MiddleButton, {}, QPoint(100, 12));
        QCOMPARE(m_ruler->markCount(), 1);
        QCOMPARE(downs.size(), 1);
        QCOMPARE(downs[0][0].value<Qt::MouseButton>(), Qt::MiddleButton);
        QCOMPARE(downs[0][3].toInt(), 100);
        QCOMPARE(downs[0][4].toInt(), 12);

        moveOver(QPoint(337, 12));
        QCOMPARE(m_ruler->readoutText(), QStringLiteral("Δ 237 pix"));
        const QImage shown = rendered(*m_ruler);
        QVERIFY(columnIs(shown, 100, kGreen));
        QVERIFY(columnIs(shown, 337, kRed));

        QTest::mouseClick(m_ruler, Qt::MiddleButton, {}, QPoint(102, 12));
        QCOMPARE(m_ruler->markCount(), 0);
        QCOMPARE(m_ruler->readoutText(), QStringLiteral("337 pix"));
        moveAway();
        QCOMPARE(rendered(*m_ruler), paintedDirectly(*m_ruler));
    }

    void sixteenMarksAtMost() {
        for (int k = 0; k < 17; ++k)
            QTest::mouseClick(m_ruler, Qt::MiddleButton, {}, QPoint(10 + 20 * k, 12));
        QCOMPARE(m_ruler->markCount(), 16);
        QCOMPARE(m_ruler->marks().last(), 310);
        QVERIFY(!columnIs(rendered(*m_ruler), 330, kGreen));
        m_ruler->clearMarks();
        QCOMPARE(m_ruler->markCount(), 0);
        QCOMPARE(rendered(*m_ruler), paintedDirectly(*m_ruler));
    }

    // Turning the ruler clears what was measured along the old direction.
    void turningClearsMarksAndReading() {
        QTest::mouseClick(m_ruler, Qt::MiddleButton, {}, QPoint(100, 12));
        moveOver(QPoint(50, 12));
        m_ruler->setPositionV(R::alvRight);
        QCOMPARE(m_ruler->markCount(), 0);
        QVERIFY(!m_ruler->pointerPosition());
        QVERIFY(m_ruler->readoutText().isEmpty());
    }

    // Hovering reaches no handler: the window's handlers see moves with a button held, as
    // they always have.
    void onlyMovesWithAButtonAreSignalled() {
        QSignalSpy moves(m_ruler, &R::MouseMove);
        moveOver(QPoint(50, 12));
        moveOver(QPoint(60, 12));
        QCOMPARE(moves.size(), 0);
        QWindow* w = m_window->windowHandle();
        QTest::mousePress(w, Qt::LeftButton, {}, inWindow(QPoint(60, 12)));
        moveOver(QPoint(70, 12));
        QCOMPARE(moves.size(), 1);
        QCOMPARE(moves[0][1].value<Qt::MouseButtons>(), Qt::MouseButtons(Qt::LeftButton));
        QCOMPARE(moves[0][2].toInt(), 70);
        QTest::mouseRelease(w, Qt::LeftButton, {}, inWindow(QPoint(70, 12)));
        // A left-button move drags the window: the line goes until the next hover move.
        QVERIFY(!m_ruler->pointerPosition());
        moveOver(QPoint(80, 12));
        QCOMPARE(m_ruler->pointerPosition(), 80);
    }

    void showPointerSwitch() {
        QCOMPARE(m_ruler->property("ShowPointer"), QVariant(true));
        moveOver(QPoint(237, 12));
        const int n = m_ruler->repaintRequests();
        m_ruler->setShowPointer(true);
        QCOMPARE(m_ruler->repaintRequests(), n);
        QVERIFY(m_ruler->setProperty("ShowPointer", false));
        QCOMPARE(m_ruler->repaintRequests(), n + 1);
        QVERIFY(!m_ruler->ShowPointer());
        QCOMPARE(rendered(*m_ruler), paintedDirectly(*m_ruler));
        // The reading is still there to copy.
        QCOMPARE(m_ruler->readoutText(), QStringLiteral("237 pix"));
        m_ruler->setShowPointer(true);
        QVERIFY(columnIs(rendered(*m_ruler), 237, kRed));
    }

    // A drawing scale changes the readings only: the copied reading is the scaled one, the
    // box adds the scale and grows, the painted scale stays; true size and the scale combine;
    // back at 1:1 the box leaves no trace of its wider self.
    void drawingScaleChangesTheReadingsOnly() {
        R& r = *m_ruler;
        r.setUnits(R::unCM);
        moveOver(QPoint(237, 12));
        QCOMPARE(r.readoutText(), QStringLiteral("6,27 cm"));
        const QImage plain = rendered(r);
        const QImage scale = paintedDirectly(r);

        int n = r.repaintRequests();
        r.setDrawingScale(*DrawingScale::of(1, 100));
        QCOMPARE(r.repaintRequests(), ++n);
        r.setDrawingScale(*DrawingScale::fromStoredText(QStringLiteral("1.0:100")));
        QCOMPARE(r.repaintRequests(), n);
        QCOMPARE(r.drawingScale().storedText(), QStringLiteral("1:100"));
        QCOMPARE(r.readoutText(), QStringLiteral("6,27 m"));
        const QImage scaled = rendered(r);
        QCOMPARE(paintedDirectly(r), scale);
        QVERIFY(columnIs(scaled, 237, kRed));
        // The box reaches further than the unscaled one, along its top border.
        int plainEnd = 0, scaledEnd = 0;
        for (int x = 239; x < 525; ++x) {
            if (plain.pixelColor(x, 0) == kBlue) plainEnd = x;
            if (scaled.pixelColor(x, 0) == kBlue) scaledEnd = x;
        }
        QVERIFY2(scaledEnd > plainEnd + 20,
                 qPrintable(QStringLiteral("%1 %2").arg(plainEnd).arg(scaledEnd)));

        // The length on the glass at true size, then the scale: 3,135 m to even 3,14 m.
        r.setScaleResolution(192);
        QCOMPARE(r.readoutText(), QStringLiteral("3,14 m"));
        r.setScaleResolution(96);

        QTest::mouseClick(m_ruler, Qt::MiddleButton, {}, QPoint(100, 12));
        moveOver(QPoint(237, 12));
        QCOMPARE(r.readoutText(), QStringLiteral("Δ 3,62 m"));
        QTest::mouseClick(m_ruler, Qt::MiddleButton, {}, QPoint(100, 12));

        r.setDrawingScale(DrawingScale());
        QCOMPARE(r.readoutText(), QStringLiteral("6,27 cm"));
        QCOMPARE(rendered(r), plain);
        moveAway();
        QCOMPARE(rendered(r), scale);
    }

    void readingBeforeAnyPointerIsEmpty() { QVERIFY(m_ruler->readoutText().isNull()); }

    // The scale's resolution: the logical one until set, a repaint only on a change, true
    // centimetres at a fractional resolution, fonts untouched.
    void scaleResolution() {
        R& r = *m_ruler;
        QCOMPARE(r.scaleResolution(), 96.0);
        int n = r.repaintRequests();
        r.setScaleResolution(96);
        QCOMPARE(r.repaintRequests(), n);
        r.setScaleResolution(101.6);
        QCOMPARE(r.repaintRequests(), ++n);
        r.setScaleResolution(101.6);
        QCOMPARE(r.repaintRequests(), n);
        r.setScaleResolution(std::numeric_limits<double>::quiet_NaN());
        QCOMPARE(r.scaleResolution(), 101.6);
        QCOMPARE(r.repaintRequests(), n);

        r.setUnits(R::unCM);
        RecordingCanvas c;
        r.Paint(c);
        QCOMPARE(c.linesAtX(4).size(), 1);
        QCOMPARE(c.linesAtX(40).size(), 1);
        QVERIFY(c.linesAtX(38).isEmpty());
        QCOMPARE(r.Font()->Height(), -11);
        QCOMPARE(c.fontHeight(), -11);
        moveOver(QPoint(40, 12));
        QCOMPARE(r.readoutText(), QStringLiteral("1,00 cm"));

        r.setScaleResolution(0);
        QCOMPARE(r.scaleResolution(), 1.0);
        r.setScaleResolution(1e9);
        QCOMPARE(r.scaleResolution(), 10000.0);
    }
};

QTEST_MAIN(TestRulerWidget)
#include "tst_rulerwidget.moc"
