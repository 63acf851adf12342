/*
 * Runs the built ruler program on a real X display and lets tests operate and observe it from
 * outside. XSession holds its own connection to the server, through which it sends input with
 * XTest and reads windows, properties and pixels; Ruler keeps a copy of the program in a folder of
 * its own, starts it and finds its windows through that session. The program reacts in its own
 * time, so results are polled with waitFor instead of being read once. A Ruler has to be prepared
 * before it is started, and its window is known only after waitWindow. The functions at the end
 * evaluate the grabbed pictures.
 */
#include "XDriver.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QStringList>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <cstring>

#ifndef ZV_RULER_EXE
#error "ZV_RULER_EXE must name the built zvruler"
#endif

namespace e2e {

namespace {
// Windows come and go while the tests look at them (menus, dialogs, the program quitting);
// a request about a window that has just vanished is not a failure of the test.
int ignoreXErrors(Display*, XErrorEvent*) {
    // Xlib's default handler would end the whole test process. With this one the failed request
    // shows only in what the calling function returns, so the callers check that.
    return 0;
}

// The pause between two looks; a condition is noticed about this much late at most, apart from the
// time the look itself takes.
constexpr int kPollMs = 3;
} // namespace

// Looks at least once, even with a timeout of 0, and once more after the last pause before it
// gives up. The condition runs many times, so it must bear repetition.
bool waitFor(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        if (condition()) return true;
        if (timer.elapsed() > timeoutMs) return false;
        // Keeps this process's event loop going during the wait, so that QProcess and the test's
        // own windows get their notifications.
        QCoreApplication::processEvents();
        QThread::msleep(kPollMs);
    }
}

XSession::XSession() {
    // Takes the display named by DISPLAY. It is null if there is none, and the other methods pass
    // it on unchecked, so a test has to know that the session is open before it uses them.
    m_dpy = XOpenDisplay(nullptr);
    // The handler applies to the whole process, not only to this connection.
    if (m_dpy) XSetErrorHandler(ignoreXErrors);
}

XSession::~XSession() {
    if (m_dpy) XCloseDisplay(m_dpy);
}

QSize XSession::screenSize() const {
    const int s = DefaultScreen(m_dpy);
    return QSize(DisplayWidth(m_dpy, s), DisplayHeight(m_dpy, s));
}

unsigned long XSession::atom(const char* name) const {
    // False creates the atom if no client has used the name yet, so a valid atom comes back either
    // way.
    return XInternAtom(m_dpy, name, False);
}

bool XSession::selectionOwned(const char* selection) const {
    return XGetSelectionOwner(m_dpy, atom(selection)) != 0;
}

// The visible direct children of the root window, in stacking order with the lowest first, as
// XQueryTree gives them.
std::vector<WindowId> XSession::topLevels() const {
    std::vector<WindowId> result;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(m_dpy, DefaultRootWindow(m_dpy), &root, &parent, &children, &count))
        return result;
    for (unsigned int i = 0; i < count; ++i)
        if (isViewable(children[i])) result.push_back(children[i]);
    if (children) XFree(children);
    return result;
}

// IsViewable asks for more than being mapped: all ancestors must be mapped too. A window that has
// vanished counts as not viewable.
bool XSession::isViewable(WindowId w) const {
    XWindowAttributes attr;
    if (!XGetWindowAttributes(m_dpy, w, &attr)) return false;
    return attr.map_state == IsViewable;
}

// Returns the raw bytes, empty if the window or the property is missing or has another type. The
// length of 1024 counts units of 32 bits, so at most 4096 bytes of property data are read.
QByteArray XSession::property(WindowId w, const char* name, unsigned long type, int* format) const {
    Atom actualType = 0;
    int actualFormat = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    QByteArray result;
    if (XGetWindowProperty(m_dpy, w, atom(name), 0, 1024, False, type, &actualType, &actualFormat,
                           &items, &after, &data) == Success &&
        data) {
        // Xlib hands 32-bit items back as longs.
        const int bytes = actualFormat == 32 ? int(sizeof(long)) : actualFormat / 8;
        // Where a long has 8 bytes, one 32-bit item fills 8 bytes here, and the reader must take
        // it out as a long, as pid() does.
        result = QByteArray(reinterpret_cast<const char*>(data), int(items) * bytes);
        XFree(data);
    }
    if (format) *format = actualFormat;
    return result;
}

