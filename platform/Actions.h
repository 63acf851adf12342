#pragma once
#include <QAction>
#include <QKeyCombination>
#include <QString>
#include <functional>

// The shortcut as the program writes it beside a menu item: "Umsch+", "Strg+", "Alt+"
// in that order, then the key's German name ("Strg+Z", "Alt+F4").
namespace zv {
QString shortCutToText(QKeyCombination key);
// The modifiers as shortCutToText writes them, each with its "+": "Umsch+Strg+".
QString modifiersToText(Qt::KeyboardModifiers modifiers);
} // namespace zv

namespace zv {
// A check mark that shows a value kept elsewhere: `read` gives the value, `write` asks its
// keeper for another one (none: the mark cannot be set from the menu or the settings). The
// keeper says when the value changed (markChanged); the mark never keeps a copy of its own.
struct MarkSource {
    std::function<bool()> read;
    std::function<void(bool)> write;
};
} // namespace zv

// A command with a keyboard shortcut. The program dispatches shortcuts itself (so they
// win over edit boxes), so the shortcut is data here, not a QShortcut. The check mark is
// a view of a value kept elsewhere, untouched by Qt's automatic toggling; without a source
// the action is unchecked.
class TAction : public QAction {
    Q_OBJECT
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked NOTIFY checkedChanged)
public:
    explicit TAction(const QString& name, QObject* parent);

    QKeyCombination ShortCut() const { return m_shortCut; }
    void setShortCut(QKeyCombination k) { m_shortCut = k; }
    bool Checked() const { return m_mark.read && m_mark.read(); }
    // Asks the mark's keeper for the value; nothing without one.
    void SetChecked(bool v);
    void showMarkOf(zv::MarkSource source);
    // The keeper's value changed: the mark and those showing it follow.
    void markChanged();
    std::function<void()> OnExecute;
    // Runs the handler; what it throws is reported by the application object.
    void Execute();

Q_SIGNALS:
    void checkedChanged(bool checked);

private:
    QKeyCombination m_shortCut;
    zv::MarkSource m_mark;
};

// A pop-up menu entry. It shows its own caption and, when linked, its action's shortcut,
// and runs the action's handler (or its own) when chosen. Its check mark is a view: of its
// action's mark, or of a value kept elsewhere; the row keeps none of its own.
class TMenuItem : public QAction {
    Q_OBJECT
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
public:
    TMenuItem(const QString& name, const QString& caption, QObject* parent);
    static TMenuItem* separator(const QString& name, QObject* parent);

    QString Caption() const { return m_caption; }
    void setCaption(const QString& c);
    TAction* Action() const { return m_action; }
    // showsActionMark: the row's mark is the action's, and follows every change of it.
    void setAction(TAction* a, bool showsActionMark = false);
    // A shortcut shown but not dispatched through the action list (Alt+F4 on "Beenden").
    void setShortCutText(const QString& text);
    bool Checked() const;
    // Asks the keeper of the mark's value (the action's, or the row's own source) for it.
    void SetChecked(bool v);
    // The row's mark shows this value (for a row that does not show its action's mark).
    void showMarkOf(zv::MarkSource source);
    // The value changed: the menu shows it.
    void markChanged() { showMark(Checked()); }
    std::function<void()> OnClick;
    void Click();

private:
    void updateText();
    void showMark(bool v);

    QString m_caption;
    QString m_shortCutText;
    TAction* m_action = nullptr;
    bool m_showsActionMark = false;
    zv::MarkSource m_mark;
};
