#include "FolderWatch.h"
#include "XDriver.h"
#include "tests/common/UnusableFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <csignal>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace e2e;

namespace {

// A vertical ruler of 27 x 600 at (300, 200) with sixteen custom colours, written in forms
// that a save writes differently ("true", "$8000", no "Color" key), so that every close
// rewrites the file.
QByteArray oldFile() {
    QByteArray ini = "[Lineal]\r\nVertikal.Checked=true\r\nzvXYRul1.Color=$8000\r\n"
                     "zvXYRul1.PositionH=alhNone\r\nzvXYRul1.PositionV=alvRight\r\n"
                     "zvXYRul1.Width=27\r\nzvXYRul1.Height=600\r\nzvXYRul1.Units=unCM\r\n"
                     "Flags=0\r\nShowCmd=1\r\nNormalPos=300,200,327,800\r\nPixelsPerInch=96\r\n"
                     "[Lineal.ColorDialog1.CustomColors]\r\nCount=16\r\nItem0=ColorA=0080FF\r\n";
    for (int i = 1; i < 16; ++i)
        ini += QStringLiteral("Item%1=Color%2=FFFFFFFF\r\n").arg(i).arg(QChar('A' + i)).toLatin1();
    return ini;
}

} // namespace

// The program's end when no one closes it through its window.
class TestE2eTermination : public QObject {
    Q_OBJECT