// Prefers the UTF-8 title; the older WM_NAME is read only if that is missing or empty, and as
// Latin-1, the encoding of the STRING type.
QString XSession::name(WindowId w) const {
    const QByteArray utf8 = property(w, "_NET_WM_NAME", atom("UTF8_STRING"), nullptr);
    if (!utf8.isEmpty()) return QString::fromUtf8(utf8);
    return QString::fromLatin1(property(w, "WM_NAME", XA_STRING, nullptr));
}

QString XSession::windowClass(WindowId w) const {
    XClassHint hint{};
    if (!XGetClassHint(m_dpy, w, &hint)) return {};
    const QString result = QString::fromLocal8Bit(hint.res_class);
    XFree(hint.res_name);
    XFree(hint.res_class);
    return result;
}

// Returns -1 for a window that does not state its process; waitWindow takes this as "unknown", not
// as "another process".
qint64 XSession::pid(WindowId w) const {
    const QByteArray data = property(w, "_NET_WM_PID", XA_CARDINAL, nullptr);
    if (data.size() < int(sizeof(long))) return -1;
    long value = 0;
    // Copied rather than cast, since the bytes of a QByteArray need not be aligned for a long.
    std::memcpy(&value, data.constData(), sizeof value);
    return value;
}

QRect XSession::geometry(WindowId w) const {
    Window root = 0, child = 0;
    int x = 0, y = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    if (!XGetGeometry(m_dpy, w, &root, &x, &y, &width, &height, &border, &depth)) return {};
    int sx = 0, sy = 0;
    // XGetGeometry gives the position relative to the parent. Translating the window's own origin
    // to the root gives its place on the screen, whatever it is nested in.
    XTranslateCoordinates(m_dpy, w, root, 0, 0, &sx, &sy, &child);
    return QRect(sx, sy, int(width), int(height));
}

bool XSession::waitGeometry(WindowId w, const QRect& expected, int timeoutMs) const {
    return waitFor([&] { return geometry(w) == expected; }, timeoutMs);
}

// Reads from the root window, so the picture shows what the screen shows there, including other
// windows on top. It always has the size asked for; parts beyond the screen stay transparent.
QImage XSession::grab(const QRect& screenRect) const {
    QImage result(screenRect.size(), QImage::Format_ARGB32);
    result.fill(Qt::transparent);
    // XGetImage refuses a rectangle that reaches beyond the screen, so only the visible part is
    // requested.
    const QRect visible = screenRect & QRect(QPoint(0, 0), screenSize());
    if (visible.isEmpty()) return result;
    XImage* img =
        XGetImage(m_dpy, DefaultRootWindow(m_dpy), visible.x(), visible.y(),
                  unsigned(visible.width()), unsigned(visible.height()), AllPlanes, ZPixmap);
    if (!img) return result;
    const auto channel = [](unsigned long pixel, unsigned long mask) {
        // A mask of 0 has no lowest bit, and the loop below would never find one.
        if (!mask) return 0;
        int shift = 0;
        while (!((mask >> shift) & 1))
            ++shift;
        const unsigned long max = mask >> shift;
        // Stretches the channel to 0..255 whatever its width: with the mask 0xF800 the shift is 11
        // and max is 31, so a full 31 becomes 31 * 255 / 31 = 255.
        return int(((pixel & mask) >> shift) * 255 / max);
    };
    // Where the visible part lies in the result: for a rectangle starting at x = -10 it begins in
    // column 10.
    const QPoint origin = visible.topLeft() - screenRect.topLeft();
    for (int y = 0; y < visible.height(); ++y)
        for (int x = 0; x < visible.width(); ++x) {
            const unsigned long p = XGetPixel(img, x, y);
            result.setPixel(origin.x() + x, origin.y() + y,
                            qRgb(channel(p, img->red_mask), channel(p, img->green_mask),
                                 channel(p, img->blue_mask)));
        }
    XDestroyImage(img);
    return result;
}

bool XSession::focus(WindowId w) {
    XSetInputFocus(m_dpy, w, RevertToPointerRoot, CurrentTime);
    sync();
    // The server refuses the focus for a window that is not viewable, and that error is swallowed,
    // so only asking back tells whether it worked.
    return waitFor([&] { return focused() == w; }, 2000);
}

// May also be 0 for no focus or 1 for PointerRoot, neither of which is a window.
WindowId XSession::focused() const {
    Window w = 0;
    int revert = 0;
    XGetInputFocus(m_dpy, &w, &revert);
    return w;
}

// XTest presses keys, not characters: the symbol only selects the key, and a shifted character
// needs Shift held down as well. A symbol without a key in the current layout sends nothing.
void XSession::keyEvent(unsigned long keysym, bool down) {
    const KeyCode code = XKeysymToKeycode(m_dpy, keysym);
    if (code == 0) return;
    XTestFakeKeyEvent(m_dpy, code, down ? True : False, CurrentTime);
}

