#include "window/ShortcutDispatcher.h"

#include "platform/Actions.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

ShortcutDispatcher::ShortcutDispatcher(const QList<TAction*>& actions, QObject* parent)
    : QObject(parent), m_actions(actions) {}

TAction* ShortcutDispatcher::match(QKeyCombination key) const {
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return nullptr;
    for (TAction* a : m_actions)
        if (a->ShortCut() == key) return a;
    return nullptr;
}

bool ShortcutDispatcher::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    // Keys reach the focus widget; look at each key once, where it is first delivered.
    if (widget != QApplication::focusWidget() && widget != widget->window()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods =
        key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    TAction* action = match(QKeyCombination(mods, Qt::Key(key->key())));
    if (!action) return false;
    if (type == QEvent::ShortcutOverride) {
        // Claim the key so no widget shortcut takes it; it comes back as a key press.
        event->accept();
        return true;
    }
    action->Execute();
    return true;
}
