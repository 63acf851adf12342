#pragma once
#include "platform/FramePacer.h"
#include "ruler/Aids.h"
#include "ruler/Edges.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <functional>
#include <optional>

class QWidget;
struct RulerState;

// Where the pointer stands on a ruler, and what stands with it: the place the pointer line
// and readout take (the window layer may move it, onto an edge nearby say), the marks
// pinned with the middle button, and the repaints of the strip the line and readout cover.
// A hover repaints that strip once a frame of the screen, however many moves the frame
// holds; the scale beneath is the control's business.
class PointerTracker : public QObject {
    Q_OBJECT

public:
    // What the tracker asks of the control it tracks the pointer over.
    class Control {
    public:
        // The place along the scale of a point of the control, when it is over the ruler.
        virtual std::optional<int> placeOf(QPoint p) const = 0;
        // The part of the control the pointer line and readout cover as they stand now
        // (empty when they do not show).
        virtual QRect pointerStripNow() const = 0;
        // The part of the control a mark's line covers.
        virtual QRect markArea(int mark) const = 0;

    protected:
        ~Control() = default;
    };

    // See TzvXYRul::setPlaceAdjuster.
    using PlaceAdjuster = std::function<Snap(int place, Qt::KeyboardModifiers keys)>;

    // `widget` is repainted, and tells the pointer's screen and its own place on the screen.
    PointerTracker(QWidget& widget, const Control& control);

    std::optional<int> pointer() const { return m_pointer; }
    std::optional<int> unadjusted() const { return m_rawPointer; }
    bool adjusted() const { return m_pointer && m_snapped; }
    const QList<int>& marks() const { return m_marks; }
    // What the aids show, with the values the control keeps.
    AidsState aidsState(bool showPointer, const DrawingScale& scale, int tenths) const;
    // The reading at the pointer, or at its last place over the ruler; empty before it has
    // been over the ruler since it was created or turned. `extent`: the scale's length.
    QString readoutText(const RulerState& state, double resolution, const DrawingScale& scale,
                        int extent) const;

    void setPlaceAdjuster(PlaceAdjuster adjuster);
    void adjustAgain();

    // The pointer is at `p` of the control (`global` on the screen), over the ruler or not.
    void track(QPoint p, QPoint global, Qt::KeyboardModifiers keys);
    // The pointer has left, or is dragging the window along.
    void forget();
    // After the ruler's shape, place or size changed under a resting pointer (turned, moved,
    // resized, framed): the line, the readout and whoever follows the place (the loupe) take
    // what now lies under the pointer, once the change is complete.
    void queueFollow();

    void toggleMarkAt(QPoint p, Qt::KeyboardModifiers keys);
    void clearMarks();
    // The orientation changed: the marks and the places no longer mean anything.
    void reset();
    // The ruler turned to another angle: the place was taken at the old one, and the strip
    // shown stood on the old shape. The marks' places along the axis keep their meaning.
    void forgetPlaceForTurn();

    enum class Drawn { Later, Now };
    // Repaints the strip shown before and the one to show now.
    void updateStrip(Drawn when = Drawn::Later);
    // The whole control is being repainted: the strip to take away next is the one now.
    void stripRepaintedWhole();

Q_SIGNALS:
    // The place (or whether the pointer is over the ruler at all) changed, or what lies
    // around it may have.
    void placeChanged();

private:
    void followResting();
    void usePlace(int raw, Qt::KeyboardModifiers keys);
    Snap adjustedPlace(int raw, Qt::KeyboardModifiers keys) const;

    QWidget& m_widget;
    const Control& m_control;
    std::optional<int> m_pointer;
    std::optional<int> m_lastPointer;
    std::optional<int> m_rawPointer; // before adjusting
    // Where on the screen the pointer was last seen over the ruler, until it leaves. It has
    // not moved since: a move would have been reported.
    std::optional<QPoint> m_pointerOnScreen;
    bool m_followQueued = false;
    bool m_snapped = false;
    PlaceAdjuster m_adjuster;
    QList<int> m_marks;
    QRect m_shownStrip; // where the pointer line and readout were last asked to show
    FramePacer m_stripPacer{[this] { updateStrip(Drawn::Now); }};
};