namespace {
// The key's X name, or the short names of the modifiers. A name that X does not know is a
// mistake in the test: ending here names it, where sending nothing would let the test go
// on to fail somewhere else, or pass.
KeySym keysymOf(const QString& name) {
    // Only the three modifiers ignore case. Other names go to X as written, where "a" and "A" are
    // different symbols.
    const QString lower = name.toLower();
    if (lower == QLatin1String("ctrl")) return XK_Control_L;
    if (lower == QLatin1String("alt")) return XK_Alt_L;
    if (lower == QLatin1String("shift")) return XK_Shift_L;
    const KeySym sym = XStringToKeysym(name.toLatin1().constData());
    if (sym == NoSymbol) qFatal("e2e driver: no X key is named \"%s\"", qPrintable(name));
    return sym;
}
} // namespace

void XSession::key(const QString& combo) {
    // All names are resolved before the first press, so an unknown one ends the test without
    // leaving a modifier down.
    std::vector<KeySym> syms;
    for (const QString& part : combo.split(QLatin1Char('+')))
        syms.push_back(keysymOf(part.trimmed()));
    for (KeySym s : syms)
        keyEvent(s, true);
    // Released in reverse order, so that in "ctrl+shift+s" the modifiers are still held when the s
    // goes up.
    for (auto it = syms.rbegin(); it != syms.rend(); ++it)
        keyEvent(*it, false);
    sync();
}

void XSession::holdKey(const QString& name, bool down) {
    keyEvent(keysymOf(name), down);
    sync();
}

void XSession::pressKey(const QString& name) {
    // The key stays down in the server, also for later events of other calls, until releaseKey.
    keyEvent(keysymOf(name), true);
    sync();
}

void XSession::releaseKey(const QString& name) {
    keyEvent(keysymOf(name), false);
    sync();
}

// Plain letters and digits are their own X names; minus and blank are translated here. Other
// punctuation, such as ".", has a longer X name and would end in keysymOf's fatal message. A
// capital is sent as Shift with the small letter.
void XSession::type(const QString& text) {
    for (const QChar c : text) {
        if (c == QLatin1Char('-'))
            key(QStringLiteral("minus"));
        else if (c == QLatin1Char(' '))
            key(QStringLiteral("space"));
        else if (c.isUpper())
            key(QStringLiteral("shift+") + c.toLower());
        else
            key(QString(c));
    }
}

void XSession::moveMouse(int x, int y) {
    XTestFakeMotionEvent(m_dpy, DefaultScreen(m_dpy), x, y, CurrentTime);
    sync();
}

void XSession::pressButton(int button) {
    XTestFakeButtonEvent(m_dpy, unsigned(button), True, CurrentTime);
    sync();
}

void XSession::releaseButton(int button) {
    XTestFakeButtonEvent(m_dpy, unsigned(button), False, CurrentTime);
    sync();
}

void XSession::click(int button) {
    pressButton(button);
    releaseButton(button);
}

void XSession::drag(QPoint from, QPoint to, int button) {
    moveMouse(from.x(), from.y());
    pressButton(button);
    // The pointer moves in steps, so the program sees motion while the button is down and not a
    // single jump.
    const int steps = 8;
    // Multiplying before dividing keeps the rounding from adding up: from 0 to 100 the stops are
    // 12, 25, 37 and so on, and the last is exactly 100.
    for (int i = 1; i <= steps; ++i)
        moveMouse(from.x() + (to.x() - from.x()) * i / steps,
                  from.y() + (to.y() - from.y()) * i / steps);
    releaseButton(button);
}

// Returns when the server has handled all requests so far, and keeps the events that arrived. The
// program under test may not have reacted yet; that needs waitFor.
void XSession::sync() const {
    XSync(m_dpy, False);
}

WindowId XSession::createWindow(const QRect& rect, const QColor& colour) {
    XSetWindowAttributes a{};
    a.background_pixel = colour.rgb() & 0xffffff; // a 24-bit TrueColor visual on Xvfb
    // Keeps a window manager from moving or framing the window, so it lies exactly at the
    // rectangle given.
    a.override_redirect = True;
    // takeButtonPresses counts only what is selected here; without ButtonPressMask it would find
    // nothing.
    a.event_mask = ButtonPressMask | ExposureMask;
    const Window w =
        XCreateWindow(m_dpy, DefaultRootWindow(m_dpy), rect.x(), rect.y(), unsigned(rect.width()),
                      unsigned(rect.height()), 0, CopyFromParent, InputOutput, CopyFromParent,
                      CWBackPixel | CWOverrideRedirect | CWEventMask, &a);
    XMapRaised(m_dpy, w);
    sync();
    return w;
}

