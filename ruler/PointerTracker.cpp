#include "ruler/PointerTracker.h"

#include "ruler/RulerState.h"
#include "ruler/Scale.h"

#include <QGuiApplication>
#include <QRegion>
#include <QWidget>

PointerTracker::PointerTracker(QWidget& widget, const Control& control)
    : m_widget(widget), m_control(control) {}

AidsState PointerTracker::aidsState(bool showPointer, const DrawingScale& scale, int tenths) const {
    return AidsState{m_pointer, m_marks, showPointer, scale, tenths, m_pointer && m_snapped};
}

QString PointerTracker::readoutText(const RulerState& state, double resolution,
                                    const DrawingScale& scale, int extent) const {
    const std::optional<int> at = m_pointer ? m_pointer : m_lastPointer;
    if (!at) return QString();
    const std::optional<int> reference =
        m_marks.isEmpty() ? std::nullopt : std::optional<int>(m_marks.last());
    return scaledReadoutText(state, resolution, *at, reference, scale, extent);
}

void PointerTracker::updateStrip(Drawn when) {
    // This repaint shows what stands now, and a paced one would show nothing newer.
    m_stripPacer.cancel();
    // Repainted even where the strip stays: the readout's text may differ within it.
    const QRect now = m_control.pointerStripNow();
    // A move of a few pixels: one rectangle for both strips. Each rectangle of a repaint is
    // a request of its own to the X server.
    QRegion strips(m_shownStrip.united(now));
    if (!m_shownStrip.intersects(now)) strips = QRegion(m_shownStrip) + now;
    m_shownStrip = now;
    if (strips.isEmpty()) return;
    // A paced repaint is painted at once: a repaint asked for later is one more pass of the
    // event loop, and its wake-up.
    if (when == Drawn::Now)
        m_widget.repaint(strips);
    else
        m_widget.update(strips);
}

void PointerTracker::stripRepaintedWhole() {
    m_shownStrip = m_control.pointerStripNow();
}

void PointerTracker::setPlaceAdjuster(PlaceAdjuster adjuster) {
    m_adjuster = std::move(adjuster);
    adjustAgain();
}

void PointerTracker::adjustAgain() {
    if (m_pointer && m_rawPointer)
        usePlace(*m_rawPointer, QGuiApplication::queryKeyboardModifiers());
}

Snap PointerTracker::adjustedPlace(int raw, Qt::KeyboardModifiers keys) const {
    return m_adjuster ? m_adjuster(raw, keys) : Snap{raw, false};
}

void PointerTracker::track(QPoint p, QPoint global, Qt::KeyboardModifiers keys) {
    const std::optional<int> place = m_control.placeOf(p);
    if (!place) return forget();
    m_pointerOnScreen = global;
    usePlace(*place, keys);
}

void PointerTracker::queueFollow() {
    if (!m_pointerOnScreen || m_followQueued) return;
    // Turning, the frame and the length change the window's shape and place in several
    // steps: the pointer is placed once they are all done.
    m_followQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_followQueued = false;
            followResting();
        },
        Qt::QueuedConnection);
}

void PointerTracker::followResting() {
    if (!m_pointerOnScreen) return;
    const std::optional<int> place = m_control.placeOf(m_widget.mapFromGlobal(*m_pointerOnScreen));
    if (!place) return forget();
    usePlace(*place, QGuiApplication::keyboardModifiers());
}

void PointerTracker::usePlace(int raw, Qt::KeyboardModifiers keys) {
    m_rawPointer = raw;
    const Snap at = adjustedPlace(raw, keys);
    m_lastPointer = at.place;
    if (m_pointer == at.place && m_snapped == at.snapped) {
        // The place stays, yet what lies around it may have changed (the loupe shows it).
        if (m_adjuster) Q_EMIT placeChanged();
        return;
    }
    m_pointer = at.place;
    m_snapped = at.snapped;
    m_stripPacer.request(m_widget.screen());
    Q_EMIT placeChanged();
}

void PointerTracker::forget() {
    // A place reset by a turn still has its pointer over the ruler, and those who follow the
    // place (the loupe) are told that it has gone.
    if (!m_pointer && !m_pointerOnScreen) return;
    m_pointerOnScreen.reset();
    m_pointer.reset();
    m_rawPointer.reset();
    m_snapped = false;
    m_stripPacer.cancel();
    // The pointer leaves rarely, and after the window has moved or changed its size under
    // the pointer the strip last painted may lie elsewhere: the whole control is put back
    // from the kept scale, which is a copy, not a new drawing.
    m_widget.update();
    Q_EMIT placeChanged();
}

void PointerTracker::forgetPlaceForTurn() {
    m_pointer.reset();
    m_rawPointer.reset();
    m_snapped = false;
    m_shownStrip = QRect();
    m_stripPacer.cancel();
}

void PointerTracker::toggleMarkAt(QPoint p, Qt::KeyboardModifiers keys) {
    const std::optional<int> raw = m_control.placeOf(p);
    if (!raw) return;
    // The mark goes where the line stands.
    const int at = m_pointer && m_rawPointer == raw ? *m_pointer : adjustedPlace(*raw, keys).place;
    const std::optional<int> changed = toggleMark(m_marks, at);
    if (!changed) return;
    m_widget.update(m_control.markArea(*changed));
    // The readout measures from the newest mark, so its text changes.
    updateStrip();
}

void PointerTracker::clearMarks() {
    if (m_marks.isEmpty()) return;
    for (int m : std::as_const(m_marks))
        m_widget.update(m_control.markArea(m));
    m_marks.clear();
    updateStrip();
}

void PointerTracker::reset() {
    m_marks.clear();
    m_pointer.reset();
    m_rawPointer.reset();
    m_snapped = false;
    m_lastPointer.reset();
    queueFollow();
}
