#include "window/SpacingMode.h"

#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/Monitors.h"
#include "platform/Screen.h"
#include "platform/ScreenPixels.h"
#include "ruler/Spacing.h"
#include "ruler/zvXYRul.h"
#include "settings/Extras.h"
#include "settings/Location.h"
#include "window/ScreenFailureText.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace {

const QColor kLine(230, 0, 0);
const QColor kLabelGround(30, 30, 30, 220);
// The label's distance from the point it belongs to, and its padding.
constexpr int kLabelGap = 14;
constexpr int kPadding = 4;
// A press and release this close together is a click, not a drag.
constexpr int kClickSlack = 2;

} // namespace

// --- the mode's window ------------------------------------------------------------------

SpacingMode::SpacingMode(const QImage& picture, const QRect& desktop, const QList<QRect>& monitors,
                         const QList<QRect>& leftOut, SpacingReading reading)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::X11BypassWindowManagerHint),
      m_picture(picture), m_desktop(desktop), m_reading(std::move(reading)) {
    setObjectName(QStringLiteral("Abstaende"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    setFocusPolicy(Qt::StrongFocus);
    for (const QRect& m : monitors)
        m_monitors.append(m.translated(-desktop.topLeft()));
    for (const QRect& r : leftOut)
        m_leftOut.append(r.translated(-desktop.topLeft()));
    setGeometry(desktop);
    // Keys reach the mode before any ruler's commands: the copy key copies the mode's
    // measurement, and the rulers' keys wait until the mode ends.
    qApp->installEventFilter(this);
}

SpacingMode::~SpacingMode() {
    qApp->removeEventFilter(this);
}

void SpacingMode::start() {
    QWidget::show();
    raise();
    activateWindow();
    setFocus();
    const QPoint at = mapFromGlobal(QCursor::pos());
    if (rect().contains(at)) measureAt(at, QGuiApplication::queryKeyboardModifiers());
}

QRect SpacingMode::monitorAt(QPoint at) const {
    for (const QRect& m : m_monitors)
        if (m.contains(at)) return m;
    return m_picture.rect();
}

QString SpacingMode::textOf(QSize pixels, QPoint at) const {
    const QPoint onScreen = at + m_desktop.topLeft();
    const double across =
        m_reading.resolution ? m_reading.resolution(onScreen, zv::Axis::Horizontal) : 96.0;
    const double down =
        m_reading.resolution ? m_reading.resolution(onScreen, zv::Axis::Vertical) : 96.0;
    return sizeText(m_reading.units, pixels, across, down, m_reading.scale);
}

void SpacingMode::measureAt(QPoint at, Qt::KeyboardModifiers keys) {
    // Worked out when it is drawn or used: a pointer sends several moves a frame, and only
    // the last one's measurement is ever seen.
    m_pointer = at;
    m_keys = keys;
    m_stale = true;
    m_pacer.request(screen());
}

const SpacingMeasurement& SpacingMode::current() {
    settle();
    return m_current;
}

void SpacingMode::settle() {
    if (!m_stale) return;
    m_stale = false;
    const QPoint at = m_pointer;
    const Qt::KeyboardModifiers keys = m_keys;
    SpacingMeasurement m;
    if (m_pressed && m_dragged) {
        m.kind = SpacingMeasurement::Kind::Box;
        m.from = *m_pressed;
        m.to = at;
        if (keys & Qt::ControlModifier) {
            const QRect monitor = monitorAt(*m_pressed);
            m.from = snappedCorner(m_picture, m.from, monitor);
            m.to = snappedCorner(m_picture, m.to, monitorAt(at));
        }
        m.text = textOf(boxSize(m.from, m.to), m.from);
    } else {
        m.from = at;
        m.run = spacingRun(m_picture, at, monitorAt(at), m_leftOut);
        if (!m.run.isNull()) m.text = textOf(m.run.size(), at);
    }
    if (m_hasCurrent) m_dirty += regionOf(m_current);
    m_current = m;
    m_hasCurrent = true;
    m_dirty += regionOf(m_current);
}

void SpacingMode::drawDirty() {
    settle();
    const QRegion dirty = m_dirty;
    m_dirty = QRegion();
    // A paced repaint is painted at once: asked for later it would wait one more pass of
    // the event loop.
    if (isVisible()) repaint(dirty);
}

QString SpacingMode::labelText(const SpacingMeasurement& m) const {
    // As the ruler's readout box: the scale beside the reading, the copied text without it.
    return readoutBoxText(m.text, m_reading.scale);
}

QRect SpacingMode::labelPlace(const SpacingMeasurement& m) const {
    if (m.text.isEmpty()) return {};
    const QFontMetrics metrics(font());
    const QSize size =
        metrics.size(Qt::TextSingleLine, labelText(m)) + QSize(2 * kPadding, 2 * kPadding);
    const QPoint anchor = m.kind == SpacingMeasurement::Kind::Box ? m.to : m.from;
    QRect place(anchor + QPoint(kLabelGap, kLabelGap), size);
    // Beside the point, within its monitor: flipped to the other side where there is no room.
    const QRect monitor = monitorAt(anchor);
    if (place.right() > monitor.right()) place.moveRight(anchor.x() - kLabelGap);
    if (place.bottom() > monitor.bottom()) place.moveBottom(anchor.y() - kLabelGap);
    return place;
}

QRegion SpacingMode::regionOf(const SpacingMeasurement& m) const {
    QRegion r(labelPlace(m));
    if (m.kind == SpacingMeasurement::Kind::Box) {
        const QRect box = QRect(m.from, m.to).normalized().adjusted(-1, -1, 1, 1);
        r += QRect(box.left(), box.top(), box.width(), 2);
        r += QRect(box.left(), box.bottom() - 1, box.width(), 2);
        r += QRect(box.left(), box.top(), 2, box.height());
        r += QRect(box.right() - 1, box.top(), 2, box.height());
    } else if (!m.run.isNull()) {
        r += QRect(m.run.left(), m.from.y() - 3, m.run.width(), 7);
        r += QRect(m.from.x() - 3, m.run.top(), 7, m.run.height());
    }
    return r;
}

void SpacingMode::paintMeasurement(QPainter& p, const SpacingMeasurement& m) const {
    p.setPen(kLine);
    if (m.kind == SpacingMeasurement::Kind::Box) {
        const QRect box = QRect(m.from, m.to).normalized();
        // The box's sides on the edges: its outline lies just outside the pixels within.
        p.drawRect(box.adjusted(-1, -1, 0, 0));
    } else if (!m.run.isNull()) {
        const QRect& run = m.run;
        const QPoint at = m.from;
        p.drawLine(run.left(), at.y(), run.right(), at.y());
        p.drawLine(at.x(), run.top(), at.x(), run.bottom());
        // Short ticks at the ends show where each run stops.
        p.drawLine(run.left(), at.y() - 3, run.left(), at.y() + 3);
        p.drawLine(run.right(), at.y() - 3, run.right(), at.y() + 3);
        p.drawLine(at.x() - 3, run.top(), at.x() + 3, run.top());
        p.drawLine(at.x() - 3, run.bottom(), at.x() + 3, run.bottom());
    }
    const QRect label = labelPlace(m);
    if (label.isEmpty()) return;
    p.fillRect(label, kLabelGround);
    p.setPen(Qt::white);
    p.drawText(label, Qt::AlignCenter, labelText(m));
}

void SpacingMode::paintEvent(QPaintEvent* e) {
    // The server grants the grabs only to a window it shows: taken at the first paint.
    if (!m_grabbed) {
        m_grabbed = true;
        activateWindow();
        grabMouse();
        grabKeyboard();
    }
    QPainter p(this);
    for (const QRect& r : e->region())
        p.drawImage(r, m_picture, r);
    for (const SpacingMeasurement& m : m_kept)
        paintMeasurement(p, m);
    if (m_hasCurrent) paintMeasurement(p, m_current);
}

void SpacingMode::mouseMoveEvent(QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    if (m_pressed && !m_dragged && (at - *m_pressed).manhattanLength() > kClickSlack)
        m_dragged = true;
    measureAt(at, e->modifiers());
}

void SpacingMode::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton) {
        Q_EMIT endWanted();
        return;
    }
    if (e->button() != Qt::LeftButton) return;
    m_pressed = e->position().toPoint();
    m_dragged = false;
}

