// zv_xdrag: drags a program's window with the mouse through XTest at a steady rate and
// reports the CPU time that the program spent per pointer event.
//
//   zv_xdrag --name TITLE [--events N] [--rate PER_SECOND] [--grab X,Y] -- program [args...]
//   zv_xdrag --name TITLE [--events N] [--rate PER_SECOND] --hover X0,X1,Y -- program [args...]
//
// With --hover no button is pressed: the pointer moves to and fro between columns X0 and X1
// on row Y, one pixel a move, as a hand hovering over a window; the measure is the same.
//
// Starts the program, waits for its window (found by title) to be mapped, presses the
// left button at (100, 13) on the screen, 100 pixels into a window at the top-left corner
// (or at the screen point --grab names, for a window elsewhere or turned), and moves the pointer N
// times (default 5000) at the given rate (default 1000 per second) to and fro along a path that
// keeps the window well inside the screen (so no snapping), releases the button, waits until the
// program is idle, and ends it with SIGTERM. The CPU time is that of all the program's threads,
// read from /proc/PID/task/*/schedstat before the first and after the last event. Prints:
//   cpu_us_per_event=<us> events=<n> cpu_ms=<ms> pid=<pid>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

double nowS() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

void sleepUntil(double t) {
    const double d = t - nowS();
    if (d <= 0) return;
    timespec ts{time_t(d), long((d - double(time_t(d))) * 1e9)};
    nanosleep(&ts, nullptr);
}

int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

// Nanoseconds on a CPU of all threads of the process, live and ended ones that the kernel
// still counts in the process's own line.
long long cpuNs(pid_t pid) {
    long long total = 0;
    const std::string dir = "/proc/" + std::to_string(pid) + "/task";
    DIR* d = opendir(dir.c_str());
    if (!d) return -1;
    while (dirent* e = readdir(d)) {
        if (e->d_name[0] == '.') continue;
        std::ifstream f(dir + "/" + e->d_name + "/schedstat");
        long long ns = 0;
        if (f >> ns) total += ns;
    }
    closedir(d);
    return total;
}

std::string windowName(Display* dpy, Window w) {
    char* name = nullptr;
    std::string result;
    if (XFetchName(dpy, w, &name) && name) {
        result = name;
        XFree(name);
    }
    return result;
}

Window findWindow(Display* dpy, const std::string& title) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    Window found = 0;
    if (!XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &n)) return 0;
    for (unsigned int i = 0; i < n && !found; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(dpy, children[i], &a) && a.map_state == IsViewable &&
            windowName(dpy, children[i]) == title)
            found = children[i];
    }
    if (children) XFree(children);
    return found;
}

} // namespace

int main(int argc, char** argv) {
    std::string title;
    int events = 5000;
    double rate = 1000;
    int x0 = 100, y0 = 13;
    bool hover = false;
    int hoverFrom = 0, hoverTo = 0, hoverRow = 0;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--name" && i + 1 < argc)
            title = argv[++i];
        else if (a == "--events" && i + 1 < argc)
            events = std::atoi(argv[++i]);
        else if (a == "--rate" && i + 1 < argc)
            rate = std::atof(argv[++i]);
        else if (a == "--grab" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%d,%d", &x0, &y0) != 2) title.clear();
        } else if (a == "--hover" && i + 1 < argc) {
            hover = std::sscanf(argv[++i], "%d,%d,%d", &hoverFrom, &hoverTo, &hoverRow) == 3 &&
                    hoverTo > hoverFrom;
            if (!hover) title.clear();
        } else if (a == "--") {
            ++i;
            break;
        }
    }
    if (title.empty() || i >= argc || events <= 0 || rate <= 0) {
        std::fprintf(stderr, "usage: zv_xdrag --name TITLE [--events N] [--rate R] "
                             "[--grab X,Y | --hover X0,X1,Y] -- program\n");
        return 2;
    }
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) return 1;
    XSetErrorHandler(ignoreErrors);

    const pid_t pid = fork();
    if (pid == 0) {
        execv(argv[i], argv + i);
        _exit(127);
    }
    Window w = 0;
    // A program run under valgrind takes much longer to show its window.
    const char* wait = std::getenv("ZV_XDRAG_WAIT_S");
    for (double until = nowS() + (wait ? std::atof(wait) : 10); !w && nowS() < until;) {
        w = findWindow(dpy, title);
        if (!w) usleep(5000);
    }
    if (!w) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        std::fprintf(stderr, "no window titled %s\n", title.c_str());
        return 1;
    }
    usleep(300000); // first paint and settling

    const int screen = DefaultScreen(dpy);
    // Grab the ruler, and move to and fro around the screen's middle.
    const int cx = DisplayWidth(dpy, screen) / 2, cy = DisplayHeight(dpy, screen) / 2;
    if (hover) {
        XTestFakeMotionEvent(dpy, screen, hoverFrom, hoverRow, CurrentTime);
    } else {
        XTestFakeMotionEvent(dpy, screen, x0, y0, CurrentTime);
        XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
    }
    XSync(dpy, False);
    usleep(100000);

    const long long before = cpuNs(pid);
    const double start = nowS();
    for (int k = 0; k < events; ++k) {
        sleepUntil(start + k / rate);
        if (hover) {
            // To and fro, a pixel a move: every event a new place.
            const int span = hoverTo - hoverFrom;
            const int step = (k + 1) % (2 * span);
            XTestFakeMotionEvent(dpy, screen, hoverFrom + (step <= span ? step : 2 * span - step),
                                 hoverRow, CurrentTime);
        } else {
            // A slow circle of 200 pixels: every event a new place.
            const double a = k * 0.01;
            XTestFakeMotionEvent(dpy, screen, cx + int(200 * std::cos(a)),
                                 cy + int(200 * std::sin(a)), CurrentTime);
        }
        XFlush(dpy);
    }
    XSync(dpy, False);
    if (!hover) XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
    XSync(dpy, False);
    // Let the program finish what the last events asked for.
    long long last = cpuNs(pid), now = last;
    for (int k = 0; k < 100; ++k) {
        usleep(20000);
        now = cpuNs(pid);
        if (now - last < 200000) break; // under 0.2 ms in 20 ms: idle
        last = now;
    }
    const long long used = now - before;
    std::printf("cpu_us_per_event=%.2f events=%d cpu_ms=%.1f pid=%d\n", double(used) / 1e3 / events,
                events, double(used) / 1e6, int(pid));
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(dpy);
    return 0;
}
