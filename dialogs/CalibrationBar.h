#pragma once
#include "platform/Monitors.h"

#include <QWidget>

// The bar of the calibration dialog, whose length the user matches to a real object held
// against the glass. It starts Inset pixels in from the widget's leading edge; the user
// drags its end with the left mouse button or moves it with the arrow keys, 1 pixel a
// press, 10 with Shift (Right and Down lengthen, Left and Up shorten, whichever the axis).
// The widget is only as long as the bar needs now, so that a short bar keeps its dialog
// small; it grows, never shrinks, as the bar gets longer.
class CalibrationBar : public QWidget {
    Q_OBJECT
public:
    // Room before the bar's first pixel and after the longest bar.
    static constexpr int Inset = 12;
    // Across the axis.
    static constexpr int Thickness = 56;
    // Room kept beyond the bar's end, to take hold of it and pull it longer.
    static constexpr int Headroom = 60;

    // `extent` is the longest bar there may be; `room` the bar length the widget has room
    // for at first (brought into 1..extent).
    CalibrationBar(zv::Axis axis, int extent, int room, QWidget* parent = nullptr);

    zv::Axis axis() const { return m_axis; }
    int extent() const { return m_extent; }
    // The longest bar the widget has room for now.
    int room() const { return m_room; }

    // In pixels, counting both end pixels: a bar of 100 covers pixels Inset to Inset + 99.
    int length() const { return m_length; }
    // Clamped to the range; emits lengthChanged when the length changes.
    void setLength(int length);

    int minimumLength() const { return m_minimum; }
    int maximumLength() const { return m_maximum; }
    // Limited to 1..extent; the length is brought into it.
    void setRange(int minimum, int maximum);

    QSize sizeHint() const override;

Q_SIGNALS:
    void lengthChanged(int length);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // The bar's length when its end is at the widget position.
    int lengthAt(QPoint position) const;
    // Makes room for the bar and its headroom, up to the extent.
    void growRoom();

    zv::Axis m_axis;
    int m_extent;
    int m_room;
    int m_length = 1;
    int m_minimum = 1;
    int m_maximum = 1;
};
