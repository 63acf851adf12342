#include "settings/OvcIniFileStore.h"

#include "settings/Location.h"
#include "settings/ValueForms.h"

#include <QDir>

namespace {
QString g_defaultDirectory;
}

TOvcIniFileStore::TOvcIniFileStore(QObject* parent) : QObject(parent) {}

TOvcIniFileStore::~TOvcIniFileStore() = default;

void TOvcIniFileStore::setDefaultDirectory(const QString& dir) {
    g_defaultDirectory = dir;
}

QString TOvcIniFileStore::currentPath() const {
    if (!m_useExeDir) return m_iniFileName;
    QString dir = m_directory;
    if (dir.isEmpty()) dir = g_defaultDirectory;
    if (dir.isEmpty()) return zv::location::settingsFile(m_iniFileName);
    if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
    return dir + m_iniFileName;
}

void TOvcIniFileStore::prepareFolder() const {
    zv::location::makeFolderFor(FileName());
}

QString TOvcIniFileStore::FileName() const {
    return m_open ? m_open->path() : currentPath();
}

void TOvcIniFileStore::Open() {
    if (m_openCount++ == 0) m_open = std::make_unique<ProfileFile>(currentPath(), true);
}

void TOvcIniFileStore::Close() {
    if (m_openCount == 0) return;
    if (--m_openCount == 0) m_open.reset();
}

ProfileFile& TOvcIniFileStore::file() const {
    if (m_open) return *m_open;
    m_scratch = std::make_unique<ProfileFile>(currentPath());
    return *m_scratch;
}

QString TOvcIniFileStore::ReadString(const QString& section, const QString& key,
                                     const QString& defaultValue) const {
    return file().readString(section, key, defaultValue);
}

void TOvcIniFileStore::WriteString(const QString& section, const QString& key,
                                   const QString& value) {
    prepareFolder();
    file().writeString(section, key, value);
}

void TOvcIniFileStore::EraseSection(const QString& section) {
    prepareFolder();
    file().eraseSection(section);
}

int TOvcIniFileStore::ReadInteger(const QString& section, const QString& key,
                                  int defaultValue) const {
    const QString text = ReadString(section, key, zv::forms::formatWholeNumber(defaultValue));
    return zv::forms::parseWholeNumber(text).value_or(defaultValue);
}

void TOvcIniFileStore::WriteInteger(const QString& section, const QString& key, int value) {
    WriteString(section, key, zv::forms::formatWholeNumber(value));
}
