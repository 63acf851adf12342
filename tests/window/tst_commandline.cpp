/*
 * Tests the command line at two levels. Parsing, the help text, the manual page and a failed write
 * are checked inside the test process, mostly through ask(), which hands the arguments to answer()
 * and captures both streams. The remaining tests start the built program with a prepared
 * environment and compare its exit code and output. The codes expected are 0 for an answered
 * question, 1 for a failed write or a display that cannot be used, and 2 for refused arguments; an
 * empty status from answer() means the window program is to start.
 */
#include "platform/Actions.h"
#include "settings/Location.h"
#include "tests/common/Golden.h"
#include "window/CommandLine.h"
#include "window/Commands.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

// The result of one call. The status stays empty when answer() leaves the program to start; out
// and err hold the complete bytes of the two streams.
struct Answer {
    std::optional<int> status;
    QByteArray out;
    QByteArray err;
};

// Runs the command line through answer() into memory streams.
Answer ask(const QStringList& args) {
    std::vector<QByteArray> bytes{QByteArray("zvruler")};
    for (const QString& a : args)
        bytes.push_back(a.toUtf8());
    // argv only borrows its pointers, so bytes owns the strings and has to stay alive and
    // unchanged until answer() has returned.
    std::vector<const char*> argv;
    for (const QByteArray& b : bytes)
        argv.push_back(b.constData());
    // The closing null belongs to the form main() receives but is not counted: for {"--help"} the
    // count passed is 2 while argv has three entries.
    argv.push_back(nullptr);

    char* outBuffer = nullptr;
    std::size_t outSize = 0;
    std::FILE* out = ::open_memstream(&outBuffer, &outSize);
    char* errBuffer = nullptr;
    std::size_t errSize = 0;
    std::FILE* err = ::open_memstream(&errBuffer, &errSize);
    Answer a;
    a.status = zv::commandline::answer(int(bytes.size()), argv.data(), out, err);
    // A memory stream sets its buffer and size reliably only at a flush or close, so both streams
    // are closed before they are read. The buffers then belong to the caller, which copies them by
    // size and releases them with free().
    std::fclose(out);
    std::fclose(err);
    a.out = QByteArray(outBuffer, qsizetype(outSize));
    a.err = QByteArray(errBuffer, qsizetype(errSize));
    std::free(outBuffer);
    std::free(errBuffer);
    return a;
}

// The version is joined to its neighbours at compile time, so ZV_PROJECT_VERSION has to be a
// string literal.
const QByteArray versionLine = QByteArray("zvruler " ZV_PROJECT_VERSION "\n");

using zvtest::fileBytes;
using zvtest::golden;

} // namespace

// Qt Test finds the table for a slot by the same name with _data appended and runs the slot once
// per row. A slot and its table therefore have to be renamed together.
class TestCommandLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void answers_data();
    void answers();
    void helpNamesThisRunsSettingsFile();
    void helpAndManualPageAsWritten_data();
    void helpAndManualPageAsWritten();
    void failedWriteIsAnError();
    void programAnswersWithoutDisplay_data();
    void programAnswersWithoutDisplay();
    void programRefusesUnknownOptions();
    void noDisplayEndsPlainly_data();
    void noDisplayEndsPlainly();
    void displayThatDoesNotGreetEnds_data();
    void displayThatDoesNotGreetEnds();
};

