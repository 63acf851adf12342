/*
 * Turns the command table into working actions, menu rows and keys for one ruler window.
 * Construction makes the actions and hooks the application's events; buildMenus() then adds the
 * rows, and bindAll() supplies the handlers, without which a command does nothing. A key press
 * passes eventFilter() and match(), and whatever triggers a command ends in run(), which hands the
 * handler to the runner. Actions, rows and handlers lie in arrays indexed by command id, where
 * null means the command has none.
 */
#include "window/Commands.h"

#include "platform/Actions.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

using namespace zv::commands;

namespace {
// Relies on the ids counting up from 0 without gaps: Zentimeter is 0, Beenden 16, and
// WenigerDeckkraft 43 is the last slot of 44.
std::size_t at(Cmd id) {
    return std::size_t(id);
}

// The dynamic property that names the ruler window whose keys a window takes: set on every
// ruler window (to itself) and on the windows that serve one.
constexpr char kKeysOf[] = "zvKeysOf";

// The ruler window a key typed in this window goes to, if any: the one it names, else the
// one of the window it was opened over.
const QObject* rulerOfKeys(const QWidget* window) {
    // Climbs from window to window: a message box over the offset dialog names no ruler itself,
    // but the dialog it was opened over does. The walk ends after 16 windows at the latest.
    for (int depth = 0; window && depth < 16; ++depth) {
        if (auto* ruler = window->property(kKeysOf).value<QObject*>()) return ruler;
        const QWidget* parent = window->parentWidget();
        window = parent ? parent->window() : nullptr;
    }
    return nullptr;
}
} // namespace

Commands::Commands(QWidget* window, QObject* actionParent, Runner runner)
    : QObject(window), m_window(window), m_runner(std::move(runner)) {
    setObjectName(QStringLiteral("Commands"));
    for (const Command& c : table()) {
        if (c.kind != RowKind::Command || c.action.isEmpty()) continue;
        auto* action = new TAction(c.action, actionParent);
        action->setShortCut(c.keys.value(0));
        const Cmd id = c.id;
        action->OnExecute = [this, id] { run(id); };
        m_actions[at(id)] = action;
        m_actionList << action;
    }
    window->setProperty(kKeysOf, QVariant::fromValue<QObject*>(window));
    // On the application the filter sees the keys of every window, other rulers' included;
    // keysReach() sorts those out.
    qApp->installEventFilter(this);
}

void Commands::serveKeysFrom(QWidget* window) const {
    window->setProperty(kKeysOf, QVariant::fromValue<QObject*>(m_window));
}

// A null target or a window of no ruler counts as reached, so with several rulers open each one's
// filter would take such a key; the first to run consumes it.
bool Commands::keysReach(const QWidget* target) const {
    const QObject* ruler = rulerOfKeys(target ? target->window() : nullptr);
    return !ruler || ruler == m_window;
}

Commands::~Commands() {
    qApp->removeEventFilter(this);
}

// Calls `handlerOf` for every id right here, so what it consults must already exist: the ruler
// window creates its measuring aids before binding.
void Commands::bindAll(const std::function<Handler(Cmd)>& handlerOf) {
    for (int i = 0; i < kCommandCount; ++i)
        m_handlers[std::size_t(i)] = handlerOf(Cmd(i));
}

TAction* Commands::action(const QString& name) const {
    for (TAction* a : m_actionList)
        if (a->objectName() == name) return a;
    return nullptr;
}

