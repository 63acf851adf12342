// Close cost: the time the ruler window takes to save its settings when it closes (the close
// and the destruction that follows it), and how many times the settings file is replaced
// on the way. Three cases: a first start without a file, a close with nothing changed but
// sixteen custom colours kept, and a close after two commands (centimetres, vertical).
// Prints medians in microseconds; asserts nothing.
//
// Run with QT_QPA_PLATFORM=offscreen when there is no display (bench/close does). The
// settings file goes into a fresh folder under the first argument, or under the system's
// temporary folder: the figures depend on the file system, since every replacement of the
// file is synced to the disk.

#include "platform/Application.h"
#include "settings/OvcIniFileStore.h"
#include "settings/ProfileFile.h"
#include "window/Lineal.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

int g_commits = 0;
// The folder of the settings file of every window made here.
QString g_folder;

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

struct Figures {
    double medianUs = 0;
    int commits = 0;
};

// Runs the case `runs` times: prepare the file, create the window (which restores), run
// the commands, then time the close and the destruction.
Figures measure(int runs, const std::function<void()>& prepare,
                const std::function<void(TFormLineal&)>& commands) {
    std::vector<double> times;
    int commits = 0;
    for (int i = 0; i < runs; ++i) {
        prepare();
        auto* w = new TFormLineal(nullptr, g_folder);
        w->restore();
        w->OvcIniFileStore->setBeforeCommitHook([] { ++g_commits; });
        commands(*w);
        g_commits = 0;
        QElapsedTimer timer;
        timer.start();
        w->close();
        delete w;
        times.push_back(double(timer.nsecsElapsed()) / 1000.0);
        commits = g_commits;
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], commits};
}

} // namespace

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    TApplication::setTitle(QStringLiteral("Zelvor Lineal"));
    int errors = 0;
    TApplication::setErrorReporter([&](const QString&, const QString&) { ++errors; });

    const QString base = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
    QTemporaryDir dir(QDir(base).filePath(QStringLiteral("zv-close-XXXXXX")));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot create a folder under %s\n", qPrintable(base));
        return 1;
    }
    g_folder = dir.path();
    const QString ini = QDir(dir.path()).filePath(QStringLiteral("zvruler.ini"));
    constexpr int kRuns = 101;

    // A file as a first close leaves it, plus sixteen custom colours.
    QFile::remove(ini);
    {
        TFormLineal w(nullptr, g_folder);
        w.restore();
        QStringList colors;
        for (int i = 0; i < 16; ++i)
            colors
                << QStringLiteral("Color%1=%2").arg(QChar('A' + i)).arg(i ? "FFFFFFFF" : "0080FF");
        w.ColorDialog1->setProperty("CustomColors", colors);
        w.close();
    }
    const QByteArray withColors = readAll(ini);

    const Figures first = measure(
        kRuns, [&] { QFile::remove(ini); }, [](TFormLineal&) {});
    const Figures unchanged = measure(
        kRuns, [&] { writeAll(ini, withColors); }, [](TFormLineal&) {});
    const Figures commands = measure(
        kRuns, [&] { writeAll(ini, withColors); },
        [](TFormLineal& w) {
            w.ZentimeterClick();
            w.VertikalClick();
        });

    std::printf("Close of the ruler window (save at closing and destruction), median of %d runs\n",
                kRuns);
    std::printf("%-34s %12s %16s\n", "", "close us", "file replaced");
    std::printf("%-34s %12.0f %16d\n", "first start, no file", first.medianUs, first.commits);
    std::printf("%-34s %12.0f %16d\n", "nothing changed, 16 custom colours", unchanged.medianUs,
                unchanged.commits);
    std::printf("%-34s %12.0f %16d\n", "two commands, 16 custom colours", commands.medianUs,
                commands.commits);
    if (errors) std::printf("(%d error messages: the folder was not writable)\n", errors);
    return 0;
}