void XSession::destroyWindow(WindowId w) {
    XDestroyWindow(m_dpy, w);
    sync();
}

// Counts the presses since the last call: the sync fetches what the server has sent so far, and
// each event counted is removed from the queue. Events of other types stay in it.
int XSession::takeButtonPresses(WindowId w) {
    sync();
    int count = 0;
    XEvent e;
    while (XCheckTypedWindowEvent(m_dpy, w, ButtonPress, &e))
        ++count;
    return count;
}

void XSession::watchConfigure(WindowId w) {
    // This replaces what this connection had selected on the window before, so a window from
    // createWindow would no longer report button presses.
    XSelectInput(m_dpy, w, StructureNotifyMask);
    // Drops the changes already queued, so that the next takeConfigures starts from here; its sync
    // also makes sure that the selection is in force.
    takeConfigures(w);
}

// One rectangle for each change, oldest first, so a test can see the steps in between and not only
// the final place.
std::vector<QRect> XSession::takeConfigures(WindowId w) {
    sync();
    std::vector<QRect> result;
    XEvent e;
    while (XCheckTypedWindowEvent(m_dpy, w, ConfigureNotify, &e))
        result.emplace_back(e.xconfigure.x, e.xconfigure.y, e.xconfigure.width,
                            e.xconfigure.height);
    return result;
}

Ruler::Ruler(XSession& x) : m_x(x) {
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The program picks the X11 platform itself; the offscreen platform of the other
    // tests must not leak in.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    m_process.setProcessEnvironment(env);
}

// Asks the program to end and forces it after 3 seconds. The wait after kill lets the process be
// gone before its folder and the next test are dealt with.
Ruler::~Ruler() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }
}

QString Ruler::executable() {
    return QStringLiteral(ZV_RULER_EXE);
}

QString Ruler::iniPath() const {
    return m_dir.filePath(QStringLiteral("zvruler.ini"));
}

bool Ruler::prepare(const QByteArray& ini) {
    if (!m_dir.isValid()) return false;
    const QString target = m_dir.filePath(QStringLiteral("zvruler"));
    // QFile::copy does not overwrite, so a copy from an earlier call has to go first.
    QFile::remove(target);
    if (!QFile::copy(executable(), target)) return false;
    // With an empty ini nothing is written, and a file that is already in the folder stays as it
    // is.
    return ini.isEmpty() || writeFile(iniPath(), ini);
}

bool Ruler::start() {
    // waitWindow returns this member even when it finds nothing, so the window of an earlier run
    // would look like the new one.
    m_window = 0;
    m_process.setWorkingDirectory(m_dir.path());
    m_process.start(m_dir.filePath(QStringLiteral("zvruler")), QStringList());
    return m_process.waitForStarted(5000);
}

bool Ruler::launch(const QColor& background) {
    if (!start() || !waitWindow()) return false;
    // The window exists before it is painted; a pixel in the background colour shows that the
    // first picture is there.
    return waitForPicture(m_x, m_window,
                          [&](const QImage& img) { return rgbAt(img, 1, 1) == background; });
}

WindowId Ruler::waitWindow(int timeoutMs) {
    const qint64 id = pid();
    waitFor(
        [&] {
            for (WindowId w : m_x.topLevels()) {
                const qint64 p = m_x.pid(w);
                // A window that does not state its process is accepted by its title alone; one
                // that states another process is not, so a second ruler on the display is not
                // mistaken for this one.
                if ((p == id || p < 0) && m_x.name(w) == QLatin1String("Zelvor Lineal")) {
                    m_window = w;
                    return true;
                }
            }
            // Ends the wait at once if the program has died; the window is then still 0 after a
            // start.
            return m_process.state() == QProcess::NotRunning;
        },
        timeoutMs);
    return m_window;
}

std::vector<WindowId> Ruler::otherWindows() const {
    std::vector<WindowId> result;
    // Stricter than waitWindow: a window without a stated process is left out.
    for (WindowId w : m_x.topLevels())
        if (w != m_window && m_x.pid(w) == pid()) result.push_back(w);
    return result;
}

