/*
 * Reads and writes single keys through a ProfileFile. While the store is open, calls share one
 * copy in memory; while it is closed, a read loads the file afresh and a write opens and closes
 * the store around itself. The outermost Close commits that copy and then tells the callbacks
 * queued by whenWritten how it went. A failed commit is remembered, so that the next outermost
 * Close can repeat its error.
 */
#include "settings/OvcIniFileStore.h"

#include "platform/Exceptions.h"
#include "settings/Location.h"
#include "settings/ValueForms.h"

#include <QDir>

TOvcIniFileStore::TOvcIniFileStore(QObject* parent) : QObject(parent) {}

TOvcIniFileStore::~TOvcIniFileStore() = default;

QString TOvcIniFileStore::currentPath() const {
    // Without UseExeDir the name stands alone as the path, and a directory set on the store has no
    // effect.
    if (!m_useExeDir) return m_iniFileName;
    QString dir = m_directory;
    if (dir.isEmpty()) {
        // The choice is made again only when the file name has changed since, so the path stays
        // the same between calls.
        if (m_chosen.isEmpty() || m_chosenFor != m_iniFileName) {
            m_chosen = zv::location::settingsFile(m_iniFileName);
            m_chosenFor = m_iniFileName;
        }
        return m_chosen;
    }
    if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
    return dir + m_iniFileName;
}

QString TOvcIniFileStore::FileName() const {
    // While open, the path is the one fixed at Open; a name or directory changed meanwhile counts
    // from the next Open.
    return m_open ? m_open->path() : currentPath();
}

void TOvcIniFileStore::Open() {
    // Two nested Opens raise the count to 2 but read the file once; the inner Close lowers it to 1
    // and writes nothing.
    if (m_openCount++ == 0) m_open = std::make_unique<ProfileFile>(currentPath(), m_beforeCommit);
}

void TOvcIniFileStore::Close(AfterFailure afterFailure) {
    if (m_openCount == 0 || --m_openCount > 0) return;
    // The file and the queue leave the members before anything below can throw, so the store is
    // closed on every way out, and a callback may open it or queue another save without disturbing
    // the list being run.
    const std::unique_ptr<ProfileFile> file = std::move(m_open);
    const std::vector<std::function<void(bool)>> waiting = std::move(m_waiting);
    m_waiting.clear();
    auto failed = [&] {
        for (const auto& outcome : waiting)
            outcome(false);
    };
    // An unchanged file skips the repeat: commit then returns at once, the old failure is
    // forgotten and the callbacks hear true.
    if (afterFailure == AfterFailure::Repeat && m_failure && file->changed() &&
        m_failure->path == file->path()) {
        failed();
        throw EIniFileError(m_failure->message);
    }
    try {
        if (file->changed()) {
            if (m_writeAttempt) m_writeAttempt();
            // The folder of a file in the XDG configuration folder may not exist yet; it
            // is made only when there is something to write.
            zv::location::makeFolderFor(file->path());
        }
        file->commit();
    } catch (const EIniFileError& e) {
        m_failure = Failure{file->path(), e.message()};
        failed();
        throw;
    } catch (...) {
        // Only an EIniFileError is kept for repeating; after any other exception the next Close
        // tries the disk again.
        m_failure.reset();
        failed();
        throw;
    }
    m_failure.reset();
    for (const auto& outcome : waiting)
        outcome(true);
}

void TOvcIniFileStore::whenWritten(std::function<void(bool)> outcome) {
    if (!isOpen()) {
        outcome(true);
        return;
    }
    m_waiting.push_back(std::move(outcome));
}

QString TOvcIniFileStore::ReadString(const QString& section, const QString& key,
                                     const QString& defaultValue) const {
    if (m_open) return m_open->value(section, key, defaultValue);
    // Each read outside an Open loads the whole file, so hold the store open around a series of
    // reads.
    return ProfileFile(currentPath()).value(section, key, defaultValue);
}

std::optional<QString> TOvcIniFileStore::ReadOptional(const QString& section,
                                                      const QString& key) const {
    if (m_open) return m_open->optionalValue(section, key);
    return ProfileFile(currentPath()).optionalValue(section, key);
}

QList<std::pair<QString, QString>> TOvcIniFileStore::ReadSection(const QString& section) const {
    if (m_open) return m_open->entries(section);
    return ProfileFile(currentPath()).entries(section);
}

QStringList TOvcIniFileStore::Keys(const QString& section) const {
    if (m_open) return m_open->keys(section);
    return ProfileFile(currentPath()).keys(section);
}

bool TOvcIniFileStore::HasSection(const QString& section) const {
    if (m_open) return m_open->holds(section);
    return ProfileFile(currentPath()).holds(section);
}

void TOvcIniFileStore::WriteString(const QString& section, const QString& key,
                                   const QString& value) {
    StoreOpener open(this);
    m_open->setValue(section, key, value);
    // The explicit finish lets a failed write raise its error, which the opener's destructor would
    // swallow.
    open.finish();
}

void TOvcIniFileStore::EraseSection(const QString& section) {
    StoreOpener open(this);
    m_open->removeSection(section);
    open.finish();
}

void TOvcIniFileStore::DeleteKey(const QString& section, const QString& key) {
    StoreOpener open(this);
    m_open->removeKey(section, key);
    open.finish();
}

int TOvcIniFileStore::ReadInteger(const QString& section, const QString& key,
                                  int defaultValue) const {
    const QString text = ReadString(section, key, zv::forms::formatWholeNumber(defaultValue));
    return zv::forms::parseWholeNumber(text).value_or(defaultValue);
}

void TOvcIniFileStore::WriteInteger(const QString& section, const QString& key, int value) {
    WriteString(section, key, zv::forms::formatWholeNumber(value));
}
