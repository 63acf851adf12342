#pragma once
#include "settings/OvcState.h"
#include "settings/SectionTable.h"

// Saves and restores the values of a window's table (settings/SectionTable.h) in its
// section of the settings file, row by row in the table's order.
class TOvcComponentState : public TOvcState {
    Q_OBJECT
public:
    explicit TOvcComponentState(QObject* parent = nullptr) : TOvcState(parent) {}

    const zv::settings::Table& Rows() const { return m_rows; }
    void setRows(zv::settings::Table rows) { m_rows = std::move(rows); }

    // Reads every row, with the owner's current value as the default, and writes it to the
    // owner. Never fails: a row whose text does not convert, or whose owner refuses the
    // value (throws), is skipped. Clears Saved and sets Restored.
    void RestoreState();
    // Writes every row in the table's order. Does nothing before the first restore. Sets
    // Saved once the keys are in the file: at the end of this call, or, when the store is
    // held open around it, when the store's outermost Close has written the file. A failed
    // write raises EIniFileError (from here or from that Close) and leaves Saved as it was.
    void SaveState();

private:
    zv::settings::Table m_rows;
};
