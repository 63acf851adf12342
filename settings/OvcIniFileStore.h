#pragma once
#include "settings/Names.h"
#include "settings/ProfileFile.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

// The settings file and the reading and writing of single keys in it. By default the file
// is zv::settings::FileName in the place that settings/Location.h chooses, beside the
// executable or else in the user's XDG configuration folder; each store makes that choice
// once, when it first needs the path, and keeps it.
//
// Opening nests: only the outermost Open fixes the full path and reads the file (once),
// and only the outermost Close writes it, once and as a whole, when its text has changed.
// Reads and writes in between work on the text in memory, so that a close's saves, made
// inside one Open, give one write: a crash at any moment leaves the old or the new file.
// Reads and writes outside Open work on the file directly, a write being its own Open and
// Close.
class TOvcIniFileStore : public QObject {
    Q_OBJECT
public:
    explicit TOvcIniFileStore(QObject* parent = nullptr);
    ~TOvcIniFileStore() override;

    QString IniFileName() const { return m_iniFileName; }
    void setIniFileName(const QString& name) { m_iniFileName = name; }
    // With UseExeDir the file lies in the chosen place (or the directory set below).
    bool UseExeDir() const { return m_useExeDir; }
    void setUseExeDir(bool v) { m_useExeDir = v; }

    // Puts this store's file into another folder instead of the chosen one; an empty text
    // goes back to the chosen place.
    void setDirectory(const QString& dir) { m_directory = dir; }
    // Test seam: runs once for each write of the file, before the new text replaces the old
    // (see ProfileFile).
    void setBeforeCommitHook(std::function<void()> hook) { m_beforeCommit = std::move(hook); }
    // Test seam: runs at each outermost Close that tries to write the file, before anything
    // (the folder included) is made: to count the attempts, failed ones too.
    void setWriteAttemptHook(std::function<void()> hook) { m_writeAttempt = std::move(hook); }

    // The full path the file has now (or had at the outermost Open while open).
    QString FileName() const;

    void Open();
    // What the outermost Close does when the previous outermost Close failed to write the
    // same path: try again, or give the same error again without touching the disk (for
    // saves that follow a failed one at once and failed with it, as the destruction of a
    // window follows its close).
    enum class AfterFailure { Retry, Repeat };
    // The outermost Close writes the changed text and raises EIniFileError "nach <full
    // path> kann nicht geschrieben werden" when that fails; either way the store is closed
    // afterwards, and the next Open reads the file anew.
    void Close(AfterFailure afterFailure = AfterFailure::Retry);
    bool isOpen() const { return m_openCount > 0; }

    // A save whose keys are written inside an Open is complete only once the outermost
    // Close has written the file. It leaves here what to do with the outcome: each of these
    // runs at that Close, in the order given, with whether the file was written.
    void whenWritten(std::function<void(bool written)> outcome);
    // How many saves wait for the outermost Close.
    qsizetype waitingSaves() const { return qsizetype(m_waiting.size()); }

    // Never fails.
    QString ReadString(const QString& section, const QString& key,
                       const QString& defaultValue) const;
    // The value as ReadString gives it, or nothing when the key is missing. Never fails.
    std::optional<QString> ReadOptional(const QString& section, const QString& key) const;
    // The section's keys with their values, in file order, read in one pass. Never fails.
    QList<std::pair<QString, QString>> ReadSection(const QString& section) const;
    // Outside Open both raise EIniFileError on failure; inside, the outermost Close does.
    // The names of the section's keys, in file order. Never fails.
    QStringList Keys(const QString& section) const;
    // Whether the section is there, even without keys. Never fails.
    bool HasSection(const QString& section) const;
    void WriteString(const QString& section, const QString& key, const QString& value);
    void EraseSection(const QString& section);
    // Removes the key from the section, every line of it.
    void DeleteKey(const QString& section, const QString& key);

    // The default when the key is missing or its text is not a whole number.
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    void WriteInteger(const QString& section, const QString& key, int value);

private:
    // The one place that decides where the file lies.
    QString currentPath() const;

    QString m_iniFileName = zv::settings::FileName;
    bool m_useExeDir = true;
    QString m_directory;
    // The chosen place's path for the name it was chosen for.
    mutable QString m_chosenFor;
    mutable QString m_chosen;
    std::function<void()> m_beforeCommit;
    std::function<void()> m_writeAttempt;
    struct Failure {
        QString path;
        QString message;
    };
    // The failure of the last outermost Close; none after one that succeeded.
    std::optional<Failure> m_failure;
    int m_openCount = 0;
    std::unique_ptr<ProfileFile> m_open;
    std::vector<std::function<void(bool)>> m_waiting;
};

// Keeps a store open for the life of a scope. finish() closes it at the end of the work
// and lets a failed write raise its error; when an error leaves the scope first, the store
// is closed without a word (what was written so far is still written), since that error is
// the one to report.
class StoreOpener {
public:
    explicit StoreOpener(TOvcIniFileStore* store) : m_store(store) {
        if (m_store) m_store->Open();
    }
    ~StoreOpener() {
        try {
            finish();
        } catch (...) {
        }
    }
    void finish() {
        TOvcIniFileStore* store = m_store;
        m_store = nullptr;
        if (store) store->Close();
    }
    StoreOpener(const StoreOpener&) = delete;
    StoreOpener& operator=(const StoreOpener&) = delete;

private:
    TOvcIniFileStore* m_store;
};
