#pragma once
#include "settings/SectionTable.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <span>

class TOvcIniFileStore;

namespace zv::settings {

// The values of a table of kept lines (see KeptRow), row by row in the table's order: the
// text each key has in the file, or was given in this run, and whether it was given.
class KeptLines {
public:
    // Every home is the shared section until it is set.
    explicit KeptLines(std::span<const KeptRow> rows, QString sharedSection);

    // "1" or "0"; anything else is not a switch.
    static std::optional<bool> parseSwitch(const QString& text);

    QString section(Home home) const { return m_sections[int(home)]; }
    // Where the rows of a home are read from and written to. Set before the first restore.
    void setSection(Home home, const QString& section) { m_sections[int(home)] = section; }
    // The rows of a home go to another section: written there in full at the next save,
    // changed or not.
    void moveHome(Home home, const QString& section);

    // The row's text as stored or set; none while the key is absent.
    const std::optional<QString>& text(int row) const { return m_values[row].text; }
    // False when the row reads so already.
    bool setText(int row, const QString& text);
    // The key leaves the file at the next save. False when it is absent already.
    bool clearText(int row);
    // A Switch's value in effect: the stored one, or its default when there is none or it
    // is damaged.
    bool flag(int row) const { return flagOf(row, m_values[row].text); }
    // False when the switch is so already.
    bool setFlag(int row, bool on);

    // Whether a save writes anything.
    bool changed() const;

    // Reads every row's key once and forgets the changes of this run. Gives the rows whose
    // value in effect is other than before. Never fails.
    QList<int> restore(TOvcIniFileStore& store);
    // Writes the rows set since the restore and removes those cleared. A failed write raises
    // EIniFileError, as the store does.
    void save(TOvcIniFileStore& store) const;

private:
    struct Value {
        std::optional<QString> text; // as stored or set; written back unchanged
        bool changed = false;        // set by the user since the restore
    };
    bool flagOf(int row, const std::optional<QString>& text) const;

    std::span<const KeptRow> m_rows;
    QString m_sections[2];
    QList<Value> m_values;
};

// A section whose every key is a value of its own (one per monitor, say). Keys match
// without regard to case, as everywhere in the file; a line keeps the spelling of its key
// and its text, damaged or not, until the user sets or removes that value.
class KeptEntries {
public:
    explicit KeptEntries(QString section) : m_section(std::move(section)) {}

    QString section() const { return m_section; }
    std::optional<QString> text(const QString& key) const;
    // False when the key holds that text already.
    bool set(const QString& key, const QString& text);
    // False when there is no such key.
    bool remove(const QString& key);
    // The keys, in file order, then those added in this run.
    QStringList keys() const;
    bool changed() const { return !m_changed.isEmpty(); }

    // Reads the section and forgets the changes of this run. Never fails.
    void restore(TOvcIniFileStore& store);
    // Writes the keys set since the restore, in file order, and removes those removed.
    void save(TOvcIniFileStore& store) const;

private:
    struct Entry {
        QString key;
        QString text;
    };
    qsizetype indexOf(const QString& key) const;
    void reindex();

    QString m_section;
    QList<Entry> m_entries;
    // Case-folded key → index in m_entries.
    QHash<QString, qsizetype> m_index;
    // Case-folded keys set or removed since the restore, with the key as last spelled.
    QHash<QString, QString> m_changed;
};

} // namespace zv::settings
