// Several rulers in one program: the resident memory with 1, 4 and 16 rulers open, the
// time a further ruler takes to open (made, copied, shown and painted), and the CPU time of
// a drag of one ruler alone and with 8 others open (pointer moves sent to the ruler as the
// window system would, each followed by the event loop's work). Prints figures; asserts
// nothing. bench/rulers runs it on a private Xvfb display.

#include "platform/Application.h"
#include "window/Lineal.h"
#include "window/Rulers.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

long residentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

double cpuUs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void settle() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// CPU per pointer move of a drag of the ruler: press, `moves` moves, release.
double dragUsPerMove(TFormLineal& ruler, int moves) {
    QWidget* target = ruler.zvXYRul1;
    const QPoint grab(40, 10);
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button,
                          Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, buttons,
                      Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    };
    send(QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
    const double start = cpuUs();
    for (int i = 0; i < moves; ++i) {
        // Back and forth over 200 pixels, as a hand drags.
        const int dx = (i / 200) % 2 ? 200 - i % 200 : i % 200;
        send(QEvent::MouseMove, grab + QPoint(dx, dx / 4), Qt::NoButton, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    const double used = cpuUs() - start;
    send(QEvent::MouseButtonRelease, grab, Qt::LeftButton, Qt::NoButton);
    return used / moves;
}

} // namespace

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QTemporaryDir dir;
    settle();

    const long before = residentKb();
    zv::Rulers rulers(dir.path());
    rulers.openStored();
    settle();
    std::vector<double> opening;
    long kbAt[17] = {};
    kbAt[1] = residentKb();
    while (rulers.list().size() < 16) {
        QElapsedTimer timer;
        timer.start();
        TFormLineal* copy = rulers.openCopyOf(*rulers.list().last());
        // Until the new window has been shown and painted.
        copy->repaint();
        QCoreApplication::processEvents();
        opening.push_back(timer.nsecsElapsed() / 1e6);
        settle();
        kbAt[rulers.list().size()] = residentKb();
    }
    std::printf("resident before the first ruler: %ld kB\n", before);
    for (int n : {1, 4, 16})
        std::printf("resident with %2d rulers: %ld kB\n", n, kbAt[n]);
    std::printf("per further ruler (1 -> 16): %.0f kB\n", (kbAt[16] - kbAt[1]) / 15.0);
    std::printf("open a further ruler: median %.1f ms, max %.1f ms (%zu opened)\n", median(opening),
                *std::max_element(opening.begin(), opening.end()), opening.size());

    // A drag of the first ruler with 8 others open, then with all others closed.
    while (rulers.list().size() > 9)
        rulers.closeRuler(*rulers.list().last());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle();
    std::vector<double> with8, alone;
    for (int run = 0; run < 5; ++run)
        with8.push_back(dragUsPerMove(*rulers.first(), 2000));
    while (rulers.list().size() > 1)
        rulers.closeRuler(*rulers.list().last());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle();
    for (int run = 0; run < 5; ++run)
        alone.push_back(dragUsPerMove(*rulers.first(), 2000));
    std::printf("drag, CPU per move: alone %.1f us, with 8 others %.1f us (ratio %.2f)\n",
                median(alone), median(with8), median(with8) / median(alone));
    return 0;
}
