#include "window/Turning.h"

#include "dialogs/Angle.h"
#include "platform/Form.h"
#include "platform/Monitors.h"
#include "ruler/Turn.h"
#include "ruler/zvXYRul.h"
#include "window/Commands.h"

#include <QWheelEvent>

namespace {
// One notch of an ordinary wheel, in the eighths of a degree Qt reports.
constexpr int kNotch = 120;

// The turned ruler worked out at the origin and moved to its place, so that the box, the
// corner in it and the shape do not change by a pixel with the place (at 45° the edges pass
// exactly through pixel centres, where the rounding of other places could tip either way).
zv::turn::TurnedRuler atOrigin(QSize size, int tenths) {
    return zv::turn::TurnedRuler(QRect(QPoint(0, 0), size), tenths);
}
QRect boxOf(const QRect& bounds, int tenths) {
    return atOrigin(bounds.size(), tenths).box().translated(bounds.topLeft());
}
// A window, and a picture, larger than the desktop shows nothing more: the longest ruler
// at 45° has a box of 23 000 pixels square. A box that does not fit the desktop gives a
// window of the part of it on the desktop.
QRect windowOf(const QRect& box) {
    const QRect desktop = zv::desktopRect();
    if (box.width() <= desktop.width() && box.height() <= desktop.height()) return box;
    const QRect shown = box & desktop;
    return shown.isEmpty() ? QRect(box.topLeft(), QSize(1, 1)) : shown;
}
} // namespace

Turning::Turning(TForm& form, TzvXYRul& ruler, Commands& commands, QObject* parent)
    : QObject(parent), m_form(form), m_ruler(ruler), m_commands(commands) {
    setObjectName(QStringLiteral("Turning"));
    connect(&ruler, &TzvXYRul::angleChanged, this, &Turning::followAngle);
    connect(&form, &TForm::borderStyleChanged, this, &Turning::followFrame);
    // Every wheel turn over the window reaches the ruler first: the window's shape is the
    // ruler, and the frame, the only other part, takes no turning. Notches that came before
    // a turn arrive at their place in the window as it was and may miss the turned ruler:
    // those reach the form, and count all the same.
    ruler.installEventFilter(this);
    form.installEventFilter(this);
}

int Turning::angle() const {
    return m_ruler.angle();
}

bool Turning::framed() const {
    return m_form.BorderStyle() != TForm::bsNone;
}

void Turning::turnTo(int tenths) {
    if (framed()) return;
    TForm::GeometryBatch batch(&m_form);
    m_ruler.setAngle(tenths);
}

void Turning::followAngle(int tenths) {
    TForm::GeometryBatch batch(&m_form);
    // The window is laid out at the ruler's angle as it is when the window is placed.
    if (tenths)
        m_form.setWindowLayout(
            [this](const QRect& bounds) { return windowOf(boxOf(bounds, angle())); });
    else
        m_form.setWindowLayout({});
    layOut();
    // A turned ruler has no frame to offer.
    m_commands.setEnabled(Cmd::Groesse, !tenths);
}

QRect Turning::drawnRect(const QRect& bounds) const {
    return angle() ? boxOf(bounds, angle()) : bounds;
}

void Turning::followPlace() {
    if (!angle()) return;
    const QRect bounds = m_form.bounds();
    const QRect window = m_form.windowRect(bounds);
    if (window.topLeft() - bounds.topLeft() != m_windowOffset || window.size() != m_windowSize)
        layOut();
}

void Turning::layOut() {
    const QRect client = m_form.clientRectangle();
    QRegion shape;
    if (angle()) {
        // The window is the turned ruler's box, or the part of it on the desktop; the
        // ruler's unturned corner lies inside the box.
        const zv::turn::TurnedRuler t = atOrigin(client.size(), angle());
        const QRect bounds = m_form.bounds();
        const QRect window = m_form.windowRect(bounds);
        m_windowOffset = window.topLeft() - bounds.topLeft();
        m_windowSize = window.size();
        const QPoint boxInWindow = bounds.topLeft() - t.pivotInBox() - window.topLeft();
        const QPoint corner = t.pivotInBox() + boxInWindow;
        m_ruler.setBounds(corner.x(), corner.y(), client.width(), client.height());
        shape = t.maskInBox();
        if (!boxInWindow.isNull() || window.size() != t.box().size())
            shape = shape.translated(boxInWindow) & QRect(QPoint(0, 0), window.size());
    } else {
        m_ruler.alignTo(client);
    }
    if (shape == m_shape) return;
    m_shape = shape;
    ++m_shapeRequests;
    if (shape.isEmpty())
        m_form.clearMask();
    else
        m_form.setMask(shape);
}

void Turning::followFrame() {
    m_commands.setEnabled(Cmd::Winkel, !framed());
}

void Turning::openDialog() {
    if (framed()) return;
    if (const std::optional<int> chosen = AngleDialog::Execute(angle(), &m_form)) turnTo(*chosen);
}

bool Turning::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel) return false;
    if (watched != &m_ruler && (watched != &m_form || framed())) return false;
    auto* wheel = static_cast<QWheelEvent*>(event);
    const Qt::KeyboardModifiers mods = wheel->modifiers();
    if (!(mods & Qt::ControlModifier)) return false;
    // Some systems give a wheel turned with the shift key as a sideways one.
    const QPoint delta = wheel->angleDelta();
    m_wheelRest += delta.y() != 0 ? delta.y() : delta.x();
    const int notches = m_wheelRest / kNotch;
    m_wheelRest -= notches * kNotch;
    if (notches != 0 && !framed()) {
        const int step = mods & Qt::ShiftModifier ? zv::turn::kCoarseStep : zv::turn::kFineStep;
        turnTo(zv::turn::turnedBy(angle(), notches, step));
    }
    wheel->accept();
    return true;
}
