// zv_xprobe: starts a program and reports how long it takes until its window (found by
// title) is mapped and painted, and its resident memory after start.
//
//   zv_xprobe --name TITLE [--pixel X,Y] [--color RRGGBB] [--settle MS] [--timeout MS]
//             [--then COMMAND] -- program [args...]
//
// "Painted" means the pixel at (X, Y) of the window (default 1,1) shows the colour
// (default FFFF80, the ruler's pale yellow). Prints one line:
//   map_ms=<ms> paint_ms=<ms> rss_kb=<kB> pid=<pid> launch_ms=<ms>
// where launch_ms is the moment of the launch on the monotonic clock, against which a
// program's own timestamps of its steps can be read.
// then runs COMMAND through the shell if given (a screenshot, say) and ends the program
// with SIGTERM, which closes it in order. Exit status 0 on success, 1 on time-out or
// failure (of the program or of COMMAND).

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

double nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

std::string windowName(Display* dpy, Window w) {
    const Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    const Atom netName = XInternAtom(dpy, "_NET_WM_NAME", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    std::string name;
    if (XGetWindowProperty(dpy, w, netName, 0, 256, False, utf8, &type, &format, &items, &after,
                           &data) == Success &&
        data) {
        name.assign(reinterpret_cast<char*>(data), items);
        XFree(data);
        return name;
    }
    char* legacy = nullptr;
    if (XFetchName(dpy, w, &legacy) && legacy) {
        name = legacy;
        XFree(legacy);
    }
    return name;
}

long rssKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

unsigned long pixelAt(Display* dpy, int x, int y) {
    XImage* img = XGetImage(dpy, DefaultRootWindow(dpy), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!img) return ~0ul;
    unsigned long p = XGetPixel(img, 0, 0);
    // Normalise to 0xRRGGBB whatever the visual's masks are.
    auto channel = [&](unsigned long mask) {
        if (!mask) return 0ul;
        int shift = 0;
        while (!((mask >> shift) & 1))
            ++shift;
        return ((p & mask) >> shift) * 255 / (mask >> shift);
    };
    p = (channel(img->red_mask) << 16) | (channel(img->green_mask) << 8) | channel(img->blue_mask);
    XDestroyImage(img);
    return p;
}

void usage() {
    std::fprintf(stderr, "usage: zv_xprobe --name TITLE [--pixel X,Y] [--color RRGGBB] "
                         "[--settle MS] [--timeout MS] [--then COMMAND] -- program [args...]\n");
    std::exit(2);
}

} // namespace

int main(int argc, char** argv) {
    std::string title;
    int px = 1, py = 1;
    unsigned long color = 0xFFFF80;
    int settleMs = 250;
    int timeoutMs = 10000;
    const char* then = nullptr;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--") break;
        if (i + 1 >= argc) usage();
        if (a == "--name")
            title = argv[++i];
        else if (a == "--pixel")
            std::sscanf(argv[++i], "%d,%d", &px, &py);
        else if (a == "--color")
            color = std::strtoul(argv[++i], nullptr, 16);
        else if (a == "--settle")
            settleMs = std::atoi(argv[++i]);
        else if (a == "--timeout")
            timeoutMs = std::atoi(argv[++i]);
        else if (a == "--then")
            then = argv[++i];
        else
            usage();
    }
    if (title.empty() || i + 1 >= argc) usage();
    char** program = argv + i + 1;

    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "zv_xprobe: cannot open display\n");
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    const Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);

    const double t0 = nowMs();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(program[0], program);
        std::fprintf(stderr, "zv_xprobe: cannot run %s: %s\n", program[0], std::strerror(errno));
        _exit(127);
    }

    auto fail = [&](const char* what) {
        std::fprintf(stderr, "zv_xprobe: %s\n", what);
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return 1;
    };

    // Wait for the window to be mapped: the server tells us through the root's
    // substructure events, so nothing polls the window tree.
    Window win = 0;
    double mapped = 0;
    pollfd pfd{ConnectionNumber(dpy), POLLIN, 0};
    while (!win) {
        if (nowMs() - t0 > timeoutMs) return fail("timed out waiting for the window");
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return fail("the program ended before showing its window");
        while (XPending(dpy)) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            if (ev.type == MapNotify && windowName(dpy, ev.xmap.window) == title) {
                win = ev.xmap.window;
                mapped = nowMs();
                break;
            }
        }
        if (!win) poll(&pfd, 1, 5);
    }

    int wx = 0, wy = 0;
    Window child = 0;
    XTranslateCoordinates(dpy, win, root, 0, 0, &wx, &wy, &child);
    double painted = 0;
    while (!painted) {
        if (pixelAt(dpy, wx + px, wy + py) == color)
            painted = nowMs();
        else if (nowMs() - t0 > timeoutMs)
            return fail("timed out waiting for the first paint");
        else
            usleep(200);
    }

    usleep(useconds_t(settleMs) * 1000);
    const long rss = rssKb(pid);
    std::printf("map_ms=%.2f paint_ms=%.2f rss_kb=%ld pid=%d launch_ms=%.3f\n", mapped - t0,
                painted - t0, rss, int(pid), t0);
    std::fflush(stdout);
    XCloseDisplay(dpy);

    int status = 0;
    if (then && std::system(then) != 0) {
        std::fprintf(stderr, "zv_xprobe: command failed: %s\n", then);
        status = 1;
    }
    kill(pid, SIGTERM);
    bool ended = false;
    for (int n = 0; n < 300 && !ended; ++n) {
        ended = waitpid(pid, nullptr, WNOHANG) == pid;
        if (!ended) usleep(10000);
    }
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    return status;
}
