#include "settings/LinealSettings.h"

#include "platform/Application.h"
#include "platform/Exceptions.h"
#include "settings/OvcComponentState.h"
#include "settings/OvcFormState.h"
#include "settings/OvcIniFileStore.h"

#include <functional>
#include <vector>

namespace zv::settings {
namespace {

// The saves edit the file's text in memory inside one Open of the store, and its Close
// writes the file once. A save that fails on its own is reported at once, as any error of
// a handler is. When the write fails, every save that waited for it has failed: each is
// reported, in the order in which they saved, as its own failed write would have been.
//
// Standard error, where the errors go once no one can answer a box (the program ends on a
// signal), is read after the end: there a failed write is said once, and the end's repeat
// of the close's failure not again.
bool g_failureOnStandardError = false;

void saveTogether(TOvcIniFileStore* store, const std::vector<std::function<void()>>& saves,
                  TOvcIniFileStore::AfterFailure afterFailure) {
    if (store) store->Open();
    for (const auto& save : saves)
        TApplication::guard(save);
    if (!store) return;
    const qsizetype waiting = store->waitingSaves();
    if (afterFailure == TOvcIniFileStore::AfterFailure::Retry) g_failureOnStandardError = false;
    try {
        store->Close(afterFailure);
        g_failureOnStandardError = false;
    } catch (const Exception& e) {
        for (qsizetype i = 0; i < waiting; ++i) {
            if (TApplication::errorsToStandardError()) {
                if (g_failureOnStandardError) continue;
                g_failureOnStandardError = true;
            }
            TApplication::ShowException(e.message());
        }
    }
}

} // namespace

void configure(const Components& c, Table rows, const QString& section) {
    c.store->setIniFileName(FileName);
    c.store->setUseExeDir(true);
    c.properties->setSection(section);
    c.properties->setStorage(c.store);
    c.properties->setRows(std::move(rows));
    c.windowState->setSection(section);
    c.windowState->setStorage(c.store);
}

void restore(const Components& c) {
    // One open for both: the file is read once.
    StoreOpener open(c.store);
    c.properties->RestoreState();
    TApplication::guard([&] { c.windowState->RestoreState(); });
    if (c.alsoRestore) c.alsoRestore();
}

void madeFromValues(const Components& c) {
    c.properties->takeAsRestored();
    c.windowState->takeAsRestored();
}

void saveAsOneWrite(TOvcIniFileStore* store, const std::vector<std::function<void()>>& saves) {
    saveTogether(store, saves, TOvcIniFileStore::AfterFailure::Retry);
}

void saveAtClosing(const Components& c) {
    std::vector<std::function<void()>> saves{[&] { c.properties->SaveState(); },
                                             [&] { c.windowState->SaveState(); }};
    if (c.alsoSave) saves.push_back(c.alsoSave);
    saveTogether(c.store, saves, TOvcIniFileStore::AfterFailure::Retry);
}

void saveAtDestruction(const Components& c) {
    std::vector<std::function<void()>> saves;
    if (!c.windowState->Saved()) saves.push_back([&] { c.windowState->SaveState(); });
    if (!c.properties->Saved()) saves.push_back([&] { c.properties->SaveState(); });
    // The additions' sections failed with the write that the others failed with.
    if (!saves.empty() && c.alsoSave) saves.push_back(c.alsoSave);
    // Right after a close whose write failed, the same text would fail the same way: its
    // error is reported again for these saves, without a second attempt.
    if (!saves.empty()) saveTogether(c.store, saves, TOvcIniFileStore::AfterFailure::Repeat);
}

} // namespace zv::settings
