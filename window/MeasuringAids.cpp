#include "window/MeasuringAids.h"

#include "dialogs/Length.h"
#include "platform/Form.h"
#include "platform/Monitors.h"
#include "ruler/Scale.h"
#include "ruler/Turn.h"
#include "ruler/zvXYRul.h"
#include "settings/Extras.h"
#include "window/AidFlags.h"
#include "window/Commands.h"
#include "window/OpacityAid.h"
#include "window/RulerLines.h"
#include "window/ScaleAid.h"
#include "window/ScreenAids.h"
#include "window/SpacingMode.h"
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
    m_spacing = new SpacingAid(form, ruler, *m_choices, this);
    // The file's lines of the ruler's angle, scale, opacity and extra unit follow its values.
    m_lines = new zv::window::RulerLines(ruler.model(), *m_extras, this);
    m_opacity = new OpacityAid(form, ruler, *m_lines, commands, *m_choices, this);

    // The settings are the one record of the program's choices; the marks and the ruler
    // follow them.
    using zv::window::showFlag;
    showFlag(commands, Cmd::Zeigerposition, *m_choices, Extras::Aid::PointerPosition);
    showFlag(commands, Cmd::EchteGroesse, *m_choices, Extras::Aid::TrueSize);
    ruler.setShowPointer(m_choices->flag(Extras::Aid::PointerPosition));
    zv::window::onFlag(*m_choices, Extras::Aid::PointerPosition, &ruler,
                       [r = &ruler](bool on) { r->setShowPointer(on); });

    // The drawing scale is offered only for a unit it applies to.
    const auto offerScale = [this, &commands] {
        commands.setEnabled(Cmd::Massstab, drawingScaleApplies(m_ruler.state()));
    };
    offerScale();
    connect(&ruler, &TzvXYRul::unitsChanged, this, offerScale);
    connect(m_scaleAid, &ScaleAid::confirmed, this,
            [this] { m_lines->confirm(Extras::Aid::Scale); });
}

MeasuringAids::~MeasuringAids() = default;

// --- settings ---------------------------------------------------------------------------

void MeasuringAids::read(TOvcIniFileStore& store) {
    m_extras->restore(store);
    m_lines->read(Extras::Aid::Scale);
    m_lines->read(Extras::Aid::Opacity);
    m_lines->read(Extras::Aid::Unit);
    m_opacity->settle();
}

void MeasuringAids::unitChosen() {
    m_lines->confirm(Extras::Aid::Unit);
}

void MeasuringAids::apply() {
    m_lines->read(Extras::Aid::Angle);
    followPlace();
}

void MeasuringAids::followPlace() {
    m_trueSize->followMonitor();
}

void MeasuringAids::save(TOvcIniFileStore& store) {
    if (m_savesChoices && m_choices != m_extras) m_choices->save(store);
    m_extras->save(store);
}

void MeasuringAids::moveTo(const QString& aidsSection) {
    m_extras->moveRulerValues(aidsSection);
}

// --- commands ---------------------------------------------------------------------------

Commands::Handler MeasuringAids::handlerOf(Cmd id) {
    const auto plain = [](auto run) {
        return Commands::Handler([run](QKeyCombination) { run(); });
    };
    const auto opacity = [this, plain](int percent) {
        return plain([this, percent] { m_opacity->choose(percent); });
    };
    const auto length = [this](int step) {
        return Commands::Handler([this, step](QKeyCombination key) { lengthKey(key, step); });
    };
    switch (id) {
    case Cmd::Zeigerposition:
        return plain([this] { togglePointerPosition(); });
    case Cmd::Kopieren:
        return plain([this] { copyReadout(); });
    case Cmd::FarbeKopieren:
        return plain([this] { copyColour(); });
    case Cmd::KantenFangen:
        return plain([this] { m_screenAids->toggleEdgeSnap(); });
    case Cmd::Lupe:
        return plain([this] { m_screenAids->toggleLoupe(); });
    case Cmd::Abstaende:
        return plain([this] { m_spacing->toggle(); });
    case Cmd::EchteGroesse:
        return plain([this] { toggleTrueSize(); });
    case Cmd::Kalibrieren:
        return plain([this] { calibrate(); });
    case Cmd::Massstab:
        return plain([this] { m_scaleAid->choose(); });
    case Cmd::Winkel:
        return plain([this] { m_turning->openDialog(); });
    case Cmd::Laenge:
        return plain([this] { chooseLength(); });
    case Cmd::Deckkraft100:
        return opacity(100);
    case Cmd::Deckkraft90:
        return opacity(90);
    case Cmd::Deckkraft75:
        return opacity(75);
    case Cmd::Deckkraft50:
        return opacity(50);
    case Cmd::Deckkraft25:
        return opacity(25);
    case Cmd::MehrDeckkraft:
        return plain([this] { m_opacity->step(1); });
    case Cmd::WenigerDeckkraft:
        return plain([this] { m_opacity->step(-1); });
    case Cmd::Laenger:
        return length(zv::commands::kLengthStep);
    case Cmd::VielLaenger:
        return length(zv::commands::kLongLengthStep);
    case Cmd::Kuerzer:
        return length(-zv::commands::kLengthStep);
    case Cmd::VielKuerzer:
        return length(-zv::commands::kLongLengthStep);
    default:
        // The window's own: it asks here first.
        return {};
    }
}

void MeasuringAids::togglePointerPosition() {
    m_choices->setFlag(Extras::Aid::PointerPosition,
                       !m_choices->flag(Extras::Aid::PointerPosition));
}

void MeasuringAids::toggleTrueSize() {
    m_trueSize->setOn(!m_choices->flag(Extras::Aid::TrueSize));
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

void MeasuringAids::copyColour() {
    // Without the loupe on the screen no colour is shown: nothing the user could mean.
    const QString text = m_screenAids->shownColour();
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

int MeasuringAids::maximumLength() const {
    const QRect desktop = zv::desktopRect();
    return qMax(zv::window::kMinimumLength, m_ruler.HRuler() ? desktop.width() : desktop.height());
}

void MeasuringAids::chooseLength() {
    const bool vertical = !m_ruler.HRuler();
    LengthDialog::Setup setup;
    // The ruler's own length, turned or flat: what its scale spans.
    setup.pixels = vertical ? m_ruler.Height() : m_ruler.Width();
    setup.units = {m_ruler.Units(), m_ruler.ExtraUnit()};
    setup.resolution = m_ruler.scaleResolution();
    setup.minimum = zv::window::kMinimumLength;
    setup.maximum = maximumLength();
    const std::optional<int> chosen = LengthDialog::Execute(setup, &m_form);
    if (!chosen) return;
    if (vertical)
        m_form.setClientHeight(*chosen);
    else
        m_form.setClientWidth(*chosen);
}

bool MeasuringAids::changeLength(int delta) {
    const bool vertical = !m_ruler.HRuler();
    const int length = vertical ? m_form.Height() : m_form.Width();
    const int minimum = zv::window::kMinimumLength;
    const int maximum = maximumLength();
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
