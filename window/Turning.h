#pragma once
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QRegion>

class Commands;
class TForm;
class TzvXYRul;

// The ruler laid at an angle: Strg + wheel and the angle dialog turn it about the top-left
// corner of the unturned ruler, which stays where it is on the screen. The form's bounds
// keep describing the unturned ruler (so dragging, the arrow keys, the length keys and the
// settings work on it as on a flat one); its window is the bounding box of the turned ruler
// and its shape exactly the turned ruler, so beside it the user sees and clicks what lies
// beneath. The angle is the ruler's; the window follows each change of it. The frame and
// turning exclude each other.
class Turning : public QObject {
    Q_OBJECT
public:
    Turning(TForm& form, TzvXYRul& ruler, Commands& commands, QObject* parent);

    int angle() const;
    bool turned() const { return angle() != 0; }
    // Turns the ruler as the user asked; nothing while the frame is on.
    void turnTo(int tenths);
    // Places the ruler and the window's shape for the form's size: after each size change.
    void layOut();
    // What is drawn of a ruler with these bounds at the present angle, on the screen: the
    // turned ruler's box, the bounds themselves when flat.
    QRect drawnRect(const QRect& bounds) const;
    // The bounds moved: a window cut to the desktop shows another part of the ruler.
    void followPlace();
    // The angle dialog; OK turns the ruler to the angle chosen. Nothing while the frame is on.
    void openDialog();

    // How many times the window's shape was set or taken away.
    int shapeRequests() const { return m_shapeRequests; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The ruler lies at another angle: the window's layout and shape, and what is offered.
    void followAngle(int tenths);
    // The frame came or went: the angle's row is not offered while the frame is on.
    void followFrame();
    bool framed() const;

    TForm& m_form;
    TzvXYRul& m_ruler;
    Commands& m_commands;
    // The shape last given to the window; empty while it has none.
    QRegion m_shape;
    int m_shapeRequests = 0;
    // Where the window lay relative to the bounds, and its size, when last laid out.
    QPoint m_windowOffset;
    QSize m_windowSize;
    // Wheel turns not yet amounting to a notch (fine-grained wheels report less).
    int m_wheelRest = 0;
};
