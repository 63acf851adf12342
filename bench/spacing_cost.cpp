// The spacing mode on a 3840 x 2160 desktop: the time from the command to the mode's window
// painted on the screen (the whole desktop read once, the window made, shown and painted),
// resident memory before, during and after the mode, the run search alone on the desktop's
// picture, and the CPU per pointer move in the mode against a bare full-screen window's hover,
// moves sent to the window 2 ms apart (500 a second) with the event loop running between them.
// Prints medians; asserts nothing. Needs an X display (bench/spacing starts Xvfb).

#include "platform/Monitors.h"
#include "platform/ScreenPixels.h"
#include "ruler/Spacing.h"
#include "window/SpacingMode.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <unistd.h>
#include <vector>

namespace {

double cpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Resident memory in KiB.
long residentKiB() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.value(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024);
}

// The desktop drawn with boxes and gaps, as windows and text would leave it.
QWidget* backdrop(const QRect& desktop) {
    auto* w =
        new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    w->setGeometry(desktop);
    QPalette p = w->palette();
    QImage img(desktop.size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter painter(&img);
    for (int x = 0; x < desktop.width(); x += 160)
        for (int y = 0; y < desktop.height(); y += 90)
            painter.fillRect(x + 20, y + 15, 100, 50, QColor::fromHsv((x + y) % 360, 120, 200));
    painter.end();
    p.setBrush(QPalette::Window, QBrush(img));
    w->setPalette(p);
    w->setAutoFillBackground(true);
    return w;
}

class BareWindow : public QWidget {
public:
    BareWindow() {
        setMouseTracking(true);
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    }

protected:
    void mouseMoveEvent(QMouseEvent*) override {}
};

void settle() {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// CPU per move over `moves` moves across the window, 2 ms apart.
double perMove(QWidget& w, int moves, int round) {
    const double c0 = cpuMicros();
    for (int i = 0; i < moves; ++i) {
        const QPoint at(200 + (i * 7 + round) % 3400, 300 + (i * 3) % 1500);
        QMouseEvent e(QEvent::MouseMove, QPointF(at), QPointF(w.mapToGlobal(at)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &e);
        // 500 moves a second: what the pacer draws in between is drawn then.
        QEventLoop wait;
        QTimer::singleShot(2, Qt::PreciseTimer, &wait, &QEventLoop::quit);
        wait.exec();
    }
    return (cpuMicros() - c0) / moves;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QRect desktop = zv::desktopRect();
    QWidget* back = backdrop(desktop);
    back->show();
    settle();
    QThread::msleep(200);
    settle();

    // The start: as SpacingAid does it, from the read to the first paint.
    std::vector<double> starts;
    long before = 0, during = 0, after = 0;
    QImage kept;
    for (int round = 0; round < 7; ++round) {
        if (round == 6) before = residentKiB();
        QElapsedTimer t;
        t.start();
        zv::ScreenPixels pixels(zv::ScreenAccess::X11);
        pixels.beginHover();
        QImage picture = pixels.read(desktop);
        pixels.endHover();
        QList<QRect> monitors;
        for (const QScreen* s : QGuiApplication::screens())
            monitors.append(s->geometry());
        SpacingReading reading;
        reading.resolution = [](QPoint, zv::Axis) { return 96.0; };
        auto* mode = new SpacingMode(picture, desktop, monitors, {}, reading);
        picture = QImage();
        mode->start();
        mode->repaint();
        QApplication::sync();
        starts.push_back(t.nsecsElapsed() / 1e6);
        if (round == 6) {
            settle();
            during = residentKiB();
            std::vector<double> modeMoves, bareMoves;
            BareWindow bare;
            bare.setGeometry(desktop);
            for (int r = 0; r < 9; ++r) {
                mode->raise();
                modeMoves.push_back(perMove(*mode, 300, r));
            }
            mode->close();
            delete mode;
            settle();
            after = residentKiB();
            bare.show();
            settle();
            for (int r = 0; r < 9; ++r)
                bareMoves.push_back(perMove(bare, 300, r));
            std::printf("pointer move, CPU us: mode %.1f, bare full-screen window %.1f, "
                        "ratio %.2f\n",
                        median(modeMoves), median(bareMoves),
                        median(modeMoves) / median(bareMoves));
            bare.hide();
            zv::ScreenPixels again(zv::ScreenAccess::X11);
            again.beginHover();
            kept = again.read(desktop);
        } else {
            mode->close();
            delete mode;
            settle();
        }
    }
    // What any full-screen window of Qt's takes from show() to its first paint on the screen:
    // the floor under the mode's own start, which adds the read.
    std::vector<double> bareStarts;
    for (int round = 0; round < 7; ++round) {
        QElapsedTimer t;
        t.start();
        auto* bare = new BareWindow;
        bare->setGeometry(desktop);
        bare->show();
        bare->repaint();
        QApplication::sync();
        bareStarts.push_back(t.nsecsElapsed() / 1e6);
        delete bare;
        settle();
    }
    std::printf("start to first paint, ms (median of %zu): mode %.1f, bare full-screen window "
                "%.1f\n",
                starts.size(), median(starts), median(bareStarts));
    const double pictureKiB = double(desktop.width()) * desktop.height() * 4 / 1024;
    std::printf("resident KiB: before %ld, during %ld (+%ld; picture %.0f, +%.0f %%), after %ld "
                "(%+ld)\n",
                before, during, during - before, pictureKiB,
                100.0 * (during - before - pictureKiB) / pictureKiB, after, after - before);

    if (kept.isNull()) {
        std::printf("the screen could not be read\n");
        return 1;
    }
    // The run search alone, on the desktop's picture.
    std::vector<double> runs;
    for (int r = 0; r < 15; ++r) {
        const double c0 = cpuMicros();
        for (int i = 0; i < 200; ++i)
            spacingRun(kept, QPoint((i * 37) % kept.width(), (i * 23) % kept.height()),
                       kept.rect());
        runs.push_back((cpuMicros() - c0) / 200);
    }
    // A run through the whole width: the longest a search can be on this picture.
    QImage plain(kept.size(), QImage::Format_RGB32);
    plain.fill(Qt::white);
    std::vector<double> longest;
    for (int r = 0; r < 15; ++r) {
        const double c0 = cpuMicros();
        for (int i = 0; i < 200; ++i)
            spacingRun(plain, QPoint(i % plain.width(), i % plain.height()), plain.rect());
        longest.push_back((cpuMicros() - c0) / 200);
    }
    std::printf("run search, CPU us: on the desktop %.2f, through a plain %dx%d picture %.2f\n",
                median(runs), plain.width(), plain.height(), median(longest));
    delete back;
    return 0;
}
