#pragma once
#include <QLatin1String>
#include <QList>
#include <QMetaEnum>
#include <QString>
#include <QStringList>
#include <functional>
#include <type_traits>
#include <variant>

class TFont;

// A section of the settings file declared as a table: one row per key, in the order in
// which the keys are written and read, each with the kind of its value. Every section is
// kept by one of two rules:
// - A window's section (Row, Table): each row is bound to the owner's value it reads and
//   writes, and the owner's value before the restore is the default. Every save writes
//   every row. The owners are bound by whoever builds the table (the window), so that the
//   settings know the keys and their text forms and nothing of the objects behind them.
// - The sections beside it (KeptRow): written by hand as often as by the program, so a
//   line is written only once the user has set its value (see below).
namespace zv::settings {

// An owner's value: read it, write it.
template <class T> struct Access {
    std::function<T()> get;
    std::function<void(T)> set;
};

// "True" or "False"; other text leaves the value as it is.
struct Flag {
    Access<bool> value;
};
// A whole number; text that is none reads as 0.
struct Whole {
    Access<int> value;
};
// One value of an enumeration by its identifier; an unknown one leaves the value as it is.
struct Choice {
    QMetaEnum type;
    Access<int> value;
};
// A set of an enumeration's members, "[a,b]"; words naming none are ignored.
struct Members {
    QMetaEnum type;
    Access<int> value;
};
// Text as it stands, without blanks at either end.
struct Text {
    Access<QString> value;
};
// A font, as its attributes one by one under the row's key with the attribute's name
// appended, in alphabetical order: Charset, Color, Height, Name, Pitch, Size, Style. Size
// is read after Height, so a stored size decides the height.
struct FontGroup {
    std::function<TFont*()> font;
};
// Lines, in a section of their own named "<section>.<key>", as "Count" and "Item0",
// "Item1", ...; an empty list removes that section.
struct Lines {
    Access<QStringList> value;
};

struct Row {
    QString key;
    std::variant<Flag, Whole, Choice, Members, Text, FontGroup, Lines> value;
};
using Table = QList<Row>;

// Rows bound to an owner's getter and setter (member functions, or anything callable on a
// pointer to the owner).
template <class O, class G, class S> Row flagRow(const QString& key, O* o, G get, S set) {
    return {key, Flag{{[o, get] { return bool(std::invoke(get, o)); },
                       [o, set](bool v) { std::invoke(set, o, v); }}}};
}
template <class O, class G, class S> Row wholeRow(const QString& key, O* o, G get, S set) {
    return {key, Whole{{[o, get] { return int(std::invoke(get, o)); },
                        [o, set](int v) { std::invoke(set, o, v); }}}};
}
// The enumeration is the getter's type; it must be known to Qt's meta-object system.
template <class O, class G, class S> Row choiceRow(const QString& key, O* o, G get, S set) {
    using E = std::remove_cvref_t<std::invoke_result_t<G, O*>>;
    return {key, Choice{QMetaEnum::fromType<E>(),
                        {[o, get] { return int(std::invoke(get, o)); },
                         [o, set](int v) { std::invoke(set, o, E(v)); }}}};
}
template <class O, class G, class S> Row linesRow(const QString& key, O* o, G get, S set) {
    return {key, Lines{{[o, get] { return QStringList(std::invoke(get, o)); },
                        [o, set](QStringList v) { std::invoke(set, o, v); }}}};
}
inline Row fontRow(const QString& key, std::function<TFont*()> font) {
    return {key, FontGroup{std::move(font)}};
}

// Kept lines ([Messhilfen] and the like): each is read as it stands and written back only
// once the user has set its value in this run, so that every other line, a damaged one
// too, stays byte for byte. The table holds the values itself (settings/KeptLines.h, which
// also keeps a section whose every key is a value, as [Kalibrierung]); whoever uses them
// asks it and follows its owner's signal. Each row's default is written there, once.

// "1" or "0"; absent, or any other text, reads as the default.
struct Switch {
    bool byDefault;
};
// Text as the file has it, parsed by whoever uses it: that feature alone knows what its
// absence and a damaged text stand for.
struct RawText {};

// The section a kept line lives in.
enum class Home {
    Shared, // the program's, one for all its rulers
    Ruler,  // that of the ruler the value belongs to, which may move
};

struct KeptRow {
    QLatin1String key;
    std::variant<Switch, RawText> kind;
    Home home = Home::Shared;
};

// The font's attributes as rows of their own, under key + attribute name, in the order in
// which they are stored.
Table fontRows(const QString& key, TFont* font);

} // namespace zv::settings
