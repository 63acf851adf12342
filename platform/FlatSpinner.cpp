#include "platform/FlatSpinner.h"

#include "platform/Colors.h"
#include "platform/Convert.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include <limits>

namespace {
qint64 monotonicMs() {
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}
} // namespace

FlatSpinner::FlatSpinner(QWidget* parent) : QWidget(parent), m_now(&monotonicMs) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &FlatSpinner::runPass);
}

QLineEdit* FlatSpinner::FocusedControl() const {
    return m_focusedControl;
}

void FlatSpinner::setFocusedControl(QLineEdit* edit) {
    m_focusedControl = edit;
}

void FlatSpinner::setShowArrows(bool on) {
    if (on == m_showArrows) return;
    m_showArrows = on;
    update();
}

void FlatSpinner::setClock(Clock now) {
    m_now = now ? std::move(now) : Clock(&monotonicMs);
}

void FlatSpinner::setTimerDriven(bool on) {
    m_timerDriven = on;
    if (!on)
        m_timer.stop();
    else
        schedule();
}

QRect FlatSpinner::halfRect(Half h) const {
    const int upper = height() / 2;
    switch (h) {
    case Half::Up:
        return QRect(0, 0, width(), upper);
    case Half::Down:
        return QRect(0, upper, width(), height() - upper);
    case Half::None:
        break;
    }
    return {};
}

FlatSpinner::Half FlatSpinner::halfAt(const QPoint& pos) const {
    if (halfRect(Half::Up).contains(pos)) return Half::Up;
    if (halfRect(Half::Down).contains(pos)) return Half::Down;
    return Half::None;
}

void FlatSpinner::step(Half direction) {
    if (!m_focusedControl || direction == Half::None) return;
    const QLocale locale = numberLocale();
    double v = 0;
    if (!zv::TryTextToFloat(m_focusedControl->text(), v, locale)) return;
    v += direction == Half::Up ? m_delta : -m_delta;
    m_focusedControl->setText(zv::FloatToStr(v, locale));
}

qint64 FlatSpinner::currentInterval() const {
    // After the k-th step: DelayTime − Acceleration × 10 × (k − 1); 64 bits so that a
    // button held for a very long time cannot overflow.
    return qint64(m_delayTime) - qint64(m_acceleration) * 10 * qint64(qMax(0, m_steps - 1));
}

void FlatSpinner::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || m_pressed) return;
    if (m_focusedControl && m_focusedControl->window()->focusWidget() != m_focusedControl) {
        m_focusedControl->setFocus(Qt::MouseFocusReason);
        // The focus stays where it was when the box cannot take it (disabled, hidden or
        // refusing focus); then the press has no further effect.
        if (m_focusedControl->window()->focusWidget() != m_focusedControl) return;
    }
    const Half h = halfAt(e->position().toPoint());
    if (h == Half::None) return;
    m_pressed = true;
    m_hot = h;
    m_steps = 0;
    update();

    step(h);
    m_steps = 1;
    m_due = m_now() + currentInterval();
    schedule();
}

void FlatSpinner::mouseMoveEvent(QMouseEvent* e) {
    if (m_pressed) track(e->position().toPoint());
}

void FlatSpinner::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && m_pressed) endPress();
}

void FlatSpinner::changeEvent(QEvent* e) {
    if (e->type() == QEvent::EnabledChange && !isEnabled() && m_pressed) endPress();
    QWidget::changeEvent(e);
}

void FlatSpinner::hideEvent(QHideEvent* e) {
    // A hidden widget loses its mouse grab and would never see the release.
    if (m_pressed) endPress();
    QWidget::hideEvent(e);
}

void FlatSpinner::track(const QPoint& pos) {
    const Half h = halfAt(pos);
    if (h == m_hot) return;
    m_hot = h;
    update();
    schedule();
}

void FlatSpinner::endPress() {
    m_pressed = false;
    m_hot = Half::None;
    m_steps = 0;
    m_timer.stop();
    update();
}

void FlatSpinner::schedule() {
    if (!m_timerDriven || !m_pressed || !m_autoRepeat || m_hot == Half::None) {
        m_timer.stop();
        return;
    }
    const qint64 interval = currentInterval();
    qint64 wait = 0;
    if (interval > 0) wait = qBound<qint64>(0, m_due - m_now() + 1, interval);
    m_timer.start(int(wait));
}

void FlatSpinner::runPass() {
    if (!m_pressed || !m_autoRepeat || m_hot == Half::None) return;
    const qint64 now = m_now();
    const qint64 interval = currentInterval();
    if (interval <= 0 || now > m_due) {
        step(m_hot);
        // Past this count the interval is negative anyway; stop counting before overflow.
        if (m_steps < std::numeric_limits<int>::max()) ++m_steps;
        m_due = now + currentInterval();
    }
    schedule();
}

void FlatSpinner::drawHalf(QPainter& p, Half h) const {
    const QRect r = halfRect(h);
    if (r.width() < 2 || r.height() < 2) return;
    const bool sunken = sunkenHalf() == h;
    const QColor face = zv::toQColor(zv::clBtnFace);
    const QColor light = zv::toQColor(zv::clWhite);
    const QColor shadow = zv::toQColor(zv::clBtnShadow);

    p.fillRect(r, face);
    const QColor topLeft = sunken ? shadow : light;
    const QColor bottomRight = sunken ? light : shadow;
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);

    if (!m_showArrows) return;
    // A filled triangle, drawn row by row so it stays crisp: up to 4 rows, 7 pixels wide
    // at its base, shrunk to what fits inside the edges.
    const int rows = qMin(4, qMax(1, (r.height() - 2) / 2));
    const int base = 2 * rows - 1;
    const int left = r.left() + (r.width() - base) / 2 + (sunken ? 1 : 0);
    const int top = r.top() + (r.height() - rows) / 2 + (sunken ? 1 : 0);
    for (int i = 0; i < rows; ++i) {
        // Up: the apex row first; down: the base row first.
        const int halfWidth = h == Half::Up ? i : rows - 1 - i;
        p.fillRect(QRect(left + rows - 1 - halfWidth, top + i, 2 * halfWidth + 1, 1), Qt::black);
    }
}

void FlatSpinner::paintEvent(QPaintEvent*) {
    // Drawn the same whether enabled or not: a disabled spinner only stops reacting.
    QPainter p(this);
    drawHalf(p, Half::Up);
    drawHalf(p, Half::Down);
}