    XSession m_x;

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_x.isOpen(), "no X display; run through with-xvfb"); }

    // With a settings file that cannot be written, a signal still ends the program: the
    // messages go to standard error instead of into boxes that no one would answer. A
    // FIFO, a device or a huge file in place of the file neither blocks nor slows the
    // start, and is left as it was.
    void signalEndsInSpiteOfUnwritableSettings_data() {
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("kind");
        QTest::newRow("SIGTERM, folder") << int(SIGTERM) << "folder";
        QTest::newRow("SIGINT, folder") << int(SIGINT) << "folder";
        QTest::newRow("SIGHUP, folder") << int(SIGHUP) << "folder";
        QTest::newRow("SIGTERM, FIFO") << int(SIGTERM) << "fifo";
        QTest::newRow("SIGTERM, link to /dev/zero") << int(SIGTERM) << "zero";
        QTest::newRow("SIGTERM, 50 MB file") << int(SIGTERM) << "50MB";
    }
    void signalEndsInSpiteOfUnwritableSettings() {
        QFETCH(int, signal);
        QFETCH(QString, kind);
        Ruler ruler(m_x);
        QVERIFY(ruler.prepare());
        const QByteArray ini = QFile::encodeName(ruler.iniPath());
        // The 50 MB file begins with settings that would make the ruler vertical, were the
        // file read.
        QVERIFY(zvtest::placeUnusable(ruler.iniPath(), kind, oldFile()));
        struct stat before = {};
        QCOMPARE(::lstat(ini.constData(), &before), 0);
        ruler.captureStandardError();
        QVERIFY(ruler.launch());
        QCOMPARE(m_x.geometry(ruler.window()), QRect(0, 0, 525, 27));
        QVERIFY(::kill(pid_t(ruler.pid()), signal) == 0);
        QVERIFY(ruler.waitFinished());
        QCOMPARE(ruler.endSignal(), 0);
        QCOMPARE(ruler.exitCode(), 0);

        // Once: not for each part of the settings, nor again at the end.
        const QString path = QFileInfo(ruler.dir()).canonicalFilePath() + "/zvruler.ini";
        const QByteArray message =
            QStringLiteral("nach %1 kann nicht geschrieben werden.").arg(path).toLocal8Bit();
        QList<QByteArray> messages;
        for (const QByteArray& line : ruler.standardError().split('\n'))
            if (line.contains("kann nicht geschrieben")) messages << line;
        QCOMPARE(messages, QList<QByteArray>(1, message));
        struct stat after = {};
        QCOMPARE(::lstat(ini.constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_size, before.st_size);
        QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    }

    // A signal while a modal window is open ends its loop too: here the colour dialog, and
    // the first error box of a close by the user, whose remaining messages then go to
    // standard error.
    void signalEndsWhileModalWindowIsOpen_data() {
        QTest::addColumn<bool>("unwritable");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("messagesOnStandardError");
        QTest::newRow("colour dialog") << false << "ctrl+f" << 0;
        // The box shows the first message; standard error has the failure once more.
        QTest::newRow("error box of Beenden") << true << "alt+F4" << 1;
    }
    void signalEndsWhileModalWindowIsOpen() {
        QFETCH(bool, unwritable);
        QFETCH(QString, key);
        QFETCH(int, messagesOnStandardError);
        Ruler ruler(m_x);
        QVERIFY(ruler.prepare());
        if (unwritable) QVERIFY(QDir(ruler.dir()).mkdir(QStringLiteral("zvruler.ini")));
        ruler.captureStandardError();
        QVERIFY(ruler.launch());
        QVERIFY(m_x.focus(ruler.window()));
        m_x.key(key);
        QVERIFY(waitFor([&] { return !ruler.otherWindows().empty(); }));
        QCOMPARE(ruler.otherWindows().size(), size_t(1));
        QVERIFY(::kill(pid_t(ruler.pid()), SIGTERM) == 0);
        QVERIFY(ruler.waitFinished());
        QCOMPARE(ruler.endSignal(), 0);
        QCOMPARE(ruler.exitCode(), 0);
        QCOMPARE(ruler.standardError().count("kann nicht geschrieben werden.\n"),
                 qsizetype(messagesOnStandardError));
        if (!unwritable) QVERIFY(readFile(ruler.iniPath()).contains("NormalPos=0,0,525,27\r\n"));
    }

    // A signal while the program is still starting ends it too, in order once main has
    // begun: the settings are saved as at any close. The signal goes at steps seen from
    // outside: as soon as the program runs, when it has read its settings file, when its
    // window is mapped, when the window shows the ruler.
    void signalDuringStartUpEnds_data() {
        QTest::addColumn<QString>("step");
        QTest::newRow("program runs") << "exec";
        QTest::newRow("settings read") << "read";
        QTest::newRow("window mapped") << "mapped";
        QTest::newRow("window painted") << "painted";
    }
    void signalDuringStartUpEnds() {
        QFETCH(QString, step);
        Ruler ruler(m_x);
        QVERIFY(ruler.prepare(oldFile()));
        FolderWatch watch(ruler.dir(), IN_CLOSE_NOWRITE);
        QVERIFY(watch.isOpen());
        if (step == "painted") {
            QVERIFY(ruler.launch(QColor(0, 128, 0)));
        } else {
            QVERIFY(ruler.start());
            if (step == "read")
                QVERIFY(watch.waitFor([](const QString& name) { return name == "zvruler.ini"; }));
            if (step == "mapped") QVERIFY(ruler.waitWindow());
        }
        QVERIFY(::kill(pid_t(ruler.pid()), SIGTERM) == 0);
        QVERIFY(ruler.waitFinished(10000));
        // Before main the signal's default may still end the program, and nothing else may.
        if (step == "exec" && !ruler.exitedNormally()) {
            QCOMPARE(ruler.endSignal(), int(SIGTERM));
            return;
        }
        QCOMPARE(ruler.endSignal(), 0);
        QCOMPARE(ruler.exitCode(), 0);
        const QByteArray saved = readFile(ruler.iniPath());
        QVERIFY2(saved.contains("Vertikal.Checked=True\r\n"), saved.constData());
        QVERIFY(saved.contains("NormalPos=300,200,327,800\r\n"));
    }

    // Qt ends the program when its X server goes away: the settings are saved all the same.
    void lostDisplayStillSaves() {
        QProcess xvfb;
        xvfb.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"),
                    QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QVERIFY(xvfb.waitForStarted());
        QVERIFY(waitFor([&] { return xvfb.canReadLine(); }, 20000));
        const QString display =
            QStringLiteral(":") + QString::fromLatin1(xvfb.readLine().trimmed());

        // The ruler on that display, found and watched there by a session of its own, which
        // is closed before the server goes (a dead server would end this test too).
        struct DisplayScope {
            QByteArray before = qgetenv("DISPLAY");
            ~DisplayScope() { qputenv("DISPLAY", before); }
        } scope;
        qputenv("DISPLAY", display.toLocal8Bit());
        auto x = std::make_unique<XSession>();
        QVERIFY(x->isOpen());
        Ruler ruler(*x);
        QVERIFY(ruler.prepare());
        // Painted: the program has set itself up and runs its event loop.
        QVERIFY(ruler.launch());
        x.reset();
        xvfb.kill();
        QVERIFY(xvfb.waitForFinished());
        QVERIFY(ruler.waitFinished(20000));
        QVERIFY(readFile(ruler.iniPath()).contains("NormalPos=0,0,525,27\r\n"));
    }

    // A close is one atomic write: killed at any moment of it, the program leaves the old
    // or the new file, never a mixture, and the next save takes away what the kill left.
    void killDuringSaveLeavesOldOrNewFile() {
        Ruler ruler(m_x);
        const QByteArray before = oldFile();
        QVERIFY(ruler.prepare(before));
        QVERIFY(ruler.launch(QColor(0, 128, 0)));
        QCOMPARE(m_x.geometry(ruler.window()), QRect(300, 200, 27, 600));
        QVERIFY(::kill(pid_t(ruler.pid()), SIGTERM) == 0);
        QVERIFY(ruler.waitFinished());
        const QByteArray after = readFile(ruler.iniPath());
        QVERIFY(after != before);
        QVERIFY(after.contains("Vertikal.Checked=True\r\n"));
        QVERIFY(after.contains("Item15=ColorP=FFFFFFFF\r\n"));

        // Killed once the save has begun (its temporary file is there): the old file or
        // the new one, and the next save takes away what the kill left. The exact moments
        // inside the save are the settings file's own test's; here it is the program's
        // close that must go through that save.
        for (int round = 0; round < 3; ++round) {
            QVERIFY(writeFile(ruler.iniPath(), before));
            QVERIFY(ruler.start());
            QVERIFY(ruler.waitWindow());
            FolderWatch watch(ruler.dir(), IN_CREATE);
            QVERIFY(watch.isOpen());
            QVERIFY(::kill(pid_t(ruler.pid()), SIGTERM) == 0);
            QVERIFY(watch.waitFor([](const QString& name) {
                return name.startsWith(QLatin1String(".zvruler.ini"));
            }));
            ::kill(pid_t(ruler.pid()), SIGKILL);
            QVERIFY(ruler.waitFinished());
            QVERIFY(ruler.endSignal() == 0 || ruler.endSignal() == SIGKILL);
            const QByteArray now = readFile(ruler.iniPath());
            QVERIFY2(now == before || now == after,
                     qPrintable(QStringLiteral("round %1 left a mixed file:\n%2")
                                    .arg(round)
                                    .arg(QString::fromLatin1(now))));
        }

        // One more close that writes: no temporary file is left over.
        QVERIFY(writeFile(ruler.iniPath(), before));
        QVERIFY(ruler.launch(QColor(0, 128, 0)));
        QVERIFY(::kill(pid_t(ruler.pid()), SIGTERM) == 0);
        QVERIFY(ruler.waitFinished());
        QCOMPARE(readFile(ruler.iniPath()), after);
        QCOMPARE(QDir(ruler.dir()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{"zvruler", "zvruler.ini"}));
    }
};

QTEST_GUILESS_MAIN(TestE2eTermination)
#include "tst_e2e_termination.moc"