void TestCommandLine::answers_data() {
    QTest::addColumn<QStringList>("args");
    // -1: the program starts as usual.
    QTest::addColumn<int>("status");
    // Only the start of standard output. An empty value matches everything, so answers() also
    // requires empty output wherever the status is not 0.
    QTest::addColumn<QByteArray>("begins");
    // The whole of standard error.
    QTest::addColumn<QByteArray>("complaint");

    const QByteArray help("Aufruf: zvruler [--help | --version]\n");
    // Builds the whole message with its line end, because standard error is compared in full. The
    // argument goes in byte for byte as it was given.
    const auto unknown = [](const char* arg) {
        return QByteArray("zvruler: unbekannte Option „") + arg + "“ (siehe zvruler --help)\n";
    };
    const QByteArray none;
    QTest::newRow("no arguments") << QStringList() << -1 << none << none;
    QTest::newRow("--version") << QStringList{"--version"} << 0 << versionLine << none;
    QTest::newRow("--help") << QStringList{"--help"} << 0 << help << none;
    QTest::newRow("-h") << QStringList{"-h"} << 0 << help << none;
    QTest::newRow("after Qt's options")
        << QStringList{"-platform", "xcb", "--version"} << 0 << versionLine << none;
    // With two questions the first one decides: the output has to start with the help, and the
    // version is not what is printed.
    QTest::newRow("the first question counts")
        << QStringList{"--help", "--version"} << 0 << help << none;
    // The value has to be skipped along with its option; read by itself, "offscreen" would be a
    // stray word and end with status 2.
    QTest::newRow("Qt's options alone")
        << QStringList{"-platform", "offscreen"} << -1 << none << none;
    // Each with its value where it takes one, which must not be mistaken for an option.
    QTest::newRow("Qt's options, all")
        << QStringLiteral("-platform offscreen -platformpluginpath /tmp -platformtheme gtk3 "
                          "-plugin evdevtouch -qwindowgeometry 100x20+5+5 -geometry -1 "
                          "-qwindowtitle --help -title t -qwindowicon i.png -icon i.png "
                          "-session s_1 -display :0 -name lineal -visual 0x21 -style fusion "
                          "-stylesheet a.qss -qmljsdebugger port:1 -fontengine freetype "
                          "-reverse -nograb -dograb -sync -widgetcount -testability")
               .split(QLatin1Char(' '))
        << -1 << none << none;
    // In the row above, -qwindowtitle takes --help and -geometry takes -1 as its value. Reading
    // these as arguments of their own would give status 0 or 2 instead of a start.
    QTest::newRow("Qt's options with two dashes")
        << QStringList{"--display", ":0", "--reverse", "--style", "fusion"} << -1 << none << none;
    // The value is part of the same argument here, so nothing after it may be skipped. Only some
    // options take this form: -display=:0 is refused further down.
    QTest::newRow("Qt's options with =")
        << QStringList{"-style=fusion", "--stylesheet=a.qss", "-qmljsdebugger=port:1"} << -1 << none
        << none;
    QTest::newRow("unknown option")
        << QStringList{"--frobnicate"} << 2 << none << unknown("--frobnicate");
    QTest::newRow("unknown short option") << QStringList{"-x"} << 2 << none << unknown("-x");
    QTest::newRow("unknown after Qt's options")
        << QStringList{"-display", ":0", "--verbose"} << 2 << none << unknown("--verbose");
    // Arguments are judged from left to right and the first one that settles the matter wins. Here
    // --verbose comes before --help and gives 2; the next row swaps them and gives 0.
    QTest::newRow("the first fault counts")
        << QStringList{"--verbose", "--help"} << 2 << none << unknown("--verbose");
    QTest::newRow("a question before the fault")
        << QStringList{"--help", "--verbose"} << 0 << help << none;
    // A name has to match as a whole: --vers is too short and --versions too long, and both are
    // refused like any other unknown option.
    QTest::newRow("no abbreviations") << QStringList{"--vers"} << 2 << none << unknown("--vers");
    QTest::newRow("no prefixes") << QStringList{"--versions"} << 2 << none << unknown("--versions");
    QTest::newRow("no single-dash long form")
        << QStringList{"-version"} << 2 << none << unknown("-version");
    QTest::newRow("case matters") << QStringList{"--HELP"} << 2 << none << unknown("--HELP");
    QTest::newRow("no = on options without it")
        << QStringList{"-display=:0"} << 2 << none << unknown("-display=:0");
    // ask() passes the argument as UTF-8, and the complaint has to return the same bytes.
    QTest::newRow("non-ASCII named as given")
        << QStringList{"--grösse"} << 2 << none << unknown("--grösse");
    // -reverse takes no value, so it must not swallow -platform. That leaves -platform as the last
    // argument with nothing after it, which gets a message of its own.
    QTest::newRow("value missing")
        << QStringList{"-reverse", "-platform"} << 2 << none
        << QByteArray("zvruler: der Option „-platform“ fehlt ein Wert (siehe zvruler --help)\n");
    QTest::newRow("stray word")
        << QStringList{"datei.txt"} << 2 << none
        << QByteArray("zvruler: unerwartetes Argument „datei.txt“ (siehe zvruler --help)\n");
    // A single dash counts as a word and not as an option, so the complaint is the one for stray
    // arguments.
    QTest::newRow("a lone dash")
        << QStringList{"-"} << 2 << none
        << QByteArray("zvruler: unerwartetes Argument „-“ (siehe zvruler --help)\n");
}