void SpacingMode::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !m_pressed) return;
    const QPoint at = e->position().toPoint();
    if (m_dragged) measureAt(at, e->modifiers());
    settle();
    // A click keeps what it measured; so does the end of a drag, which would be lost to
    // the next move otherwise.
    if (m_hasCurrent && !m_current.text.isEmpty()) {
        if (m_kept.size() >= spacing::kKept) {
            update(regionOf(m_kept.first()));
            m_kept.removeFirst();
        }
        m_kept.append(m_current);
    }
    m_pressed.reset();
    m_dragged = false;
}

bool SpacingMode::key(QKeyEvent* e) {
    const Qt::KeyboardModifiers mods =
        e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int k = e->key();
    if (k == Qt::Key_Escape || (mods == Qt::ControlModifier && k == Qt::Key_M)) {
        Q_EMIT endWanted();
        return true;
    }
    if (mods == (Qt::ShiftModifier | Qt::ControlModifier) && k == Qt::Key_C) {
        settle();
        if (m_hasCurrent && !m_current.text.isEmpty())
            QGuiApplication::clipboard()->setText(m_current.text);
        else
            QApplication::beep();
        return true;
    }
    // Strg pressed or let go while dragging: the box snaps, or lets go, at once.
    if (k == Qt::Key_Control && m_pressed && m_dragged) measureAt(m_pointer, mods);
    return true;
}

