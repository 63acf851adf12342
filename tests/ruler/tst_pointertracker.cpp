#include "platform/FramePacer.h"
#include "ruler/PointerTracker.h"

#include <QPaintEvent>
#include <QRegion>
#include <QtTest>

namespace {

// A ruler 500 pixels long along x: the line and readout cover 20 pixels from the pointer,
// a mark its own column.
class FakeRuler : public PointerTracker::Control {
public:
    const PointerTracker* tracker = nullptr;

    std::optional<int> placeOf(QPoint p) const override {
        return p.x() >= 0 && p.x() < 500 ? std::optional<int>(p.x()) : std::nullopt;
    }
    QRect pointerStripNow() const override {
        return tracker->pointer() ? strip(*tracker->pointer()) : QRect();
    }
    QRect markArea(int mark) const override { return QRect(mark, 0, 1, 20); }

    static QRect strip(int place) { return QRect(place, 0, 20, 20); }
};

class PaintRecorder : public QObject {
public:
    QRegion painted;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

} // namespace

class TestPointerTracker : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { FramePacer::setFrameForAll(-1); }

    // The moves of one frame are shown once, at the frame's end, with the place that stands
    // then; that repaint also takes away the line painted before the burst, which none of
    // the moves between repainted.
    void aBurstIsShownOnceWithItsLastPlace() {
        // A frame of a whole second: the moves below all fall inside it, however slow the
        // machine.
        FramePacer::setFrameForAll(1000);
        QWidget widget;
        widget.resize(500, 20);
        FakeRuler ruler;
        PointerTracker tracker(widget, ruler);
        ruler.tracker = &tracker;
        PaintRecorder recorder;
        widget.installEventFilter(&recorder);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QCoreApplication::processEvents();
        recorder.painted = QRegion();

        // The first move after a pause is painted at once.
        tracker.track(QPoint(100, 5), QPoint(100, 5), Qt::NoModifier);
        QCOMPARE(recorder.painted, QRegion(FakeRuler::strip(100)));
        recorder.painted = QRegion();
        tracker.track(QPoint(200, 5), QPoint(200, 5), Qt::NoModifier);
        tracker.track(QPoint(300, 5), QPoint(300, 5), Qt::NoModifier);
        QCOMPARE(tracker.pointer(), std::optional(300));
        QVERIFY(recorder.painted.isEmpty());

        QTRY_VERIFY_WITH_TIMEOUT(!recorder.painted.isEmpty(), 5000);
        QCOMPARE(recorder.painted, QRegion(FakeRuler::strip(100)) + FakeRuler::strip(300));

        // Leaving within the next frame: the paced repaint is not wanted, the whole control is
        // put back.
        recorder.painted = QRegion();
        tracker.track(QPoint(400, 5), QPoint(400, 5), Qt::NoModifier);
        tracker.forget();
        QVERIFY(!tracker.pointer());
        QTRY_COMPARE_WITH_TIMEOUT(recorder.painted, QRegion(widget.rect()), 5000);
    }
};

QTEST_MAIN(TestPointerTracker)
#include "tst_pointertracker.moc"