void TestCommandLine::answers() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QByteArray, begins);
    QFETCH(QByteArray, complaint);
    const Answer a = ask(args);
    // An empty status becomes -1, the table's mark for a program that goes on to start.
    QCOMPARE(a.status.value_or(-1), status);
    QVERIFY2(a.out.startsWith(begins), a.out.constData());
    // This covers starting as well as refusing: only an answered question may write to standard
    // output.
    if (status != 0) QVERIFY(a.out.isEmpty());
    // The version line is compared completely. For the help this test looks only at the beginning;
    // helpAndManualPageAsWritten() compares the full text.
    if (begins == versionLine) QCOMPARE(a.out, versionLine);
    QCOMPARE(a.err, complaint);
}

void TestCommandLine::helpNamesThisRunsSettingsFile() {
    const QString text = QString::fromUtf8(ask({"--help"}).out);
    QVERIFY2(text.contains(QStringLiteral("Einstellungen: ") + zv::location::settingsFile() +
                           QLatin1Char('\n')),
             qPrintable(text));
    // Every command of the table with every key and the caption its menu row shows, in the
    // table's order, and every mouse gesture.
    qsizetype from = 0;
    // The search resumes at the previous caption's position, and the new one has to lie beyond it.
    // A missing caption gives -1 and fails, as does one that appears only before its predecessor,
    // so the order of the table is checked along with its content.
    for (const zv::commands::Command& c : zv::commands::table()) {
        if (c.kind != zv::commands::RowKind::Command) continue;
        const qsizetype at = text.indexOf(c.caption + QLatin1Char(':'), from);
        QVERIFY2(at > from, qPrintable(c.caption));
        from = at;
        // The key is looked for anywhere in the text; that it stands beside the right caption is
        // checked by the written-out rows below.
        for (const QKeyCombination key : c.keys)
            QVERIFY2(text.contains(zv::shortCutToText(key)), qPrintable(c.caption));
    }
    for (const zv::commands::Gesture& g : zv::commands::gestures())
        QVERIFY2(text.contains(g.what), qPrintable(g.what));
    // What the user must find, written out: each key beside its command's caption.
    const QList<std::pair<const char*, const char*>> rows = {
        {"Strg+Z", "Zentimeter"},
        {"Strg+I", "Inches"},
        {"Strg+X", "Pixel"},
        {"Strg+C", "Picas"},
        {"Strg+O", "Offset"},
        {"Strg+A", "Vertikal"},
        {"Strg+V", "Vordergrund"},
        {"Strg+F", "Farbe"},
        {"Strg+S", "Schrift"},
        {"Strg+G", "Grösse"},
        {"Strg+T", "Transparenz"},
        {"Strg+U", "ueber..."},
        {"Alt+F4", "Beenden"},
        {"(nur im Menü)", "Zeigerposition anzeigen"},
        {"Umsch+Strg+C", "Messwert kopieren"},
        {"Umsch+Strg+F", "Farbe kopieren"},
        {"(nur im Menü)", "Markierungen löschen"},
        {"Strg+K", "Kanten fangen"},
        {"Strg+L", "Lupe"},
        {"(nur im Menü)", "Echte Grösse"},
        {"(nur im Menü)", "Kalibrieren …"},
        {"(nur im Menü)", "Massstab …"},
        {"(nur im Menü)", "Winkel …"},
        {"(nur im Menü)", "Länge …"},
        {"Strg+N", "Neues Lineal"},
        {"Strg+W", "Lineal schliessen"},
    };
    // A row starts a line with two spaces, then come the key, at least one space, the caption, a
    // colon and a space. Escaping is needed because the plus in "Strg+Z" and the brackets in "(nur
    // im Menü)" would otherwise act as pattern signs. The line start is spelt out because ^ alone
    // matches only at the beginning of the text.
    for (const auto& [key, caption] : rows) {
        const QString row =
            QRegularExpression::escape(QString::fromUtf8(key)) + QStringLiteral(" +") +
            QRegularExpression::escape(QString::fromUtf8(caption)) + QStringLiteral(": ");
        QVERIFY2(QRegularExpression(QStringLiteral("(^|\\n)  ") + row).match(text).hasMatch(),
                 qPrintable(QString::fromUtf8(key) + u' ' + QString::fromUtf8(caption)));
    }
    // The rows that were once missing, spelt as the menu spells them.
    for (const char* key : {"Umsch+Strg+C", "Strg+Rechts", "Umsch+Strg+Links", "Nach-oben",
                            "mittlere Taste", "Zeigerposition anzeigen", "Inches: "})
        QVERIFY2(text.contains(QString::fromUtf8(key)), key);
    QVERIFY(!text.contains(QStringLiteral("Zoll")));
    // Fits a terminal of 80 columns.
    for (const QString& line : text.split(QLatin1Char('\n')))
        QVERIFY2(line.size() <= 80, qPrintable(line));
}

