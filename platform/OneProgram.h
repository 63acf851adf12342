#pragma once
#include "platform/DisplayCheck.h"

#include <QObject>
#include <QString>

#include <QByteArray>
#include <functional>

class QSocketNotifier;

// One program per user, display and settings file: a second start asks the running program
// to open a ruler and ends, so that two processes never write over each other's settings.
// They meet at a local socket that only the user may open; what arrives on it is taken for
// nothing but the one request, "open a ruler".
namespace zv::oneprogram {

// How long a start waits for the running program's answer before it counts it as absent.
constexpr int kAnswerWaitMs = 2000;

// The display the program's windows go to, as a key for the socket's name: for X11 the
// server and its display number (":0", "unix:0" and ":0.0" are the same one), for any
// other platform its name beside the displays the environment names.
QString displayKey(const display::Request& request);

// The socket's path: in $XDG_RUNTIME_DIR (runtimeDir) or, without one, in the temporary
// folder (tempDir) with the user's id in the name. The display key and the settings file's
// canonical place make the name, so that a copy of the program with a settings file of its
// own stays a program of its own.
QString socketPath(const QString& displayKey, const QString& settingsFile,
                   const QString& runtimeDir, const QString& tempDir);
// The same from the environment as it stands now, with $XDG_RUNTIME_DIR only when
// usableRuntimeDir takes it.
QString socketPath(const QString& displayKey, const QString& settingsFile);
// The runtime folder when it is fit for the socket (this user's own, a folder, mode 0700,
// there and writable), else nothing: the temporary folder is taken then.
QString usableRuntimeDir(const QString& runtimeDir);

enum class Answer {
    // A running program answered "ok": it opened the ruler (see Server::setReply), and
    // answered only once the handlers it runs at once had returned.
    Taken,
    // It opened none: as many rulers as it keeps are open.
    Full,
    // It opened none: it is ending.
    Ending,
    Absent, // nobody listens there: no socket, one left by a program that ended, not ours
    Silent, // someone took the connection but gave no proper answer in time
};

// Asks the program listening at path to open a ruler and waits up to waitMs for its answer.
// Needs no application object and no event loop.
Answer ask(const QString& path, int waitMs = kAnswerWaitMs);

// Whether a running program took over this start: it answered "ok" (see Answer::Taken), so
// this start has nothing left to do.
inline bool handOver(const QString& path) {
    return ask(path) == Answer::Taken;
}

// Waits up to waitMs until no program listens at path any more (one that is ending takes
// its socket away as it goes); whether it went.
bool waitUntilGone(const QString& path, int waitMs = kAnswerWaitMs);

// What the running program did with a request.
enum class Reply { Opened, Full, Ending };

// The running program's side: answers the requests of later starts.
class Server : public QObject {
    Q_OBJECT

public:
    explicit Server(QObject* parent = nullptr);
    ~Server() override;

    // Listens at path, taking the place of a socket that a program left behind when it
    // ended without removing it. Returns false, and leaves everything as it is, when a
    // living program holds the name (even one that does not answer) or the socket cannot
    // be made: the program then runs without taking requests.
    bool listen(const QString& path);
    bool isListening() const;
    // Holds the requests back while on (they wait in the socket's queue), and takes them
    // again when off: for the time the program is not ready to open a ruler.
    void hold(bool on);
    // Decides each request's answer, after rulerRequested's direct connections have run;
    // without it every request is answered as opened.
    void setReply(std::function<Reply()> reply) { m_reply = std::move(reply); }
    // Stops taking requests and removes the socket.
    void close();

Q_SIGNALS:
    // A later start asked for a ruler. Its "ok" goes out when the direct connections have
    // returned, whatever they did. A caller that hung up after its request is not signalled
    // for, nor answered.
    void rulerRequested();

private:
    struct Caller;
    void accept();
    void read(Caller* caller);
    void drop(Caller* caller);

    int m_fd = -1;
    QByteArray m_path;
    unsigned long m_inode = 0; // of the socket file made, so that close removes no other
    QSocketNotifier* m_notifier = nullptr;
    int m_callers = 0;
    std::function<Reply()> m_reply;
};

} // namespace zv::oneprogram