void Commands::buildMenus(QMenu* menu, QMenu* aids) {
    // The menu each place's rows go into; a submenu's comes with its row, before its rows.
    std::array<QMenu*, kPlaceCount> menus{};
    menus[std::size_t(Place::Menu)] = menu;
    for (const Command& c : table()) {
        QMenu* target = menus[std::size_t(c.place)];
        switch (c.kind) {
        case RowKind::Separator: {
            auto* sep = TMenuItem::separator(c.item, m_window);
            m_itemsByName.insert(c.item, sep);
            target->addAction(sep);
            continue;
        }
        case RowKind::Submenu: {
            QMenu* sub = c.opens == Place::Aids ? aids : new QMenu(target);
            if (sub != aids) sub->setObjectName(QStringLiteral("Menu") + c.item);
            // Entered at once, because the rows that follow look up their menu here.
            menus[std::size_t(c.opens)] = sub;
            sub->setTitle(c.caption);
            sub->menuAction()->setObjectName(c.item);
            target->addMenu(sub);
            continue;
        }
        case RowKind::Command:
            break;
        }
        // These rows get no item, so their slot in m_items stays null.
        if (c.place == Place::KeysOnly) continue;
        auto* item = new TMenuItem(c.item, c.caption, m_window);
        if (TAction* action = m_actions[at(c.id)]) {
            item->setAction(action, c.mark == Mark::Action);
        } else {
            const Cmd id = c.id;
            // Text only; the key itself is caught by eventFilter().
            item->setShortCutText(zv::shortCutToText(c.keys.value(0)));
            item->OnClick = [this, id] { run(id); };
        }
        item->setVisible(!c.hidden);
        m_items[at(c.id)] = item;
        m_itemsByName.insert(c.item, item);
        target->addAction(item);
    }
}

// `use` is a generic lambda, since actions and rows are separate types that share only the names
// of their mark methods. A mark on a row needs buildMenus() first; before that nothing happens.
template <typename Use> void Commands::withMarkHolder(Cmd id, Use use) const {
    switch (find(id).mark) {
    case Mark::Action:
        use(*m_actions[at(id)]);
        break;
    case Mark::Row:
        if (m_items[at(id)]) use(*m_items[at(id)]);
        break;
    case Mark::None:
        break;
    }
}

void Commands::showMark(Cmd id, zv::MarkSource source) {
    withMarkHolder(id, [&](auto& holder) { holder.showMarkOf(source); });
}

void Commands::markChanged(Cmd id) {
    withMarkHolder(id, [](auto& holder) { holder.markChanged(); });
}

bool Commands::marked(Cmd id) const {
    bool on = false;
    withMarkHolder(id, [&](const auto& holder) { on = holder.Checked(); });
    return on;
}

// Switching a unit's mark off changes nothing, as its source ignores false: a unit ends only when
// another is chosen.
void Commands::setMarked(Cmd id, bool on) {
    withMarkHolder(id, [on](auto& holder) { holder.SetChecked(on); });
}

void Commands::setEnabled(Cmd id, bool on) {
    if (TAction* a = m_actions[at(id)]) a->setEnabled(on);
    if (TMenuItem* i = m_items[at(id)]) i->setEnabled(on);
}

void Commands::run(Cmd id, QKeyCombination key) {
    const Handler& handler = m_handlers[at(id)];
    if (!handler) return;
    if (key.key() == Qt::Key(0)) key = find(id).keys.value(0);
    m_runner([&handler, key] { handler(key); });
}

const Command* Commands::match(QKeyCombination key, const QWidget* target) const {
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return nullptr;
    if (!keysReach(target)) return nullptr;
    for (const Command& c : table()) {
        if (c.kind != RowKind::Command || !c.keys.contains(key)) continue;
        // Goes on instead of giving up, so a later row with the same key can still match.
        if (c.reach == Reach::RulerWindow && (!target || target->window() != m_window)) continue;
        return &c;
    }
    return nullptr;
}

bool Commands::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    // Keys reach the focus widget; look at each key once, where it is first delivered.
    if (widget != QApplication::focusWidget() && widget != widget->window()) return false;
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    // Drops the keypad flag, so an arrow on the number pad equals the plain arrow key in the
    // table.
    const Qt::KeyboardModifiers mods =
        keyEvent->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const QKeyCombination key(mods, Qt::Key(keyEvent->key()));
    const Command* c = match(key, widget);
    if (!c) return false;
    if (type == QEvent::ShortcutOverride) {
        // Claim the key so no widget shortcut takes it; it comes back as a key press.
        event->accept();
        return true;
    }
    // Without an action the pressed key itself goes along; nudge() reads the direction and Shift
    // from it.
    if (TAction* a = m_actions[at(c->id)])
        a->Execute();
    else
        run(c->id, key);
    return true;
}
