/*
 * Turns each row of a settings table into ini text and back, by the kind of its value.
 * RestoreState and SaveState open the store once around all rows and hand them one by one to a
 * walker, which splits a font into one row for each attribute and gives a list a section of its
 * own with a count and numbered items. The other kinds are a single trimmed text under the row's
 * key. Restoring swallows a row's error and goes on; saving lets it through, so that a save cut
 * short is not marked as saved.
 */
#include "settings/OvcComponentState.h"

#include "platform/Font.h"
#include "settings/OvcIniFileStore.h"
#include "settings/ValueForms.h"

#include <algorithm>

namespace zv::settings {

// The accessors hold the bare font pointer, so the rows may be used only while that font lives.
// Key and attribute are joined without a separator: "Font" gives "FontCharset", "FontColor" and so
// on. The order here is the order of both writing and restoring.
Table fontRows(const QString& key, TFont* f) {
    const auto name = [&](const char* attribute) { return key + QLatin1String(attribute); };
    return {
        wholeRow(name("Charset"), f, &TFont::Charset, &TFont::setCharset),
        wholeRow(name("Color"), f, &TFont::Color, &TFont::setColor),
        wholeRow(name("Height"), f, &TFont::Height, &TFont::setHeight),
        {name("Name"), Text{{[f] { return f->Name(); }, [f](QString v) { f->setName(v); }}}},
        choiceRow(name("Pitch"), f, &TFont::Pitch, &TFont::setPitch),
        wholeRow(name("Size"), f, &TFont::Size, &TFont::setSize),
        {name("Style"), Members{QMetaEnum::fromType<TFont::TFontStyles>(),
                                {[f] { return f->Style().toInt(); },
                                 [f](int v) { f->setStyle(TFont::TFontStyles::fromInt(v)); }}}},
    };
}

} // namespace zv::settings

namespace {

using namespace zv::forms;
using namespace zv::settings;

// A list longer than this cannot come from a colour dialog; the cap keeps a damaged count
// from filling memory with empty lines.
constexpr int MaxListLines = 65536;

// Joins several lambdas into one visitor, so that std::visit picks the one for the kind held. A
// kind added to the row's value without a lambda for it does not compile.
template <class... F> struct Overloaded : F... { using F::operator()...; };

// The text of a single key's value; none for the kinds that take more than one key.
QString textOf(const Row& row) {
    return std::visit(Overloaded{
                          [](const Flag& v) { return formatBoolean(v.value.get()); },
                          [](const Whole& v) { return formatWholeNumber(v.value.get()); },
                          [](const Choice& v) { return formatEnumeration(v.type, v.value.get()); },
                          [](const Members& v) { return formatSet(v.type, v.value.get()); },
                          [](const Text& v) { return v.value.get(); },
                          [](const FontGroup&) { return QString(); },
                          [](const Lines&) { return QString(); },
                      },
                      row.value);
}

// Converts the text by the row's kind and gives it to the owner; text that names no
// identifier leaves a flag or an enumeration as it is.
void applyText(const Row& row, const QString& text) {
    // Whole numbers, sets and texts reach the owner whatever the text says; only flags and
    // enumerations can be left as they are.
    std::visit(Overloaded{
                   [&](const Flag& v) {
                       if (const std::optional<bool> b = parseBoolean(text)) v.value.set(*b);
                   },
                   [&](const Whole& v) { v.value.set(wholeNumberOrZero(text)); },
                   [&](const Choice& v) {
                       if (const std::optional<int> e = parseEnumeration(v.type, text))
                           v.value.set(*e);
                   },
                   [&](const Members& v) { v.value.set(parseSet(v.type, text)); },
                   [&](const Text& v) { v.value.set(text); },
                   [](const FontGroup&) {},
                   [](const Lines&) {},
               },
               row.value);
}

class Walker {
public:
    Walker(TOvcIniFileStore& store, const QString& section) : m_store(store), m_section(section) {}

