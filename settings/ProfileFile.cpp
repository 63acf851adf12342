/*
 * Holds a settings file as an editable document beside the bytes last read or committed, and
 * writes only when the two differ. Text changes between QString and Latin-1 here, so the document
 * works on bytes alone. Edits stay in memory until commit.
 */
#include "settings/ProfileFile.h"

#include <QCoreApplication>

#include "platform/Exceptions.h"
#include "settings/AtomicFile.h"

ProfileFile::ProfileFile(QString path, std::function<void()> beforeCommit)
    : m_path(std::move(path)), m_beforeCommit(std::move(beforeCommit)) {
    zv::file::Contents read = zv::file::readWhole(m_path, MaxFileSize);
    m_replaceable = read.replaceable;
    // Copied before the next line moves the bytes away; changed() compares against this copy.
    m_committed = read.bytes;
    m_doc = zv::ini::Document(std::move(read.bytes));
}

void ProfileFile::fail() const {
    throw EIniFileError(
        QCoreApplication::translate("Settings", "nach %1 kann nicht geschrieben werden")
            .arg(m_path));
}

QString ProfileFile::value(const QString& section, const QString& key,
                           const QString& defaultValue) const {
    // The default passes through Latin-1 too, so characters outside it are lost even when the key
    // is missing.
    return QString::fromLatin1(
        m_doc.read(section.toLatin1(), key.toLatin1(), defaultValue.toLatin1()));
}

std::optional<QString> ProfileFile::optionalValue(const QString& section,
                                                  const QString& key) const {
    std::optional<QByteArray> value = m_doc.find(section.toLatin1(), key.toLatin1());
    if (!value) return std::nullopt;
    if (value->size() > zv::ini::MaxValueLength) value->truncate(zv::ini::MaxValueLength);
    return QString::fromLatin1(*value);
}

QList<std::pair<QString, QString>> ProfileFile::entries(const QString& section) const {
    QList<std::pair<QString, QString>> result;
    const auto bytes = m_doc.entries(section.toLatin1());
    result.reserve(bytes.size());
    for (const auto& [name, value] : bytes)
        result.append({QString::fromLatin1(name), QString::fromLatin1(value)});
    return result;
}

QStringList ProfileFile::keys(const QString& section) const {
    QStringList names;
    for (const QByteArray& name : m_doc.keys(section.toLatin1()))
        names.append(QString::fromLatin1(name));
    return names;
}

void ProfileFile::setValue(const QString& section, const QString& key, const QString& value) {
    m_doc.write(section.toLatin1(), key.toLatin1(), value.toLatin1());
}

void ProfileFile::removeSection(const QString& section) {
    m_doc.removeSection(section.toLatin1());
}

void ProfileFile::removeKey(const QString& section, const QString& key) {
    m_doc.removeKey(section.toLatin1(), key.toLatin1());
}

void ProfileFile::commit() {
    // This comes before the check for a replaceable file, so a file that could not be read raises
    // an error only once something was edited.
    if (!changed()) return;
    // What was there could not be read as a settings file; replacing it would lose it.
    if (!m_replaceable || !zv::file::replace(m_path, m_doc.text(), m_beforeCommit)) fail();
    // Reached only after a successful replacement; after a failure changed() stays true and
    // another commit tries again.
    m_committed = m_doc.text();
}
