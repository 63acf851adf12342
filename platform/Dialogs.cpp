#include "platform/Dialogs.h"

#include "platform/StandIns.h"

#include <QDialog>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>

namespace zv {
namespace {
constexpr const char* kStandIn = "zvDialogRunner";
// Between the dialog and the window it keeps clear of.
constexpr int kGap = 8;
// What a window manager's frame may add on each side.
constexpr int kFrameAllowance = 4;
} // namespace

int execDialog(QDialog& dialog) {
    const std::optional<DialogRunner> runner = standins::find<DialogRunner>(&dialog, kStandIn);
    return runner && *runner ? (*runner)(dialog) : dialog.exec();
}

void placeBeside(QDialog& dialog, const QRect& keepClear) {
    const QScreen* screen = QGuiApplication::screenAt(keepClear.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect room = screen->availableGeometry();
    dialog.adjustSize();
    // The window manager's frame is not known before the dialog is shown: room for one.
    const QSize size = dialog.size() + QSize(2 * kFrameAllowance, 2 * kFrameAllowance);
    const QPoint below(keepClear.left(), keepClear.bottom() + 1 + kGap);
    const QPoint above(keepClear.left(), keepClear.top() - kGap - size.height());
    const QPoint right(keepClear.right() + 1 + kGap, keepClear.top());
    const QPoint left(keepClear.left() - kGap - size.width(), keepClear.top());
    for (QPoint at : {below, above, right, left}) {
        // Along the ruler the dialog may shift to fit; away from it, it may not.
        const bool vertical = at == below || at == above;
        QRect r(at, size);
        if (vertical)
            r.moveLeft(
                qBound(room.left(), r.left(), qMax(room.left(), room.right() - r.width() + 1)));
        else
            r.moveTop(
                qBound(room.top(), r.top(), qMax(room.top(), room.bottom() - r.height() + 1)));
        if (room.contains(r)) {
            dialog.move(r.topLeft() + QPoint(kFrameAllowance, kFrameAllowance));
            return;
        }
    }
    QRect r(below, size);
    r.moveLeft(qBound(room.left(), r.left(), qMax(room.left(), room.right() - r.width() + 1)));
    r.moveTop(qBound(room.top(), r.top(), qMax(room.top(), room.bottom() - r.height() + 1)));
    dialog.move(r.topLeft() + QPoint(kFrameAllowance, kFrameAllowance));
}

void setDialogRunner(QObject& on, DialogRunner runner) {
    if (runner)
        standins::set(on, kStandIn, runner);
    else
        standins::clear(on, kStandIn);
}
} // namespace zv
