#include "window/MeasuringAids.h"

#include "dialogs/Calibrate.h"
#include "platform/Actions.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Screen.h"
#include "window/Lineal.h"
#include "window/ShortcutDispatcher.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

MeasuringAids::MeasuringAids(TFormLineal* form) : QObject(form), m_form(form) {
    setObjectName(QStringLiteral("Messhilfen"));
    ActionZeigerposition = addAction(QStringLiteral("ActionZeigerposition"), QKeyCombination(),
                                     &MeasuringAids::ZeigerpositionClick);
    ActionKopieren = addAction(QStringLiteral("ActionKopieren"), Qt::SHIFT | Qt::CTRL | Qt::Key_C,
                               &MeasuringAids::KopierenClick);
    ActionMarkierungen = addAction(QStringLiteral("ActionMarkierungen"), QKeyCombination(),
                                   &MeasuringAids::MarkierungenClick);
    ActionEchteGroesse = addAction(QStringLiteral("ActionEchteGroesse"), QKeyCombination(),
                                   &MeasuringAids::EchteGroesseClick);
    ActionKalibrieren = addAction(QStringLiteral("ActionKalibrieren"), QKeyCombination(),
                                  &MeasuringAids::KalibrierenClick);

    Menu = new QMenu(QStringLiteral("Messhilfen"), form);
    Menu->setObjectName(QStringLiteral("MenuMesshilfen"));
    Menu->menuAction()->setObjectName(QStringLiteral("Messhilfen"));
    Zeigerposition = addItem(QStringLiteral("Zeigerposition"),
                             QStringLiteral("Zeigerposition anzeigen"), ActionZeigerposition);
    Kopieren =
        addItem(QStringLiteral("Kopieren"), QStringLiteral("Messwert kopieren"), ActionKopieren);
    MarkierungenLoeschen = addItem(QStringLiteral("MarkierungenLoeschen"),
                                   QStringLiteral("Markierungen löschen"), ActionMarkierungen);
    EchteGroesse =
        addItem(QStringLiteral("EchteGroesse"), QStringLiteral("Echte Grösse"), ActionEchteGroesse);
    Kalibrieren =
        addItem(QStringLiteral("Kalibrieren"), QStringLiteral("Kalibrieren …"), ActionKalibrieren);
    form->PopupMenu1->addMenu(Menu);

    // The check marks follow the actions, as the window's own checkable items do.
    for (auto [action, item] : {std::pair{ActionZeigerposition, Zeigerposition},
                                std::pair{ActionEchteGroesse, EchteGroesse}})
        connect(action, &TAction::CheckedChanged, item, &TMenuItem::SetChecked);
    ActionZeigerposition->SetChecked(m_extras.pointerPosition());
    ActionEchteGroesse->SetChecked(m_extras.trueSize());

    // The copy command is a command like the window's others: it runs from whichever of the
    // program's non-modal windows has the keyboard.
    // Only commands with a key of their own: a key event without a key code must not
    // match the others' empty shortcut.
    for (TAction* a : std::as_const(m_actions))
        if (a->ShortCut().key() != Qt::Key(0)) m_shortcutActions << a;
    m_dispatcher = new ShortcutDispatcher(m_shortcutActions, this);
    qApp->installEventFilter(m_dispatcher);

    // The length keys reach the ruler window or its scale; moves and resizes (drags, snaps,
    // arrow keys, a turn, the restore at start) may bring the ruler onto another monitor.
    form->installEventFilter(this);
    form->zvXYRul1->installEventFilter(this);
    connect(qApp, &QGuiApplication::screenAdded, this, [this](QScreen* s) {
        watchScreen(s);
        followMonitorLater();
    });
    // The screen is still listed while it is being removed: look once it is gone.
    connect(qApp, &QGuiApplication::screenRemoved, this, &MeasuringAids::followMonitorLater);
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, &MeasuringAids::followMonitorLater);
    for (QScreen* s : QGuiApplication::screens())
        watchScreen(s);
    // A turn changes the axis; a hidden window sees its resize only once it shows. The
    // mark flips before the ruler turns, so look once the turn is done.
    connect(form->Vertikal, &QAction::toggled, this, &MeasuringAids::followMonitorLater);
}

