#include "window/Termination.h"

#include "platform/Application.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The handler only writes a byte into the pipe; the event loop reads it and acts.
int g_pipe[2] = {-1, -1};
zv::Program* g_program = nullptr;
bool g_requested = false;

void onSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

// Ends every event loop that runs, modal boxes' included. Without a program (still
// starting, or its rulers going at the end) there is nothing to save.
void endNow() {
    if (g_program) g_program->endProgram();
    QCoreApplication::exit(0);
}

void onRequest() {
    char bytes[64];
    while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
    }
    g_requested = true;
    TApplication::setErrorsToStandardError(true);
    // While the program is still starting this only ends a modal box that the start-up may
    // show, so that it goes on to the point where its rulers can be saved.
    endNow();
}

} // namespace

namespace zv {

void catchTerminationSignals() {
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    // Until the application object watches the pipe, the signals keep their default and end
    // the program at once: there is nothing to save yet, and the checks before it (the X
    // server's greeting) may wait.
    for (const int sig : {SIGTERM, SIGINT, SIGHUP})
        ::signal(sig, SIG_DFL);
}

void watchTerminationSignals(QObject* application) {
    if (g_pipe[0] >= 0) {
        auto* notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, application);
        QObject::connect(notifier, &QSocketNotifier::activated, application, onRequest);
        struct sigaction sa = {};
        sa.sa_handler = onSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        for (const int sig : {SIGTERM, SIGINT, SIGHUP})
            ::sigaction(sig, &sa, nullptr);
    }
    // At log-out the session manager asks first: save then, as a close would. The session
    // may yet go on, and a later close by the user shows its errors in boxes again.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, application,
                     [](QSessionManager&) { saveForSessionEnd(); });
}

void saveForSessionEnd() {
    if (!g_program) return;
    const bool before = TApplication::errorsToStandardError();
    TApplication::setErrorsToStandardError(true);
    g_program->saveForSessionEnd();
    TApplication::setErrorsToStandardError(before);
}

void endOnTerminationSignals(Program* program) {
    g_program = program;
    // Queued, so that the end ends the event loop that is about to run; by then the program
    // may have gone again, and the end finds none.
    if (g_requested && program) QTimer::singleShot(0, qApp, endNow);
}

} // namespace zv
