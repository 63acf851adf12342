#include "platform/Application.h"
#include "platform/DisplayCheck.h"
#include "platform/FontSetup.h"
#include "platform/Language.h"
#include "platform/OneProgram.h"
#include "platform/StartSteps.h"
#include "platform/WaylandSession.h"
#include "settings/Location.h"
#include "settings/RulerSections.h"
#include "window/CommandLine.h"
#include "window/Rulers.h"
#include "window/Termination.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {
// Why a later start opened no ruler in the running program.
const char* const kAllRulersOpen = QT_TRANSLATE_NOOP("Start", "Es sind schon %1 Lineale offen.");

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

// Asks the program running for this display and settings file to open a ruler: the status
// to end this start with, or nothing when this start is to run as the program. `heard` is
// what it answered.
std::optional<int> handedOver(const QString& socket, zv::oneprogram::Answer& heard) {
    heard = zv::oneprogram::ask(socket);
    switch (heard) {
    case zv::oneprogram::Answer::Taken:
        return 0;
    case zv::oneprogram::Answer::Full:
        std::fprintf(stderr, "zvruler: %s\n",
                     zv::language::text("Start", kAllRulersOpen)
                         .arg(zv::settings::kMaxRulers)
                         .toUtf8()
                         .constData());
        return 1;
    case zv::oneprogram::Answer::Ending:
        // Its settings are being written: this start runs once it has gone.
        zv::oneprogram::waitUntilGone(socket);
        return std::nullopt;
    case zv::oneprogram::Answer::Absent:
    case zv::oneprogram::Answer::Silent:
        break;
    }
    return std::nullopt;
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
    zv::oneprogram::Answer heard{};
    if (const std::optional<int> status = handedOver(socket, heard)) return *status;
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

    // The socket is claimed before the windows are built, so that starts close together
    // become one program: a start that came in between finds this one and hands over to it.
    // Its requests wait until the rulers are there. Without the socket (a program that does
    // not answer holds it) this one runs on alone.
    zv::oneprogram::Server laterStarts;
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &laterStarts,
                     &zv::oneprogram::Server::close);
    if (!laterStarts.listen(socket) && heard == zv::oneprogram::Answer::Absent) {
        if (const std::optional<int> status = handedOver(socket, heard)) return *status;
    }
    laterStarts.hold(true);

    // Every stored ruler, each shown. From then on a signal ends the program with every
    // ruler saved, and the end of the session saves them.
    auto rulers = std::make_unique<zv::Rulers>();
    rulers->openStored();
    zv::startsteps::mark("rulers shown");
    zv::endOnTerminationSignals(rulers.get());
    std::atexit(saveAtExit);
    // The later start hears whether its ruler opened, and why not.
    laterStarts.setReply([&rulers] {
        if (rulers->openFromLastFocused()) return zv::oneprogram::Reply::Opened;
        QApplication::beep();
        return rulers->ending() ? zv::oneprogram::Reply::Ending : zv::oneprogram::Reply::Full;
    });
    laterStarts.hold(false);
    zv::startsteps::mark("listening");

    const int rc = app.exec();
    // What still saves while the rulers go (an error box's event loop may see a signal) must
    // not reach them, nor the end of the process after them.
    zv::endOnTerminationSignals(nullptr);
    rulers.reset();
    return rc;
}
