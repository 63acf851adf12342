#include "window/Commands.h"

#include "platform/Actions.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

namespace zv::commands {

namespace {

Command row(const char* action, const char* item, const char* caption, QList<QKeyCombination> keys,
            const char* help) {
    Command c;
    c.action = QString::fromUtf8(action);
    c.item = QString::fromUtf8(item);
    c.caption = QString::fromUtf8(caption);
    c.keys = std::move(keys);
    c.help = QString::fromUtf8(help);
    return c;
}

Command checkable(Command c) {
    c.checkable = true;
    return c;
}

Command hidden(Command c) {
    c.hidden = true;
    return c;
}

Command inAids(Command c) {
    c.place = Place::Aids;
    return c;
}

Command rulerWindowOnly(Command c) {
    c.reach = Reach::RulerWindow;
    return c;
}

Command keysOnly(const char* id, const char* caption, QList<QKeyCombination> keys,
                 const char* help) {
    Command c = rulerWindowOnly(row("", id, caption, std::move(keys), help));
    c.place = Place::KeysOnly;
    return c;
}

Command separator(const char* item) {
    Command c;
    c.kind = RowKind::Separator;
    c.item = QString::fromUtf8(item);
    return c;
}

Command submenu(const char* item, const char* caption) {
    Command c;
    c.kind = RowKind::Submenu;
    c.item = QString::fromUtf8(item);
    c.caption = QString::fromUtf8(caption);
    return c;
}

QList<Command> makeTable() {
    using Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up;
    const auto ctrl = Qt::CTRL;
    const auto shift = Qt::SHIFT;
    return {
        checkable(row("ActionCM", "Zentimeter", "Zentimeter", {ctrl | Qt::Key_Z},
                      "in Zentimetern messen")),
        checkable(row("ActionInch", "Inches", "Inches", {ctrl | Qt::Key_I}, "in Inch messen")),
        checkable(row("ActionPixel", "Pixel", "Pixel", {ctrl | Qt::Key_X}, "in Pixeln messen")),
        checkable(row("ActionPica", "Picas", "Picas", {ctrl | Qt::Key_C}, "in Pica messen")),
        separator("N1"),
        row("ActionOffset", "Offset", "Offset", {ctrl | Qt::Key_O}, "den Nullpunkt verschieben"),
        checkable(row("ActionVertikal", "Vertikal", "Vertikal", {ctrl | Qt::Key_A},
                      "senkrecht oder waagerecht")),
        checkable(row("ActionVordergrund", "Vordergrund", "Vordergrund", {ctrl | Qt::Key_V},
                      "über allen anderen Fenstern ein und aus")),
        separator("N2"),
        row("ActionFarbe", "Farbe", "Farbe", {ctrl | Qt::Key_F}, "die Farbe des Lineals"),
        row("ActionSchrift", "Schrift", "Schrift", {ctrl | Qt::Key_S}, "die Schrift der Zahlen"),
        checkable(row("ActionGroesse", "Titel", "Grösse", {ctrl | Qt::Key_G},
                      "Rahmen zum Ändern der Länge ein und aus")),
        submenu("Messhilfen", "Messhilfen"),
        hidden(row("ActionTransparenz", "ActionTransparenz1", "Transparenz", {ctrl | Qt::Key_T},
                   "wie Offset")),
        separator("N3"),
        row("ActionUeber", "ueber", "ueber...", {ctrl | Qt::Key_U}, "über das Programm"),
        rulerWindowOnly(
            row("", "Beenden", "Beenden", {Qt::ALT | Qt::Key_F4}, "das Lineal schliessen")),

        inAids(checkable(row("ActionZeigerposition", "Zeigerposition", "Zeigerposition anzeigen",
                             {}, "Linie und Messwert am Mauszeiger ein und aus"))),
        inAids(row("ActionKopieren", "Kopieren", "Messwert kopieren", {shift | ctrl | Qt::Key_C},
                   "den Messwert am Mauszeiger in die Zwischenablage")),
        inAids(row("ActionMarkierungen", "MarkierungenLoeschen", "Markierungen löschen", {},
                   "alle Markierungen entfernen")),
        inAids(
            checkable(row("ActionKantenFangen", "KantenFangen", "Kanten fangen", {ctrl | Qt::Key_K},
                          "den Messwert an Kanten neben dem Lineal einrasten, ein und aus"))),
        inAids(checkable(row("ActionLupe", "Lupe", "Lupe", {ctrl | Qt::Key_L},
                             "die Bildpunkte am Mauszeiger vergrössert zeigen, ein und aus"))),
        inAids(checkable(row("ActionEchteGroesse", "EchteGroesse", "Echte Grösse", {},
                             "in der echten Grösse des Bildschirms messen, ein und aus"))),
        inAids(row("ActionKalibrieren", "Kalibrieren", "Kalibrieren …", {},
                   "den Bildschirm an einem bekannten Mass abgleichen")),
        inAids(row("ActionMassstab", "Massstab", "Massstab …", {},
                   "Messwerte im Massstab eines Plans, einer Karte oder Zeichnung")),
        inAids(row("ActionWinkel", "Winkel", "Winkel …", {},
                   "das Lineal in einem Winkel in Grad legen")),

        keysOnly("Verschieben", "Verschieben", {Key_Left, Key_Right, Key_Up, Key_Down},
                 "das Lineal um ein Pixel verschieben"),
        keysOnly("WeitVerschieben", "Weit verschieben",
                 {shift | Key_Left, shift | Key_Right, shift | Key_Up, shift | Key_Down},
                 "das Lineal um zehn Pixel verschieben"),
        keysOnly("Laenger", "Länger", {ctrl | Key_Right, ctrl | Key_Down},
                 "ein Pixel länger (waagerecht Rechts, senkrecht Nach-unten)"),
        keysOnly("Kuerzer", "Kürzer", {ctrl | Key_Left, ctrl | Key_Up},
                 "ein Pixel kürzer (waagerecht Links, senkrecht Nach-oben)"),
        keysOnly("VielLaenger", "Viel länger", {shift | ctrl | Key_Right, shift | ctrl | Key_Down},
                 "zehn Pixel länger"),
        keysOnly("VielKuerzer", "Viel kürzer", {shift | ctrl | Key_Left, shift | ctrl | Key_Up},
                 "zehn Pixel kürzer"),
    };
}

// A help line: the keys, then the text from a fixed column, wrapped at 80 columns. Keys
// too wide for their column stand on a line of their own.
QString padded(const QString& keys, const QString& text) {
    constexpr int kKeyColumn = 24;
    constexpr int kWidth = 80;
    const QString indent(kKeyColumn, u' ');
    QString out = QStringLiteral("  ") + keys;
    if (out.size() + 2 > kKeyColumn)
        out += u'\n' + indent;
    else
        out = out.leftJustified(kKeyColumn);
    int column = kKeyColumn;
    bool first = true;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (!first && column + 1 + word.size() > kWidth) {
            out += u'\n' + indent;
            column = kKeyColumn;
            first = true;
        }
        if (!first) {
            out += u' ';
            ++column;
        }
        out += word;
        column += int(word.size());
        first = false;
    }
    return out + u'\n';
}

QString helpLine(const Command& c) {
    const QString keys = c.keys.isEmpty() ? QStringLiteral("(nur im Menü)") : keysText(c);
    return padded(keys, c.caption + QStringLiteral(": ") + c.help);
}

// Plain text as roff reads it: a backslash doubled, non-ASCII as a named glyph, a line
// that would start with a control character protected.
QString roff(const QString& text) {
    QString out;
    for (const QChar ch : text) {
        if (ch == u'\\')
            out += QStringLiteral("\\e");
        else if (ch.unicode() > 0x7e)
            out += QStringLiteral("\\[u%1]").arg(
                QString::number(ch.unicode(), 16).toUpper().rightJustified(4, u'0'));
        else
            out += ch;
    }
    if (out.startsWith(u'.') || out.startsWith(u'\'')) out.prepend(QStringLiteral("\\&"));
    return out;
}

QString manEntry(const QString& tag, const QString& text) {
    return QStringLiteral(".TP\n.B %1\n%2\n").arg(roff(tag), roff(text));
}

} // namespace

