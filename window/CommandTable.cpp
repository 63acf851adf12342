#include "window/CommandTable.h"

#include "platform/Actions.h"
#include "ruler/Turn.h"

#include <array>
#include <initializer_list>

namespace zv::commands {

namespace {

// A row as the compiler sees it, so that the table can be checked before the program runs.
struct Keys {
    std::array<QKeyCombination, 4> at{};
    int count = 0;
    constexpr Keys() = default;
    constexpr Keys(std::initializer_list<QKeyCombination> keys) {
        for (const QKeyCombination k : keys)
            at[count++] = k;
    }
};

struct Row {
    RowKind kind = RowKind::Command;
    Cmd id = Cmd::Zentimeter;
    const char* action = "";
    const char* item = "";
    const char* caption = "";
    Keys keys;
    Mark mark = Mark::None;
    bool hidden = false;
    Place place = Place::Menu;
    Place opens = Place::Aids;
    Reach reach = Reach::Program;
    // The help text; "%1" in it stands for the row's number of pixels, when it has one.
    const char* help = "";
    int pixels = 0;
};

constexpr Row row(Cmd id, const char* action, const char* item, const char* caption, Keys keys,
                  const char* help) {
    Row r;
    r.id = id;
    r.action = action;
    r.item = item;
    r.caption = caption;
    r.keys = keys;
    r.help = help;
    return r;
}

template <typename T> constexpr Row with(Row r, T Row::*field, T value) {
    r.*field = value;
    return r;
}
constexpr Row markedOnRow(Row r) {
    return with(r, &Row::mark, Mark::Row);
}
constexpr Row markedOnAction(Row r) {
    return with(r, &Row::mark, Mark::Action);
}
constexpr Row hidden(Row r) {
    return with(r, &Row::hidden, true);
}
constexpr Row inAids(Row r) {
    return with(r, &Row::place, Place::Aids);
}
constexpr Row inOpacity(Row r) {
    return with(r, &Row::place, Place::Opacity);
}
constexpr Row opening(Place place, Row r) {
    return with(r, &Row::opens, place);
}
constexpr Row rulerWindowOnly(Row r) {
    return with(r, &Row::reach, Reach::RulerWindow);
}
constexpr Row byPixels(int pixels, Row r) {
    return with(r, &Row::pixels, pixels);
}

constexpr Row keysOnly(Cmd id, const char* item, const char* caption, Keys keys, const char* help) {
    return with(rulerWindowOnly(row(id, "", item, caption, keys, help)), &Row::place,
                Place::KeysOnly);
}

constexpr Row separator(const char* item) {
    Row r;
    r.kind = RowKind::Separator;
    r.item = item;
    return r;
}

constexpr Row submenu(const char* item, const char* caption) {
    Row r;
    r.kind = RowKind::Submenu;
    r.item = item;
    r.caption = caption;
    return r;
}

using Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up;
constexpr auto ctrl = Qt::CTRL;
constexpr auto shift = Qt::SHIFT;

constexpr std::array kRows{
    markedOnRow(row(Cmd::Zentimeter, "ActionCM", "Zentimeter", "Zentimeter", {ctrl | Qt::Key_Z},
                    "in Zentimetern messen")),
    markedOnRow(
        row(Cmd::Inches, "ActionInch", "Inches", "Inches", {ctrl | Qt::Key_I}, "in Inch messen")),
    markedOnRow(
        row(Cmd::Pixel, "ActionPixel", "Pixel", "Pixel", {ctrl | Qt::Key_X}, "in Pixeln messen")),
    markedOnRow(
        row(Cmd::Picas, "ActionPica", "Picas", "Picas", {ctrl | Qt::Key_C}, "in Pica messen")),
    separator("N1"),
    row(Cmd::Offset, "ActionOffset", "Offset", "Offset", {ctrl | Qt::Key_O},
        "den Nullpunkt verschieben"),
    markedOnRow(row(Cmd::Vertikal, "ActionVertikal", "Vertikal", "Vertikal", {ctrl | Qt::Key_A},
                    "senkrecht oder waagerecht")),
    markedOnAction(row(Cmd::Vordergrund, "ActionVordergrund", "Vordergrund", "Vordergrund",
                       {ctrl | Qt::Key_V}, "über allen anderen Fenstern ein und aus")),
    separator("N2"),
    row(Cmd::Farbe, "ActionFarbe", "Farbe", "Farbe", {ctrl | Qt::Key_F}, "die Farbe des Lineals"),
    row(Cmd::Schrift, "ActionSchrift", "Schrift", "Schrift", {ctrl | Qt::Key_S},
        "die Schrift der Zahlen"),
    markedOnRow(row(Cmd::Groesse, "ActionGroesse", "Titel", "Grösse", {ctrl | Qt::Key_G},
                    "Rahmen zum Ändern der Länge ein und aus")),
    submenu("Messhilfen", "Messhilfen"),
    hidden(row(Cmd::Transparenz, "ActionTransparenz", "ActionTransparenz1", "Transparenz",
               {ctrl | Qt::Key_T}, "wie Offset")),
    separator("N3"),
    row(Cmd::Ueber, "ActionUeber", "ueber", "ueber...", {ctrl | Qt::Key_U}, "über das Programm"),
    rulerWindowOnly(row(Cmd::Beenden, "", "Beenden", "Beenden", {Qt::ALT | Qt::Key_F4},
                        "das Lineal schliessen")),

    inAids(markedOnAction(row(Cmd::Zeigerposition, "ActionZeigerposition", "Zeigerposition",
                              "Zeigerposition anzeigen", {},
                              "Linie und Messwert am Mauszeiger ein und aus"))),
    inAids(row(Cmd::Kopieren, "ActionKopieren", "Kopieren", "Messwert kopieren",
               {shift | ctrl | Qt::Key_C}, "den Messwert am Mauszeiger in die Zwischenablage")),
    inAids(row(Cmd::Markierungen, "ActionMarkierungen", "MarkierungenLoeschen",
               "Markierungen löschen", {}, "alle Markierungen entfernen")),
    inAids(markedOnAction(row(Cmd::KantenFangen, "ActionKantenFangen", "KantenFangen",
                              "Kanten fangen", {ctrl | Qt::Key_K},
                              "den Messwert an Kanten neben dem Lineal einrasten, ein und aus"))),
    inAids(markedOnAction(row(Cmd::Lupe, "ActionLupe", "Lupe", "Lupe", {ctrl | Qt::Key_L},
                              "die Bildpunkte am Mauszeiger vergrössert zeigen, ein und aus"))),
    inAids(
        markedOnAction(row(Cmd::EchteGroesse, "ActionEchteGroesse", "EchteGroesse", "Echte Grösse",
                           {}, "in der echten Grösse des Bildschirms messen, ein und aus"))),
    inAids(row(Cmd::Kalibrieren, "ActionKalibrieren", "Kalibrieren", "Kalibrieren …", {},
               "den Bildschirm an einem bekannten Mass abgleichen")),
    inAids(row(Cmd::Massstab, "ActionMassstab", "Massstab", "Massstab …", {},
               "Messwerte im Massstab eines Plans, einer Karte oder Zeichnung")),
    inAids(row(Cmd::Winkel, "ActionWinkel", "Winkel", "Winkel …", {},
               "das Lineal in einem Winkel in Grad legen")),
    inAids(opening(Place::Opacity, submenu("Deckkraft", "Deckkraft"))),
    inAids(separator("N4")),
    inAids(row(Cmd::NeuesLineal, "ActionNeuesLineal", "NeuesLineal", "Neues Lineal",
               {ctrl | Qt::Key_N}, "ein weiteres Lineal als Kopie dieses Lineals öffnen")),
    inAids(row(Cmd::LinealSchliessen, "ActionLinealSchliessen", "LinealSchliessen",
               "Lineal schliessen", {ctrl | Qt::Key_W},
               "dieses Lineal schliessen; beim letzten wie Beenden")),
    inOpacity(markedOnRow(
        row(Cmd::Deckkraft100, "", "Deckkraft100", "100 %", {}, "das Lineal deckt ganz"))),
    inOpacity(markedOnRow(row(Cmd::Deckkraft90, "", "Deckkraft90", "90 %", {},
                              "die Farbe deckt zu 90 %, Skala und Zahlen ganz"))),
    inOpacity(markedOnRow(row(Cmd::Deckkraft75, "", "Deckkraft75", "75 %", {},
                              "die Farbe deckt zu 75 %, Skala und Zahlen ganz"))),
    inOpacity(markedOnRow(row(Cmd::Deckkraft50, "", "Deckkraft50", "50 %", {},
                              "die Farbe deckt zu 50 %, Skala und Zahlen ganz"))),
    inOpacity(markedOnRow(row(Cmd::Deckkraft25, "", "Deckkraft25", "25 %", {},
                              "die Farbe deckt zu 25 %, Skala und Zahlen ganz"))),

    byPixels(kNudgeStep,
             keysOnly(Cmd::Verschieben, "Verschieben", "Verschieben",
                      {Key_Left, Key_Right, Key_Up, Key_Down}, "das Lineal um %1 verschieben")),
    byPixels(kFarNudgeStep,
             keysOnly(Cmd::WeitVerschieben, "WeitVerschieben", "Weit verschieben",
                      {shift | Key_Left, shift | Key_Right, shift | Key_Up, shift | Key_Down},
                      "das Lineal um %1 verschieben")),
    byPixels(kLengthStep,
             keysOnly(Cmd::Laenger, "Laenger", "Länger", {ctrl | Key_Right, ctrl | Key_Down},
                      "%1 länger (waagerecht Rechts, senkrecht Nach-unten)")),
    byPixels(kLengthStep,
             keysOnly(Cmd::Kuerzer, "Kuerzer", "Kürzer", {ctrl | Key_Left, ctrl | Key_Up},
                      "%1 kürzer (waagerecht Links, senkrecht Nach-oben)")),
    byPixels(kLongLengthStep,
             keysOnly(Cmd::VielLaenger, "VielLaenger", "Viel länger",
                      {shift | ctrl | Key_Right, shift | ctrl | Key_Down}, "%1 länger")),
    byPixels(kLongLengthStep,
             keysOnly(Cmd::VielKuerzer, "VielKuerzer", "Viel kürzer",
                      {shift | ctrl | Key_Left, shift | ctrl | Key_Up}, "%1 kürzer")),
    // Plus is Umsch+= on an English keyboard, and "=" alone stands for it there as well.
    keysOnly(Cmd::MehrDeckkraft, "MehrDeckkraft", "Mehr Deckkraft",
             {ctrl | Qt::Key_Plus, shift | ctrl | Qt::Key_Plus, ctrl | Qt::Key_Equal},
             "die nächste höhere Deckkraft (auch auf dem Ziffernblock)"),
    keysOnly(Cmd::WenigerDeckkraft, "WenigerDeckkraft", "Weniger Deckkraft", {ctrl | Qt::Key_Minus},
             "die nächste niedrigere Deckkraft (auch auf dem Ziffernblock)"),
};

constexpr bool eachCommandOnce() {
    std::array<int, kCommandCount> rows{};
    for (const Row& r : kRows)
        if (r.kind == RowKind::Command) ++rows[std::size_t(r.id)];
    for (const int n : rows)
        if (n != 1) return false;
    return true;
}
static_assert(eachCommandOnce(), "every command has exactly one row in the table");

// A command's check mark is held by its action or its row; one without either has none.
constexpr bool marksHaveOwners() {
    for (const Row& r : kRows)
        if (r.mark == Mark::Action && r.action[0] == '\0') return false;
    return true;
}
static_assert(marksHaveOwners(), "a mark held by the action needs an action");

// A row's help names its pixels in words, as a sentence says them: "ein Pixel", "zehn Pixel".
QString pixelsText(int n) {
    static const char* const words[] = {"null",   "ein",  "zwei", "drei", "vier", "fünf", "sechs",
                                        "sieben", "acht", "neun", "zehn", "elf",  "zwölf"};
    const QString number =
        n >= 0 && n < int(std::size(words)) ? QString::fromUtf8(words[n]) : QString::number(n);
    return number + QStringLiteral(" Pixel");
}

// The wheel turns the ruler by whole degrees a notch, as its help says.
static_assert(zv::turn::kFineStep % 10 == 0 && zv::turn::kCoarseStep % 10 == 0);
QString degreesText(int tenths) {
    return QString::number(tenths / 10) + QStringLiteral("°");
}

Command toCommand(const Row& r) {
    Command c;
    c.kind = r.kind;
    c.id = r.id;
    c.action = QString::fromUtf8(r.action);
    c.item = QString::fromUtf8(r.item);
    c.caption = QString::fromUtf8(r.caption);
    for (int k = 0; k < r.keys.count; ++k)
        c.keys << r.keys.at[std::size_t(k)];
    c.mark = r.mark;
    c.hidden = r.hidden;
    c.place = r.place;
    c.opens = r.opens;
    c.reach = r.reach;
    c.help = QString::fromUtf8(r.help);
    if (r.pixels) c.help = c.help.arg(pixelsText(r.pixels));
    return c;
}

} // namespace

const QList<Command>& table() {
    static const QList<Command> rows = [] {
        QList<Command> list;
        for (const Row& r : kRows)
            list << toCommand(r);
        return list;
    }();
    return rows;
}

const Command& find(Cmd id) {
    static const std::array<const Command*, kCommandCount> byId = [] {
        std::array<const Command*, kCommandCount> index{};
        for (const Command& c : table())
            if (c.kind == RowKind::Command) index[std::size_t(c.id)] = &c;
        return index;
    }();
    return *byId[std::size_t(id)];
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
         QStringLiteral("dreht das Lineal um seine linke obere Ecke, um %1 je Raste")
             .arg(degreesText(zv::turn::kFineStep))},
        {QStringLiteral("Umsch+Strg+Mausrad"),
         QStringLiteral("dreht das Lineal um %1 je Raste").arg(degreesText(zv::turn::kCoarseStep))},
    };
    return list;
}

QString keysText(const Command& c) {
    QStringList texts;
    for (const QKeyCombination k : c.keys)
        texts << zv::shortCutToText(k);
    return texts.join(QStringLiteral(", "));
}

} // namespace zv::commands
