#pragma once
#include "settings/IniText.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// One profile file on disk, read once when the object is made, edited in memory and
// written back as a whole by Commit. Names and values are single-byte text (Latin-1).
//
// Only a regular file (symbolic links followed) of at most MaxFileSize bytes is read, and
// it is opened without blocking. Anything else there (a folder, a FIFO, a device, a larger
// file, a file that cannot be read) reads as empty, as a missing file does, but is never
// replaced: Commit fails, so that nothing the user had is lost.
class ProfileFile {
public:
    static constexpr qint64 MaxFileSize = 4 * 1024 * 1024;

    // beforeCommit is a test seam: it runs after the new content is complete in the
    // temporary file and before it replaces the file (or before the file is rewritten in
    // place), once per write: to count the writes, or to imitate a crash at the worst
    // moment.
    explicit ProfileFile(QString path, std::function<void()> beforeCommit = {});

    const QString& path() const { return m_path; }

    // Never fails.
    QString value(const QString& section, const QString& key, const QString& defaultValue) const;
    std::optional<QString> optionalValue(const QString& section, const QString& key) const;
    QStringList keys(const QString& section) const;
    bool holds(const QString& section) const { return m_doc.holds(section.toLatin1()); }
    QList<std::pair<QString, QString>> entries(const QString& section) const;
    void setValue(const QString& section, const QString& key, const QString& value);
    void removeSection(const QString& section);
    void removeKey(const QString& section, const QString& key);

    // Whether the text differs from the file's as it was read or last committed.
    bool changed() const { return m_doc.text() != m_committed; }

    // Writes the text when it changed, atomically: a temporary file beside the file,
    // flushed to the disk, renamed over it, then the folder flushed too, so that a crash at
    // any moment leaves either the old or the new complete file. Where the folder is not
    // writable but the file is, the file is rewritten in place instead. Leftover temporary
    // files of earlier, interrupted commits are removed. Raises EIniFileError "nach <path>
    // kann nicht geschrieben werden" on failure.
    void commit();

private:
    [[noreturn]] void fail() const;

    QString m_path;
    std::function<void()> m_beforeCommit;
    zv::ini::Document m_doc;
    QByteArray m_committed;
    // False when something other than a readable regular file, or a missing one, is there.
    bool m_replaceable = true;
};
