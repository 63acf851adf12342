#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <optional>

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

// The value of the key, or nothing when the section or the key is missing.
std::optional<QByteArray> findValue(const QByteArray& text, QByteArrayView section,
                                    QByteArrayView key);
// The value (cut to MaxValueLength), or the default without its trailing blanks.
QByteArray readValue(const QByteArray& text, QByteArrayView section, QByteArrayView key,
                     QByteArrayView defaultValue);
// The text with the key set to the value. The value goes in without blanks around it,
// which reading would drop anyway; line breaks in any of the three would split the line,
// so they are turned into blanks.
QByteArray writeValue(const QByteArray& text, QByteArrayView section, QByteArrayView key,
                      QByteArrayView value);
// The text without the first section of that name: its heading and every line up to the
// next heading.
QByteArray eraseSection(const QByteArray& text, QByteArrayView section);

} // namespace zv::ini

// One profile file on disk. Each change is written at once and replaces the file
// atomically (a temporary file beside it, then a rename), so a crash never leaves a
// half-written file; where the folder is not writable but the file is, the file is
// rewritten in place instead. Names and values are single-byte text (Latin-1).
class ProfileFile {
public:
    // With holdContent, the file is read once at the first access and then kept in memory
    // together with every change written through this object.
    explicit ProfileFile(QString path, bool holdContent = false);

    const QString& path() const { return m_path; }

    // Never fails: a missing or unreadable file reads as empty.
    QString readString(const QString& section, const QString& key,
                       const QString& defaultValue) const;
    // Both raise EIniFileError "nach <path> kann nicht geschrieben werden" on failure.
    // A change that leaves the text as it was does not touch the file.
    void writeString(const QString& section, const QString& key, const QString& value);
    void eraseSection(const QString& section);

    // Test seam: runs after the new content is complete in the temporary file and before
    // it replaces the file, to imitate a crash at the worst moment.
    static void setBeforeCommitHook(std::function<void()> hook);

private:
    QByteArray content() const;
    void replaceContent(const QByteArray& before, const QByteArray& after);
    [[noreturn]] void fail() const;

    QString m_path;
    bool m_hold;
    mutable std::optional<QByteArray> m_content;
};