bool SpacingMode::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Claim every key while the mode runs, so no ruler's command takes it.
        event->accept();
        return true;
    case QEvent::KeyPress:
        return key(static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease: {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Control && m_pressed && m_dragged)
            measureAt(m_pointer, k->modifiers());
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// --- starting and ending ------------------------------------------------------------------

SpacingAid::SpacingAid(TForm& form, TzvXYRul& ruler, Extras& extras, QObject* parent)
    : QObject(parent), m_form(form), m_ruler(ruler), m_extras(extras) {}

SpacingAid::~SpacingAid() {
    delete m_mode;
}

void SpacingAid::toggle() {
    if (m_mode || m_pixels)
        end();
    else
        start();
}

void SpacingAid::start() {
    m_pixels =
        m_pixelsMaker ? m_pixelsMaker(this) : new zv::ScreenPixels(zv::currentScreenAccess(), this);
    // Whatever a screenshot portal names, our own settings are never removed.
    m_pixels->keepFile(zv::location::settingsFile());
    // Reported from within the reader's own work: handled once that is over.
    connect(m_pixels, &zv::ScreenPixels::failed, this,
            [this] { QMetaObject::invokeMethod(this, &SpacingAid::failed, Qt::QueuedConnection); });
    connect(m_pixels, &zv::ScreenPixels::becameReady, this, &SpacingAid::takePicture);
    // A menu row that started the mode has just been hidden: the server takes that in before
    // the desktop is read on another connection, so the menu is no part of the picture.
    QGuiApplication::sync();
    m_pixels->beginHover();
    if (m_pixels->ready()) takePicture();
}

void SpacingAid::takePicture() {
    if (!m_pixels || m_mode) return;
    const QRect desktop = zv::desktopRect();
    const QImage picture = m_pixels->read(desktop);
    if (picture.isNull()) return; // failed, said once that is handled
    // The picture is all the mode needs: the reader's connection and memory go now.
    m_pixels->endHover();
    m_pixels->deleteLater();
    m_pixels = nullptr;
    QList<QRect> monitors;
    for (const QScreen* s : QGuiApplication::screens())
        monitors.append(s->geometry());
    m_mode = new SpacingMode(picture, desktop, monitors, ownWindows(), reading());
    connect(m_mode, &SpacingMode::endWanted, this, &SpacingAid::end);
    m_mode->start();
}

void SpacingAid::failed() {
    if (!m_pixels) return;
    const std::optional<zv::ScreenFailure> why = m_pixels->failure();
    m_pixels->deleteLater();
    m_pixels = nullptr;
    if (why) TApplication::ShowException(zv::spacingFailureMessage(*why));
}

void SpacingAid::end() {
    if (m_pixels) {
        m_pixels->endHover();
        m_pixels->deleteLater();
        m_pixels = nullptr;
    }
    if (!m_mode) return;
    m_mode->releaseKeyboard();
    m_mode->releaseMouse();
    m_mode->close();
    m_mode = nullptr;
    m_form.activateWindow();
    m_form.raise();
    m_ruler.setFocus();
}

SpacingReading SpacingAid::reading() const {
    SpacingReading r;
    r.units = m_ruler.state().units;
    r.scale = m_ruler.drawingScale();
    const double logical = zv::screenPixelsPerInch(&m_ruler);
    const bool trueSize = m_extras.flag(Extras::Aid::TrueSize);
    const Extras* extras = &m_extras;
    r.resolution = [logical, trueSize, extras](QPoint at, zv::Axis axis) {
        if (!trueSize) return logical;
        const zv::MonitorInfo m = zv::monitorAt(at);
        return zv::trueResolution(m, axis, extras->calibration(m), logical).pixelsPerInch;
    };
    return r;
}

QList<QRect> SpacingAid::ownWindows() const {
    QList<QRect> windows;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->isMinimized()) windows.append(w->frameGeometry());
    return windows;
}
