#pragma once
#include <functional>

class QDialog;
class QObject;
class QRect;

namespace zv {
// Runs a modal dialog: the runner set on the dialog or on an object that owns it (the
// window it was opened over), else the dialog's own exec().
int execDialog(QDialog& dialog);
using DialogRunner = std::function<int(QDialog&)>;
// Tests set a runner on the window they drive: it fills in the dialogs opened over that
// window and answers them instead of waiting for a user. An empty runner takes it back.
void setDialogRunner(QObject& on, DialogRunner runner);
// Places the dialog beside `keepClear` (the window it is about, in screen pixels) on that
// window's screen: below it, else above, else right of it, else left of it, where it fits
// wholly; where it fits nowhere, below it and kept on the screen.
void placeBeside(QDialog& dialog, const QRect& keepClear);
} // namespace zv
