#include "window/MeasuringAids.h"

#include "platform/Form.h"
#include "platform/Monitors.h"
#include "ruler/Scale.h"
#include "ruler/Turn.h"
#include "ruler/zvXYRul.h"
#include "settings/Extras.h"
#include "window/Commands.h"
#include "window/OpacityAid.h"
#include "window/ScaleAid.h"
#include "window/ScreenAids.h"
#include "window/TrueSize.h"
#include "window/Turning.h"
#include "window/WindowSizes.h"

#include <QApplication>
#include <QClipboard>

MeasuringAids::MeasuringAids(TForm& form, TzvXYRul& ruler, Commands& commands,
                             const QString& aidsSection, QObject* parent, Extras* choices)
    : QObject(parent), m_form(form), m_ruler(ruler), m_extras(new Extras(this)),
      m_choices(choices ? choices : m_extras), m_savesChoices(!choices) {
    m_extras->setRulerSection(aidsSection);
    // "Messhilfen" names the submenu's row; this object keeps a name of its own.
    setObjectName(QStringLiteral("MeasuringAids"));
    m_trueSize = new TrueSize(form, ruler, *m_choices, this);
    m_turning = new Turning(form, ruler, commands, this);
    m_screenAids = new ScreenAids(ruler, *m_choices, commands, this);
    m_scaleAid = new ScaleAid(form, ruler, this);
    m_opacity = new OpacityAid(form, ruler, *m_extras, commands, this);

    // The settings are the one record of the program's choices; the marks and the ruler
    // follow them.
    Extras* extras = m_choices;
    commands.showMark(Cmd::Zeigerposition,
                      {[extras] { return extras->pointerPosition(); },
                       [extras](bool on) { extras->setPointerPosition(on); }},
                      extras, &Extras::pointerPositionChanged);
    commands.showMark(
        Cmd::EchteGroesse,
        {[extras] { return extras->trueSize(); }, [extras](bool on) { extras->setTrueSize(on); }},
        extras, &Extras::trueSizeChanged);
    ruler.setShowPointer(m_choices->pointerPosition());
    connect(m_choices, &Extras::pointerPositionChanged, &ruler, &TzvXYRul::setShowPointer);

    // The file's lines follow the ruler's angle and scale.
    connect(&ruler, &TzvXYRul::AngleChanged, this, &MeasuringAids::keepAngle);
    connect(&ruler, &TzvXYRul::DrawingScaleChanged, this,
            [this] { keepScale(m_ruler.drawingScale(), false); });
    connect(m_scaleAid, &ScaleAid::confirmed, this,
            [this](const DrawingScale& scale) { keepScale(scale, true); });
}

MeasuringAids::~MeasuringAids() = default;

// --- settings ---------------------------------------------------------------------------

namespace {
// What the file's lines stand for: nothing for a damaged text; without the line the ruler
// lies flat, at 1:1.
std::optional<int> storedAngle(const Extras& extras) {
    const std::optional<QString> text = extras.text(Extras::Aid::Angle);
    return text ? zv::turn::parseStored(*text) : 0;
}
std::optional<DrawingScale> storedScale(const Extras& extras) {
    const std::optional<QString> text = extras.text(Extras::Aid::Scale);
    return text ? DrawingScale::fromStoredText(*text) : DrawingScale();
}
// What the ruler takes from them: a damaged text as if the line were not there.
int angleReadFrom(const Extras& extras) {
    return storedAngle(extras).value_or(0);
}
DrawingScale scaleReadFrom(const Extras& extras) {
    return storedScale(extras).value_or(DrawingScale());
}
} // namespace

void MeasuringAids::read(TOvcIniFileStore& store) {
    m_extras->restore(store);
    m_ruler.setDrawingScale(scaleReadFrom(*m_extras));
    m_opacity->read();
}

void MeasuringAids::apply() {
    m_ruler.setAngle(angleReadFrom(*m_extras));
    m_trueSize->followMonitor();
}

void MeasuringAids::save(TOvcIniFileStore& store) {
    if (m_savesChoices && m_choices != m_extras) m_choices->save(store);
    m_extras->save(store);
}

void MeasuringAids::moveTo(const QString& aidsSection) {
    m_extras->moveRulerValues(aidsSection);
}

void MeasuringAids::keepAngle(int tenths) {
    if (angleReadFrom(*m_extras) != tenths)
        m_extras->setText(Extras::Aid::Angle, zv::turn::storedText(tenths));
}

void MeasuringAids::keepScale(const DrawingScale& scale, bool confirmed) {
    // The same scale again is no change, so a file without the line stays without it; a
    // damaged text stays until the user confirms a scale, which replaces it.
    if (confirmed ? storedScale(*m_extras) == scale : scaleReadFrom(*m_extras) == scale) return;
    m_extras->setText(Extras::Aid::Scale, scale.storedText());
}

// --- commands ---------------------------------------------------------------------------

void MeasuringAids::togglePointerPosition() {
    m_choices->setPointerPosition(!m_choices->pointerPosition());
}

void MeasuringAids::toggleTrueSize() {
    m_trueSize->setOn(!m_choices->trueSize());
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
