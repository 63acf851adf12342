#pragma once
#include <QHash>
#include <QKeyCombination>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QMenu;
class QWidget;
class TAction;
class TMenuItem;

// The program's commands, each declared once. The pop-up menu and its "Messhilfen" submenu,
// the shortcut dispatcher, the key list of --help and that of the manual page are all made
// from the table, so they cannot tell different stories.
//
// The table is plain data, usable without a window (the manual page's generator reads it);
// what a command does is bound at run time by the window that owns it (Commands below).
namespace zv::commands {

enum class RowKind : quint8 { Command, Separator, Submenu };
// Where a command shows: a row of the pop-up menu, of the "Messhilfen" submenu, or none
// (keys only).
enum class Place : quint8 { Menu, Aids, KeysOnly };
// Where its keys work: in every non-modal window of the program (so the ruler's Ctrl+C wins
// over an edit box's), or only while the ruler window has the keyboard.
enum class Reach : quint8 { Program, RulerWindow };

struct Command {
    RowKind kind = RowKind::Command;
    // The action's object name ("ActionCM"); empty for a command without an action of its
    // own, which its menu row or its keys run directly ("Beenden", the arrow keys).
    QString action;
    // The menu row's object name ("Zentimeter"), and its caption as the menu shows it.
    QString item;
    QString caption;
    // The first key is the one the menu shows; all of them run the command.
    QList<QKeyCombination> keys;
    // Shows a check mark. Where the command has an action, the mark is the action's and
    // the row follows it; otherwise the handler sets the row's mark.
    bool checkable = false;
    bool hidden = false;
    Place place = Place::Menu;
    Reach reach = Reach::Program;
    // A short German line for --help and the manual page.
    QString help;

    // The name under which a handler is bound: the action's, else the row's.
    const QString& id() const { return action.isEmpty() ? item : action; }
};

// Every row in menu order: the main menu's rows, the submenu's, then the keys-only commands.
const QList<Command>& table();
// The row of that id, or nullptr.
const Command* find(const QString& id);

// A mouse gesture on the ruler and what it does, for the help texts.
struct Gesture {
    QString what;
    QString help;
};
const QList<Gesture>& gestures();

// "Strg+Z", or "Links, Rechts" for several keys.
QString keysText(const Command& c);

// The help texts' lists: "  <keys>  <help> (<caption>)" lines, the mouse's and the keys'.
QString helpMouseList();
QString helpKeyList();
// The manual page's lists, as roff paragraphs (.TP).
QString manMouseList();
QString manKeyList();

} // namespace zv::commands

// The commands of one window, bound to their handlers: the actions (under their object
// names, so the settings store finds them), the menu rows built from the table, and the one
// shortcut dispatcher of the program, installed on the application while this exists.
// Every command runs the same way, whether from its menu row, its action or a key: through
// the runner given at construction (the window wraps it in one geometry request and shows
// an error a handler raises).
class Commands : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(QKeyCombination key)>;
    using Runner = std::function<void(const std::function<void()>& run)>;

    // window: the ruler window, whose keys the RulerWindow commands take; actionParent: the
    // parent of the actions.
    Commands(QWidget* window, QObject* actionParent, Runner runner);
    ~Commands() override;

    // Binds a command's handler; the key is the one pressed, or the row's first key when
    // chosen from the menu. Unknown ids are a programming error and assert.
    void bind(const QString& id, Handler handler);
    void bind(const QString& id, std::function<void()> handler);
    bool bound(const QString& id) const { return m_handlers.contains(id); }

    // Builds the menu and the submenu from the table (the actions exist from construction).
    // The submenu's rows go into `aids`, which the main menu shows at its Submenu row.
    void buildMenus(QMenu* menu, QMenu* aids);

    // A checkable command whose mark follows a value owned elsewhere: the action's mark
    // takes `now` and then every value `changed` reports.
    template <typename Owner>
    void followCheck(const QString& id, bool now, const Owner* owner,
                     void (Owner::*changed)(bool)) {
        setChecked(id, now);
        connect(owner, changed, this, [this, id](bool on) { setChecked(id, on); });
    }
    void setChecked(const QString& id, bool on);
    // Offers the command or not: its action and its menu row together.
    void setEnabled(const QString& id, bool on);

    TAction* action(const QString& name) const { return m_actions.value(name); }
    TMenuItem* item(const QString& name) const { return m_items.value(name); }
    // The actions, in table order.
    const QList<TAction*>& actions() const { return m_actionList; }

    // Runs the command as a key or menu row would.
    void run(const QString& id, QKeyCombination key = {});
    // The command this key runs now, if any: none while a modal window or a pop-up menu is
    // open, and the ruler window's own keys only when it has the keyboard.
    const zv::commands::Command* match(QKeyCombination key, const QWidget* target) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    Runner m_runner;
    QHash<QString, Handler> m_handlers;
    QHash<QString, TAction*> m_actions;
    QHash<QString, TMenuItem*> m_items;
    QList<TAction*> m_actionList;
};
