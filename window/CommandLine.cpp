#include "window/CommandLine.h"

#include "platform/Version.h"
#include "settings/Location.h"
#include "window/Commands.h"

#include <cerrno>
#include <cstring>

namespace zv::commandline {

QString versionText() {
    return QStringLiteral("zvruler ") + QLatin1String(zv::version);
}

QString helpText(const QString& settingsFile) {
    return QStringLiteral(
               "Aufruf: zvruler [--help | --version]\n"
               "\n"
               "Zelvor Lineal ist ein Bildschirm-Lineal: ein kleines Fenster ohne Rahmen über\n"
               "den anderen Fenstern, das Abstände in Zentimetern, Inches, Pixeln oder Picas\n"
               "misst.\n"
               "\n"
               "Maus:\n"
               "%2"
               "\n"
               "Tasten und Befehle:\n"
               "%3"
               "\n"
               "Einstellungen: %1\n"
               "  Die Datei %4 liegt neben dem Programm, wenn sie dort beschrieben\n"
               "  werden kann oder der Ordner beschreibbar ist, sonst in\n"
               "  $XDG_CONFIG_HOME/zvruler/ (ohne diese Variable in ~/.config/zvruler/).\n"
               "\n"
               "Optionen:\n"
               "  -h, --help      diese Hilfe zeigen\n"
               "  --version       die Version zeigen\n")
        .arg(settingsFile, zv::commands::helpMouseList(), zv::commands::helpKeyList(),
             QLatin1String(zv::location::fileName));
}

namespace {
enum class Question { None, Version, Help };

Question questionIn(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) return Question::Version;
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return Question::Help;
    }
    return Question::None;
}
} // namespace

std::optional<int> answer(int argc, const char* const* argv, std::FILE* out) {
    QString text;
    switch (questionIn(argc, argv)) {
    case Question::None:
        return std::nullopt;
    case Question::Version:
        text = versionText() + QLatin1Char('\n');
        break;
    case Question::Help:
        text = helpText(zv::location::settingsFile());
        break;
    }
    const QByteArray bytes = text.toUtf8();
    // A full disk or a closed pipe must not pass for an answer.
    const bool written = std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), out) ==
                             std::size_t(bytes.size()) &&
                         std::fflush(out) == 0;
    if (written) return 0;
    std::fprintf(stderr, "zvruler: Ausgabe fehlgeschlagen: %s\n", std::strerror(errno));
    return 1;
}

} // namespace zv::commandline
