#pragma once

class QObject;
class QWidget;

// How the program ends when it is not asked through its window: on SIGTERM, SIGINT or
// SIGHUP, and with the session. Either way the ruler window closes in order, so that the
// settings are saved as on "Beenden"; but no one may be there to answer an error box any
// more, so errors go to standard error instead, and the program ends.
namespace zv {

// First thing in main: from now on these signals are caught, and one that comes while the
// program is still starting is kept until the window can act on it.
void catchTerminationSignals();

// As soon as the application object exists: signals are watched for from the event loop,
// and the end of the session saves the settings without boxes.
void watchTerminationSignals(QObject* application);

// When the window exists and the event loop is about to run: a signal that has come, or
// comes later, closes the window, which saves the settings and ends the event loop.
void closeOnTerminationSignals(QWidget* window);

} // namespace zv
