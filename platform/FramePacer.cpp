/*
 * Paces a job with two pieces of state: a clock restarted by each run, and a timer active only
 * while a run is deferred. A request either runs the job inside the caller's own call or arms the
 * timer for the rest of the frame. Requests made while it is armed share that one run.
 */
#include "platform/FramePacer.h"

#include <QScreen>
#include <QTimerEvent>
#include <algorithm>
#include <cmath>

FramePacer::FramePacer(std::function<void()> job, QObject* parent)
    : QObject(parent), m_job(std::move(job)) {}

namespace {
int g_frameForAll = -1;
} // namespace

void FramePacer::setFrameForAll(int ms) {
    g_frameForAll = ms;
}

int FramePacer::frameMs(const QScreen* screen) {
    if (g_frameForAll >= 0) return g_frameForAll;
    const double hz = screen ? screen->refreshRate() : 0;
    if (!(hz >= 30 && hz <= 500)) return 17;
    // Rounded down: 60 Hz gives 16 ms, 144 Hz gives 6.
    return std::clamp(int(std::floor(1000 / hz)), 2, 34);
}

bool FramePacer::dueNow(int frame) const {
    return !m_timer.isActive() && (!m_sinceRun.isValid() || m_sinceRun.elapsed() >= frame);
}

void FramePacer::request(int frame) {
    // A run is already waiting for the end of the frame: it will draw what stands then.
    if (m_timer.isActive()) return;
    const qint64 since = m_sinceRun.isValid() ? m_sinceRun.elapsed() : frame;
    if (since >= frame) return run();
    m_timer.start(int(frame - since), Qt::PreciseTimer, this);
}

void FramePacer::timerEvent(QTimerEvent* e) {
    if (e->timerId() != m_timer.timerId()) return QObject::timerEvent(e);
    // The timer would repeat; stopped before the job, it can also be armed again from inside it.
    m_timer.stop();
    run();
}

void FramePacer::run() {
    m_sinceRun.start();
    m_job();
}
