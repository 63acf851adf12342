// CPU per pointer move over a 1920-pixel ruler, with edge snapping and the loupe off, with
// snapping on, with the loupe on and with both: the ruler window as the program builds it,
// moves sent to the ruler and each one's repaint (and the loupe's) done before the next, as
// for moves a frame of the screen apart (bench/hover counts what pacing to frames saves).
// The four are measured in turns within one run so that they share the machine's state;
// prints the median CPU microseconds per move of each and the ratios to "off"; asserts
// nothing. Needs an X display (bench/pointer starts Xvfb with a band below the ruler).

#include "platform/Application.h"
#include "platform/FramePacer.h"
#include "settings/OvcIniFileStore.h"
#include "window/Commands.h"
#include "window/Lineal.h"

#include <QMouseEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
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

// One sweep of moves along the ruler: CPU microseconds per move.
double sweep(TzvXYRul* ruler, int moves) {
    const double start = cpuMicros();
    for (int i = 0; i < moves; ++i) {
        const QPoint at(20 + (i * 7) % 1880, 13);
        QMouseEvent e(QEvent::MouseMove, QPointF(at), QPointF(ruler->mapToGlobal(at)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(ruler, &e);
        QApplication::processEvents();
    }
    return (cpuMicros() - start) / moves;
}

} // namespace

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    // A failure to read the screen would make the figures meaningless: say so and stop.
    TApplication::setErrorReporter([](const QString& text, const QString&) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        std::exit(1);
    });
    // The program draws a hover once a frame of the screen; here every move's drawing is
    // measured, as if each move came a frame after the last.
    FramePacer::setFrameForAll(0);
    QTemporaryDir dir;
    TFormLineal form(nullptr, dir.path());
    form.restore();
    form.setBounds(0, 0, 1920, form.Height());
    form.show();
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    TzvXYRul* ruler = form.zvXYRul1;
    Commands& commands = form.commands();
    const auto set = [&](bool snap, bool loupe) {
        // The program's own check mark (Checked), not QAction's, which stays unchecked.
        auto* snapAction = commands.action(QStringLiteral("ActionKantenFangen"));
        auto* loupeAction = commands.action(QStringLiteral("ActionLupe"));
        if (snapAction->Checked() != snap) commands.run(Cmd::KantenFangen);
        if (loupeAction->Checked() != loupe) commands.run(Cmd::Lupe);
        if (snapAction->Checked() != snap || loupeAction->Checked() != loupe) {
            std::fprintf(stderr, "The aids did not switch as asked.\n");
            std::exit(1);
        }
    };
    struct Mode {
        const char* name;
        bool snap, loupe;
        std::vector<double> runs;
    };
    std::vector<Mode> modes{{"off", false, false, {}},
                            {"snapping", true, false, {}},
                            {"loupe", false, true, {}},
                            {"both", true, true, {}}};
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    const int moves = 400;
    for (Mode& m : modes) { // warm-up
        set(m.snap, m.loupe);
        sweep(ruler, 50);
    }
    for (int r = 0; r < rounds; ++r)
        for (Mode& m : modes) {
            set(m.snap, m.loupe);
            m.runs.push_back(sweep(ruler, moves));
        }
    const double off = median(modes[0].runs);
    std::printf("CPU per pointer move over a %d-pixel ruler (median of %d x %d moves):\n",
                ruler->width(), rounds, moves);
    for (const Mode& m : modes)
        std::printf("  %-9s %8.1f us  %5.2f x off\n", m.name, median(m.runs), median(m.runs) / off);
    set(false, false);
    form.hide();
    return 0;
}
