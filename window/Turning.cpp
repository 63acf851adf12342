#include "window/Turning.h"

#include "dialogs/Angle.h"
#include "platform/Form.h"
#include "ruler/Turn.h"
#include "ruler/zvXYRul.h"
#include "settings/Extras.h"
#include "window/Commands.h"
#include "window/TrueSize.h"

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
} // namespace

Turning::Turning(TForm& form, TzvXYRul& ruler, Extras& extras, Commands& commands,
                 TrueSize& trueSize, QObject* parent)
    : QObject(parent), m_form(form), m_ruler(ruler), m_extras(extras), m_commands(commands),
      m_trueSize(trueSize) {
    setObjectName(QStringLiteral("Turning"));
    // Every wheel turn over the window reaches the ruler first: the window's shape is the
    // ruler, and the frame, the only other part, takes no turning.
    ruler.installEventFilter(this);
}

int Turning::angle() const {
    return m_ruler.angle();
}

bool Turning::framed() const {
    return m_form.BorderStyle() != TForm::bsNone;
}

void Turning::turnTo(int tenths) {
    tenths = zv::turn::normalized(tenths);
    if (framed() || tenths == angle()) return;
    m_extras.setText(Extras::Aid::Angle, zv::turn::storedText(tenths));
    turn(tenths);
}

void Turning::apply() {
    const std::optional<QString> stored = m_extras.text(Extras::Aid::Angle);
    turn(stored ? zv::turn::parseStored(*stored).value_or(0) : 0);
}

void Turning::turn(int tenths) {
    if (tenths == angle()) return;
    TForm::GeometryBatch batch(&m_form);
    m_ruler.setAngle(tenths);
    if (tenths)
        m_form.setWindowLayout([tenths](const QRect& bounds) { return boxOf(bounds, tenths); });
    else
        m_form.setWindowLayout({});
    layOut();
    // A turned ruler has no frame to offer.
    m_commands.setEnabled(Cmd::Groesse, !tenths);
    // The resolution along the axis depends on the axis' direction.
    m_trueSize.followMonitor();
}

void Turning::layOut() {
    const QRect client = m_form.clientRectangle();
    QRegion shape;
    if (angle()) {
        // The window is the turned ruler's box; the ruler's unturned corner lies inside it.
        const zv::turn::TurnedRuler t = atOrigin(client.size(), angle());
        m_ruler.setBounds(t.pivotInBox().x(), t.pivotInBox().y(), client.width(), client.height());
        shape = t.maskInBox();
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
    if (watched != &m_ruler || event->type() != QEvent::Wheel) return false;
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