const QList<Command>& table() {
    static const QList<Command> rows = makeTable();
    return rows;
}

const Command* find(const QString& id) {
    for (const Command& c : table())
        if (c.kind == RowKind::Command && c.id() == id) return &c;
    return nullptr;
}

const QList<Gesture>& gestures() {
    static const QList<Gesture> list{
        {QStringLiteral("linke Taste ziehen"),
         QStringLiteral("verschiebt das Lineal; über den oberen oder linken Rand gezogen, reicht "
                        "es über die ganze Breite oder Höhe")},
        {QStringLiteral("rechte Taste"), QStringLiteral("öffnet das Menü mit allen Befehlen")},
        {QStringLiteral("mittlere Taste"),
         QStringLiteral("setzt eine Markierung, von der an der Messwert zählt, oder nimmt sie "
                        "wieder weg")},
        {QStringLiteral("Doppelklick"), QStringLiteral("Rahmen zum Ändern der Länge ein und aus")},
        {QStringLiteral("Strg+Mausrad"),
         QStringLiteral("dreht das Lineal um seine linke obere Ecke, um 1° je Raste")},
        {QStringLiteral("Umsch+Strg+Mausrad"), QStringLiteral("dreht das Lineal um 15° je Raste")},
    };
    return list;
}

QString keysText(const Command& c) {
    QStringList texts;
    for (const QKeyCombination k : c.keys)
        texts << zv::shortCutToText(k);
    return texts.join(QStringLiteral(", "));
}

QString helpMouseList() {
    QString text;
    for (const Gesture& g : gestures())
        text += padded(g.what, g.help);
    return text;
}

