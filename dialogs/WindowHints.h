#pragma once
#include <Qt>

namespace zv {

// A dialog's frame with a title and a close button only: a window manager would otherwise
// offer to minimise and maximise a small dialog that has nothing to show larger.
inline Qt::WindowFlags closeOnlyDialog() {
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

} // namespace zv
