#include "XDriver.h"

#include <QDir>
#include <QProcessEnvironment>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace e2e;

namespace {

// Another start of the program copy that the ruler runs, from the same folder and so with
// the same settings file, as a second click on the desktop's entry would make it.
class LaterStart {
public:
    // With captureErrors, what it says on standard error is kept for errors().
    explicit LaterStart(const Ruler& ruler, bool captureErrors = false) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(captureErrors ? QProcess::ForwardedOutputChannel
                                                      : QProcess::ForwardedChannels);
        m_process.setWorkingDirectory(ruler.dir());
        m_process.start(QDir(ruler.dir()).filePath(QStringLiteral("zvruler")), QStringList());
    }
    ~LaterStart() {
        if (m_process.state() == QProcess::NotRunning) return;
        m_process.terminate();
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }
    // Ended on its own with status 0 within the time.
    bool endsWell(int timeoutMs = 10000) {
        return m_process.waitForFinished(timeoutMs) &&
               m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }
    // Ended on its own with that status within the time.
    bool endsWith(int status, int timeoutMs = 10000) {
        return m_process.waitForFinished(timeoutMs) &&
               m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == status;
    }
    // Has ended already, on its own, with status 0.
    bool endedWell() const {
        return m_process.state() == QProcess::NotRunning &&
               m_process.error() == QProcess::UnknownError &&
               m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }
    QByteArray errors() { return m_process.readAllStandardError(); }
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }
    qint64 pid() const { return m_process.processId(); }

private:
    QProcess m_process;
};

// The sockets the running programs listen at, in the runtime folder of this display.
QStringList sockets() {
    return QDir(qEnvironmentVariable("XDG_RUNTIME_DIR"))
        .entryList({QStringLiteral("zvruler-*")}, QDir::System);
}

// Which file the socket is: a new one made in the place of an old one is another.
// (An inode number may be used again at once: its change time tells them apart.)
QString socketFile(const QString& name) {
    struct stat st {};
    const QString path = QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).filePath(name);
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return {};
    return QStringLiteral("%1 %2.%3").arg(st.st_ino).arg(st.st_ctim.tv_sec).arg(st.st_ctim.tv_nsec);
}

// The program shows its ruler first and takes later starts from just after: waits until
// that many listen.
bool socketsBecome(int count) {
    return waitFor([&] { return sockets().size() == count; });
}

} // namespace

// One program per display and settings file: a later start hands over to the running one.
class TestE2eOneProgram : public QObject {
    Q_OBJECT

    XSession m_x;

    // Place in the stacking order, bottom first; -1 when not viewable.
    int stackPlace(WindowId w) const {
        const std::vector<WindowId> all = m_x.topLevels();
        const auto it = std::find(all.begin(), all.end(), w);
        return it == all.end() ? -1 : int(it - all.begin());
    }

