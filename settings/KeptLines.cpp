/*
 * Holds settings text in memory between a restore from the ini store and a save back to it. One
 * class works on a fixed table of rows addressed by number, the other on a section whose keys are
 * found case-folded through a hash index. Setters compare first and mark only what differs; save
 * writes the marked values, deletes the marked ones that have no text left, and leaves unmarked
 * lines alone. Saving keeps the marks and only a restore drops them, so a second save writes the
 * same lines again.
 */
#include "settings/KeptLines.h"

#include "settings/OvcIniFileStore.h"

#include <algorithm>

namespace zv::settings {

namespace {
QString folded(const QString& key) {
    return key.toCaseFolded();
}
} // namespace

std::optional<bool> KeptLines::parseSwitch(const QString& text) {
    if (text == QLatin1String("1")) return true;
    if (text == QLatin1String("0")) return false;
    return std::nullopt;
}

// The rows are viewed, not copied, so the table must outlive this object.
KeptLines::KeptLines(std::span<const KeptRow> rows, QString sharedSection)
    : m_rows(rows), m_values(qsizetype(rows.size())) {
    // Copied first, because the next line moves the string away.
    m_sections[int(Home::Shared)] = sharedSection;
    m_sections[int(Home::Ruler)] = std::move(sharedSection);
}

bool KeptLines::flagOf(int row, const std::optional<QString>& text) const {
    // std::get throws when the row is not a Switch, so callers must pass the number of a switch
    // row.
    const bool fallback = std::get<Switch>(m_rows[row].kind).byDefault;
    return text ? parseSwitch(*text).value_or(fallback) : fallback;
}

bool KeptLines::setText(int row, const QString& text) {
    Value& v = m_values[row];
    if (v.text == text) return false;
    v = {text, true};
    return true;
}

bool KeptLines::clearText(int row) {
    Value& v = m_values[row];
    if (!v.text) return false;
    v = {std::nullopt, true};
    return true;
}

bool KeptLines::setFlag(int row, bool on) {
    // Compares the value in effect, not the text: with a default of on, switching on a row that is
    // absent or reads "yes" returns false and leaves its line as it is.
    if (on == flag(row)) return false;
    m_values[row] = {on ? QStringLiteral("1") : QStringLiteral("0"), true};
    return true;
}

bool KeptLines::changed() const {
    return std::any_of(m_values.begin(), m_values.end(), [](const Value& v) { return v.changed; });
}

void KeptLines::moveHome(Home home, const QString& section) {
    setSection(home, section);
    // Rows without text get no mark here, so defaults are not written out. The keys in the former
    // section are not touched.
    for (qsizetype i = 0; i < m_values.size(); ++i)
        if (m_rows[i].home == home && m_values[i].text) m_values[i].changed = true;
}

QList<int> KeptLines::restore(TOvcIniFileStore& store) {
    QList<int> differ;
    StoreOpener open(&store);
    for (int i = 0; i < int(m_values.size()); ++i) {
        const KeptRow& row = m_rows[i];
        const std::optional<QString> was = m_values[i].text;
        m_values[i] = {store.ReadOptional(section(row.home), row.key), false};
        // Switches compare by effect: with a default of on, going from an absent key to "1" is no
        // difference. Other rows compare the text itself.
        const bool other = std::holds_alternative<Switch>(row.kind) ? flagOf(i, was) != flag(i)
                                                                    : was != m_values[i].text;
        if (other) differ << i;
    }
    open.finish();
    return differ;
}

void KeptLines::save(TOvcIniFileStore& store) const {
    if (!changed()) return;
    StoreOpener open(&store);
    for (qsizetype i = 0; i < m_values.size(); ++i) {
        if (!m_values[i].changed) continue;
        if (m_values[i].text)
            store.WriteString(section(m_rows[i].home), m_rows[i].key, *m_values[i].text);
        else
            store.DeleteKey(section(m_rows[i].home), m_rows[i].key);
    }
    open.finish();
}

// --- entries ------------------------------------------------------------------------------

qsizetype KeptEntries::indexOf(const QString& key) const {
    return m_index.value(folded(key), -1);
}

void KeptEntries::reindex() {
    m_index.clear();
    m_index.reserve(m_entries.size());
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        m_index.insert(folded(m_entries[i].key), i);
}

std::optional<QString> KeptEntries::text(const QString& key) const {
    const qsizetype i = indexOf(key);
    if (i < 0) return std::nullopt;
    return m_entries[i].text;
}

bool KeptEntries::set(const QString& key, const QString& text) {
    const qsizetype i = indexOf(key);
    QString spelled = key;
    if (i < 0) {
        // The size before the append is the position that the new entry is about to take.
        m_index.insert(folded(key), m_entries.size());
        m_entries.append({key, text});
    } else {
        if (m_entries[i].text == text) return false;
        // The key keeps the spelling it has in the file, so the line is updated in place.
        spelled = m_entries[i].key;
        m_entries[i].text = text;
    }
    m_changed.insert(folded(key), spelled);
    return true;
}

bool KeptEntries::remove(const QString& key) {
    const qsizetype i = indexOf(key);
    if (i < 0) return false;
    // Noted before the removal, since the key's spelling goes with the entry and save passes it to
    // DeleteKey.
    m_changed.insert(folded(key), m_entries[i].key);
    m_entries.removeAt(i);
    // Entries behind the removed one have moved down by one, so their indexed positions no longer
    // hold.
    reindex();
    return true;
}

QStringList KeptEntries::keys() const {
    QStringList keys;
    keys.reserve(m_entries.size());
    for (const Entry& e : m_entries)
        keys.append(e.key);
    return keys;
}

void KeptEntries::restore(TOvcIniFileStore& store) {
    m_entries.clear();
    m_changed.clear();
    for (const auto& [key, text] : store.ReadSection(m_section))
        m_entries.append({key, text});
    reindex();
}

void KeptEntries::save(TOvcIniFileStore& store) const {
    if (!changed()) return;
    StoreOpener open(&store);
    // In file order, so that new keys follow one another as they were added.
    for (const Entry& e : m_entries)
        if (m_changed.contains(folded(e.key))) store.WriteString(m_section, e.key, e.text);
    // A key removed and then set again has an entry once more: the loop above wrote it, and it
    // must not be deleted here.
    for (auto it = m_changed.cbegin(); it != m_changed.cend(); ++it)
        if (indexOf(it.key()) < 0) store.DeleteKey(m_section, it.value());
    open.finish();
}

} // namespace zv::settings
