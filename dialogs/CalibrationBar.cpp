/*
 * Shows a bar whose pixel length the user sets by mouse or arrow keys, and reports changes through
 * lengthChanged. Both inputs end in setLength, which brings the length into the range, makes room,
 * asks for a repaint and then emits; setRange does the same for a length that a new range has
 * moved. The minimum stays at or below the maximum, and the maximum within the extent.
 */
#include "dialogs/CalibrationBar.h"

#include <QCoreApplication>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <algorithm>

// The extent is raised to at least 1 before it bounds the room, because std::clamp needs an upper
// bound no lower than the lower one. This relies on m_extent being declared before m_room.
CalibrationBar::CalibrationBar(zv::Axis axis, int extent, int room, QWidget* parent)
    : QWidget(parent), m_axis(axis), m_extent(std::max(1, extent)),
      m_room(std::clamp(room, 1, m_extent)), m_maximum(m_extent) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(axis == zv::Axis::Horizontal ? Qt::SizeHorCursor : Qt::SizeVerCursor);
    setAccessibleName(QCoreApplication::translate("Calibrate", "Balken"));
    setFixedSize(sizeHint());
}

QSize CalibrationBar::sizeHint() const {
    const int along = m_room + 2 * Inset;
    return m_axis == zv::Axis::Horizontal ? QSize(along, Thickness) : QSize(Thickness, along);
}

void CalibrationBar::setRange(int minimum, int maximum) {
    // The maximum comes first because the minimum is clamped to it: with an extent of 640, a range
    // of 50 to 30 becomes 30 to 30.
    m_maximum = std::clamp(maximum, 1, m_extent);
    m_minimum = std::clamp(minimum, 1, m_maximum);
    const int old = m_length;
    m_length = std::clamp(m_length, m_minimum, m_maximum);
    growRoom();
    if (m_length != old) {
        update();
        Q_EMIT lengthChanged(m_length);
    }
}

void CalibrationBar::setLength(int length) {
    length = std::clamp(length, m_minimum, m_maximum);
    // Stopping here keeps a slot that sets the same length again from setting off another signal.
    if (length == m_length) return;
    m_length = length;
    growRoom();
    update();
    Q_EMIT lengthChanged(m_length);
}

void CalibrationBar::growRoom() {
    // With an extent of 1000 and room for 640, a length of 600 asks for 660 and makes the widget
    // 684 pixels long; a length of 580 changes nothing.
    const int wanted = std::min(m_extent, m_length + Headroom);
    if (wanted <= m_room) return;
    m_room = wanted;
    // At once, so that the bar's end is never drawn outside the widget; the dialog's layout
    // follows when it next runs.
    setFixedSize(sizeHint());
}

int CalibrationBar::lengthAt(QPoint position) const {
    const int along = m_axis == zv::Axis::Horizontal ? position.x() : position.y();
    // The pixel under the pointer becomes the bar's last: position 111 gives 111 - 12 + 1 = 100.
    // Positions before the bar give zero or less, which setLength raises to the minimum.
    return along - Inset + 1;
}

void CalibrationBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const bool horizontal = m_axis == zv::Axis::Horizontal;
    // The bar leaves a margin across the axis so the two end lines, which run the whole
    // thickness, stand out as the marks to line the object up with.
    const int margin = Thickness / 4;
    const QRect body = horizontal ? QRect(Inset, margin, m_length, Thickness - 2 * margin)
                                  : QRect(margin, Inset, Thickness - 2 * margin, m_length);
    p.fillRect(body, QColor(0x1f, 0x5f, 0xbf));
    const QColor mark(0xd0, 0x00, 0x00);
    const int last = Inset + m_length - 1;
    if (horizontal) {
        p.fillRect(QRect(Inset, 0, 1, height()), mark);
        p.fillRect(QRect(last, 0, 1, height()), mark);
    } else {
        p.fillRect(QRect(0, Inset, width(), 1), mark);
        p.fillRect(QRect(0, last, width(), 1), mark);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.backgroundColor = Qt::white;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
    }
}

void CalibrationBar::keyPressEvent(QKeyEvent* event) {
    const int step = event->modifiers().testFlag(Qt::ShiftModifier) ? 10 : 1;
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        setLength(m_length + step);
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        setLength(m_length - step);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CalibrationBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    setLength(lengthAt(event->position().toPoint()));
}

void CalibrationBar::mouseMoveEvent(QMouseEvent* event) {
    // In a move event button() is always NoButton, so the held buttons are tested instead.
    if (!event->buttons().testFlag(Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    setLength(lengthAt(event->position().toPoint()));
}