    // Whether a ruler window of that process is up.
    bool hasRuler(qint64 pid) const {
        for (WindowId w : m_x.topLevels())
            if (m_x.pid(w) == pid && m_x.name(w) == QLatin1String("Zelvor Lineal")) return true;
        return false;
    }
    int rulerWindows() const {
        int n = 0;
        for (WindowId w : m_x.topLevels())
            n += m_x.name(w) == QLatin1String("Zelvor Lineal");
        return n;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(m_x.isOpen(), "no X display; run through with-xvfb");
        QVERIFY(!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"));
    }

    // The later start ends at once with status 0, writes nothing and shows nothing; the
    // running program opens a further ruler beside its first.
    void laterStartHandsOver() {
        Ruler ruler(m_x);
        QVERIFY(ruler.prepare());
        QVERIFY(ruler.launch());
        QVERIFY(socketsBecome(1));
        const WindowId cover =
            m_x.createWindow(m_x.geometry(ruler.window()).adjusted(-10, -10, 10, 10), Qt::blue);
        QVERIFY(stackPlace(cover) > stackPlace(ruler.window()));

        LaterStart later(ruler);
        QVERIFY(later.endsWell());
        QVERIFY(ruler.isRunning());
        // A new ruler, as "Neues Lineal" from the first: beside it, above the cover.
        QVERIFY(waitFor([&] { return rulerWindows() == 2; }));
        WindowId added = 0;
        for (WindowId w : m_x.topLevels())
            if (w != ruler.window() && m_x.name(w) == QLatin1String("Zelvor Lineal")) added = w;
        QVERIFY(added != 0);
        QVERIFY(stackPlace(added) > stackPlace(cover));
        const QRect first = m_x.geometry(ruler.window());
        QCOMPARE(m_x.geometry(added), first.translated(30, 30));
        QVERIFY(!QFile::exists(ruler.iniPath()));
        m_x.destroyWindow(cover);

        // The program's end takes its socket away with it.
        QVERIFY(m_x.focus(ruler.window()));
        m_x.key(QStringLiteral("alt+F4"));
        QVERIFY(ruler.waitFinished());
        QCOMPARE(ruler.exitCode(), 0);
        QVERIFY(sockets().isEmpty());
    }

    // A copy with a settings file of its own is a program of its own.
    void otherSettingsFileOtherProgram() {
        Ruler first(m_x);
        QVERIFY(first.prepare());
        QVERIFY(first.launch());
        Ruler second(m_x);
        QVERIFY(second.prepare());
        QVERIFY(second.launch());
        QVERIFY(first.isRunning());
        QVERIFY(second.isRunning());
        QVERIFY(first.window() != second.window());
        QVERIFY(socketsBecome(2));
    }

    // A program killed without a chance to remove its socket does not hold the name: the
    // next start runs and takes later starts itself.
    void killedProgramsSocketTakenOver() {
        Ruler ruler(m_x);
        QVERIFY(ruler.prepare());
        QVERIFY(ruler.launch());
        QVERIFY(socketsBecome(1));
        const QStringList left = sockets();
        const QString killed = socketFile(left.first());
        QCOMPARE(::kill(pid_t(ruler.pid()), SIGKILL), 0);
        QVERIFY(ruler.waitFinished());
        QCOMPARE(sockets(), left);

        QVERIFY(ruler.launch());
        // Its own socket in the same place: wait until the new one answers there.
        QVERIFY(waitFor([&] { return socketFile(left.first()) != killed; }));
        QCOMPARE(sockets(), left);
        LaterStart later(ruler);
        QVERIFY(later.endsWell());
        QVERIFY(ruler.isRunning());
    }

    // A program that does not answer within two seconds counts as absent: the later start
    // runs as a program of its own, and leaves the other's socket alone, so that the other,
    // once it goes on, still takes the starts after it.
    void stoppedProgramCountsAsAbsent() {
        Ruler ruler(m_x);
        QVERIFY(ruler.prepare());
        QVERIFY(ruler.launch());
        QVERIFY(socketsBecome(1));
        const QStringList held = sockets();
        QCOMPARE(::kill(pid_t(ruler.pid()), SIGSTOP), 0);
        LaterStart own(ruler);
        QVERIFY(waitFor(
            [&] {
                for (WindowId w : m_x.topLevels())
                    if (m_x.pid(w) == own.pid() && m_x.name(w) == QLatin1String("Zelvor Lineal"))
                        return true;
                return false;
            },
            15000));
        QCOMPARE(::kill(pid_t(ruler.pid()), SIGCONT), 0);
        QCOMPARE(sockets(), held);
        // The request it left while stopped came from a start that went its own way.
        QTest::qWait(300);
        QCOMPARE(rulerWindows(), 2);

        LaterStart third(ruler);
        QVERIFY(third.endsWell());
        QVERIFY(ruler.isRunning());
        QVERIFY(own.isRunning());
    }

    // At its limit of rulers the running program opens none: the later start says why in
    // one line and ends with status 1.
    void laterStartAtTheLimit() {
        QByteArray ini;
        for (int i = 1; i <= 16; ++i)
            ini += (i == 1 ? QByteArray("[Lineal]") : "[Lineal " + QByteArray::number(i) + "]") +
                   "\r\nNormalPos=" + QByteArray::number(10 * i) + ",10," +
                   QByteArray::number(10 * i + 525) + ",37\r\n";
        Ruler ruler(m_x);
        QVERIFY(ruler.prepare(ini));
        QVERIFY(ruler.start());
        QVERIFY(waitFor([&] { return rulerWindows() == 16; }, 15000));
        QVERIFY(socketsBecome(1));
        LaterStart later(ruler, true);
        QVERIFY(later.endsWith(1));
        QCOMPARE(later.errors(), QByteArray("zvruler: Es sind schon 16 Lineale offen.\n"));
        QVERIFY(ruler.isRunning());
        QCOMPARE(rulerWindows(), 16);
    }

    // While the running program ends (here its error box about the settings is open) it
    // opens no ruler: the later start does not end as if it had, but waits for the program
    // to go and, as that takes longer, runs itself.
    void laterStartWhileTheProgramEnds() {
        Ruler ruler(m_x);
        QVERIFY(ruler.prepare());
        QVERIFY(QDir(ruler.dir()).mkdir(QStringLiteral("zvruler.ini")));
        QVERIFY(ruler.launch());
        QVERIFY(socketsBecome(1));
        QVERIFY(m_x.focus(ruler.window()));
        m_x.key(QStringLiteral("alt+F4"));
        QVERIFY(waitFor([&] { return !ruler.otherWindows().empty(); }));
        LaterStart later(ruler);
        QVERIFY(waitFor([&] { return hasRuler(later.pid()); }, 15000));
        QVERIFY(later.isRunning());
        // The ending program opened no copy beside its ruler.
        const QRect copy = m_x.geometry(ruler.window()).translated(30, 30);
        for (WindowId w : m_x.topLevels())
            QVERIFY(m_x.pid(w) != ruler.pid() || m_x.geometry(w) != copy);
    }

    // Two starts close together become one program, whichever comes first to the socket:
    // one ends with status 0, the other runs with both rulers. Likewise without a runtime
    // folder, where the socket lies in the temporary folder.
    void startsCloseTogetherBecomeOne_data() {
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<bool>("runtimeFolder");
        for (bool runtimeFolder : {true, false})
            for (int gap : {0, 5, 10, 20})
                QTest::addRow("%d ms apart%s", gap, runtimeFolder ? "" : ", no runtime folder")
                    << gap << runtimeFolder;
    }
    void startsCloseTogetherBecomeOne() {
        QFETCH(int, gapMs);
        QFETCH(bool, runtimeFolder);
        struct RuntimeScope {
            QByteArray before = qgetenv("XDG_RUNTIME_DIR");
            ~RuntimeScope() { qputenv("XDG_RUNTIME_DIR", before); }
        } scope;
        if (!runtimeFolder) qputenv("XDG_RUNTIME_DIR", scope.before + "/gone");
        Ruler ruler(m_x);
        QVERIFY(ruler.prepare());
        QVERIFY(ruler.start());
        // The gap is what is tested: the second start follows the first that much later.
        ::usleep(useconds_t(gapMs) * 1000);
        LaterStart later(ruler);
        QVERIFY(waitFor([&] { return !ruler.isRunning() || !later.isRunning(); }, 15000));
        const bool firstRuns = ruler.isRunning();
        if (firstRuns)
            QVERIFY(later.endedWell());
        else
            QVERIFY(ruler.exitedNormally() && ruler.exitCode() == 0);
        const qint64 program = firstRuns ? ruler.pid() : later.pid();
        const auto rulersOf = [&] {
            int n = 0;
            for (WindowId w : m_x.topLevels())
                n += m_x.pid(w) == program && m_x.name(w) == QLatin1String("Zelvor Lineal");
            return n;
        };
        QVERIFY(waitFor([&] { return rulersOf() == 2; }, 10000));
        QCOMPARE(rulerWindows(), 2);
        QVERIFY(firstRuns ? ruler.isRunning() : later.isRunning());
    }
};

QTEST_GUILESS_MAIN(TestE2eOneProgram)
#include "tst_e2e_oneprogram.moc"
