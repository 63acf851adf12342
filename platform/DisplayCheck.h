#pragma once
#include <QString>

#include <optional>

// Whether the program will have a display to show its window on, found out before the
// application object exists: Qt ends the program with an abort when its platform cannot
// start, which leaves a core dump and a message meant for developers.
namespace zv::display {

// The platform Qt will try and the display it will connect to, as Qt reads them from the
// command line and the environment.
struct Request {
    // QT_QPA_PLATFORM or -platform: one name or several separated by ';' (each tried in
    // turn), each name possibly followed by ':' and the platform's arguments.
    QString platforms = QStringLiteral("xcb");
    // Extra folder to look for platform plugins in (QT_QPA_PLATFORM_PLUGIN_PATH or
    // -platformpluginpath).
    QString pluginPath;
    // The X display for xcb: -display or DISPLAY.
    QString x11Display;
    // The desktop session is a Wayland one (isWaylandSession).
    bool waylandSession = false;
};

// Read from the arguments and the environment as they stand now.
Request requestOf(int argc, const char* const* argv);

// How long an X server may take to greet us before it counts as not answering.
constexpr int kAnswerWaitMs = 5000;

// One German line (without the program's name and the line end) saying why there is no
// display for the ruler; nothing when one of the platforms asked for is there and, for
// xcb, its X server answers within kAnswerWaitMs.
std::optional<QString> problem(const Request& request);

} // namespace zv::display
