#pragma once
#include "settings/Names.h"
#include <QObject>
#include <QString>
#include <QStringList>

class TOvcIniFileStore;

// Saves and restores named properties of the members of a window ("Member.Property"
// entries in StoredProperties) in one section of the settings file.
//
// Members are the owner's descendants, found by objectName without regard to case;
// properties are found through Qt's property system without regard to case, the most
// derived class first (so a control's own "Width" wins over QWidget's "width"). The kinds
// understood: bool, whole numbers, enumerations and flags (QMetaEnum identifiers), QString,
// QStringList (kept in a section of its own with "Count" and "Item0", "Item1", ...), and a
// QObject pointer, whose own properties are stored one by one in alphabetical order under
// the entry's key with the property's name appended ("zvXYRul1.Font" + "Charset").
// An entry whose member or property does not exist is left alone.
class TOvcComponentState : public QObject {
    Q_OBJECT
public:
    // The owner is the window whose members are stored; it also becomes the parent.
    explicit TOvcComponentState(QObject* owner);

    QString Section() const { return m_section; }
    void setSection(const QString& s) { m_section = s; }
    TOvcIniFileStore* Storage() const { return m_storage; }
    void setStorage(TOvcIniFileStore* s) { m_storage = s; }
    QStringList StoredProperties() const { return m_storedProperties; }
    void setStoredProperties(const QStringList& entries) { m_storedProperties = entries; }
    bool Active() const { return m_active; }
    void setActive(bool v) { m_active = v; }

    // Reads every entry, with the property's current value as the default, and writes it
    // through the property's setter. Never fails: an entry whose text does not convert,
    // or whose setter throws, is skipped. Clears Saved and sets Restored.
    void RestoreState();
    // Writes every entry in list order. Does nothing before the first restore. Sets Saved
    // once the keys are in the file: at the end of this call, or, when the store is held
    // open around it, when the store's outermost Close has written the file. A failed
    // write raises EIniFileError (from here or from that Close) and leaves Saved as it was.
    void SaveState();

    bool Restored() const { return m_restored; }
    bool Saved() const { return m_saved; }

private:
    QObject* m_owner;
    QString m_section = zv::settings::Section;
    TOvcIniFileStore* m_storage = nullptr;
    QStringList m_storedProperties;
    bool m_active = true;
    bool m_restored = false;
    bool m_saved = false;
};
