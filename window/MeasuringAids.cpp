#include "window/MeasuringAids.h"

#include "platform/Actions.h"
#include "platform/Application.h"
#include "window/Lineal.h"
#include "window/ShortcutDispatcher.h"
#include "window/TrueSize.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>

MeasuringAids::MeasuringAids(TFormLineal* form) : QObject(form), m_form(form) {
    // "Messhilfen" names the submenu's row; this object keeps a name of its own.
    setObjectName(QStringLiteral("MeasuringAids"));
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

    // The length keys reach the ruler window or its scale.
    form->installEventFilter(this);
    form->zvXYRul1->installEventFilter(this);
    m_trueSize = new TrueSize(form, m_extras, this);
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
    m_trueSize->followMonitor();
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
    m_trueSize->setOn(on);
}

void MeasuringAids::KalibrierenClick() {
    m_trueSize->calibrate();
}

// --- length ---------------------------------------------------------------------------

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

bool MeasuringAids::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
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
