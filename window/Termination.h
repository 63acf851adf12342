#pragma once

class QObject;

// How the program ends when it is not asked through one of its windows: on SIGTERM, SIGINT
// or SIGHUP, with the session, and when its connection to the X server breaks. Each way the
// program's rulers are saved as on "Beenden"; but no one may be there to answer an error box
// any more, so errors go to standard error instead.
namespace zv {

// The program as the process's end reaches it: its rulers, all of them at once.
class Program {
public:
    // A termination signal: every ruler saves, as on "Beenden", and the program ends.
    virtual void endProgram() = 0;
    // The session ends: every ruler saves as at closing, and stays open, since the session
    // may yet go on; a later real close saves again.
    virtual void saveForSessionEnd() = 0;

protected:
    ~Program() = default;
};

// First thing in main: until the application object exists these signals end the program at
// once, whatever it waits for.
void catchTerminationSignals();

// As soon as the application object exists: from now on the signals are caught and watched
// for from the event loop (one that comes while the program is still starting is kept until
// the program can act on it), and the end of the session saves the settings without boxes.
void watchTerminationSignals(QObject* application);

// What the end of the session does: the program given to endOnTerminationSignals saves,
// with its errors on standard error. (A session manager's request cannot be made up outside
// Qt, so a test calls this instead.)
void saveForSessionEnd();

// When the program's rulers exist and the event loop is about to run: a signal that has
// come, or comes later, ends the program with every ruler saved, and the event loop with
// it; the end of the session saves them. Null before the rulers go: nothing reaches them
// any more.
void endOnTerminationSignals(Program* program);

} // namespace zv