// Both are made from the command table and the constants the program acts by; made anew,
// they must still say, byte for byte, what the user has read so far.
void TestCommandLine::helpAndManualPageAsWritten_data() {
    QTest::addColumn<QByteArray>("made");
    QTest::addColumn<QByteArray>("written");
    // The settings path is a parameter of helpText(), so a fixed one makes the text the same on
    // every machine and comparable with the stored file.
    QTest::newRow("--help") << zv::commandline::helpText(
                                   QStringLiteral("/home/anna/.config/zvruler/zvruler.ini"))
                                   .toUtf8()
                            << golden("help.txt");
    // The page's own text is the configured template's; the lists take the places marked.
    QByteArray page = fileBytes(QStringLiteral(ZV_MANPAGE_TEMPLATE));
    // The marker is replaced together with its line end, so the stored list has to bring its own.
    // Where a marker is not found, replace() leaves the page as it is and the list is absent from
    // the expected text.
    page.replace(QByteArray(".\\\" zv-mouse\n"), golden("man-mouse.roff"));
    page.replace(QByteArray(".\\\" zv-keys\n"), golden("man-keys.roff"));
    QTest::newRow("manual page") << fileBytes(QStringLiteral(ZV_MANPAGE)) << page;
}

void TestCommandLine::helpAndManualPageAsWritten() {
    QFETCH(QByteArray, made);
    QFETCH(QByteArray, written);
    // Line by line, so that a failure shows the first line that differs.
    QCOMPARE(made.split('\n'), written.split('\n'));
}

void TestCommandLine::failedWriteIsAnError() {
    // Writes to this device fail as if the disk were full. The stream is buffered, so a short text
    // may fail only when it is flushed; the status has to report that before the fclose() below.
    std::FILE* full = std::fopen("/dev/full", "w");
    if (!full) QSKIP("no /dev/full");
    const char* argv[] = {"zvruler", "--help", nullptr};
    const std::optional<int> status = zv::commandline::answer(2, argv, full);
    std::fclose(full);
    QCOMPARE(status, std::optional<int>(1));
}

void TestCommandLine::programAnswersWithoutDisplay_data() {
    QTest::addColumn<QString>("arg");
    QTest::addColumn<QByteArray>("begins");
    QTest::newRow("--version") << QStringLiteral("--version") << versionLine;
    QTest::newRow("--help") << QStringLiteral("--help")
                            << QByteArray("Aufruf: zvruler [--help | --version]\n");
}

