#pragma once
#include "platform/Language.h"

#include <QLocale>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;

// A small flat spin button bound to an edit box: the upper half steps the box's number up,
// the lower half down. Holding a half repeats the step, first after DelayTime ms, then at
// intervals that shrink by Acceleration × 10 ms each time, without a lower bound: once the
// interval reaches zero every pass of the repeat loop steps.
//
// The repeat loop is event driven: a pass runs from a timer that is due when the next step
// is, or on every turn of the event loop once the interval is zero or less; mouse moves
// and the release reach the spinner through Qt's implicit grab of the pressed widget.
// Tests replace the clock and run passes by hand.
class FlatSpinner : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double Delta READ Delta WRITE setDelta)
    Q_PROPERTY(int DelayTime READ DelayTime WRITE setDelayTime)
    Q_PROPERTY(int Acceleration READ Acceleration WRITE setAcceleration)
    Q_PROPERTY(bool AutoRepeat READ AutoRepeat WRITE setAutoRepeat)
    Q_PROPERTY(bool ShowArrows READ ShowArrows WRITE setShowArrows)

public:
    enum class Half { None, Up, Down };
    using Clock = std::function<qint64()>;

    explicit FlatSpinner(QWidget* parent = nullptr);

    QLineEdit* FocusedControl() const;
    void setFocusedControl(QLineEdit* edit);
    double Delta() const { return m_delta; }
    void setDelta(double d) { m_delta = d; }
    int DelayTime() const { return m_delayTime; }
    void setDelayTime(int ms) { m_delayTime = ms; }
    int Acceleration() const { return m_acceleration; }
    void setAcceleration(int a) { m_acceleration = a; }
    bool AutoRepeat() const { return m_autoRepeat; }
    void setAutoRepeat(bool on) { m_autoRepeat = on; }
    bool ShowArrows() const { return m_showArrows; }
    void setShowArrows(bool on);

    // The locale whose decimal separator the bound number uses; the program's by default.
    QLocale numberLocale() const { return m_locale.value_or(zv::language::numberLocale()); }
    void setNumberLocale(const QLocale& locale) { m_locale = locale; }

    // Adds (Up) or subtracts (Down) Delta to the bound edit box's number; a text that is
    // not a decimal number stays as it is.
    void step(Half direction);

    // The half at a point in the spinner's coordinates, None outside both.
    Half halfAt(const QPoint& pos) const;
    QRect halfRect(Half h) const;
    // The half that is held and under the pointer (drawn sunken), None when released or
    // while the pointer is off both halves.
    Half sunkenHalf() const { return m_pressed ? m_hot : Half::None; }
    bool isPressed() const { return m_pressed; }
    // Steps taken by the current press; interval before the next step, in ms.
    int stepCount() const { return m_steps; }
    qint64 currentInterval() const;

    // Milliseconds from any fixed origin; a monotonic clock by default.
    void setClock(Clock now);
    // Off: no timer runs passes, the owner calls runPass() (tests).
    void setTimerDriven(bool on);
    // One turn of the repeat loop: steps if a half is under the pointer and the next step
    // is due (the time is past its due time, or the interval is zero or less).
    void runPass();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void endPress();
    void track(const QPoint& pos);
    void schedule();
    void drawHalf(class QPainter& p, Half h) const;

    QPointer<QLineEdit> m_focusedControl;
    double m_delta = 1;
    int m_delayTime = 500;
    int m_acceleration = 5;
    bool m_autoRepeat = true;
    bool m_showArrows = true;
    std::optional<QLocale> m_locale;

    Clock m_now;
    bool m_timerDriven = true;
    QTimer m_timer;

    bool m_pressed = false;
    Half m_hot = Half::None; // the half under the pointer while held
    int m_steps = 0;
    qint64 m_due = 0;
};
