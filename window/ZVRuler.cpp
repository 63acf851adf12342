#include "dialogs/Offset.h"
#include "platform/Application.h"
#include "window/CommandLine.h"
#include "window/Lineal.h"

#include <QSessionManager>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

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

// SIGTERM, SIGINT and SIGHUP close the ruler window in order, so the settings are saved
// as on "Beenden". The handler only writes a byte; the event loop does the closing.
int g_signalPipe[2] = {-1, -1};

void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &byte, 1);
}

void installCloseOnSignals(QObject* parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0) return;
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, parent);
    QObject::connect(notifier, &QSocketNotifier::activated, parent, [] {
        char byte;
        [[maybe_unused]] const ssize_t n = ::read(g_signalPipe[0], &byte, 1);
        if (FormLineal)
            FormLineal->close();
        else
            QCoreApplication::quit();
    });
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (const int sig : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(sig, &sa, nullptr);
}
} // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> status = zv::commandline::answer(argc, argv)) return *status;
    prepareEnvironment();
    TApplication app(argc, argv);
    TApplication::setTitle(QStringLiteral("Zelvor Lineal"));
    // The ruler window alone decides when the program ends, whatever else is open.
    QApplication::setQuitOnLastWindowClosed(false);
    installCloseOnSignals(&app);
    // At log-out the session manager asks first: save then, as a close would.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app, [](QSessionManager&) {
        if (FormLineal) FormLineal->SaveForSessionEnd();
    });

    FormLineal = new TFormLineal;
    FormLineal->Show();
    // Created after the ruler window has restored its settings, so it shows the stored offset.
    FormOffset = new TFormOffset(FormLineal->zvXYRul1);

    const int rc = app.exec();
    delete FormOffset;
    FormOffset = nullptr;
    delete FormLineal;
    return rc;
}