WindowId Ruler::waitOtherWindow(const QString& title, int timeoutMs) {
    WindowId found = 0;
    waitFor(
        [&] {
            for (WindowId w : otherWindows()) {
                if (m_x.name(w) == title) {
                    found = w;
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return found;
}

int Ruler::endSignal() const {
    // For a process that a signal ended, QProcess keeps the signal's number as the code.
    return exitedNormally() ? 0 : m_process.exitCode();
}

bool Ruler::waitFinished(int timeoutMs) {
    // The state is asked first because waitForFinished returns false for a process that has
    // already ended.
    return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(timeoutMs);
}

void Ruler::captureStandardError() {
    // To be called before start(), since QProcess applies the mode at the next start. Ordinary
    // output is still passed on; only the error output is kept for standardError().
    m_process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
}

QByteArray Ruler::standardError() {
    // Each call returns only what came since the one before.
    return m_process.readAllStandardError();
}

bool Ruler::isRunning() const {
    return m_process.state() != QProcess::NotRunning;
}

// Lists each coordinate along the edge where the pixel on the edge itself is black, with the
// number of black pixels in an unbroken run inwards. A mark two pixels wide therefore gives two
// entries.
std::vector<Tick> ticksAlong(const QImage& img, Edge edge) {
    // The alpha is ignored, so the transparent parts that grab leaves beyond the screen count as
    // black too; the picture should lie wholly on the screen.
    const auto black = [&](int x, int y) { return (img.pixel(x, y) & 0xFFFFFF) == 0; };
    const bool horizontal = edge == Edge::Bottom || edge == Edge::Top;
    const int extent = horizontal ? img.width() : img.height();
    const int depth = horizontal ? img.height() : img.width();
    // Pixel at distance d (0 = on the edge) from the edge, for tick coordinate t.
    const auto at = [&](int t, int d) {
        switch (edge) {
        case Edge::Bottom:
            // In a picture 27 pixels high, d = 0 reads row 26 and d = 26 reads row 0; the bound on
            // depth in the loop below keeps the row from going negative.
            return black(t, img.height() - 1 - d);
        case Edge::Top:
            return black(t, d);
        case Edge::Right:
            return black(img.width() - 1 - d, t);
        case Edge::Left:
            return black(d, t);
        }
        return false;
    };
    std::vector<Tick> ticks;
    for (int t = 0; t < extent; ++t) {
        if (!at(t, 0)) continue;
        int length = 0;
        while (length < depth && at(t, length))
            ++length;
        ticks.push_back({t, length});
    }
    return ticks;
}

// Position and length of each tick, so {0, 12} and {8, 5} become "0:12 8:5" and a failed
// comparison shows where two rulers differ.
QString toText(const std::vector<Tick>& ticks) {
    QStringList parts;
    for (const Tick& t : ticks)
        parts << QStringLiteral("%1:%2").arg(t.at).arg(t.length);
    return parts.join(QLatin1Char(' '));
}

bool waitForPicture(XSession& x, WindowId w, const std::function<bool(const QImage&)>& pred,
                    QImage* last, int timeoutMs) {
    QImage img;
    const bool ok = waitFor(
        [&] {
            img = x.grab(w);
            // A window that has vanished gives a null picture, which the predicate never gets to
            // see.
            return !img.isNull() && pred(img);
        },
        timeoutMs);
    // Handed over after a timeout as well, so the caller can examine the picture that did not fit.
    if (last) *last = img;
    return ok;
}

std::unique_ptr<Ruler> launchFirstStart(XSession& x) {
    auto ruler = std::make_unique<Ruler>(x);
    // prepare() without an ini in a new folder is what makes this a first start: the program finds
    // no settings.
    if (!ruler->prepare() || !ruler->launch()) {
        qWarning("the ruler did not start and paint its window");
        return nullptr;
    }
    const QRect at = x.geometry(ruler->window());
    // A window in another place counts as a failed start, so a caller that gets a ruler can rely
    // on the known geometry.
    if (at != kFirstStartGeometry) {
        qWarning() << "the first start's window is" << at << "instead of" << kFirstStartGeometry;
        return nullptr;
    }
    return ruler;
}

// The column must lie inside the picture; with a height of 0 nothing is compared and the answer is
// true.
bool columnIs(const QImage& img, int x, const QColor& colour) {
    for (int y = 0; y < img.height(); ++y)
        if (rgbAt(img, x, y) != colour) return false;
    return true;
}

// A separate program reads the clipboard, so the text is what another client gets. "(no answer)"
// keeps a reader that failed or hung apart from an empty clipboard.
QString clipboardText() {
    QProcess p;
    p.start(QStringLiteral(ZV_CLIPTEXT_EXE), {});
    if (!p.waitForFinished(5000)) return QStringLiteral("(no answer)");
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace e2e
