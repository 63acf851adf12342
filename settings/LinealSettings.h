#pragma once
#include "settings/Names.h"
#include "settings/SectionTable.h"

#include <QString>
#include <functional>
#include <vector>

class TOvcComponentState;
class TOvcFormState;
class TOvcIniFileStore;

// What a ruler window keeps in the settings file, and when: the settings of its three
// settings components and the order in which the two state components restore and save.
// The window and the settings tests both take them from here, so that the tests follow any
// change to them.
namespace zv::settings {

// The settings components of one window.
struct Components {
    TOvcIniFileStore* store;
    TOvcComponentState* properties;
    TOvcFormState* windowState;
    // Settings of the window's additions, read and written with the rest, so that a start
    // still reads the file once and a close still writes it once.
    std::function<void()> alsoRestore = {};
    std::function<void()> alsoSave = {};
};

// Gives the components the settings of the window's description: the file beside the
// executable, the window's section with the keys of its table, the two state components on
// the store. Each ruler has a section of its own; several may share one store and file.
void configure(const Components& c, Table rows, const QString& section = QString(Section));

// At start, before the window is first shown: the properties, then the window's position
// and show state, from one reading of the file. An error from the latter is reported; the
// former never fails.
void restore(const Components& c);

// Instead of restore, for a window made from another's values: nothing is read, and the
// components save as after a restore.
void madeFromValues(const Components& c);

// When the window is asked to close and the close goes ahead: the properties, then the
// window state, written to the file in one go. When the file cannot be written, the error
// is reported once for each of the two, as a failed save of each of its own would be, and
// neither is marked saved.
void saveAtClosing(const Components& c);

// When the window is destroyed: those of the two not marked saved, the window state first,
// again in one write and reported in the same way.
void saveAtDestruction(const Components& c);

// Saves of several windows on one store, and any edits between them, written to the file
// in one go: the text is edited in memory and replaced once, so that an end cut short at
// any moment leaves the whole old file or the whole new one. A failed write is reported as
// saveAtClosing reports it, once for each save that waited for it.
void saveAsOneWrite(TOvcIniFileStore* store, const std::vector<std::function<void()>>& saves);

} // namespace zv::settings
