#include "platform/Dialogs.h"

#include <QDialog>

namespace zv {
namespace {
DialogRunner g_runner;
}

int execDialog(QDialog& dialog) {
    return g_runner ? g_runner(dialog) : dialog.exec();
}

void setDialogRunner(DialogRunner runner) {
    g_runner = std::move(runner);
}
} // namespace zv