void TestCommandLine::programAnswersWithoutDisplay() {
    QFETCH(QString, arg);
    QFETCH(QByteArray, begins);
    // A copy in a folder of its own, to see that answering writes nothing.
    QTemporaryDir dir;
    // The help is expected to name a settings file beside the executable, so the copy's folder
    // also determines the path checked further down.
    const QString exe = dir.filePath(QStringLiteral("zvruler"));
    QVERIFY(QFile::copy(QStringLiteral(ZV_RULER_EXE), exe));

    QProcess p;
    // setProcessEnvironment() replaces the whole environment, so the changes are made to a copy of
    // the current one, which keeps the other variables the program may need to start.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With no display to reach, the X11 platform would abort the program at once if the
    // application object were created.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Set explicitly so that a platform chosen for the test run itself, such as offscreen, is not
    // inherited; that one could start without a display and would prove nothing.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    p.setProcessEnvironment(env);
    p.start(exe, {arg});
    QVERIFY(p.waitForFinished(10000));
    // The exit code means something only after a normal end, so the kind of end is checked first.
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    const QByteArray out = p.readAllStandardOutput();
    QVERIFY2(out.startsWith(begins), out.constData());
    QCOMPARE(p.readAllStandardError(), QByteArray());
    // The path is compared in the file system's encoding, as bytes, because the output was read as
    // bytes.
    if (arg == QLatin1String("--help"))
        QVERIFY2(out.contains("Einstellungen: " + QFile::encodeName(dir.path()) + "/zvruler.ini\n"),
                 out.constData());
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("zvruler")});
}