MeasuringAids::~MeasuringAids() {
    qApp->removeEventFilter(m_dispatcher);
}

TAction* MeasuringAids::addAction(const QString& name, QKeyCombination key,
                                  void (MeasuringAids::*handler)()) {
    auto* action = new TAction(name, this);
    action->setShortCut(key);
    action->OnExecute = [this, handler] { (this->*handler)(); };
    m_actions << action;
    return action;
}

TMenuItem* MeasuringAids::addItem(const QString& name, const QString& caption, TAction* action) {
    auto* item = new TMenuItem(name, caption, this);
    item->setAction(action);
    Menu->addAction(item);
    return item;
}

void MeasuringAids::watchScreen(QScreen* screen) {
    connect(screen, &QScreen::geometryChanged, this, &MeasuringAids::followMonitorLater);
    connect(screen, &QScreen::physicalSizeChanged, this, &MeasuringAids::followMonitorLater);
}

void MeasuringAids::followMonitorLater() {
    if (m_followPending) return;
    m_followPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_followPending = false;
            followMonitor();
        },
        Qt::QueuedConnection);
}

// --- settings ---------------------------------------------------------------------------

void MeasuringAids::restore(TOvcIniFileStore& store) {
    read(store);
    apply();
}

void MeasuringAids::read(TOvcIniFileStore& store) {
    m_extras.restore(store);
}

void MeasuringAids::apply() {
    ActionZeigerposition->SetChecked(m_extras.pointerPosition());
    ActionEchteGroesse->SetChecked(m_extras.trueSize());
    m_form->zvXYRul1->setShowPointer(m_extras.pointerPosition());
    followMonitor();
}

void MeasuringAids::save(TOvcIniFileStore& store) {
    m_saved = false;
    m_extras.save(store);
    m_saved = true;
}

// --- commands ---------------------------------------------------------------------------

void MeasuringAids::ZeigerpositionClick() {
    const bool on = !ActionZeigerposition->Checked();
    ActionZeigerposition->SetChecked(on);
    m_extras.setPointerPosition(on);
    m_form->zvXYRul1->setShowPointer(on);
}

void MeasuringAids::KopierenClick() {
    const QString text = m_form->zvXYRul1->readingText();
    // Before the pointer has been over the ruler there is no reading: the clipboard keeps
    // what it holds rather than losing it to an empty text.
    if (text.isEmpty()) {
        QApplication::beep();
        return;
    }
    QGuiApplication::clipboard()->setText(text);
}

void MeasuringAids::MarkierungenClick() {
    m_form->zvXYRul1->clearMarks();
}

void MeasuringAids::EchteGroesseClick() {
    const bool on = !ActionEchteGroesse->Checked();
    ActionEchteGroesse->SetChecked(on);
    m_extras.setTrueSize(on);
    followMonitor();
    if (!on) return;
    const zv::MonitorInfo m = monitor();
    const zv::TrueResolution r =
        zv::trueResolution(m, axis(), m_extras.calibration(m), zv::screenPixelsPerInch());
    const QString key = Extras::calibrationKey(m);
    if (!r.usable() && !m_told.contains(key)) {
        m_told.insert(key);
        offerCalibration(m);
    }
}

void MeasuringAids::offerCalibration(const zv::MonitorInfo& m) {
    QMessageBox box(QMessageBox::Information, m_form->windowTitle(),
                    QStringLiteral("Der Bildschirm %1 meldet keine brauchbare Grösse. Das Lineal "
                                   "misst dort weiter mit %2 Pixeln pro Inch, bis er "
                                   "kalibriert ist.")
                        .arg(m.name.isEmpty() ? QStringLiteral("(ohne Namen)") : m.name)
                        .arg(zv::screenPixelsPerInch()),
                    QMessageBox::NoButton, m_form);
    box.setObjectName(QStringLiteral("NoUsableSizeBox"));
    box.setWindowModality(Qt::ApplicationModal);
    QPushButton* calibrate = box.addButton(QStringLiteral("Kalibrieren"), QMessageBox::AcceptRole);
    calibrate->setObjectName(QStringLiteral("btnKalibrieren"));
    QPushButton* cancel = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnAbbrechen"));
    box.setDefaultButton(calibrate);
    box.setEscapeButton(cancel);
    zv::execDialog(box);
    if (box.clickedButton() == calibrate) KalibrierenClick();
}

