/*
 * Turns key combinations into menu text and keeps menu rows in step with the commands behind them.
 * A chosen row goes from Qt's triggered signal to Click(), and from there to the linked action's
 * Execute() or the row's own handler, both run under TApplication::guard. Marks travel the other
 * way: SetChecked() only asks the source to write, and the display moves once markChanged() is
 * called, which a row showing its action's mark hears through checkedChanged. Set an action's
 * shortcut before linking it, since setShortCut() sends no notice to the row.
 */
#include "platform/Actions.h"

#include "platform/Application.h"

#include "platform/Language.h"

namespace zv {
namespace {
// Letters, digits and function keys are computed from their offset in Qt's consecutive key codes:
// Key_F5 lies four past Key_F1 and gives "F5". Named keys go through the language lookup with the
// German word as source text; the rest fall back to Qt's portable name, which does not depend on
// the locale.
QString keyName(Qt::Key key) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return QString(QChar(char16_t('A' + (key - Qt::Key_A))));
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return QString(QChar(char16_t('0' + (key - Qt::Key_0))));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return QStringLiteral("F%1").arg(int(key - Qt::Key_F1) + 1);
    switch (key) {
    case Qt::Key_Left:
        return zv::language::text("Keys", QT_TRANSLATE_NOOP("Keys", "Links"));
    case Qt::Key_Right:
        return zv::language::text("Keys", QT_TRANSLATE_NOOP("Keys", "Rechts"));
    case Qt::Key_Up:
        return zv::language::text("Keys", QT_TRANSLATE_NOOP("Keys", "Nach-oben"));
    case Qt::Key_Down:
        return zv::language::text("Keys", QT_TRANSLATE_NOOP("Keys", "Nach-unten"));
    case Qt::Key_Delete:
        return zv::language::text("Keys", QT_TRANSLATE_NOOP("Keys", "Entf"));
    case Qt::Key_Insert:
        return zv::language::text("Keys", QT_TRANSLATE_NOOP("Keys", "Einfg"));
    case Qt::Key_Home:
        return zv::language::text("Keys", QT_TRANSLATE_NOOP("Keys", "Pos1"));
    case Qt::Key_End:
        return zv::language::text("Keys", QT_TRANSLATE_NOOP("Keys", "Ende"));
    case Qt::Key_PageUp:
        return zv::language::text("Keys", QT_TRANSLATE_NOOP("Keys", "Bild auf"));
    case Qt::Key_PageDown:
        return zv::language::text("Keys", QT_TRANSLATE_NOOP("Keys", "Bild ab"));
    case Qt::Key_Escape:
        return zv::language::text("Keys", QT_TRANSLATE_NOOP("Keys", "Esc"));
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return zv::language::text("Keys", QT_TRANSLATE_NOOP("Keys", "Eingabe"));
    case Qt::Key_Space:
        return zv::language::text("Keys", QT_TRANSLATE_NOOP("Keys", "Leer"));
    case Qt::Key_Backspace:
        return zv::language::text("Keys", QT_TRANSLATE_NOOP("Keys", "Rück"));
    case Qt::Key_Tab:
        return zv::language::text("Keys", QT_TRANSLATE_NOOP("Keys", "Tab"));
    case Qt::Key_Plus:
        return zv::language::text("Keys", QT_TRANSLATE_NOOP("Keys", "Plus"));
    case Qt::Key_Minus:
        return zv::language::text("Keys", QT_TRANSLATE_NOOP("Keys", "Minus"));
    default:
        return QKeySequence(key).toString(QKeySequence::PortableText);
    }
}
} // namespace

QString modifiersToText(Qt::KeyboardModifiers m) {
    QString text;
    if (m & Qt::ShiftModifier)
        text += zv::language::text("Keys", QT_TRANSLATE_NOOP("Keys", "Umsch+"));
    if (m & Qt::ControlModifier)
        text += zv::language::text("Keys", QT_TRANSLATE_NOOP("Keys", "Strg+"));
    if (m & Qt::AltModifier) text += zv::language::text("Keys", QT_TRANSLATE_NOOP("Keys", "Alt+"));
    return text;
}

