#include "XDriver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

using namespace e2e;

namespace {

const QString installed = QStringLiteral("/usr/bin/zvruler");
// nobody: an account that may write neither /usr/bin nor anybody's files.
constexpr uid_t unprivileged = 65534;

// The first centimetre of a horizontal ruler at 96 pixels per inch: a millimetre is 3.78
// pixels, grade 4 every centimetre, grade 3 at the half.
const std::vector<Tick> centimetreStart{{0, 19}, {4, 9},  {8, 9},  {11, 9}, {15, 9}, {19, 14},
                                        {23, 9}, {26, 9}, {30, 9}, {34, 9}, {38, 19}};

std::vector<Tick> firstTicks(const QImage& img) {
    std::vector<Tick> t = ticksAlong(img, Edge::Bottom);
    if (t.size() > centimetreStart.size()) t.resize(centimetreStart.size());
    return t;
}

using zvtest::modeOf;

uid_t ownerOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return uid_t(-1);
    return st.st_uid;
}

} // namespace

// The installed package as a user meets it: /usr/bin/zvruler, run by someone who may not
// write /usr/bin, keeps its settings in ~/.config/zvruler/zvruler.ini. Runs only where the
// package is installed (CI installs it for this test); elsewhere it skips.
class TestE2ePackage : public QObject {
    Q_OBJECT

    XSession m_x;
    QTemporaryDir m_home;
    QProcess m_process;
    qint64 m_rulerPid = -1;

    bool asRoot() const { return ::geteuid() == 0; }

    // The command line that runs the installed program as the unprivileged user, with
    // a session bus of its own (root's bus would turn it away).
    QStringList commandFor(const QStringList& args) const {
        QStringList cmd;
        if (asRoot())
            cmd << QStringLiteral("setpriv") << QStringLiteral("--reuid=%1").arg(unprivileged)
                << QStringLiteral("--regid=%1").arg(unprivileged)
                << QStringLiteral("--clear-groups");
        if (args.isEmpty()) cmd << QStringLiteral("dbus-run-session") << QStringLiteral("--");
        cmd << installed << args;
        return cmd;
    }

    // The environment of a user logged in to this display, with the temporary home folder.
    QProcessEnvironment userEnvironment(const QString& xdgConfigHome = {}) const {
        QProcessEnvironment env;
        const QProcessEnvironment mine = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "PATH"})
            env.insert(QLatin1String(name), mine.value(QLatin1String(name)));
        env.insert(QStringLiteral("HOME"), m_home.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.filePath(QStringLiteral("run")));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        if (!xdgConfigHome.isEmpty()) env.insert(QStringLiteral("XDG_CONFIG_HOME"), xdgConfigHome);
        return env;
    }

    QString iniPath() const {
        return m_home.filePath(QStringLiteral(".config/zvruler/zvruler.ini"));
    }

    // Runs the program with an answering option and returns what it printed.
    QByteArray answer(const QString& option, const QString& xdgConfigHome = {}) {
        QProcess p;
        p.setProcessEnvironment(userEnvironment(xdgConfigHome));
        const QStringList cmd = commandFor({option});
        p.start(cmd.first(), cmd.mid(1));
        if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit ||
            p.exitCode() != 0)
            return QByteArray("failed: ") + p.readAllStandardError();
        return p.readAllStandardOutput();
    }

    // Starts the ruler and waits until its window shows the pale yellow ruler.
    WindowId launch() {
        m_process.setProcessEnvironment(userEnvironment());
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        const QStringList cmd = commandFor({});
        m_process.start(cmd.first(), cmd.mid(1));
        if (!m_process.waitForStarted(5000)) return 0;
        WindowId win = 0;
        waitFor(
            [&] {
                for (WindowId w : m_x.topLevels())
                    if (m_x.name(w) == QLatin1String("Zelvor Lineal")) win = w;
                return win != 0 || m_process.state() == QProcess::NotRunning;
            },
            10000);
        if (!win) return 0;
        // The program runs below setpriv and dbus-run-session: its own pid is the window's.
        m_rulerPid = m_x.pid(win);
        if (!waitForPicture(m_x, win, [](const QImage& img) {
                return rgbAt(img, 1, 1) == QColor(255, 255, 128);
            }))
            return 0;
        return win;
    }

    bool closeWithAltF4(WindowId win) {
        if (!m_x.focus(win)) return false;
        m_x.key(QStringLiteral("alt+F4"));
        if (!m_process.waitForFinished(10000)) return false;
        m_rulerPid = -1;
        return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }

