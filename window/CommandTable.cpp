/*
 * Holds the program's commands, separators and submenus as one table fixed at compile time, and
 * hands it out as translated records. The rows are built by small functions wrapped round one
 * another, and two static_asserts check them before the program can run. On first use `table`
 * turns each row into a Command; `find` then indexes that list by id, and the help lists walk
 * through it. The mouse gestures are a separate list, made in the same way. Both lists are made
 * once and keep the language of that moment, so the language has to be installed before the first
 * call.
 */
#include "window/CommandTable.h"

#include "platform/Actions.h"
#include "platform/Language.h"
#include "ruler/Turn.h"

#include <QtGlobal>

#include <array>
#include <initializer_list>

namespace zv::commands {

namespace {

// A row as the compiler sees it, so that the table can be checked before the program runs.
struct Keys {
    // Room for four keys, as many as the arrow rows use. A fifth key in a row of kRows stops the
    // build, because writing past the array is not allowed in a constant expression.
    std::array<QKeyCombination, 4> at{};
    // How many places of `at` are filled; the rest hold empty combinations and must not be read as
    // keys.
    int count = 0;
    // An empty {} in a row comes here: a command without keys, which the help lists as found only
    // in the menu.
    constexpr Keys() = default;
    constexpr Keys(std::initializer_list<QKeyCombination> keys) {
        for (const QKeyCombination k : keys)
            at[count++] = k;
    }
};

// Plain pointers and numbers only, so that a row can be a constant. The defaults describe an
// ordinary menu command, and the functions below change just what differs from that. An empty
// string means that the row has no such text.
struct Row {
    RowKind kind = RowKind::Command;
    // Separators and submenus keep this default, so their id says nothing. Code that goes by id
    // has to check `kind` first.
    Cmd id = Cmd::Zentimeter;
    // Empty for a row that has no action of its own; such a row can't use Mark::Action.
    const char* action = "";
    const char* item = "";
    const char* caption = "";
    Keys keys;
    Mark mark = Mark::None;
    bool hidden = false;
    Place place = Place::Menu;
    // Means something for submenus only. Messhilfen relies on this default, while the other
    // submenus name their place with `opening`.
    Place opens = Place::Aids;
    Reach reach = Reach::Program;
    // The help text; "%1" in it stands for the row's number of pixels, when it has one.
    const char* help = "";
    // Zero means that the help text has no number to fill in.
    int pixels = 0;
};

// Sets what every command row has to say for itself. Mark, place, reach and pixels stay at their
// defaults until a wrapper changes them.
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

// Changes one field of a copy and returns it, so the wrappers can be nested:
// inUnits(markedOnRow(row(...))) sets `mark`, then `place`. Their order matters only when two of
// them set the same field, where the outer one wins. T is deduced from the field and from the
// value, so both must have exactly the same type.
template <typename T> constexpr Row with(Row r, T Row::*field, T value) {
    r.*field = value;
    return r;
}
constexpr Row markedOnRow(Row r) {
    return with(r, &Row::mark, Mark::Row);
}
// For a command whose checked state is kept by its action. The row must name an action, which
// marksHaveOwners checks.
constexpr Row markedOnAction(Row r) {
    return with(r, &Row::mark, Mark::Action);
}
// The row stays in the table with its keys, and the help lists it like the others, since they look
// only at `kind`.
constexpr Row hidden(Row r) {
    return with(r, &Row::hidden, true);
}
constexpr Row inAids(Row r) {
    return with(r, &Row::place, Place::Aids);
}
constexpr Row inUnits(Row r) {
    return with(r, &Row::place, Place::Units);
}
constexpr Row inOpacity(Row r) {
    return with(r, &Row::place, Place::Opacity);
}
// Says which place's rows the submenu holds, not where the submenu itself stands. Deckkraft uses
// both: inAids puts it into Messhilfen, and `opening` gives it the rows of Place::Opacity.
constexpr Row opening(Place place, Row r) {
    return with(r, &Row::opens, place);
}
constexpr Row rulerWindowOnly(Row r) {
    return with(r, &Row::reach, Reach::RulerWindow);
}
// The number goes into the help text in words, in place of its "%1". The rows pass the step
// constants themselves, so the help changes along with them.
constexpr Row byPixels(int pixels, Row r) {
    return with(r, &Row::pixels, pixels);
}

// A command without an action or a menu entry, reached by its keys in the ruler window. The place
// set here also puts it under "Weitere Tasten" in the help.
constexpr Row keysOnly(Cmd id, const char* item, const char* caption, Keys keys, const char* help) {
    return with(rulerWindowOnly(row(id, "", item, caption, keys, help)), &Row::place,
                Place::KeysOnly);
}

// `item` is its only text; the caption and the help stay empty, and sourceTexts passes over them.
constexpr Row separator(const char* item) {
    Row r;
    r.kind = RowKind::Separator;
    r.item = item;
    return r;
}

// Opens Place::Aids unless it is wrapped in `opening`.
constexpr Row submenu(const char* item, const char* caption) {
    Row r;
    r.kind = RowKind::Submenu;
    r.item = item;
    r.caption = caption;
    return r;
}

using Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up;
// Joined to a key with "|" it gives a QKeyCombination, and does so in a constant expression, as
// the table needs.
constexpr auto ctrl = Qt::CTRL;
constexpr auto shift = Qt::SHIFT;

// The order counts: the help lists each section's commands in the order they have here. Rows of
// one place need not stand together, because `place` sorts them. A new command needs exactly one
// row, or the check below stops the build. Several usual editing keys already belong to the ruler,
// such as Strg+C for Picas, which is why copying the reading takes Umsch+Strg+C.
constexpr std::array kRows{
    markedOnRow(row(Cmd::Zentimeter, "ActionCM", "Zentimeter",
                    QT_TRANSLATE_NOOP("Commands", "Zentimeter"), {ctrl | Qt::Key_Z},
                    QT_TRANSLATE_NOOP("Commands", "in Zentimetern messen"))),
    markedOnRow(row(Cmd::Inches, "ActionInch", "Inches", QT_TRANSLATE_NOOP("Commands", "Inches"),
                    {ctrl | Qt::Key_I}, QT_TRANSLATE_NOOP("Commands", "in Inch messen"))),
    markedOnRow(row(Cmd::Pixel, "ActionPixel", "Pixel", QT_TRANSLATE_NOOP("Commands", "Pixel"),
                    {ctrl | Qt::Key_X}, QT_TRANSLATE_NOOP("Commands", "in Pixeln messen"))),
    markedOnRow(row(Cmd::Picas, "ActionPica", "Picas", QT_TRANSLATE_NOOP("Commands", "Picas"),
                    {ctrl | Qt::Key_C}, QT_TRANSLATE_NOOP("Commands", "in Pica messen"))),
    opening(Place::Units,
            submenu("WeitereEinheiten", QT_TRANSLATE_NOOP("Commands", "Weitere Einheiten"))),
    separator("N1"),
    row(Cmd::Offset, "ActionOffset", "Offset", QT_TRANSLATE_NOOP("Commands", "Offset"),
        {ctrl | Qt::Key_O}, QT_TRANSLATE_NOOP("Commands", "den Nullpunkt verschieben")),
    markedOnRow(row(Cmd::Vertikal, "ActionVertikal", "Vertikal",
                    QT_TRANSLATE_NOOP("Commands", "Vertikal"), {ctrl | Qt::Key_A},
                    QT_TRANSLATE_NOOP("Commands", "senkrecht oder waagerecht"))),
    markedOnAction(row(Cmd::Vordergrund, "ActionVordergrund", "Vordergrund",
                       QT_TRANSLATE_NOOP("Commands", "Vordergrund"), {ctrl | Qt::Key_V},
                       QT_TRANSLATE_NOOP("Commands", "über allen anderen Fenstern ein und aus"))),
    separator("N2"),
    row(Cmd::Farbe, "ActionFarbe", "Farbe", QT_TRANSLATE_NOOP("Commands", "Farbe"),
        {ctrl | Qt::Key_F}, QT_TRANSLATE_NOOP("Commands", "die Farbe des Lineals")),
    row(Cmd::Schrift, "ActionSchrift", "Schrift", QT_TRANSLATE_NOOP("Commands", "Schrift"),
        {ctrl | Qt::Key_S}, QT_TRANSLATE_NOOP("Commands", "die Schrift der Zahlen")),
    markedOnRow(row(Cmd::Groesse, "ActionGroesse", "Titel", QT_TRANSLATE_NOOP("Commands", "Grösse"),
                    {ctrl | Qt::Key_G},
                    QT_TRANSLATE_NOOP("Commands", "Rahmen zum Ändern der Länge ein und aus"))),
    submenu("Messhilfen", QT_TRANSLATE_NOOP("Commands", "Messhilfen")),
    hidden(row(Cmd::Transparenz, "ActionTransparenz", "ActionTransparenz1",
               QT_TRANSLATE_NOOP("Commands", "Transparenz"), {ctrl | Qt::Key_T},
               QT_TRANSLATE_NOOP("Commands", "wie Offset"))),
    separator("N3"),
    row(Cmd::Ueber, "ActionUeber", "ueber", QT_TRANSLATE_NOOP("Commands", "ueber..."),
        {ctrl | Qt::Key_U}, QT_TRANSLATE_NOOP("Commands", "über das Programm")),
    rulerWindowOnly(row(Cmd::Beenden, "", "Beenden", QT_TRANSLATE_NOOP("Commands", "Beenden"),
                        {Qt::ALT | Qt::Key_F4},
                        QT_TRANSLATE_NOOP("Commands", "das Lineal schliessen"))),

    inUnits(markedOnRow(row(Cmd::Millimeter, "", "Millimeter",
                            QT_TRANSLATE_NOOP("Commands", "Millimeter"), {},
                            QT_TRANSLATE_NOOP("Commands", "in Millimetern messen")))),
    inUnits(
        markedOnRow(row(Cmd::Punkte, "", "Punkte", QT_TRANSLATE_NOOP("Commands", "Punkte (pt)"), {},
                        QT_TRANSLATE_NOOP("Commands", "in typografischen Punkten messen")))),
    inUnits(markedOnRow(
        row(Cmd::Prozent, "", "Prozent", QT_TRANSLATE_NOOP("Commands", "Prozent der Länge"), {},
            QT_TRANSLATE_NOOP("Commands", "in Prozent der Länge des Lineals messen")))),
    inUnits(
        markedOnRow(row(Cmd::Rem, "", "Rem", QT_TRANSLATE_NOOP("Commands", "rem (16 px)"), {},
                        QT_TRANSLATE_NOOP("Commands", "in rem messen, 16 Pixel je rem, wie CSS")))),

    inAids(markedOnAction(
        row(Cmd::Zeigerposition, "ActionZeigerposition", "Zeigerposition",
            QT_TRANSLATE_NOOP("Commands", "Zeigerposition anzeigen"), {},
            QT_TRANSLATE_NOOP("Commands", "Linie und Messwert am Mauszeiger ein und aus")))),
    inAids(row(Cmd::Kopieren, "ActionKopieren", "Kopieren",
               QT_TRANSLATE_NOOP("Commands", "Messwert kopieren"), {shift | ctrl | Qt::Key_C},
               QT_TRANSLATE_NOOP("Commands", "den Messwert am Mauszeiger in die Zwischenablage"))),
    inAids(row(Cmd::FarbeKopieren, "ActionFarbeKopieren", "FarbeKopieren",
               QT_TRANSLATE_NOOP("Commands", "Farbe kopieren"), {shift | ctrl | Qt::Key_F},
               QT_TRANSLATE_NOOP("Commands", "die Farbe in der Mitte der Lupe als #RRGGBB in die "
                                             "Zwischenablage"))),
    inAids(row(Cmd::Markierungen, "ActionMarkierungen", "MarkierungenLoeschen",
               QT_TRANSLATE_NOOP("Commands", "Markierungen löschen"), {},
               QT_TRANSLATE_NOOP("Commands", "alle Markierungen entfernen"))),
    inAids(markedOnAction(
        row(Cmd::KantenFangen, "ActionKantenFangen", "KantenFangen",
            QT_TRANSLATE_NOOP("Commands", "Kanten fangen"), {ctrl | Qt::Key_K},
            QT_TRANSLATE_NOOP("Commands",
                              "den Messwert an Kanten neben dem Lineal einrasten, ein und aus")))),
    inAids(markedOnAction(row(
        Cmd::Lupe, "ActionLupe", "Lupe", QT_TRANSLATE_NOOP("Commands", "Lupe"), {ctrl | Qt::Key_L},
        QT_TRANSLATE_NOOP("Commands",
                          "die Bildpunkte am Mauszeiger vergrössert zeigen, ein und aus")))),
    inAids(row(
        Cmd::Abstaende, "ActionAbstaende", "Abstaende",
        QT_TRANSLATE_NOOP("Commands", "Abstände messen"), {ctrl | Qt::Key_M},
        QT_TRANSLATE_NOOP("Commands", "Abstände und Grössen auf dem ganzen Bildschirm messen"))),
    inAids(markedOnAction(
        row(Cmd::EchteGroesse, "ActionEchteGroesse", "EchteGroesse",
            QT_TRANSLATE_NOOP("Commands", "Echte Grösse"), {},
            QT_TRANSLATE_NOOP("Commands",
                              "in der echten Grösse des Bildschirms messen, ein und aus")))),
    inAids(row(Cmd::Kalibrieren, "ActionKalibrieren", "Kalibrieren",
               QT_TRANSLATE_NOOP("Commands", "Kalibrieren …"), {},
               QT_TRANSLATE_NOOP("Commands", "den Bildschirm an einem bekannten Mass abgleichen"))),
    inAids(row(Cmd::Massstab, "ActionMassstab", "Massstab",
               QT_TRANSLATE_NOOP("Commands", "Massstab …"), {},
               QT_TRANSLATE_NOOP("Commands",
                                 "Messwerte im Massstab eines Plans, einer Karte oder Zeichnung"))),
    inAids(row(Cmd::Winkel, "ActionWinkel", "Winkel", QT_TRANSLATE_NOOP("Commands", "Winkel …"), {},
               QT_TRANSLATE_NOOP("Commands", "das Lineal in einem Winkel in Grad legen"))),
    inAids(row(Cmd::Laenge, "ActionLaenge", "Laenge", QT_TRANSLATE_NOOP("Commands", "Länge …"), {},
               QT_TRANSLATE_NOOP("Commands", "die Länge des Lineals in seiner Einheit eingeben"))),
    inAids(
        opening(Place::Opacity, submenu("Deckkraft", QT_TRANSLATE_NOOP("Commands", "Deckkraft")))),
    inAids(separator("N4")),
    inAids(
        row(Cmd::NeuesLineal, "ActionNeuesLineal", "NeuesLineal",
            QT_TRANSLATE_NOOP("Commands", "Neues Lineal"), {ctrl | Qt::Key_N},
            QT_TRANSLATE_NOOP("Commands", "ein weiteres Lineal als Kopie dieses Lineals öffnen"))),
    inAids(
        row(Cmd::LinealSchliessen, "ActionLinealSchliessen", "LinealSchliessen",
            QT_TRANSLATE_NOOP("Commands", "Lineal schliessen"), {ctrl | Qt::Key_W},
            QT_TRANSLATE_NOOP("Commands", "dieses Lineal schliessen; beim letzten wie Beenden"))),
    inOpacity(markedOnRow(row(Cmd::Deckkraft100, "", "Deckkraft100",
                              QT_TRANSLATE_NOOP("Commands", "100 %"), {},
                              QT_TRANSLATE_NOOP("Commands", "das Lineal deckt ganz")))),
    inOpacity(markedOnRow(
        row(Cmd::Deckkraft90, "", "Deckkraft90", QT_TRANSLATE_NOOP("Commands", "90 %"), {},
            QT_TRANSLATE_NOOP("Commands", "die Farbe deckt zu 90 %, Skala und Zahlen ganz")))),
    inOpacity(markedOnRow(
        row(Cmd::Deckkraft75, "", "Deckkraft75", QT_TRANSLATE_NOOP("Commands", "75 %"), {},
            QT_TRANSLATE_NOOP("Commands", "die Farbe deckt zu 75 %, Skala und Zahlen ganz")))),
    inOpacity(markedOnRow(
        row(Cmd::Deckkraft50, "", "Deckkraft50", QT_TRANSLATE_NOOP("Commands", "50 %"), {},
            QT_TRANSLATE_NOOP("Commands", "die Farbe deckt zu 50 %, Skala und Zahlen ganz")))),
    inOpacity(markedOnRow(
        row(Cmd::Deckkraft25, "", "Deckkraft25", QT_TRANSLATE_NOOP("Commands", "25 %"), {},
            QT_TRANSLATE_NOOP("Commands", "die Farbe deckt zu 25 %, Skala und Zahlen ganz")))),

    byPixels(kNudgeStep,
             keysOnly(Cmd::Verschieben, "Verschieben", QT_TRANSLATE_NOOP("Commands", "Verschieben"),
                      {Key_Left, Key_Right, Key_Up, Key_Down},
                      QT_TRANSLATE_NOOP("Commands", "das Lineal um %1 verschieben"))),
    byPixels(kFarNudgeStep,
             keysOnly(Cmd::WeitVerschieben, "WeitVerschieben",
                      QT_TRANSLATE_NOOP("Commands", "Weit verschieben"),
                      {shift | Key_Left, shift | Key_Right, shift | Key_Up, shift | Key_Down},
                      QT_TRANSLATE_NOOP("Commands", "das Lineal um %1 verschieben"))),
    byPixels(kLengthStep,
             keysOnly(Cmd::Laenger, "Laenger", QT_TRANSLATE_NOOP("Commands", "Länger"),
                      {ctrl | Key_Right, ctrl | Key_Down},
                      QT_TRANSLATE_NOOP("Commands",
                                        "%1 länger (waagerecht Rechts, senkrecht Nach-unten)"))),
    byPixels(kLengthStep,
             keysOnly(Cmd::Kuerzer, "Kuerzer", QT_TRANSLATE_NOOP("Commands", "Kürzer"),
                      {ctrl | Key_Left, ctrl | Key_Up},
                      QT_TRANSLATE_NOOP("Commands",
                                        "%1 kürzer (waagerecht Links, senkrecht Nach-oben)"))),
    byPixels(kLongLengthStep,
             keysOnly(Cmd::VielLaenger, "VielLaenger", QT_TRANSLATE_NOOP("Commands", "Viel länger"),
                      {shift | ctrl | Key_Right, shift | ctrl | Key_Down},
                      QT_TRANSLATE_NOOP("Commands", "%1 länger"))),
    byPixels(kLongLengthStep,
             keysOnly(Cmd::VielKuerzer, "VielKuerzer", QT_TRANSLATE_NOOP("Commands", "Viel kürzer"),
                      {shift | ctrl | Key_Left, shift | ctrl | Key_Up},
                      QT_TRANSLATE_NOOP("Commands", "%1 kürzer"))),
    // Plus is Umsch+= on an English keyboard, and "=" alone stands for it there as well.
    keysOnly(
        Cmd::MehrDeckkraft, "MehrDeckkraft", QT_TRANSLATE_NOOP("Commands", "Mehr Deckkraft"),
        {ctrl | Qt::Key_Plus, shift | ctrl | Qt::Key_Plus, ctrl | Qt::Key_Equal},
        QT_TRANSLATE_NOOP("Commands", "die nächste höhere Deckkraft (auch auf dem Ziffernblock)")),
    keysOnly(Cmd::WenigerDeckkraft, "WenigerDeckkraft",
             QT_TRANSLATE_NOOP("Commands", "Weniger Deckkraft"), {ctrl | Qt::Key_Minus},
             QT_TRANSLATE_NOOP("Commands",
                               "die nächste niedrigere Deckkraft (auch auf dem Ziffernblock)")),
};

// Counts the command rows for each id. A forgotten command leaves a 0 and a doubled one makes a 2,
// and either gives false. `find` relies on this, as it follows its pointers without a check.
constexpr bool eachCommandOnce() {
    std::array<int, kCommandCount> rows{};
    // Only commands count. The four separators and three submenus carry the default id, so without
    // the test on `kind` Zentimeter would come to 8 instead of 1.
    for (const Row& r : kRows)
        if (r.kind == RowKind::Command) ++rows[std::size_t(r.id)];
    for (const int n : rows)
        if (n != 1) return false;
    return true;
}
static_assert(eachCommandOnce(), "every command has exactly one row in the table");

// A command's check mark is held by its action or its row; one without either has none.
constexpr bool marksHaveOwners() {
    // Only Mark::Action can lack its owner: a mark held by the row has the row itself.
    for (const Row& r : kRows)
        if (r.mark == Mark::Action && r.action[0] == '\0') return false;
    return true;
}
static_assert(marksHaveOwners(), "a mark held by the action needs an action");

// The context must be the one given to QT_TRANSLATE_NOOP in this file, or the lookup would not
// find the entries collected under it.
QString said(const char* text) {
    return zv::language::text("Commands", text);
}

// A row's help names its pixels in words, as a sentence says them: "ein Pixel", "zehn Pixel".
QString pixelsText(int n) {
    // The index is the number itself, so the words must stay in counting order without a gap, from
    // 0 to 12.
    static const char* const words[] = {
        QT_TRANSLATE_NOOP("Commands", "null Pixel"),  QT_TRANSLATE_NOOP("Commands", "ein Pixel"),
        QT_TRANSLATE_NOOP("Commands", "zwei Pixel"),  QT_TRANSLATE_NOOP("Commands", "drei Pixel"),
        QT_TRANSLATE_NOOP("Commands", "vier Pixel"),  QT_TRANSLATE_NOOP("Commands", "fünf Pixel"),
        QT_TRANSLATE_NOOP("Commands", "sechs Pixel"), QT_TRANSLATE_NOOP("Commands", "sieben Pixel"),
        QT_TRANSLATE_NOOP("Commands", "acht Pixel"),  QT_TRANSLATE_NOOP("Commands", "neun Pixel"),
        QT_TRANSLATE_NOOP("Commands", "zehn Pixel"),  QT_TRANSLATE_NOOP("Commands", "elf Pixel"),
        QT_TRANSLATE_NOOP("Commands", "zwölf Pixel")};
    // 10 gives "zehn Pixel". 13, or a number below zero, lies outside the list and is written in
    // digits by the next line, as "13 Pixel".
    if (n >= 0 && n < int(std::size(words))) return zv::language::text("Commands", words[n]);
    return said(QT_TRANSLATE_NOOP("Commands", "%1 Pixel")).arg(n);
}

// The wheel turns the ruler by whole degrees a notch, as its help says.
static_assert(zv::turn::kFineStep % 10 == 0 && zv::turn::kCoarseStep % 10 == 0);
// Takes tenths of a degree: 10 becomes "1°". The division drops the rest, so 15 would read "1°"
// too; the assertion above keeps such steps out.
QString degreesText(int tenths) {
    return QString::number(tenths / 10) + QStringLiteral("°");
}

// Makes the run-time record of one row: the literals become QStrings, and caption and help are
// translated into the language in force now.
Command toCommand(const Row& r) {
    Command c;
    c.kind = r.kind;
    c.id = r.id;
    c.action = QString::fromUtf8(r.action);
    c.item = QString::fromUtf8(r.item);
    c.caption = zv::language::text("Commands", r.caption);
    // Goes only as far as `count`, so the unused places of the array don't become empty shortcuts.
    for (int k = 0; k < r.keys.count; ++k)
        c.keys << r.keys.at[std::size_t(k)];
    c.mark = r.mark;
    c.hidden = r.hidden;
    c.place = r.place;
    c.opens = r.opens;
    c.reach = r.reach;
    // Translated with the "%1" still in it, because the catalogue knows the text in that form. The
    // number of pixels is filled in afterwards.
    c.help = zv::language::text("Commands", r.help);
    // Rows without a number are left out: arg on a text without a marker makes Qt print a warning.
    if (r.pixels) c.help = c.help.arg(pixelsText(r.pixels));
    return c;
}

} // namespace

// Gives the rows in the order of kRows, separators and submenus included, so a caller that wants
// commands has to check `kind`. The list lives until the program ends and is not changed after it
// is made; references to its elements stay good.
const QList<Command>& table() {
    static const QList<Command> rows = [] {
        QList<Command> list;
        for (const Row& r : kRows)
            list << toCommand(r);
        return list;
    }();
    return rows;
}

// Looks the command up by its number in an index made on the first call, without a search. The
// reference points into the list of `table` and can be kept.
const Command& find(Cmd id) {
    static const std::array<const Command*, kCommandCount> byId = [] {
        std::array<const Command*, kCommandCount> index{};
        // Without the test on `kind`, rows that are no commands would write to the default id's
        // place. The last of them, separator N4, would then be found for Zentimeter.
        for (const Command& c : table())
            if (c.kind == RowKind::Command) index[std::size_t(c.id)] = &c;
        return index;
    }();
    // Needs no test for null, since eachCommandOnce has shown that every id has its row. The id
    // itself must be below kCommandCount.
    return *byId[std::size_t(id)];
}

// The captions and help texts as they stand in the source, untranslated and with "%1" still open.
// Empty texts are left out but repeated ones are not: the help shared by Verschieben and
// WeitVerschieben comes twice. The gestures and the words for pixel numbers are not included.
QStringList sourceTexts() {
    QStringList texts;
    for (const Row& r : kRows)
        for (const char* text : {r.caption, r.help})
            if (text[0] != '\0') texts << QString::fromUtf8(text);
    return texts;
}

// Each entry holds what the hand does, then what comes of it. The wheel's modifier keys are put in
// front of the translated "Mausrad", so one catalogue entry serves both wheel rows. The degrees
// come from the constants in ruler/Turn.h and are filled in after translation.
const QList<Gesture>& gestures() {
    static const QList<Gesture> list{
        {said(QT_TRANSLATE_NOOP("Commands", "linke Taste ziehen")),
         said(QT_TRANSLATE_NOOP("Commands",
                                "verschiebt das Lineal; über den oberen oder linken Rand "
                                "gezogen, reicht es über die ganze Breite oder Höhe"))},
        {said(QT_TRANSLATE_NOOP("Commands", "rechte Taste")),
         said(QT_TRANSLATE_NOOP("Commands", "öffnet das Menü mit allen Befehlen"))},
        {said(QT_TRANSLATE_NOOP("Commands", "mittlere Taste")),
         said(QT_TRANSLATE_NOOP("Commands",
                                "setzt eine Markierung, von der an der Messwert zählt, oder "
                                "nimmt sie wieder weg"))},
        {said(QT_TRANSLATE_NOOP("Commands", "Doppelklick")),
         said(QT_TRANSLATE_NOOP("Commands", "Rahmen zum Ändern der Länge ein und aus"))},
        {zv::modifiersToText(Qt::ControlModifier) + said(QT_TRANSLATE_NOOP("Commands", "Mausrad")),
         said(QT_TRANSLATE_NOOP("Commands",
                                "dreht das Lineal um seine linke obere Ecke, um %1 je Raste"))
             .arg(degreesText(zv::turn::kFineStep))},
        {zv::modifiersToText(Qt::ShiftModifier | Qt::ControlModifier) +
             said(QT_TRANSLATE_NOOP("Commands", "Mausrad")),
         said(QT_TRANSLATE_NOOP("Commands", "dreht das Lineal um %1 je Raste"))
             .arg(degreesText(zv::turn::kCoarseStep))},
    };
    return list;
}

// Joins the keys with commas in table order, so the one named first in a row is also shown first.
// A command without keys gives an empty text; the help's key list checks for that beforehand and
// writes "(nur im Menü)" instead.
QString keysText(const Command& c) {
    QStringList texts;
    for (const QKeyCombination k : c.keys)
        texts << zv::shortCutToText(k);
    return texts.join(QStringLiteral(", "));
}

} // namespace zv::commands
