#include "platform/FramePacer.h"

#include <QtTest>

// The pacing of a job to a screen's frames: served at once after a pause, once at the end of
// a busy frame with what stands then, never left waiting.
class TestFramePacer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A frame of a whole second: the requests below all fall inside it, however slow the
    // machine.
    void aBurstRunsOnceAtOnceAndOnceAtTheFramesEnd() {
        int runs = 0;
        FramePacer pacer([&] { ++runs; });
        QVERIFY(pacer.dueNow(1000));
        pacer.request(1000);
        QCOMPARE(runs, 1);
        QVERIFY(!pacer.dueNow(1000));
        for (int k = 0; k < 50; ++k)
            pacer.request(1000);
        QCOMPARE(runs, 1);
        QVERIFY(pacer.pending());
        QTRY_COMPARE_WITH_TIMEOUT(runs, 2, 5000);
        QVERIFY(!pacer.pending());
        // Nothing more was asked: nothing more runs, to the end of the frame after the last
        // run, when the next request is served at once again.
        QTRY_VERIFY_WITH_TIMEOUT(pacer.dueNow(1000), 5000);
        QCoreApplication::processEvents();
        QCOMPARE(runs, 2);
        QVERIFY(!pacer.pending());
        pacer.request(1000);
        QCOMPARE(runs, 3);
    }

    void aCancelledRunDoesNotCome() {
        int runs = 0;
        FramePacer pacer([&] { ++runs; });
        pacer.request(200);
        pacer.request(200);
        QVERIFY(pacer.pending());
        pacer.cancel();
        QVERIFY(!pacer.pending());
        // Past the end of the frame in which it would have run.
        QTRY_VERIFY_WITH_TIMEOUT(pacer.dueNow(200), 5000);
        QCoreApplication::processEvents();
        QCOMPARE(runs, 1);
    }

    // What the screens tell, within what a frame can sensibly be.
    void frameOfAScreen() {
        QCOMPARE(FramePacer::frameMs(nullptr), 17);
        const QScreen* screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        const int frame = FramePacer::frameMs(screen);
        QVERIFY2(frame >= 2 && frame <= 34, qPrintable(QString::number(frame)));
    }

    // Frames of no length, as the in-process benchmark sets them: every request runs at once,
    // until the screens' frames are taken again.
    void framesOfNoLengthRunEveryRequest() {
        int runs = 0;
        FramePacer pacer([&] { ++runs; });
        FramePacer::setFrameForAll(0);
        for (int k = 0; k < 5; ++k)
            pacer.request(QGuiApplication::primaryScreen());
        QCOMPARE(runs, 5);
        QVERIFY(!pacer.pending());
        FramePacer::setFrameForAll(-1);
        QCOMPARE(FramePacer::frameMs(nullptr), 17);
        pacer.request(1000);
        QCOMPARE(runs, 5);
        QVERIFY(pacer.pending());
    }
};

QTEST_MAIN(TestFramePacer)
#include "tst_framepacer.moc"
