// Settings size: the time a settings file near the 4 MiB limit costs the ruler window at
// its start (the window made and its settings restored) and at its close (a changed unit
// saved, the window destroyed), and the time of the aids' settings alone (restored, one
// monitor recalibrated, saved in one write). One row per shape of file:
//   one big section     [Kalibrierung] with about 140,000 monitors
//   many sections       about 170,000 small sections, "Lineal" last
//   many duplicates     [Lineal] and [Kalibrierung], each key repeated about 70,000 times
// Prints medians in milliseconds; asserts nothing.
//
// Run with QT_QPA_PLATFORM=offscreen when there is no display (bench/settings does). The
// files go into a fresh folder under the system's temporary folder. The first argument
// sets the number of runs per figure (default 5).

#include "platform/Application.h"
#include "settings/Extras.h"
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

// Room below the limit for what a save adds.
qsizetype kSize = ProfileFile::MaxFileSize - 4096;

const QByteArray Lineal = "[Lineal]\r\n"
                          "Vertikal.Checked=False\r\n"
                          "zvXYRul1.Units=unPixel\r\n"
                          "NormalPos=100,100,625,127\r\n"
                          "PixelsPerInch=96\r\n";

void fill(QByteArray& text, const std::function<QByteArray(int)>& line, qsizetype upTo) {
    for (int i = 0; text.size() < upTo; ++i)
        text += line(i);
}

QByteArray oneBigSection() {
    QByteArray text = Lineal + "[Kalibrierung]\r\n";
    fill(
        text, [](int i) { return "DP-" + QByteArray::number(i) + " 2560x1440=108.79;108.79\r\n"; },
        kSize);
    return text;
}

QByteArray manySections() {
    QByteArray text = "[Kalibrierung]\r\nDP-1 2560x1440=108.79;108.79\r\n";
    fill(
        text, [](int i) { return "[S" + QByteArray::number(i) + "]\r\nk=v\r\n"; },
        kSize - Lineal.size());
    return text + Lineal;
}

QByteArray manyDuplicates() {
    QByteArray text = Lineal;
    fill(
        text, [](int) { return QByteArray("zvXYRul1.Units=unCM\r\n"); }, kSize / 2);
    text += "[Kalibrierung]\r\n";
    fill(
        text, [](int) { return QByteArray("DP-1 2560x1440=108.79;108.79\r\n"); }, kSize);
    return text;
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double msSince(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    TApplication::setTitle(QStringLiteral("Zelvor Lineal"));
    int errors = 0;
    TApplication::setErrorReporter([&](const QString&, const QString&) { ++errors; });
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    if (argc > 2) kSize = std::clamp<qsizetype>(atoll(argv[2]) * 1024, 1024, kSize);
    const int only = argc > 3 ? atoi(argv[3]) : 0;

    QTemporaryDir dir(QDir(QDir::tempPath()).filePath(QStringLiteral("zv-size-XXXXXX")));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot create a temporary folder\n");
        return 1;
    }
    const QString ini = QDir(dir.path()).filePath(QStringLiteral("zvruler.ini"));

    struct Shape {
        const char* name;
        QByteArray text;
    };
    const std::vector<Shape> shapes{{"one big section", oneBigSection()},
                                    {"many sections", manySections()},
                                    {"many duplicates", manyDuplicates()}};

    std::printf("%-16s %9s %10s %10s %12s\n", "file", "bytes", "start ms", "close ms", "aids ms");
    for (size_t n = 0; n < shapes.size(); ++n) {
        const Shape& shape = shapes[n];
        if (only && size_t(only) != n + 1) continue;
        std::vector<double> starts, closes, aids;
        for (int i = 0; i < runs; ++i) {
            writeAll(ini, shape.text);
            QElapsedTimer timer;
            timer.start();
            auto* w = new TFormLineal(nullptr, dir.path());
            w->restore();
            starts.push_back(msSince(timer));
            w->ZentimeterClick();
            timer.restart();
            w->close();
            delete w;
            closes.push_back(msSince(timer));

            writeAll(ini, shape.text);
            TOvcIniFileStore store;
            store.setDirectory(dir.path());
            timer.restart();
            {
                StoreOpener open(&store);
                Extras extras;
                extras.restore(store);
                extras.setCalibration(QStringLiteral("DP-1 2560x1440"), zv::Axis::Horizontal,
                                      110.0);
                extras.save(store);
                open.finish();
            }
            aids.push_back(msSince(timer));
        }
        std::printf("%-16s %9lld %10.1f %10.1f %12.1f\n", shape.name,
                    static_cast<long long>(shape.text.size()), median(starts), median(closes),
                    median(aids));
        std::fflush(stdout);
    }
    if (errors) std::printf("%d error messages\n", errors);
    return 0;
}
