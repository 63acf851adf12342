/*
 * Sorts the command line into one question, one fault or nothing to say, and writes the reply.
 * `read` only classifies the arguments; `answer` picks the text for its result, sends it to the
 * output or the error stream and gives the exit status. An empty result tells the caller to go on
 * with the start. The help text takes its lists of gestures and keys from the command table, so
 * they follow changes there.
 */
#include "window/CommandLine.h"

#include "platform/Language.h"
#include "platform/QtOptions.h"
#include "platform/Version.h"
#include "settings/Location.h"
#include "settings/Names.h"
#include "window/CommandHelp.h"

#include <QtGlobal>

#include <cerrno>
#include <cstring>

namespace zv::commandline {

namespace {
// The answers come before the application object, in the environment's language.
QString said(const char* text) {
    return zv::language::text("CommandLine", text);
}
} // namespace

// Without a line end; `answer` adds it.
QString versionText() {
    return QStringLiteral("zvruler ") + QLatin1String(zv::version);
}

// The four values go in with a single arg call, which replaces the markers in one pass. A "%1"
// inside the path or the lists is therefore left as it is, which chained calls would not do.
QString helpText(const QString& settingsFile) {
    return said(
               QT_TRANSLATE_NOOP(
                   "CommandLine",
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
                   "  --version       die Version zeigen\n"
                   "  dazu die Optionen von Qt, etwa -display NAME, -platform NAME, -style NAME\n"))
        .arg(settingsFile, zv::commands::helpMouseList(), zv::commands::helpKeyList(),
             QLatin1String(zv::settings::FileName));
}

namespace {
enum class Question { None, Version, Help, Unknown, MissingValue, Stray };

// `argument` points into argv and is not owned. It stays null when there is nothing to answer.
struct Reading {
    Question question = Question::None;
    // The argument a complaint names.
    const char* argument = nullptr;
};

// Left to right: the first question or the first fault decides, as with getopt.
Reading read(int argc, const char* const* argv) {
    // Starts at 1, since argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--version") == 0) return {Question::Version, arg};
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0)
            return {Question::Help, arg};
        if (const zv::qtoptions::Option* o = zv::qtoptions::find(arg)) {
            if (!o->takesValue) continue;
            // Qt would quietly drop an option whose value is missing.
            if (i + 1 >= argc) return {Question::MissingValue, arg};
            // Steps over the value so that it is not judged itself. With "-platform offscreen
            // --version", "offscreen" is skipped and --version gets its answer.
            ++i;
            continue;
        }
        // The ruler opens no files: a word on its own is as much a slip as a wrong option.
        return {arg[0] == '-' && arg[1] != '\0' ? Question::Unknown : Question::Stray, arg};
    }
    return {};
}

// True only when every byte was taken and the flush worked. The stream may be buffered, so a full
// disk can show up no earlier than at the flush.
bool write(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream) ==
               std::size_t(bytes.size()) &&
           std::fflush(stream) == 0;
}
} // namespace

std::optional<int> answer(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
    const Reading reading = read(argc, argv);
    QString text;
    QString complaint;
    switch (reading.question) {
    case Question::None:
        // The only way out that lets the program start.
        return std::nullopt;
    case Question::Version:
        text = versionText() + QLatin1Char('\n');
        break;
    case Question::Help:
        // The settings file is looked up only here, when its path is to be shown.
        text = helpText(zv::location::settingsFile());
        break;
    case Question::Unknown:
        complaint = said(QT_TRANSLATE_NOOP("CommandLine", "unbekannte Option „%1“"));
        break;
    case Question::MissingValue:
        complaint = said(QT_TRANSLATE_NOOP("CommandLine", "der Option „%1“ fehlt ein Wert"));
        break;
    // A lone "-" ends up here as well, since `read` wants something after the dash before it
    // speaks of an option.
    case Question::Stray:
        complaint = said(QT_TRANSLATE_NOOP("CommandLine", "unerwartetes Argument „%1“"));
        break;
    }
    if (!complaint.isEmpty()) {
        // The result of this write is not used: the exit status reports the fault even if the line
        // can't be written.
        write(err, QStringLiteral("zvruler: ") +
                       complaint.arg(QString::fromLocal8Bit(reading.argument)) +
                       said(QT_TRANSLATE_NOOP("CommandLine", " (siehe zvruler --help)\n")));
        return UsageError;
    }
    // A full disk or a closed pipe must not pass for an answer.
    if (write(out, text)) return 0;
    // Kept at once, because the calls that build and write the message may change errno.
    const int error = errno;
    write(err, said(QT_TRANSLATE_NOOP("CommandLine", "zvruler: Ausgabe fehlgeschlagen: %1\n"))
                   .arg(QString::fromLocal8Bit(std::strerror(error))));
    return 1;
}

} // namespace zv::commandline
