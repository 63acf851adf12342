#pragma once
#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>

#include <sys/stat.h>

namespace zvtest {

// The permission bits of a file or folder, as chmod shows them; -1 when it is not there.
inline int modeOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return -1;
    return int(st.st_mode & 07777);
}

// A whole file, or nothing when it cannot be read: a file that is not there reads as empty.
inline QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the file's content, making the file if need be; whether all of it was written.
inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Lines each ended by CR LF, the form of a file the program writes.
inline QByteArray crlf(const QStringList& lines) {
    QByteArray b;
    for (const QString& l : lines)
        b += l.toLatin1() + "\r\n";
    return b;
}

// Each section's lines of a file in the program's CR LF form, by the section's name with its
// brackets ("[Lineal]"); lines before the first section stand under an empty name.
inline QMap<QString, QStringList> sectionsOf(const QByteArray& ini) {
    QMap<QString, QStringList> sections;
    QString current;
    for (const QString& line : QString::fromLatin1(ini).split("\r\n", Qt::SkipEmptyParts)) {
        if (line.startsWith('['))
            current = line;
        else
            sections[current] << line;
    }
    return sections;
}

// One section as the file holds it, from its "[name]" line up to the next section or the
// file's end; nothing when the file has no such section.
inline QByteArray sectionText(const QByteArray& ini, const QByteArray& name) {
    const qsizetype start = ini.indexOf("[" + name + "]");
    if (start < 0) return {};
    const qsizetype end = ini.indexOf("\n[", start + 1);
    return end < 0 ? ini.mid(start) : ini.mid(start, end + 1 - start);
}

} // namespace zvtest
