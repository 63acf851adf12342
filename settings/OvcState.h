#pragma once
#include "settings/Names.h"

#include <QObject>
#include <QString>

class TOvcIniFileStore;

// What the two state components of a window have in common: the section they keep in the
// store, whether they take part at all, and the marks that tell whether they have been
// restored and whether their last save has reached the file.
class TOvcState : public QObject {
    Q_OBJECT
public:
    explicit TOvcState(QObject* parent = nullptr) : QObject(parent) {}

    QString Section() const { return m_section; }
    void setSection(const QString& s) { m_section = s; }
    TOvcIniFileStore* Storage() const { return m_storage; }
    void setStorage(TOvcIniFileStore* s) { m_storage = s; }
    bool Active() const { return m_active; }
    void setActive(bool v) { m_active = v; }

    bool Restored() const { return m_restored; }
    bool Saved() const { return m_saved; }
    // The window was given its values instead of reading them (a copy of another ruler):
    // later saves write them, as after a restore.
    void takeAsRestored() { beginRestore(); }

protected:
    // The start of a restore: false when the component does not take part. A restore
    // clears Saved; it sets Restored, so that later saves write.
    bool beginRestore();
    // Whether a save writes: only an active component with a store, after a restore.
    bool maySave() const { return m_active && m_restored && m_storage; }
    // Sets Saved once the keys are in the file: now, or when an outer Open of the store
    // closes with the file written.
    void savedWhenWritten();

private:
    QString m_section = zv::settings::Section;
    TOvcIniFileStore* m_storage = nullptr;
    bool m_active = true;
    bool m_restored = false;
    bool m_saved = false;
};