void TestCommandLine::programRefusesUnknownOptions() {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Refused before any display is needed.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    p.setProcessEnvironment(env);
    // The valid option and its value come first, so the refusal also shows that parsing went on
    // past them to the unknown one.
    p.start(QStringLiteral(ZV_RULER_EXE),
            {QStringLiteral("-style"), QStringLiteral("fusion"), QStringLiteral("--frobnicate")});
    QVERIFY(p.waitForFinished(10000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 2);
    QCOMPARE(p.readAllStandardOutput(), QByteArray());
    QCOMPARE(p.readAllStandardError(),
             QByteArray("zvruler: unbekannte Option „--frobnicate“ (siehe zvruler --help)\n"));
}

void TestCommandLine::noDisplayEndsPlainly_data() {
    QTest::addColumn<QStringList>("args");
    // Variables to set; an empty value removes the variable.
    QTest::addColumn<QStringList>("environment");
    // The text expected between the brackets of the message; noDisplayEndsPlainly() supplies the
    // rest.
    QTest::addColumn<QString>("reason");
    // Whether the hint about XWayland has to follow the reason.
    QTest::addColumn<bool>("wayland");

    // The base for the rows. Settings are applied in order, so a later entry for the same name
    // wins: "DISPLAY=" followed by "DISPLAY=:59999" leaves :59999 set.
    const QStringList noDisplay{
        "DISPLAY=", "WAYLAND_DISPLAY=", "XDG_SESSION_TYPE=", "QT_QPA_PLATFORM=xcb"};
    QTest::newRow("DISPLAY unset")
        << QStringList() << noDisplay << "DISPLAY ist nicht gesetzt" << false;
    // Display 59999 would need a server listening on port 65999 or its socket.
    QTest::newRow("DISPLAY wrong") << QStringList() << (noDisplay + QStringList{"DISPLAY=:59999"})
                                   << "X-Display „:59999“ nicht erreichbar" << false;
    // The option takes precedence over the variable, so the message has to name :59998 and not
    // :59999. Its port would be 6000 + 59998 = 65998, above 65535, the highest there is.
    QTest::newRow("-display wrong, DISPLAY too")
        << QStringList{"-display", ":59998"} << (noDisplay + QStringList{"DISPLAY=:59999"})
        << "X-Display „:59998“ nicht erreichbar" << false;
    // Here too the option wins: offscreen from the variable would need no display, yet the program
    // has to end over "nosuch".
    QTest::newRow("no such platform") << QStringList{"-platform", "nosuch"}
                                      << (noDisplay + QStringList{"QT_QPA_PLATFORM=offscreen"})
                                      << "Plattform „nosuch“ nicht vorhanden" << false;
    // Everything from the colon on is arguments for the platform, so the message names only the
    // part before it.
    QTest::newRow("no such platform, with arguments")
        << QStringList{"--platform", "nosuch:fontengine=freetype"} << noDisplay
        << "Plattform „nosuch“ nicht vorhanden" << false;
    // The entries are separated by semicolons, and the reasons appear in the same order, joined by
    // a comma.
    QTest::newRow("each of a list tried")
        << QStringList() << (noDisplay + QStringList{"QT_QPA_PLATFORM=nosuch;xcb"})
        << "Plattform „nosuch“ nicht vorhanden, DISPLAY ist nicht gesetzt" << false;
    // The program picks xcb itself there, which needs XWayland's display.
    QTest::newRow("Wayland without XWayland")
        << QStringList() << (noDisplay + QStringList{"QT_QPA_PLATFORM=", "WAYLAND_DISPLAY=w-9"})
        << "DISPLAY ist nicht gesetzt" << true;
    // The session type alone is enough for the hint; WAYLAND_DISPLAY is removed by the base list.
    QTest::newRow("Wayland session type")
        << QStringList()
        << (noDisplay + QStringList{"QT_QPA_PLATFORM=", "XDG_SESSION_TYPE=wayland"})
        << "DISPLAY ist nicht gesetzt" << true;
}

void TestCommandLine::noDisplayEndsPlainly() {
    QFETCH(QStringList, args);
    QFETCH(QStringList, environment);
    QFETCH(QString, reason);
    QFETCH(bool, wayland);
    QTemporaryDir dir;
    const QString exe = dir.filePath(QStringLiteral("zvruler"));
    QVERIFY(QFile::copy(QStringLiteral(ZV_RULER_EXE), exe));

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& setting : environment) {
        // The name ends at the first equals sign and the value is all that follows, so a value may
        // contain further equals signs.
        const QString name = setting.section(QLatin1Char('='), 0, 0);
        const QString value = setting.section(QLatin1Char('='), 1);
        if (value.isEmpty())
            env.remove(name);
        else
            env.insert(name, value);
    }
    p.setProcessEnvironment(env);
    // Anything written relative to the working directory also lands in the folder that is listed
    // at the end.
    p.setWorkingDirectory(dir.path());
    p.start(exe, args);
    QVERIFY(p.waitForFinished(10000));
    // Not Qt's abort (a crash, 134 from a shell) but an ordinary end.
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 1);
    QCOMPARE(p.readAllStandardOutput(), QByteArray());
    // Standard error is compared as a whole, so this one line has to be all the program prints
    // there; a further message from Qt or xcb would fail the test.
    QString expected =
        QStringLiteral("zvruler: keine Anzeige, auf der das Lineal erscheinen kann (%1)")
            .arg(reason);
    if (wayland) expected += QStringLiteral("; unter Wayland braucht das Lineal XWayland");
    QCOMPARE(QString::fromUtf8(p.readAllStandardError()), expected + QLatin1Char('\n'));
    // Nothing written: no settings file beside the program, no core file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("zvruler")});
}

