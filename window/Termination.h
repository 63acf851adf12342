#pragma once

class QObject;
class QWidget;

// How the program ends when it is not asked through its window: on SIGTERM, SIGINT or
// SIGHUP, and with the session. Either way the ruler window closes in order, so that the
// settings are saved as on "Beenden"; but no one may be there to answer an error box any
// more, so errors go to standard error instead, and the program ends.
namespace zv {

// A window that can save its settings as at closing, without closing: the session may yet
// go on, and a later real close saves again.
class SessionEndSaver {
public:
    virtual void SaveForSessionEnd() = 0;

protected:
    ~SessionEndSaver() = default;
};

// First thing in main: until the application object exists these signals end the program at
// once, whatever it waits for.
void catchTerminationSignals();

// As soon as the application object exists: from now on the signals are caught and watched
// for from the event loop (one that comes while the program is still starting is kept until
// the window can act on it), and the end of the session saves the settings without boxes.
void watchTerminationSignals(QObject* application);

// What the end of the session does: the window given to closeOnTerminationSignals, when it
// is a SessionEndSaver, saves with its errors on standard error. (A session manager's
// request cannot be made up outside Qt, so a test calls this instead.)
void saveForSessionEnd();

// When the window exists and the event loop is about to run: a signal that has come, or
// comes later, closes the window, which saves the settings and ends the event loop. A window
// that is a SessionEndSaver saves at the end of the session too.
void closeOnTerminationSignals(QWidget* window);

} // namespace zv