void MeasuringAids::KalibrierenClick() {
    const zv::MonitorInfo m = monitor();
    const zv::Axis a = axis();
    const QString key = Extras::calibrationKey(m);
    CalibrateInput input{
        m, a, zv::trueResolution(m, a, m_extras.calibration(key), zv::screenPixelsPerInch())};
    TFormCalibrate dialog(input, m_form);
    dialog.setObjectName(QStringLiteral("FormCalibrate"));
    zv::execDialog(dialog);
    const CalibrateResult result = dialog.result();
    switch (result.action) {
    case CalibrateResult::Action::Accepted:
        m_extras.setCalibration(key, a, result.pixelsPerInch);
        break;
    case CalibrateResult::Action::Reset:
        m_extras.removeCalibration(key);
        break;
    case CalibrateResult::Action::Cancelled:
        return;
    }
    followMonitor();
}

// --- length and resolution -----------------------------------------------------------------

bool MeasuringAids::changeLength(int delta) {
    const bool vertical = !m_form->zvXYRul1->HRuler();
    const QRect desktop = TFormLineal::desktopRect();
    const int length = vertical ? m_form->Height() : m_form->Width();
    const int maximum = qMax(MinimumLength, vertical ? desktop.height() : desktop.width());
    // A key never moves the length against its direction, even from a length outside the
    // limits (a file edited by hand, a monitor unplugged).
    int wanted = length + delta;
    if (delta > 0)
        wanted = qMax(length, qMin(wanted, maximum));
    else
        wanted = qMin(length, qMax(wanted, MinimumLength));
    if (wanted == length) return false;
    if (vertical)
        m_form->setHeight(wanted);
    else
        m_form->setWidth(wanted);
    return true;
}

zv::MonitorInfo MeasuringAids::monitor() const {
    return zv::monitorAt(m_form->geometry().topLeft());
}

zv::Axis MeasuringAids::axis() const {
    return m_form->zvXYRul1->HRuler() ? zv::Axis::Horizontal : zv::Axis::Vertical;
}

double MeasuringAids::wantedResolution() const {
    const double logical = zv::screenPixelsPerInch();
    if (!m_extras.trueSize()) return logical;
    const zv::MonitorInfo m = monitor();
    return zv::trueResolution(m, axis(), m_extras.calibration(m), logical).pixelsPerInch;
}

void MeasuringAids::followMonitor() {
    m_form->zvXYRul1->setScaleResolution(wantedResolution());
}

bool MeasuringAids::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        if (watched == m_form) followMonitor();
        return false;
    case QEvent::Show:
        // The window system may report a move late or merge it with others; the window's
        // change of screen and the end of a drag are looked at once more.
        if (watched == m_form && m_form->windowHandle() && !m_screenWatched) {
            m_screenWatched = true;
            connect(m_form->windowHandle(), &QWindow::screenChanged, this,
                    &MeasuringAids::followMonitorLater);
        }
        return false;
    case QEvent::MouseButtonRelease:
        followMonitorLater();
        return false;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods =
            key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (!(mods & Qt::ControlModifier) || (mods & Qt::AltModifier)) return false;
        const int step = (mods & Qt::ShiftModifier) ? 10 : 1;
        const bool vertical = !m_form->zvXYRul1->HRuler();
        int delta = 0;
        switch (key->key()) {
        case Qt::Key_Right:
            delta = vertical ? 0 : step;
            break;
        case Qt::Key_Left:
            delta = vertical ? 0 : -step;
            break;
        case Qt::Key_Down:
            delta = vertical ? step : 0;
            break;
        case Qt::Key_Up:
            delta = vertical ? -step : 0;
            break;
        default:
            return false;
        }
        if (delta == 0) return false;
        TApplication::guard([&] { changeLength(delta); });
        return true;
    }
    default:
        return false;
    }
}