// An X display whose socket accepts and then says nothing, or nothing xcb takes for a
// greeting: the program does not wait for it for good, and a signal ends it while it waits.
void TestCommandLine::displayThatDoesNotGreetEnds_data() {
    // Sent once the connection is accepted; an empty value sends nothing. The bytes include zeros,
    // so the rows state lengths where a C string would stop early: 8 header bytes and 4 of "junk"
    // make 12. The header's last two bytes, 0 and 1, read as little-endian 256, and X counts this
    // length in units of four bytes, hence 1024.
    QTest::addColumn<QByteArray>("greeting");
    // Whether SIGTERM is sent during the wait. Such a row leaves the reason empty, because the
    // test returns before comparing any message.
    QTest::addColumn<bool>("signal");
    QTest::addColumn<QString>("reason");
    const QString silent = QStringLiteral("antwortet nicht");
    QTest::newRow("silent") << QByteArray() << false << silent;
    // A "success" header announcing 1 KiB of setup, then only four bytes of it.
    QTest::newRow("greeting cut short")
        << QByteArray("\1\0\13\0\0\0\0\1junk", 12) << false << silent;
    // Eight bytes that are no greeting and announce nothing more after them.
    QTest::newRow("garbage") << (QByteArray("nonsen") + QByteArray(2, '\0')) << false
                             << QStringLiteral("nicht erreichbar");
    QTest::newRow("silent, SIGTERM while waiting") << QByteArray() << true << QString();
}

void TestCommandLine::displayThatDoesNotGreetEnds() {
    QFETCH(QByteArray, greeting);
    QFETCH(bool, signal);
    QFETCH(QString, reason);
    // Display N over TCP is port 6000 + N; take one that is free here.
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    QVERIFY(listener >= 0);
    // A failed QVERIFY or QCOMPARE returns from the function at once, so the socket is closed by a
    // guard and not by a call at the end.
    const auto closeListener = qScopeGuard([listener] { ::close(listener); });
    // Tries displays 100 to 199, that is ports 6100 to 6199, until a bind succeeds. If none does,
    // the loop leaves display at 200, which the check after it reports.
    int display = 100;
    for (; display < 200; ++display) {
        sockaddr_in at = {};
        at.sin_family = AF_INET;
        at.sin_port = htons(quint16(6000 + display));
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(listener, reinterpret_cast<const sockaddr*>(&at), sizeof at) == 0) break;
    }
    QVERIFY(display < 200);
    // Listening has to begin before the program starts, or its connection would be refused and the
    // wait under test would not come about.
    QCOMPARE(::listen(listener, 1), 0);
    QTemporaryDir dir;
    const QString exe = dir.filePath(QStringLiteral("zvruler"));
    QVERIFY(QFile::copy(QStringLiteral(ZV_RULER_EXE), exe));

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Naming the host makes xcb connect over TCP to the listener; ":100" alone would mean the
    // local display socket.
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral("127.0.0.1:%1").arg(display));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("XDG_SESSION_TYPE"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir.path());
    p.start(exe);
    // accept() would block for good if the program never connected. poll() limits that to 20
    // seconds and returns 1 when a connection is waiting.
    pollfd waiting = {listener, POLLIN, 0};
    QCOMPARE(::poll(&waiting, 1, 20000), 1);
    const int peer = ::accept(listener, nullptr, nullptr);
    QVERIFY(peer >= 0);
    // The connection stays open until the test ends. Closed earlier, it would show the program an
    // end of the stream instead of silence.
    const auto closePeer = qScopeGuard([peer] { ::close(peer); });
    if (!greeting.isEmpty())
        QCOMPARE(::write(peer, greeting.constData(), size_t(greeting.size())),
                 ssize_t(greeting.size()));
    // Sent only after the connection was accepted, so the program has already reached the display
    // when the signal arrives.
    if (signal) QCOMPARE(::kill(pid_t(p.processId()), SIGTERM), 0);
    // Without a signal the program has to give up by itself within this time; the peer sends
    // nothing further and does not hang up.
    QVERIFY(p.waitForFinished(20000));
    if (signal) {
        // Ended by the signal itself, not by the end of the wait.
        QCOMPARE(p.exitStatus(), QProcess::CrashExit);
        // For a process ended by a signal, QProcess gives the signal's number here on Unix.
        QCOMPARE(p.exitCode(), SIGTERM);
        return;
    }
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(p.readAllStandardError()),
             QStringLiteral("zvruler: keine Anzeige, auf der das Lineal erscheinen kann "
                            "(X-Display „127.0.0.1:%1“ %2)\n")
                 .arg(display)
                 .arg(reason));
}

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
