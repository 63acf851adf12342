#pragma once
#include "settings/ProfileFile.h"

#include <QObject>
#include <QString>
#include <memory>

// The settings file and the reading and writing of single keys in it. By default the file
// is "zvruler.ini" in the place that settings/Location.h chooses once per run: beside the
// executable, or else in the user's XDG configuration folder.
//
// Opening nests: only the outermost Open fixes the full path and only the outermost Close
// lets go of it. While open, the file is read once and then kept in memory with every
// change written through the store. Reads and writes outside Open work on the file
// directly.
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

    // Puts this store's file into another folder instead of the chosen one.
    void setDirectory(const QString& dir) { m_directory = dir; }
    // The same for every store created afterwards and for those without a folder of their
    // own; an empty text goes back to the chosen place. For tests of the window.
    static void setDefaultDirectory(const QString& dir);

    // The full path the file has now (or had at the outermost Open while open).
    QString FileName() const;

    void Open();
    void Close();
    bool isOpen() const { return m_openCount > 0; }

    // Never fails.
    QString ReadString(const QString& section, const QString& key,
                       const QString& defaultValue) const;
    // Both raise EIniFileError "nach <full path> kann nicht geschrieben werden" on failure.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void EraseSection(const QString& section);

    // The default when the key is missing or its text is not a whole number.
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    void WriteInteger(const QString& section, const QString& key, int value);

private:
    QString currentPath() const;
    // The folder of a file in the XDG configuration folder may not exist yet.
    void prepareFolder() const;
    ProfileFile& file() const;

    QString m_iniFileName = QStringLiteral("zvruler.ini");
    bool m_useExeDir = true;
    QString m_directory;
    int m_openCount = 0;
    std::unique_ptr<ProfileFile> m_open;
    mutable std::unique_ptr<ProfileFile> m_scratch;
};

// Keeps a store open for the life of a scope, so that an error thrown half-way through a
// save still closes it.
class StoreOpener {
public:
    explicit StoreOpener(TOvcIniFileStore* store) : m_store(store) {
        if (m_store) m_store->Open();
    }
    ~StoreOpener() {
        if (m_store) m_store->Close();
    }
    StoreOpener(const StoreOpener&) = delete;
    StoreOpener& operator=(const StoreOpener&) = delete;

private:
    TOvcIniFileStore* m_store;
};
