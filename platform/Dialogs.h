#pragma once
#include <functional>

class QDialog;

namespace zv {
// Runs a modal dialog. Tests install a runner that fills in the dialog and answers it
// instead of waiting for a user.
int execDialog(QDialog& dialog);
using DialogRunner = std::function<int(QDialog&)>;
void setDialogRunner(DialogRunner runner);
} // namespace zv
