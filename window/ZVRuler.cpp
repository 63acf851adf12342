#include "platform/Application.h"
#include "platform/DisplayCheck.h"
#include "platform/FontSetup.h"
#include "platform/OneProgram.h"
#include "platform/StartSteps.h"
#include "platform/WaylandSession.h"
#include "settings/Location.h"
#include "window/CommandLine.h"
#include "window/Rulers.h"
#include "window/Termination.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
// A pixel ruler counts device pixels, and it places its own window, which a Wayland
// client cannot do: run through XWayland unless the user chose a platform.
void prepareEnvironment() {
    if (qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING"))
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && zv::isWaylandSession())
        qputenv("QT_QPA_PLATFORM", "xcb");
}

// Qt hands the window's pixels to the X server through shared memory and, before it paints
// over pixels it handed on, waits for the server to have taken them: a round trip on every
// pointer move, as the line and readout cover what the last move painted. Sent with the
// request instead, the few pixels of a move cost much less. Only for our own connection:
// set before the application connects, taken back before anything else is started.
bool unshareWindowPixels() {
    if (!qEnvironmentVariableIsEmpty("QT_XCB_NO_MITSHM")) return false;
    qputenv("QT_XCB_NO_MITSHM", "1");
    return true;
}

// Said plainly before Qt could abort on it.
bool haveDisplay(int argc, const char* const* argv) {
    const std::optional<QString> problem = zv::display::problem(zv::display::requestOf(argc, argv));
    if (!problem) return true;
    std::fprintf(stderr, "zvruler: %s\n", problem->toUtf8().constData());
    return false;
}

// Where the program running for this display and settings file takes later starts.
QString oneProgramSocket(int argc, const char* const* argv) {
    return zv::oneprogram::socketPath(
        zv::oneprogram::displayKey(zv::display::requestOf(argc, argv)),
        zv::location::settingsFile());
}

// Qt ends the program with exit() when its connection to the X server breaks: the settings
// are saved then as at the end of the session, with no box, since none can be shown any more.
void saveAtExit() {
    zv::saveForSessionEnd();
}

} // namespace

int main(int argc, char** argv) {
    zv::startsteps::mark("main");
    if (const std::optional<int> status = zv::commandline::answer(argc, argv)) return *status;
    zv::catchTerminationSignals();
    prepareEnvironment();
    if (!haveDisplay(argc, argv)) return 1;
    zv::startsteps::mark("display checked");
    // Two programs on one settings file would write over each other's: the one running
    // opens the ruler instead, and this start ends.
    const QString socket = oneProgramSocket(argc, argv);
    if (zv::oneprogram::handOver(socket)) return 0;
    zv::startsteps::mark("no program to hand over to");
    // Read while the application connects and sets itself up; the first paint needs it.
    zv::fonts::prepareInBackground();
    const bool unshared = unshareWindowPixels();
    TApplication app(argc, argv);
    zv::startsteps::mark("application made");
    if (unshared) qunsetenv("QT_XCB_NO_MITSHM");
    TApplication::setTitle(QStringLiteral("Zelvor Lineal"));
    // The ruler window alone decides when the program ends, whatever else is open.
    QApplication::setQuitOnLastWindowClosed(false);
    zv::watchTerminationSignals(&app);

    // Every stored ruler, each shown. From then on a signal ends the program with every
    // ruler saved, and the end of the session saves them.
    auto rulers = std::make_unique<zv::Rulers>();
    rulers->openStored();
    zv::startsteps::mark("rulers shown");
    zv::endOnTerminationSignals(rulers.get());
    std::atexit(saveAtExit);
    // Without the socket (a program that does not answer holds it) this one runs on alone.
    zv::oneprogram::Server laterStarts;
    // A later start asks for a ruler, as "Neues Lineal" from the ruler last used.
    QObject::connect(&laterStarts, &zv::oneprogram::Server::rulerRequested, rulers.get(),
                     &zv::Rulers::openFromLastFocused);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &laterStarts,
                     &zv::oneprogram::Server::close);
    laterStarts.listen(socket);
    zv::startsteps::mark("listening");

    const int rc = app.exec();
    // What still saves while the rulers go (an error box's event loop may see a signal) must
    // not reach them, nor the end of the process after them.
    zv::endOnTerminationSignals(nullptr);
    rulers.reset();
    return rc;
}
