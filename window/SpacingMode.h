#pragma once
#include "platform/FramePacer.h"
#include "platform/Monitors.h"
#include "ruler/RulerTypes.h"
#include "ruler/Scale.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class Extras;
class TForm;
class TzvXYRul;
namespace zv {
class ScreenPixels;
} // namespace zv

// One measurement of the mode: the space of like pixels around a point, or a box dragged
// between two points. Places are the desktop picture's pixels.
struct SpacingMeasurement {
    enum class Kind { Run, Box };
    Kind kind = Kind::Run;
    QPoint from; // the pointer of a run; the press point of a box
    QPoint to;   // the box's other corner
    QRect run;   // the run of like pixels through `from`
    QString text;
};

// How the mode reads: the ruler's unit and drawing scale, and the resolution (pixels per
// inch) at a place of the desktop along an axis, as the ruler's readings take it there.
struct SpacingReading {
    RulerTypes::TUnits units = RulerTypes::unPixel;
    DrawingScale scale;
    std::function<double(QPoint, zv::Axis)> resolution;
};

// The measuring mode's window: it lies over the whole desktop, shows the picture taken when
// the mode started, so what is measured stays still, and draws the measurements on it. It
// takes the pointer and the keyboard until it ends; then it is gone.
class SpacingMode : public QWidget {
    Q_OBJECT
public:
    // `picture` is the desktop `desktop` (screen pixels), `monitors` its monitors and
    // `leftOut` our own windows, both in screen pixels.
    SpacingMode(const QImage& picture, const QRect& desktop, const QList<QRect>& monitors,
                const QList<QRect>& leftOut, SpacingReading reading);
    ~SpacingMode() override;

    // Shows the window over the desktop and takes the pointer and the keyboard.
    void start();

    // The measurement that follows the pointer or the drag, and those kept on screen.
    const SpacingMeasurement& current();
    const QList<SpacingMeasurement>& kept() const { return m_kept; }

Q_SIGNALS:
    // Escape, a right click or the mode's key: the mode is to end.
    void endWanted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool key(QKeyEvent* e);
    // The measurement at the pointer `at` (the window's pixels) with the keys held.
    void measureAt(QPoint at, Qt::KeyboardModifiers keys);
    // The measurement for the pointer's last place, if a move came since it was worked out.
    void settle();
    void drawDirty();
    QRect monitorAt(QPoint at) const;
    QString textOf(QSize pixels, QPoint at) const;
    QString labelText(const SpacingMeasurement& m) const;
    QRect labelPlace(const SpacingMeasurement& m) const;
    QRegion regionOf(const SpacingMeasurement& m) const;
    void paintMeasurement(QPainter& p, const SpacingMeasurement& m) const;

    QImage m_picture;
    QRect m_desktop;
    QList<QRect> m_monitors; // in the picture's pixels
    QList<QRect> m_leftOut;
    SpacingReading m_reading;
    SpacingMeasurement m_current;
    bool m_hasCurrent = false;
    QList<SpacingMeasurement> m_kept;
    std::optional<QPoint> m_pressed;
    bool m_dragged = false;
    bool m_grabbed = false;
    QPoint m_pointer;
    Qt::KeyboardModifiers m_keys;
    bool m_stale = false;
    // What has to be drawn again, and the pacer that draws it once per frame of the screen.
    QRegion m_dirty;
    FramePacer m_pacer{[this] { drawDirty(); }};
};

// "Abstände messen": starts the mode from a ruler and ends it. The desktop is read once when
// the mode starts (on X11 at once, with the portal when its picture comes), and the picture
// is dropped with the mode.
class SpacingAid : public QObject {
    Q_OBJECT
public:
    using PixelsMaker = std::function<zv::ScreenPixels*(QObject* parent)>;
    SpacingAid(TForm& form, TzvXYRul& ruler, Extras& extras, QObject* parent);
    ~SpacingAid() override;

    // Tests hand in a screen reader of their own.
    void setPixelsMaker(PixelsMaker maker) { m_pixelsMaker = std::move(maker); }

    // Starts the mode, or ends it (or the wait for its picture) when it runs.
    void toggle();
    void end();
    SpacingMode* mode() const { return m_mode; }

private:
    void start();
    void takePicture();
    void failed();
    SpacingReading reading() const;
    QList<QRect> ownWindows() const;

    TForm& m_form;
    TzvXYRul& m_ruler;
    Extras& m_extras;
    PixelsMaker m_pixelsMaker;
    zv::ScreenPixels* m_pixels = nullptr;
    QPointer<SpacingMode> m_mode;
};
