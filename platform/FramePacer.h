#pragma once
#include <QBasicTimer>
#include <QElapsedTimer>
#include <QObject>
#include <functional>

class QScreen;

// Runs a job at most once per frame of a screen: at once when its last run is a frame or more
// ago, else once when that frame is over, with whatever stands then. A pointer sends a move
// every millisecond or two, a screen shows one picture in 7 to 17; what is drawn between two
// of its pictures is never seen, yet each drawing costs a repaint and a flush to the X server.
// The first request after a pause is served at once, and the last one of a burst never waits
// longer than a frame.
class FramePacer : public QObject {
public:
    explicit FramePacer(std::function<void()> job, QObject* parent = nullptr);

    // Asks for a run, paced by the frame of `screen` (60 Hz where it tells none), or by a
    // frame of the milliseconds given.
    void request(const QScreen* screen) { request(frameMs(screen)); }
    void request(int frameMs);
    // Whether a request now would run at once.
    bool dueNow(const QScreen* screen) const { return dueNow(frameMs(screen)); }
    bool dueNow(int frameMs) const;
    bool pending() const { return m_timer.isActive(); }
    // The run asked for is no longer wanted (what it would draw has gone).
    void cancel() { m_timer.stop(); }

    // The length of one frame of `screen`, in milliseconds: within 2 and 34 (a refresh rate
    // between about 30 and 500 Hz), 17 where the screen tells no usable rate.
    static int frameMs(const QScreen* screen);
    // Every pacer of the process takes frames of `ms` milliseconds instead of the screens'
    // (0: each request runs at once), or the screens' again for a negative `ms`. For the
    // in-process benchmark, which measures each move's drawing.
    static void setFrameForAll(int ms);

protected:
    void timerEvent(QTimerEvent* e) override;

private:
    void run();

    std::function<void()> m_job;
    QElapsedTimer m_sinceRun;
    QBasicTimer m_timer;
};
