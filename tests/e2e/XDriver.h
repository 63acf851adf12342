#pragma once

#include "tests/common/Files.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

// Xlib's types stay out of this header: its macros (None, Bool, Status, ...) clash with
// Qt's names in the tests.
struct _XDisplay;

namespace e2e {

using WindowId = unsigned long;

// Polls the condition every few milliseconds until it holds or the time is up; returns
// whether it held. Tests wait with this and then assert, never with a fixed sleep.
bool waitFor(const std::function<bool()>& condition, int timeoutMs = 5000);

// A connection to the X server named by DISPLAY: reads the windows and the screen, and
// sends real input through the XTest extension. There is no window manager on the test
// display, so focus is set explicitly.
class XSession {
public:
    XSession();
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    bool isOpen() const { return m_dpy != nullptr; }
    QSize screenSize() const;

    // Viewable children of the root window, bottom of the stack first.
    std::vector<WindowId> topLevels() const;
    bool isViewable(WindowId w) const;
    // _NET_WM_NAME (UTF-8), falling back to WM_NAME.
    QString name(WindowId w) const;
    // The class part of WM_CLASS.
    QString windowClass(WindowId w) const;
    // _NET_WM_PID, or -1 when the window does not say.
    qint64 pid(WindowId w) const;
    // Outer rectangle in screen coordinates.
    QRect geometry(WindowId w) const;
    // Waits until the window's outer rectangle is this one; whether it came to be.
    bool waitGeometry(WindowId w, const QRect& expected, int timeoutMs = 5000) const;

    // Reads the screen; parts outside it stay transparent black.
    QImage grab(const QRect& screenRect) const;
    QImage grab(WindowId w) const { return grab(geometry(w)); }

    // Gives the window the input focus and waits until the server reports it.
    bool focus(WindowId w);
    WindowId focused() const;

    // A key combination of X key names joined by '+', modifiers first:
    // "ctrl+z", "alt+F4", "Return", "shift+ctrl+a". A name X does not know ends the test
    // program with a message that names it, here as in the other key functions.
    void key(const QString& combo);
    // Holds down a key by its X name ("Shift_L") until releaseKey, for moves and clicks with
    // it held.
    void pressKey(const QString& name);
    void releaseKey(const QString& name);
    // Types digits, letters, '-' and spaces.
    void type(const QString& text);
    void moveMouse(int x, int y);
    void pressButton(int button);
    void releaseButton(int button);
    void click(int button);
    // Presses the button at `from`, moves to `to` in small steps as a hand would (each
    // step a move event) and releases it there.
    void drag(QPoint from, QPoint to, int button = 1);

    // Presses or releases one key ("ctrl", "shift" or an X key name) and keeps it so, for
    // a button or a wheel turned with it held.
    void holdKey(const QString& name, bool down);

    void sync() const;

    // Whether a client owns the selection, as a compositing manager owns _NET_WM_CM_S0.
    bool selectionOwned(const char* selection) const;

    // Creates and maps a plain top-level window of one colour, not managed (there is no
    // window manager anyway), that records the button presses it receives.
    WindowId createWindow(const QRect& rect, const QColor& colour);
    void destroyWindow(WindowId w);
    // How many button presses the window received since the last call.
    int takeButtonPresses(WindowId w);

    // Starts recording the window's ConfigureNotify events (its place and size each time
    // the server changed them).
    void watchConfigure(WindowId w);
    // The rectangles of the ConfigureNotify events of the window since the last call.
    std::vector<QRect> takeConfigures(WindowId w);

private:
    unsigned long atom(const char* name) const;
    QByteArray property(WindowId w, const char* name, unsigned long type, int* format) const;
    void keyEvent(unsigned long keysym, bool down);

    _XDisplay* m_dpy = nullptr;
};

// The program under test, run from a copy of the built executable in a fresh temporary
// directory: it keeps its settings file beside the executable, so every test starts from
// a known file (or none) and never touches the build tree.
class Ruler {
public:
    explicit Ruler(XSession& x);
    ~Ruler();

    // Copies the executable and writes the settings file when content is given.
    bool prepare(const QByteArray& ini = {});
    bool start();
    // Starts the prepared copy and waits for its window and first paint: the pixel at
    // (1, 1), background on every edge the scale can take, shows the ruler's colour.
    bool launch(const QColor& background = QColor(255, 255, 128));
    // The process's viewable top-level window titled "Zelvor Lineal", or 0 on time-out.
    WindowId waitWindow(int timeoutMs = 10000);
    // Viewable top-level windows of the process other than the ruler window.
    std::vector<WindowId> otherWindows() const;
    // Waits for a viewable window of the process with this title (as the widget has it;
    // the X11 title may carry the application name after it); 0 on time-out.
    WindowId waitOtherWindow(const QString& title, int timeoutMs = 5000);
    // Waits until the process has ended; true when it did on its own.
    bool waitFinished(int timeoutMs = 5000);
    bool isRunning() const;
    int exitCode() const { return m_process.exitCode(); }
    // Whether the process ended on its own rather than by a signal.
    bool exitedNormally() const { return m_process.exitStatus() == QProcess::NormalExit; }
    // The signal that ended the process, or 0 when it ended on its own.
    int endSignal() const;
    // Keeps what the program writes to standard error, for standardError(), instead of
    // passing it on. Call before start().
    void captureStandardError();
    QByteArray standardError();

    QString dir() const { return m_dir.path(); }
    QString iniPath() const;
    qint64 pid() const { return m_process.processId(); }
    WindowId window() const { return m_window; }

    // The executable that the tests copy (the build tree's zvruler).
    static QString executable();

private:
    XSession& m_x;
    QTemporaryDir m_dir;
    QProcess m_process;
    WindowId m_window = 0;
};

// Where and how large a first start puts the ruler's window on the primary screen.
inline constexpr QRect kFirstStartGeometry{0, 0, 525, 27};

// A ruler started without a settings file, its window first painted; null unless that
// window came up where and as large as a first start makes it (what it found is logged).
std::unique_ptr<Ruler> launchFirstStart(XSession& x);

// The grabbed picture's colour at (x, y) without alpha, for comparisons.
inline QColor rgbAt(const QImage& img, int x, int y) {
    return QColor(img.pixel(x, y)).toRgb();
}

// Whether the whole column x of the picture has the colour.
bool columnIs(const QImage& img, int x, const QColor& colour);

using zvtest::readFile;
using zvtest::writeFile;

// The clipboard's text as another program on the display reads it.
QString clipboardText();

enum class Edge { Bottom, Top, Right, Left };

struct Tick {
    int at;     // column (horizontal ruler) or row (vertical ruler)
    int length; // black pixels counted inwards from the edge
    bool operator==(const Tick&) const = default;
};

// The black tick marks along one edge of a ruler's picture, in order.
std::vector<Tick> ticksAlong(const QImage& img, Edge edge);
// "at:length at:length ...", so that a failed comparison shows both lists.
QString toText(const std::vector<Tick>& ticks);

// Waits until the window's picture satisfies the predicate; the last grab is left in
// *last for the assertions that follow.
bool waitForPicture(XSession& x, WindowId w, const std::function<bool(const QImage&)>& pred,
                    QImage* last = nullptr, int timeoutMs = 5000);

} // namespace e2e
