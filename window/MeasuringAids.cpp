#include "window/MeasuringAids.h"

#include "platform/Form.h"
#include "platform/Monitors.h"
#include "ruler/zvXYRul.h"
#include "settings/Extras.h"
#include "window/Commands.h"
#include "window/ScaleAid.h"
#include "window/ScreenAids.h"
#include "window/TrueSize.h"
#include "window/Turning.h"
#include "window/WindowSizes.h"

#include <QApplication>
#include <QClipboard>

MeasuringAids::MeasuringAids(TForm& form, TzvXYRul& ruler, Commands& commands, QObject* parent)
    : QObject(parent), m_form(form), m_ruler(ruler), m_extras(new Extras(this)) {
    // "Messhilfen" names the submenu's row; this object keeps a name of its own.
    setObjectName(QStringLiteral("MeasuringAids"));
    m_trueSize = new TrueSize(form, ruler, *m_extras, this);
    m_turning = new Turning(form, ruler, *m_extras, commands, *m_trueSize, this);
    m_screenAids = new ScreenAids(ruler, *m_extras, commands, this);

    // The settings are the one record; the marks and the ruler follow them.
    commands.followCheck(Cmd::Zeigerposition, m_extras->pointerPosition(), m_extras,
                         &Extras::pointerPositionChanged);
    commands.followCheck(Cmd::EchteGroesse, m_extras->trueSize(), m_extras,
                         &Extras::trueSizeChanged);
    ruler.setShowPointer(m_extras->pointerPosition());
    connect(m_extras, &Extras::pointerPositionChanged, &ruler, &TzvXYRul::setShowPointer);
    m_scaleAid = new ScaleAid(form, ruler, *m_extras, this);
}

MeasuringAids::~MeasuringAids() = default;

// --- settings ---------------------------------------------------------------------------

void MeasuringAids::read(TOvcIniFileStore& store) {
    m_extras->restore(store);
}

void MeasuringAids::apply() {
    m_turning->apply();
    m_trueSize->followMonitor();
}

void MeasuringAids::save(TOvcIniFileStore& store) {
    m_extras->save(store);
}

// --- commands ---------------------------------------------------------------------------

void MeasuringAids::togglePointerPosition() {
    m_extras->setPointerPosition(!m_extras->pointerPosition());
}

void MeasuringAids::toggleTrueSize() {
    m_trueSize->setOn(!m_extras->trueSize());
}

void MeasuringAids::calibrate() {
    m_trueSize->calibrate();
}

void MeasuringAids::copyReadout() {
    const QString text = m_ruler.readoutText();
    // Before the pointer has been over the ruler there is no readout: the clipboard keeps
    // what it holds rather than losing it to an empty text.
    if (text.isEmpty()) {
        QApplication::beep();
        return;
    }
    QGuiApplication::clipboard()->setText(text);
}

// --- length ---------------------------------------------------------------------------

void MeasuringAids::lengthKey(QKeyCombination key, int step) {
    // Each length key works along one axis: Right and Left on a horizontal ruler, Down and
    // Up on a vertical one.
    const bool horizontalKey = key.key() == Qt::Key_Right || key.key() == Qt::Key_Left;
    if (horizontalKey != m_ruler.HRuler()) return;
    changeLength(step);
}

bool MeasuringAids::changeLength(int delta) {
    const bool vertical = !m_ruler.HRuler();
    const QRect desktop = zv::desktopRect();
    const int length = vertical ? m_form.Height() : m_form.Width();
    const int minimum = zv::window::kMinimumLength;
    const int maximum = qMax(minimum, vertical ? desktop.height() : desktop.width());
    // A key never moves the length against its direction, even from a length outside the
    // limits (a file edited by hand, a monitor unplugged).
    int wanted = length + delta;
    if (delta > 0)
        wanted = qMax(length, qMin(wanted, maximum));
    else
        wanted = qMin(length, qMax(wanted, minimum));
    if (wanted == length) return false;
    if (vertical)
        m_form.setHeight(wanted);
    else
        m_form.setWidth(wanted);
    return true;
}
