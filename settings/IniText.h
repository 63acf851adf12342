#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <optional>
#include <utility>
#include <vector>

// The text rules of INI files as the Windows profile routines read and write them, kept
// apart from any file so that they can be tested and fuzzed on plain bytes.
//
// Reading: section and key names match without regard to case (ASCII and Latin-1 letters);
// "[ name ]" opens a section, text after "]" is ignored; lines starting with ";" are
// comments; lines without "=" are kept but never keys; lines before the first section
// belong to none. A value is the text after the first "=", spaces and tabs around it
// removed, then one pair of matching enclosing quotes ("..." or '...') removed. Of
// duplicate sections and keys only the first counts. LF, CR and CRLF all end a line; a
// UTF-8 byte-order mark at the start is skipped.
//
// Editing changes the fewest bytes possible: a rewritten value replaces just the value in
// its line, a new key follows the last non-blank line of its section, a new section goes
// at the end; every other line stays as it was, line ends included. New lines take the
// file's own line end (CRLF for a file that has none yet).
namespace zv::ini {

// A value longer than this is cut to it, as the profile routines' 2048-byte buffer does.
constexpr qsizetype MaxValueLength = 2047;

// The text of one file, split into sections and keys in one pass. Sections and the keys of
// a large section are then found through hash tables of their case-folded names, and edits
// change the text and the index together, so neither is ever split again: reading a file
// costs its length, and each of a save's edits no more than that.
class Document {
public:
    Document() = default;
    explicit Document(QByteArray text);

    const QByteArray& text() const { return m_text; }

    // Whether a section of that name is there, even one without keys.
    bool holds(QByteArrayView section) const;
    // The value of the key, or nothing when the section or the key is missing.
    std::optional<QByteArray> find(QByteArrayView section, QByteArrayView key) const;
    // The names of the keys of the first section of that name, in file order; of keys that
    // match without regard to case only the first, as only that one is ever read.
    QList<QByteArray> keys(QByteArrayView section) const;
    // Those keys with their values as read gives them, in one pass.
    QList<std::pair<QByteArray, QByteArray>> entries(QByteArrayView section) const;
    // The value (cut to MaxValueLength), or the default without its trailing blanks.
    QByteArray read(QByteArrayView section, QByteArrayView key, QByteArrayView defaultValue) const;
    // Sets the key to the value. The value goes in without blanks around it, which reading
    // would drop anyway; line breaks in any of the three would split the line, so they are
    // turned into blanks.
    void write(QByteArrayView section, QByteArrayView key, QByteArrayView value);
    // Removes the first section of that name: its heading and every line up to the next
    // heading.
    void removeSection(QByteArrayView section);
    // Removes every line of the key from the first section of that name, duplicates
    // included, so that no older value comes to light in its place. A section left with
    // nothing but blank lines goes too.
    void removeKey(QByteArrayView section, QByteArrayView key);

private:
    // Offsets into m_text.
    struct Key {
        qsizetype name = 0;
        qsizetype nameSize = 0;
        qsizetype valueBegin = 0; // after "=" and the blanks that follow it
        qsizetype valueEnd = 0;   // before the blanks at the end of the line
    };
    struct Section {
        qsizetype begin = 0; // the heading line's first byte
        qsizetype name = 0;
        qsizetype nameSize = 0;
        // Where a new key goes: after the last non-blank line, so that blank lines that
        // separate the section from the next one stay where they are.
        qsizetype insertAt = 0;
        // That line is the file's last and has no line end yet.
        bool insertNeedsBreak = false;
        std::vector<Key> keys;
        // Hash of the case-folded name → keys of that hash; made when first needed, and
        // only for a section with enough keys to make a search through them slow.
        mutable std::optional<QMultiHash<size_t, size_t>> keyIndex;
    };

    void parse();
    qsizetype findSection(QByteArrayView name) const;
    // The first key of that name in the section, or -1.
    qsizetype findKey(const Section& section, QByteArrayView name) const;
    qsizetype sectionEnd(size_t index) const;
    // Moves every offset at or after `from` by `delta`, from section `first` on.
    void shift(size_t first, qsizetype from, qsizetype delta);
    const QByteArray& lineEnd() const;

    QByteArray m_text;
    qsizetype m_bodyStart = 0;
    std::vector<Section> m_sections;
    // Hash of the case-folded name → sections of that hash; made when first needed.
    mutable QMultiHash<size_t, size_t> m_sectionIndex;
    mutable bool m_sectionsIndexed = false;
    mutable QByteArray m_lineEnd; // the file's first line end, found when first needed
};

// The same rules on a text as a whole, for callers with a single question or edit.
std::optional<QByteArray> findValue(const QByteArray& text, QByteArrayView section,
                                    QByteArrayView key);
QByteArray readValue(const QByteArray& text, QByteArrayView section, QByteArrayView key,
                     QByteArrayView defaultValue);
QByteArray writeValue(const QByteArray& text, QByteArrayView section, QByteArrayView key,
                      QByteArrayView value);
QByteArray removeSection(const QByteArray& text, QByteArrayView section);

} // namespace zv::ini
