// Screen reads: what one pointer move costs to read the screen on X11, through a plain
// GetImage request and through shared memory (XShm), for the strip beside a 1920-pixel
// ruler (1920 x 3) and the loupe's area (31 x 15); then the edge search on such a strip.
// Prints medians of wall and CPU time in microseconds, each method side by side in the same
// run; asserts nothing. Needs an X display (bench/screen starts Xvfb).

#include "platform/X11ScreenReader.h"
#include "ruler/Edges.h"

#include <QCoreApplication>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

double cpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

double wallMicros() {
    using namespace std::chrono;
    return duration<double, std::micro>(steady_clock::now().time_since_epoch()).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Figures {
    double wall;
    double cpu;
};

// Median per read over rounds of `reads` reads, moving along as a pointer would.
template <typename F> Figures measure(F&& once, int rounds = 15, int reads = 200) {
    std::vector<double> wall, cpu;
    for (int r = 0; r < rounds; ++r) {
        const double w0 = wallMicros(), c0 = cpuMicros();
        for (int i = 0; i < reads; ++i)
            once(i);
        wall.push_back((wallMicros() - w0) / reads);
        cpu.push_back((cpuMicros() - c0) / reads);
    }
    return {median(wall), median(cpu)};
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QRect strip(0, 27, 1920, 3);
    const QSize loupe(31, 15);
    std::printf("%-22s %-9s %12s %12s\n", "read", "method", "wall us", "cpu us");
    for (auto method : {zv::X11ScreenReader::Method::GetImage, zv::X11ScreenReader::Method::Shm}) {
        zv::X11ScreenReader reader(method);
        if (reader.read(QRect(0, 0, 1, 1)).isNull()) {
            std::printf("no X display\n");
            return 1;
        }
        const char* name =
            reader.method() == zv::X11ScreenReader::Method::Shm ? "XShm" : "GetImage";
        const Figures s = measure([&](int) { reader.read(strip); });
        std::printf("%-22s %-9s %12.1f %12.1f\n", "strip 1920x3", name, s.wall, s.cpu);
        const Figures l =
            measure([&](int i) { reader.read(QRect(QPoint(100 + i % 1000, 20), loupe)); });
        std::printf("%-22s %-9s %12.1f %12.1f\n", "loupe 31x15", name, l.wall, l.cpu);
        const Figures both = measure([&](int i) {
            reader.read(strip);
            reader.read(QRect(QPoint(100 + i % 1000, 20), loupe));
        });
        std::printf("%-22s %-9s %12.1f %12.1f\n", "strip + loupe", name, both.wall, both.cpu);
    }

    // The edge search on a busy strip: every 7th pixel differs.
    QImage busy(1920, 3, QImage::Format_RGB32);
    for (int x = 0; x < 1920; ++x)
        for (int y = 0; y < 3; ++y)
            busy.setPixel(x, y, x % 7 == 0 ? 0xFF000000 : 0xFFFFFFFF);
    const Figures all = measure([&](int) { findEdges(busy, Qt::Horizontal); });
    std::printf("%-22s %-9s %12.1f %12.1f\n", "all edges 1920x3", "-", all.wall, all.cpu);
    const Figures snap = measure([&](int i) { snapToEdge(busy, Qt::Horizontal, 0, i % 1920); });
    std::printf("%-22s %-9s %12.2f %12.2f\n", "snap near pointer", "-", snap.wall, snap.cpu);
    return 0;
}
