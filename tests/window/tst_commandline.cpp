#include "platform/Actions.h"
#include "settings/Location.h"
#include "window/CommandLine.h"
#include "window/Commands.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Answer {
    std::optional<int> status;
    QByteArray out;
};

// Runs the command line through answer() into a memory stream.
Answer ask(const QStringList& args) {
    std::vector<QByteArray> bytes{QByteArray("zvruler")};
    for (const QString& a : args)
        bytes.push_back(a.toUtf8());
    std::vector<const char*> argv;
    for (const QByteArray& b : bytes)
        argv.push_back(b.constData());
    argv.push_back(nullptr);

    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* out = ::open_memstream(&buffer, &size);
    Answer a;
    a.status = zv::commandline::answer(int(bytes.size()), argv.data(), out);
    std::fclose(out);
    a.out = QByteArray(buffer, qsizetype(size));
    std::free(buffer);
    return a;
}

const QByteArray versionLine = QByteArray("zvruler " ZV_PROJECT_VERSION "\n");

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void answers_data();
    void answers();
    void helpNamesThisRunsSettingsFile();
    void failedWriteIsAnError();
    void programAnswersWithoutDisplay_data();
    void programAnswersWithoutDisplay();
};

void TestCommandLine::answers_data() {
    QTest::addColumn<QStringList>("args");
    // -1: the program starts as usual.
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("begins");

    const QByteArray help("Aufruf: zvruler [--help | --version]\n");
    QTest::newRow("no arguments") << QStringList() << -1 << QByteArray();
    QTest::newRow("--version") << QStringList{"--version"} << 0 << versionLine;
    QTest::newRow("--help") << QStringList{"--help"} << 0 << help;
    QTest::newRow("-h") << QStringList{"-h"} << 0 << help;
    QTest::newRow("after Qt's options")
        << QStringList{"-platform", "xcb", "--version"} << 0 << versionLine;
    QTest::newRow("the first question counts") << QStringList{"--help", "--version"} << 0 << help;
    QTest::newRow("Qt's options alone")
        << QStringList{"-platform", "offscreen"} << -1 << QByteArray();
    QTest::newRow("unknown arguments ignored")
        << QStringList{"--verbose", "datei.txt"} << -1 << QByteArray();
    QTest::newRow("no abbreviations") << QStringList{"--vers"} << -1 << QByteArray();
    QTest::newRow("no prefixes") << QStringList{"--versions"} << -1 << QByteArray();
    QTest::newRow("no single-dash long form") << QStringList{"-version"} << -1 << QByteArray();
    QTest::newRow("case matters") << QStringList{"--HELP"} << -1 << QByteArray();
}

void TestCommandLine::answers() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QByteArray, begins);
    const Answer a = ask(args);
    QCOMPARE(a.status.value_or(-1), status);
    QVERIFY2(a.out.startsWith(begins), a.out.constData());
    if (status < 0) QVERIFY(a.out.isEmpty());
    if (begins == versionLine) QCOMPARE(a.out, versionLine);
}

void TestCommandLine::helpNamesThisRunsSettingsFile() {
    const QString text = QString::fromUtf8(ask({"--help"}).out);
    QVERIFY2(text.contains(QStringLiteral("Einstellungen: ") + zv::location::settingsFile() +
                           QLatin1Char('\n')),
             qPrintable(text));
    // Every command of the table with every key and the caption its menu row shows, in the
    // table's order, and every mouse gesture.
    qsizetype from = 0;
    for (const zv::commands::Command& c : zv::commands::table()) {
        if (c.kind != zv::commands::RowKind::Command) continue;
        const qsizetype at = text.indexOf(c.caption + QLatin1Char(':'), from);
        QVERIFY2(at > from, qPrintable(c.caption));
        from = at;
        for (const QKeyCombination key : c.keys)
            QVERIFY2(text.contains(zv::shortCutToText(key)), qPrintable(c.caption));
    }
    for (const zv::commands::Gesture& g : zv::commands::gestures())
        QVERIFY2(text.contains(g.what), qPrintable(g.what));
    // The rows that were once missing, spelt as the menu spells them.
    for (const char* key : {"Umsch+Strg+C", "Strg+Rechts", "Umsch+Strg+Links", "Nach-oben",
                            "mittlere Taste", "Zeigerposition anzeigen", "Inches: "})
        QVERIFY2(text.contains(QString::fromUtf8(key)), key);
    QVERIFY(!text.contains(QStringLiteral("Zoll")));
    // Fits a terminal of 80 columns.
    for (const QString& line : text.split(QLatin1Char('\n')))
        QVERIFY2(line.size() <= 80, qPrintable(line));
}

void TestCommandLine::failedWriteIsAnError() {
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
    const QString exe = dir.filePath(QStringLiteral("zvruler"));
    QVERIFY(QFile::copy(QStringLiteral(ZV_RULER_EXE), exe));

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With no display to reach, the X11 platform would abort the program at once if the
    // application object were created.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    p.setProcessEnvironment(env);
    p.start(exe, {arg});
    QVERIFY(p.waitForFinished(10000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    const QByteArray out = p.readAllStandardOutput();
    QVERIFY2(out.startsWith(begins), out.constData());
    QCOMPARE(p.readAllStandardError(), QByteArray());
    if (arg == QLatin1String("--help"))
        QVERIFY2(out.contains("Einstellungen: " + QFile::encodeName(dir.path()) + "/zvruler.ini\n"),
                 out.constData());
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("zvruler")});
}

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
