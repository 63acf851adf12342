// Writes the manual page: the configured page with its mouse and key lists taken from the
// program's table of commands, so the page lists what the program does, in the page's
// language (German, the table's own, unless another is named).
#include "platform/Language.h"
#include "window/CommandHelp.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QString>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s <page.in> <page> [<language>]\n", argv[0]);
        return 2;
    }
    int appArgc = 1;
    QCoreApplication app(appArgc, argv);
    const QString language = argc == 4 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("de");
    if (language != QLatin1String("de") && !zv::language::catalogues().contains(language)) {
        std::fprintf(stderr, "%s: no catalogue for %s\n", argv[0], argv[3]);
        return 1;
    }
    zv::language::installLanguage(language);
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    QString page = QString::fromUtf8(in.readAll());
    const QString mouse = QStringLiteral(".\\\" zv-mouse\n");
    const QString keys = QStringLiteral(".\\\" zv-keys\n");
    if (!page.contains(mouse) || !page.contains(keys)) {
        std::fprintf(stderr, "%s: %s lacks the places of the lists\n", argv[0], argv[1]);
        return 1;
    }
    page.replace(mouse, zv::commands::manMouseList());
    page.replace(keys, zv::commands::manKeyList());
    QSaveFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(page.toUtf8()) < 0 || !out.commit()) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
