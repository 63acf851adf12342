#include "platform/Application.h"
#include "window/Lineal.h"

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
} // namespace

int main(int argc, char** argv) {
    prepareEnvironment();
    TApplication app(argc, argv);
    TApplication::setTitle(QStringLiteral("Zelvor Lineal"));
    QApplication::setQuitOnLastWindowClosed(false);

    FormLineal = new TFormLineal;
    FormLineal->show();

    const int rc = app.exec();
    delete FormLineal;
    return rc;
}