    void save(const Row& row) {
        if (const auto* group = std::get_if<FontGroup>(&row.value)) {
            // Without a font nothing is written, and attribute keys already in the file stay
            // there.
            if (TFont* font = group->font())
                for (const Row& attribute : fontRows(row.key, font))
                    save(attribute);
            return;
        }
        if (const auto* lines = std::get_if<Lines>(&row.value)) {
            const QString section = listSection(row.key);
            const QStringList list = lines->value.get();
            // A list as the file already holds it stays where it is; any other is written
            // anew at the file's end.
            if (!list.isEmpty() && holds(section, list)) return;
            // Erased first, or a list that shrank from five lines to three would leave Item3 and
            // Item4 behind. For an empty list the erasing is the whole save.
            m_store.EraseSection(section);
            if (list.isEmpty()) return;
            m_store.WriteInteger(section, QStringLiteral("Count"), int(list.size()));
            for (qsizetype i = 0; i < list.size(); ++i)
                m_store.WriteString(section, QStringLiteral("Item%1").arg(i), list[i]);
            return;
        }
        m_store.WriteString(m_section, row.key, textOf(row).trimmed());
    }

    // An error while restoring one key skips that key only.
    void restore(const Row& row) {
        if (const auto* group = std::get_if<FontGroup>(&row.value)) {
            TFont* font = nullptr;
            // A getter that throws counts as having no font. Errors in the attributes are caught
            // one by one in the nested calls, so a bad colour does not cost the font its name.
            try {
                font = group->font();
            } catch (...) {
            }
            if (font)
                for (const Row& attribute : fontRows(row.key, font))
                    restore(attribute);
            return;
        }
        try {
            restoreOne(row);
        } catch (...) {
        }
    }

private:
    // Section "Lineal" and key "Colors" give "Lineal.Colors".
    QString listSection(const QString& key) const { return m_section + QLatin1Char('.') + key; }

    // Whether the section reads as exactly the keys that saving the list would write.
    bool holds(const QString& section, const QStringList& list) const {
        const QList<std::pair<QString, QString>> stored = m_store.ReadSection(section);
        // One more than the list, for the count: three lines need exactly four keys, Count first
        // and then Item0 to Item2. This check also keeps the indexing below within range.
        if (stored.size() != list.size() + 1) return false;
        if (stored[0] != std::pair(QStringLiteral("Count"), formatWholeNumber(int(list.size()))))
            return false;
        for (qsizetype i = 0; i < list.size(); ++i)
            if (stored[i + 1] != std::pair(QStringLiteral("Item%1").arg(i), list[i])) return false;
        return true;
    }

    void restoreOne(const Row& row) {
        if (const auto* lines = std::get_if<Lines>(&row.value)) {
            const QString section = listSection(row.key);
            const int count = wholeNumberOrZero(
                m_store.ReadString(section, QStringLiteral("Count"), QStringLiteral("0"))
                    .trimmed());
            // A missing, zero or negative count leaves the owner's list as it is instead of
            // emptying it.
            if (count <= 0) return;
            QStringList list;
            // A count of 100000 reads 65536 lines. Item keys that are missing below the count
            // become empty lines, so later lines keep their places.
            const int n = std::min(count, MaxListLines);
            list.reserve(n);
            for (int i = 0; i < n; ++i)
                list << m_store.ReadString(section, QStringLiteral("Item%1").arg(i), QString());
            lines->value.set(list);
            return;
        }
        // The default is the owner's own value as text, so an absent key hands the owner back what
        // it already has.
        applyText(row, m_store.ReadString(m_section, row.key, textOf(row)).trimmed());
    }

    TOvcIniFileStore& m_store;
    // A reference, so the section string must outlive the walker; the callers keep it in a local
    // variable for that reason.
    const QString& m_section;
};

} // namespace

void TOvcComponentState::RestoreState() {
    // beginRestore comes first in the test, so it runs even when there is no storage to read from.
    if (!beginRestore() || !Storage()) return;
    StoreOpener open(Storage());
    const QString section = Section();
    Walker walker(*Storage(), section);
    for (const Row& row : std::as_const(m_rows))
        walker.restore(row);
}

void TOvcComponentState::SaveState() {
    if (!maySave()) return;
    StoreOpener open(Storage());
    const QString section = Section();
    Walker walker(*Storage(), section);
    for (const Row& row : std::as_const(m_rows))
        walker.save(row);
    // Asked for while the store is still open, since the write comes with a close: the one below
    // or, when the store is held open around this call, an outer one. An error in a row skips this
    // line.
    savedWhenWritten();
    open.finish();
}
