#pragma once
#include <QKeyCombination>
#include <QList>
#include <QString>

// The program's commands, each declared once. The pop-up menu and its "Messhilfen" submenu,
// the shortcut dispatcher, the key list of --help and that of the manual page are all made
// from the table, so they cannot tell different stories.
//
// The table is plain data, usable without a window (the manual page's generator reads it);
// what a command does is bound by the window that owns it (window/Commands.h).
namespace zv::commands {

// Every command by its id. The code names a command only by this id, so a command that does
// not exist cannot be named; each id has exactly one row of the table (checked when the
// table is compiled) and one handler (the window's switch over the ids).
enum class Cmd : quint8 {
    Zentimeter,
    Inches,
    Pixel,
    Picas,
    Millimeter,
    Punkte,
    Prozent,
    Rem,
    Offset,
    Vertikal,
    Vordergrund,
    Farbe,
    Schrift,
    Groesse,
    Transparenz,
    Ueber,
    Beenden,
    Zeigerposition,
    Kopieren,
    FarbeKopieren,
    Markierungen,
    KantenFangen,
    Lupe,
    Abstaende,
    EchteGroesse,
    Kalibrieren,
    Massstab,
    Winkel,
    Laenge,
    Deckkraft100,
    Deckkraft90,
    Deckkraft75,
    Deckkraft50,
    Deckkraft25,
    NeuesLineal,
    LinealSchliessen,
    Verschieben,
    WeitVerschieben,
    Laenger,
    Kuerzer,
    VielLaenger,
    VielKuerzer,
    MehrDeckkraft,
    WenigerDeckkraft,
};
inline constexpr int kCommandCount = int(Cmd::WenigerDeckkraft) + 1;

enum class RowKind : quint8 { Command, Separator, Submenu };
// Where a command shows: a row of the pop-up menu, of its "Weitere Einheiten" submenu, of
// the "Messhilfen" submenu, of its "Deckkraft" submenu, or none (keys only).
enum class Place : quint8 { Menu, Units, Aids, Opacity, KeysOnly };
inline constexpr int kPlaceCount = int(Place::KeysOnly) + 1;
// Where its keys work: in every non-modal window of the program (so the ruler's Ctrl+C wins
// over an edit box's), or only while the ruler window has the keyboard.
enum class Reach : quint8 { Program, RulerWindow };
// Where a command's check mark shows, if it has one: on its menu row alone (the units, the
// orientation and the frame; their actions stay unchecked) or on its action, which the row
// then shows. Either way the mark is a view of a value kept elsewhere (window/Commands.h).
enum class Mark : quint8 { None, Row, Action };

struct Command {
    RowKind kind = RowKind::Command;
    // The command's id; only rows of the kind Command have one.
    Cmd id = Cmd::Zentimeter;
    // The action's object name ("ActionCM"); empty for a command without an action of its
    // own, which its menu row or its keys run directly ("Beenden", the arrow keys).
    QString action;
    // The menu row's object name ("Zentimeter"), and its caption as the menu shows it.
    QString item;
    QString caption;
    // The first key is the one the menu shows; all of them run the command.
    QList<QKeyCombination> keys;
    Mark mark = Mark::None;
    bool hidden = false;
    Place place = Place::Menu;
    // A submenu row: the place whose rows its submenu shows.
    Place opens = Place::Aids;
    Reach reach = Reach::Program;
    // A short German line for --help and the manual page.
    QString help;

    bool checkable() const { return mark != Mark::None; }
    // The object name the command is known by: the action's, else the row's.
    const QString& name() const { return action.isEmpty() ? item : action; }
};

// How far the keys move the ruler and change its length, in pixels: one press, and one with
// Umsch.
inline constexpr int kNudgeStep = 1;
inline constexpr int kFarNudgeStep = 10;
inline constexpr int kLengthStep = 1;
inline constexpr int kLongLengthStep = 10;

// Every row in menu order: the main menu's rows, the submenu's, then the keys-only commands.
const QList<Command>& table();
// The row of that command.
const Command& find(Cmd id);

// A mouse gesture on the ruler and what it does, for the help texts.
struct Gesture {
    QString what;
    QString help;
};
const QList<Gesture>& gestures();

// The rows' captions and help texts as the code writes them, before translation: every
// catalogue must have each of them.
QStringList sourceTexts();

// "Strg+Z", or "Links, Rechts" for several keys.
QString keysText(const Command& c);

} // namespace zv::commands
