#include "platform/Dialogs.h"

#include "platform/StandIns.h"

#include <QDialog>

namespace zv {
namespace {
constexpr const char* kStandIn = "zvDialogRunner";
}

int execDialog(QDialog& dialog) {
    const std::optional<DialogRunner> runner = standins::find<DialogRunner>(&dialog, kStandIn);
    return runner && *runner ? (*runner)(dialog) : dialog.exec();
}

void setDialogRunner(QObject& on, DialogRunner runner) {
    if (runner)
        standins::set(on, kStandIn, runner);
    else
        standins::clear(on, kStandIn);
}
} // namespace zv
