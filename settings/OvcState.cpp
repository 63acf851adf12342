/*
 * Keeps a component's restore and save marks.
 */
#include "settings/OvcState.h"

#include "settings/OvcIniFileStore.h"

#include <QPointer>

bool TOvcState::beginRestore() {
    if (!m_active) return false;
    m_saved = false;
    m_restored = true;
    return true;
}

void TOvcState::savedWhenWritten() {
    // The component may be gone when the outermost Close runs this.
    m_storage->whenWritten([self = QPointer(this)](bool written) {
        if (self && written) self->m_saved = true;
    });
}
