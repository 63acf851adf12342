#include "dialogs/Offset.h"
#include "platform/Application.h"
#include "platform/DisplayCheck.h"
#include "window/CommandLine.h"
#include "window/Lineal.h"
#include "window/Termination.h"

#include <cstdio>
#include <cstdlib>

namespace {
// A pixel ruler counts device pixels, and it places its own window, which a Wayland
// client cannot do: run through XWayland unless the user chose a platform.
void prepareEnvironment() {
    if (qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING"))
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
         qgetenv("XDG_SESSION_TYPE") == "wayland"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

// Said plainly before Qt could abort on it.
bool haveDisplay(int argc, const char* const* argv) {
    const std::optional<QString> problem = zv::display::problem(zv::display::requestOf(argc, argv));
    if (!problem) return true;
    std::fprintf(stderr, "zvruler: %s\n", problem->toUtf8().constData());
    return false;
}

// Qt ends the program with exit() when its connection to the X server breaks: the settings
// are saved then as at a close. No box can be shown any more.
void saveAtExit() {
    if (!FormLineal) return;
    TApplication::setErrorsToStandardError(true);
    FormLineal->SaveForSessionEnd();
}

} // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> status = zv::commandline::answer(argc, argv)) return *status;
    zv::catchTerminationSignals();
    prepareEnvironment();
    if (!haveDisplay(argc, argv)) return 1;
    TApplication app(argc, argv);
    TApplication::setTitle(QStringLiteral("Zelvor Lineal"));
    // The ruler window alone decides when the program ends, whatever else is open.
    QApplication::setQuitOnLastWindowClosed(false);
    zv::watchTerminationSignals(&app);

    FormLineal = new TFormLineal;
    FormLineal->Show();
    // Created after the ruler window has restored its settings, so it shows the stored offset.
    FormOffset = new TFormOffset(FormLineal->zvXYRul1);
    zv::closeOnTerminationSignals(FormLineal);
    std::atexit(saveAtExit);

    const int rc = app.exec();
    delete FormOffset;
    FormOffset = nullptr;
    delete FormLineal;
    return rc;
}
