#pragma once
#include "platform/Actions.h"
#include "window/CommandTable.h"

#include <QHash>
#include <QKeyCombination>
#include <QList>
#include <QObject>
#include <QString>
#include <array>
#include <functional>

class QMenu;
class QWidget;

using zv::commands::Cmd;

// The commands of one window, bound to their handlers: the actions (under their object
// names), the menu rows built from the table, and the window's shortcut dispatcher,
// installed on the application while this exists.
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

    // Binds every command at once to the handler `handlerOf` gives for it; the key is the
    // one pressed, or the row's first key when chosen from the menu. The window's
    // `handlerOf` is a switch over all ids, so a command without a handler does not build.
    void bindAll(const std::function<Handler(Cmd)>& handlerOf);
    bool bound(Cmd id) const { return bool(m_handlers[std::size_t(id)]); }

    // Builds the menu and the submenus from the table (the actions exist from construction).
    // The "Messhilfen" rows go into `aids`, which the main menu shows at its Submenu row; a
    // submenu further in ("Deckkraft") is made here, a child of the menu that shows it.
    void buildMenus(QMenu* menu, QMenu* aids);

    // The command's check mark shows a value kept elsewhere (see zv::MarkSource): on its
    // action, which its row then shows, or on its row alone, as the table says. Each of the
    // keeper's `changed` signals shows the value anew.
    void showMark(Cmd id, zv::MarkSource source);
    template <typename Keeper, typename... Args>
    void showMark(Cmd id, zv::MarkSource source, const Keeper* keeper,
                  void (Keeper::*changed)(Args...)) {
        showMark(id, std::move(source));
        connect(keeper, changed, this, [this, id] { markChanged(id); });
    }
    // The value the mark shows changed.
    void markChanged(Cmd id);
    // The command's check mark, wherever the table says it is shown.
    bool marked(Cmd id) const;
    // Asks the keeper of the value the mark shows for the value.
    void setMarked(Cmd id, bool on);
    // Offers the command or not: its action and its menu row together.
    void setEnabled(Cmd id, bool on);

    TAction* action(Cmd id) const { return m_actions[std::size_t(id)]; }
    TMenuItem* item(Cmd id) const { return m_items[std::size_t(id)]; }
    // By object name, as the settings store and the tests find them.
    TAction* action(const QString& name) const;
    TMenuItem* item(const QString& name) const { return m_itemsByName.value(name); }
    // The actions, in table order.
    const QList<TAction*>& actions() const { return m_actionList; }

    // A window of the program's own beside the ruler (its offset dialog) passes the keys typed
    // in it to this ruler's commands, as the ruler window itself does.
    void serveKeysFrom(QWidget* window) const;

    // Runs the command as a key or menu row would.
    void run(Cmd id, QKeyCombination key = {});
    // The command this key runs now, if any: none while a modal window or a pop-up menu is
    // open, none for a key typed in another ruler's window or in a window serving another
    // ruler, and the ruler window's own keys only when it has the keyboard.
    const zv::commands::Command* match(QKeyCombination key, const QWidget* target) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs `use` on whoever shows the command's mark, the action or the row; on none for a
    // command without a mark.
    template <typename Use> void withMarkHolder(Cmd id, Use use) const;
    // Whether a key typed in this widget is this ruler's: it is in the ruler window, in a
    // window that serves it or was opened over it, or in a window of no ruler at all.
    bool keysReach(const QWidget* target) const;

    QWidget* m_window;
    Runner m_runner;
    std::array<Handler, zv::commands::kCommandCount> m_handlers;
    std::array<TAction*, zv::commands::kCommandCount> m_actions{};
    std::array<TMenuItem*, zv::commands::kCommandCount> m_items{};
    QHash<QString, TMenuItem*> m_itemsByName;
    QList<TAction*> m_actionList;
};