QString shortCutToText(QKeyCombination key) {
    // Without a key there is no text at all, even if modifiers are set, and updateText() then
    // leaves out the shortcut column.
    if (key.key() == Qt::Key_unknown || key.key() == 0) return {};
    return modifiersToText(key.keyboardModifiers()) + keyName(key.key());
}
} // namespace zv

TAction::TAction(const QString& name, QObject* parent) : QAction(parent) {
    setObjectName(name);
    setText(name);
    setCheckable(true);
}

void TAction::SetChecked(bool v) {
    // The keeper reports a real change through markChanged.
    if (m_mark.write) m_mark.write(v);
}

// Announces the new source's value at once, so that rows already following this action do not go
// on showing the old one.
void TAction::showMarkOf(zv::MarkSource source) {
    m_mark = std::move(source);
    markChanged();
}

void TAction::markChanged() {
    Q_EMIT checkedChanged(Checked());
}

void TAction::Execute() {
    // Calling an empty std::function would throw, hence the test. The handler is passed by
    // reference, so it must not replace OnExecute while it runs.
    if (OnExecute) TApplication::guard(OnExecute);
}

TMenuItem::TMenuItem(const QString& name, const QString& caption, QObject* parent)
    : QAction(parent), m_caption(caption) {
    setObjectName(name);
    updateText();
    // When a checked row is chosen, Qt has just unchecked it; the lambda puts back Checked(),
    // still true, before the handler gets its chance to change the value.
    connect(this, &QAction::triggered, this, [this] {
        // Qt has toggled the display already; the mark is ours to change.
        if (isCheckable()) QAction::setChecked(Checked());
        Click();
    });
}

TMenuItem* TMenuItem::separator(const QString& name, QObject* parent) {
    auto* item = new TMenuItem(name, QString(), parent);
    item->setCheckable(false);
    item->setSeparator(true);
    return item;
}

void TMenuItem::setCaption(const QString& c) {
    m_caption = c;
    updateText();
}

void TMenuItem::setAction(TAction* a, bool showsActionMark) {
    // Unhooked before the pointer changes, or the old action would go on moving this row's mark.
    // The row does not own its action, which must stay alive while linked.
    if (m_action) disconnect(m_action, &TAction::checkedChanged, this, &TMenuItem::showMark);
    m_action = a;
    // False for a null action, so Checked() and SetChecked() can use m_action without testing it.
    m_showsActionMark = a && showsActionMark;
    if (m_showsActionMark) {
        connect(a, &TAction::checkedChanged, this, &TMenuItem::showMark);
        showMark(a->Checked());
    }
    updateText();
}

void TMenuItem::setShortCutText(const QString& text) {
    m_shortCutText = text;
    updateText();
}

bool TMenuItem::Checked() const {
    if (m_showsActionMark) return m_action->Checked();
    return m_mark.read && m_mark.read();
}

void TMenuItem::SetChecked(bool v) {
    if (m_showsActionMark)
        m_action->SetChecked(v);
    else if (m_mark.write)
        m_mark.write(v);
}

// While the row shows its action's mark, Checked() still prefers that one and the new source stays
// unseen.
void TMenuItem::showMarkOf(zv::MarkSource source) {
    m_mark = std::move(source);
    markChanged();
}

void TMenuItem::showMark(bool v) {
    // Only a checked item shows a mark; an unchecked one shows no empty box either.
    setCheckable(v);
    QAction::setChecked(v);
}

void TMenuItem::Click() {
    // A linked action takes precedence even if it has no handler; OnClick runs only on a row
    // without an action.
    if (m_action)
        m_action->Execute();
    else if (OnClick)
        TApplication::guard(OnClick);
}

void TMenuItem::updateText() {
    QString shortcut = m_shortCutText;
    // A text from setShortCutText() wins over the action's own shortcut.
    if (m_action && shortcut.isEmpty()) shortcut = zv::shortCutToText(m_action->ShortCut());
    // Captions carry no access letters: a literal '&' must not become one.
    QString caption = m_caption;
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // Qt menus put what follows the tab into the shortcut column.
    setText(shortcut.isEmpty() ? caption : caption + QLatin1Char('\t') + shortcut);
}
