#pragma once
#include <QList>
#include <QObject>

class TAction;

// Sees every key of the program's non-modal windows before the focused control does, so
// the ruler's commands win over an edit box's own Ctrl+C, Ctrl+V and the like. While a
// modal window or a pop-up menu is open, no command runs.
class ShortcutDispatcher : public QObject {
    Q_OBJECT
public:
    ShortcutDispatcher(const QList<TAction*>& actions, QObject* parent);

    // The action whose shortcut this key is, if commands may run now.
    TAction* match(QKeyCombination key) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const QList<TAction*>& m_actions;
};