private Q_SLOTS:
    void initTestCase() {
        if (!QFileInfo::exists(installed)) QSKIP("the package is not installed");
        QVERIFY2(m_x.isOpen(), "no X display; run through with-xvfb");
        QVERIFY(m_home.isValid());
        QVERIFY(QDir(m_home.path()).mkdir(QStringLiteral("run")));
        QVERIFY(QFile::setPermissions(m_home.filePath(QStringLiteral("run")),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner));
        if (asRoot()) {
            for (const QString& path : {m_home.path(), m_home.filePath(QStringLiteral("run"))})
                QCOMPARE(::chown(QFile::encodeName(path).constData(), unprivileged, unprivileged),
                         0);
        }
    }

    void cleanupTestCase() {
        if (m_rulerPid > 0) ::kill(pid_t(m_rulerPid), SIGTERM);
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(3000)) m_process.kill();
        }
    }

    void versionAndHelpWithoutDisplay() {
        QCOMPARE(answer(QStringLiteral("--version")),
                 QByteArray("zvruler " ZV_PROJECT_VERSION "\n"));
        // The user may not write /usr/bin: the settings go to the configuration folder.
        const QByteArray help = answer(QStringLiteral("--help"));
        QVERIFY2(help.contains("Einstellungen: " + QFile::encodeName(iniPath()) + "\n"),
                 help.constData());
        const QString xdg = m_home.filePath(QStringLiteral("cfg"));
        const QByteArray helpXdg = answer(QStringLiteral("--help"), xdg);
        QVERIFY2(
            helpXdg.contains("Einstellungen: " + QFile::encodeName(xdg) + "/zvruler/zvruler.ini\n"),
            helpXdg.constData());
        // Answering writes nothing.
        QVERIFY(!QFileInfo::exists(m_home.filePath(QStringLiteral(".config"))));
        QVERIFY(!QFileInfo::exists(xdg));
    }

    void centimetresSurviveARestart() {
        WindowId win = launch();
        QVERIFY(win);
        QCOMPARE(m_x.geometry(win), QRect(0, 0, 525, 27));
        QVERIFY(m_x.focus(win));
        m_x.key(QStringLiteral("ctrl+z"));
        QImage img;
        waitForPicture(
            m_x, win, [](const QImage& i) { return firstTicks(i) == centimetreStart; }, &img);
        QCOMPARE(toText(firstTicks(img)), toText(centimetreStart));
        QVERIFY(closeWithAltF4(win));

        // Saved in the configuration folder, which only its owner may enter.
        const QByteArray ini = readFile(iniPath());
        QVERIFY2(ini.contains("\r\nzvXYRul1.Units=unCM\r\n"), ini.constData());
        QCOMPARE(modeOf(m_home.filePath(QStringLiteral(".config"))), 0700);
        QCOMPARE(modeOf(m_home.filePath(QStringLiteral(".config/zvruler"))), 0700);
        if (asRoot()) QCOMPARE(ownerOf(iniPath()), unprivileged);
        QVERIFY(!QFileInfo::exists(QStringLiteral("/usr/bin/zvruler.ini")));

        // The second start shows the centimetre ruler at once.
        win = launch();
        QVERIFY(win);
        waitForPicture(
            m_x, win, [](const QImage& i) { return firstTicks(i) == centimetreStart; }, &img);
        QCOMPARE(toText(firstTicks(img)), toText(centimetreStart));
        QVERIFY(closeWithAltF4(win));
        QVERIFY(readFile(iniPath()).contains("\r\nzvXYRul1.Units=unCM\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestE2ePackage)
#include "tst_e2e_package.moc"