QString helpKeyList() {
    QString menu;
    QString aids;
    QString keys;
    for (const Command& c : table()) {
        if (c.kind != RowKind::Command) continue;
        switch (c.place) {
        case Place::Menu:
            menu += helpLine(c);
            break;
        case Place::Aids:
            aids += helpLine(c);
            break;
        case Place::KeysOnly:
            keys += helpLine(c);
            break;
        }
    }
    return QStringLiteral("Menü:\n") + menu + QStringLiteral("Menü Messhilfen:\n") + aids +
           QStringLiteral("Weitere Tasten:\n") + keys;
}

QString manMouseList() {
    QString text;
    for (const Gesture& g : gestures())
        text += manEntry(g.what, g.help);
    return text;
}

QString manKeyList() {
    QString text;
    const auto section = [&text](Place place, const char* title) {
        text += QStringLiteral(".SS %1\n").arg(roff(QString::fromUtf8(title)));
        for (const Command& c : table()) {
            if (c.kind != RowKind::Command || c.place != place) continue;
            const QString keys = c.keys.isEmpty() ? QStringLiteral("(nur im Menü)") : keysText(c);
            text += manEntry(keys, c.caption + QStringLiteral(": ") + c.help);
        }
    };
    section(Place::Menu, "Menü");
    section(Place::Aids, "Menü Messhilfen");
    section(Place::KeysOnly, "Weitere Tasten");
    return text;
}

} // namespace zv::commands

using namespace zv::commands;

Commands::Commands(QWidget* window, QObject* actionParent, Runner runner)
    : QObject(window), m_window(window), m_runner(std::move(runner)) {
    setObjectName(QStringLiteral("Commands"));
    for (const Command& c : table()) {
        if (c.kind != RowKind::Command || c.action.isEmpty()) continue;
        auto* action = new TAction(c.action, actionParent);
        action->setShortCut(c.keys.value(0));
        const QString id = c.id();
        action->OnExecute = [this, id] { run(id); };
        m_actions.insert(c.action, action);
        m_actionList << action;
    }
    qApp->installEventFilter(this);
}

Commands::~Commands() {
    qApp->removeEventFilter(this);
}

void Commands::bind(const QString& id, Handler handler) {
    Q_ASSERT_X(find(id), "Commands::bind", qPrintable(id));
    m_handlers.insert(id, std::move(handler));
}

void Commands::bind(const QString& id, std::function<void()> handler) {
    bind(id, Handler([h = std::move(handler)](QKeyCombination) { h(); }));
}

void Commands::buildMenus(QMenu* menu, QMenu* aids) {
    for (const Command& c : table()) {
        QMenu* target = c.place == Place::Aids ? aids : menu;
        switch (c.kind) {
        case RowKind::Separator: {
            auto* sep = TMenuItem::separator(c.item, m_window);
            m_items.insert(c.item, sep);
            target->addAction(sep);
            continue;
        }
        case RowKind::Submenu:
            aids->setTitle(c.caption);
            aids->menuAction()->setObjectName(c.item);
            target->addMenu(aids);
            continue;
        case RowKind::Command:
            break;
        }
        if (c.place == Place::KeysOnly) continue;
        auto* item = new TMenuItem(c.item, c.caption, m_window);
        if (TAction* action = m_actions.value(c.action)) {
            item->setAction(action);
            if (c.checkable)
                connect(action, &TAction::CheckedChanged, item, &TMenuItem::SetChecked);
        } else {
            const QString id = c.id();
            item->setShortCutText(zv::shortCutToText(c.keys.value(0)));
            item->OnClick = [this, id] { run(id); };
        }
        item->setVisible(!c.hidden);
        m_items.insert(c.item, item);
        target->addAction(item);
    }
}

void Commands::setChecked(const QString& id, bool on) {
    if (TAction* a = m_actions.value(id))
        a->SetChecked(on);
    else if (const Command* c = find(id); c && m_items.value(c->item))
        m_items.value(c->item)->SetChecked(on);
}

void Commands::setEnabled(const QString& id, bool on) {
    if (TAction* a = m_actions.value(id)) a->setEnabled(on);
    if (const Command* c = find(id); c && m_items.value(c->item))
        m_items.value(c->item)->setEnabled(on);
}

void Commands::run(const QString& id, QKeyCombination key) {
    const auto it = m_handlers.constFind(id);
    if (it == m_handlers.constEnd()) return;
    if (key.key() == Qt::Key(0)) {
        if (const Command* c = find(id)) key = c->keys.value(0);
    }
    const Handler handler = *it;
    m_runner([&handler, key] { handler(key); });
}

const Command* Commands::match(QKeyCombination key, const QWidget* target) const {
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return nullptr;
    for (const Command& c : table()) {
        if (c.kind != RowKind::Command || !c.keys.contains(key)) continue;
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
    if (TAction* a = m_actions.value(c->action))
        a->Execute();
    else
        run(c->id(), key);
    return true;
}
