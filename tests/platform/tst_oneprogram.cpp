#include "platform/OneProgram.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <future>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using zv::oneprogram::Answer;

Q_DECLARE_METATYPE(Answer)
Q_DECLARE_METATYPE(zv::oneprogram::Reply)

namespace {

// What a later start sends; the tests that play a stranger send other bytes.
const QByteArray kRequest("zvruler open-ruler\n");

zv::display::Request request(const QString& platforms, const QString& display) {
    zv::display::Request r;
    r.platforms = platforms;
    r.x11Display = display;
    return r;
}

// Asks on a thread of its own, as a second process would, while this thread's event loop
// serves the other side; waits for the answer.
Answer askAside(const QString& path) {
    std::future<Answer> answer =
        std::async(std::launch::async, [path] { return zv::oneprogram::ask(path); });
    while (answer.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return answer.get();
}

// A socket file as a program leaves it when it is killed: bound, never removed.
bool leaveStaleSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const bool bound =
        ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::listen(fd, 1) == 0;
    ::close(fd);
    return bound && QFileInfo::exists(path);
}

// Another program at the socket: takes every connection and, after a while, answers with
// the bytes it was given (or never, when they are empty).
class FakeProgram : public QObject {
public:
    FakeProgram(const QByteArray& answer, int delayMs) : m_answer(answer), m_delayMs(delayMs) {
        QObject::connect(&m_server, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* s = m_server.nextPendingConnection()) {
                ++connections;
                if (m_answer.isEmpty()) continue;
                QTimer::singleShot(m_delayMs, s, [s, a = m_answer] {
                    s->write(a);
                    s->disconnectFromServer();
                });
            }
        });
    }
    bool listen(const QString& path) { return m_server.listen(path); }
    int connections = 0;

private:
    QLocalServer m_server;
    QByteArray m_answer;
    int m_delayMs;
};

} // namespace

class TestOneProgram : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;

private Q_SLOTS:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_path = m_dir->filePath(QStringLiteral("zvruler-test"));
    }

    void displayKey_data() {
        QTest::addColumn<QString>("platformsA");
        QTest::addColumn<QString>("displayA");
        QTest::addColumn<QString>("platformsB");
        QTest::addColumn<QString>("displayB");
        QTest::addColumn<bool>("same");
        QTest::newRow("one display") << "xcb"
                                     << ":0"
                                     << "xcb"
                                     << ":0" << true;
        QTest::newRow("the local socket named") << "xcb"
                                                << ":0"
                                                << "xcb"
                                                << "unix:0" << true;
        QTest::newRow("a screen of it") << "xcb"
                                        << ":0"
                                        << "xcb"
                                        << ":0.0" << true;
        QTest::newRow("platform arguments") << "xcb"
                                            << ":0"
                                            << "xcb:nograb"
                                            << ":0" << true;
        QTest::newRow("another display") << "xcb"
                                         << ":0"
                                         << "xcb"
                                         << ":1" << false;
        QTest::newRow("another machine") << "xcb"
                                         << ":0"
                                         << "xcb"
                                         << "remote:0" << false;
        QTest::newRow("another platform") << "xcb"
                                          << ":0"
                                          << "offscreen"
                                          << ":0" << false;
    }

    void displayKey() {
        QFETCH(QString, platformsA);
        QFETCH(QString, displayA);
        QFETCH(QString, platformsB);
        QFETCH(QString, displayB);
        QFETCH(bool, same);
        const QString a = zv::oneprogram::displayKey(request(platformsA, displayA));
        const QString b = zv::oneprogram::displayKey(request(platformsB, displayB));
        QCOMPARE(a == b, same);
    }

    // Only the same display with the same settings file meets the same program; the file
    // counts by its place, written yet or not, however the path reaches it.
    void socketPathSeparates() {
        const QString runtime = m_dir->path();
        const QString folder = m_dir->filePath(QStringLiteral("settings"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::link(folder, m_dir->filePath(QStringLiteral("link"))));
        const QString file = folder + QStringLiteral("/zvruler.ini");
        const auto path = [&](const QString& display, const QString& settings) {
            return zv::oneprogram::socketPath(display, settings, runtime, QStringLiteral("/x"));
        };

        const QString unwritten = path(QStringLiteral("x11 :0"), file);
        QCOMPARE(path(QStringLiteral("x11 :0"), file), unwritten);
        QCOMPARE(
            path(QStringLiteral("x11 :0"), m_dir->filePath(QStringLiteral("link/zvruler.ini"))),
            unwritten);
        QCOMPARE(
            path(QStringLiteral("x11 :0"), folder + QStringLiteral("/../settings/zvruler.ini")),
            unwritten);
        QFile written(file);
        QVERIFY(written.open(QIODevice::WriteOnly));
        written.close();
        QCOMPARE(path(QStringLiteral("x11 :0"), file), unwritten);

        QVERIFY(path(QStringLiteral("x11 :1"), file) != unwritten);
        QVERIFY(path(QStringLiteral("x11 :0"), m_dir->filePath(QStringLiteral("zvruler.ini"))) !=
                unwritten);
        QVERIFY(path(QStringLiteral("x11 :0"), folder + QStringLiteral("/other.ini")) != unwritten);
    }

    void socketPathPlace_data() {
        QTest::addColumn<QString>("runtime");
        QTest::addColumn<QString>("expectedFolder");
        QTest::addColumn<bool>("withUser");
        QTest::newRow("runtime folder") << "/run/user/1000"
                                        << "/run/user/1000" << false;
        QTest::newRow("runtime folder, trailing slash") << "/run/user/7/"
                                                        << "/run/user/7" << false;
        QTest::newRow("no runtime folder") << ""
                                           << "/tmp/t" << true;
        QTest::newRow("relative runtime folder ignored") << "run"
                                                         << "/tmp/t" << true;
    }

    void socketPathPlace() {
        QFETCH(QString, runtime);
        QFETCH(QString, expectedFolder);
        QFETCH(bool, withUser);
        const QFileInfo socket(zv::oneprogram::socketPath(QStringLiteral("x11 :0"),
                                                          QStringLiteral("/home/u/zvruler.ini"),
                                                          runtime, QStringLiteral("/tmp/t")));
        QCOMPARE(socket.path(), expectedFolder);
        QCOMPARE(socket.fileName().startsWith(QStringLiteral("zvruler-%1-").arg(::geteuid())),
                 withUser);
        // Well inside the 108 bytes a socket's address may have.
        QVERIFY(socket.fileName().size() <= 40);
    }

    // The runtime folder holds the socket only when it is this user's alone.
    void runtimeFolderFitForTheSocket_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("taken");
        QTest::newRow("own, 0700") << "0700" << true;
        QTest::newRow("open to the group") << "0750" << false;
        QTest::newRow("open to all") << "0777" << false;
        QTest::newRow("enterable by others") << "0711" << false;
        QTest::newRow("missing") << "missing" << false;
        QTest::newRow("a file") << "file" << false;
        QTest::newRow("a link to an own 0700 folder") << "link" << false;
        QTest::newRow("relative") << "relative" << false;
    }
    void runtimeFolderFitForTheSocket() {
        QFETCH(QString, kind);
        QFETCH(bool, taken);
        QTemporaryDir base;
        QVERIFY(base.isValid());
        QString dir = base.filePath(QStringLiteral("runtime"));
        const QByteArray name = QFile::encodeName(dir);
        if (kind.startsWith(QLatin1Char('0'))) {
            QCOMPARE(::mkdir(name.constData(), 0700), 0);
            QCOMPARE(::chmod(name.constData(), mode_t(kind.toUInt(nullptr, 8))), 0);
        } else if (kind == "file") {
            QFile f(dir);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (kind == "link") {
            const QByteArray target = QFile::encodeName(base.filePath(QStringLiteral("real")));
            QCOMPARE(::mkdir(target.constData(), 0700), 0);
            QCOMPARE(::symlink(target.constData(), name.constData()), 0);
        } else if (kind == "relative") {
            dir = QStringLiteral("runtime");
        }
        QCOMPARE(zv::oneprogram::usableRuntimeDir(dir), taken ? dir : QString());
    }

    void runningProgramOpensRuler() {
        zv::oneprogram::Server server;
        QSignalSpy requests(&server, &zv::oneprogram::Server::rulerRequested);
        QVERIFY(server.listen(m_path));
        QCOMPARE(askAside(m_path), Answer::Taken);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(askAside(m_path), Answer::Taken);
        QCOMPARE(requests.size(), 2);
        // Nobody else may reach the program.
        struct stat st {};
        QCOMPARE(::lstat(QFile::encodeName(m_path).constData(), &st), 0);
        QCOMPARE(st.st_mode & 077, 0u);
        QCOMPARE(st.st_uid, ::geteuid());

        server.close();
        QVERIFY(!QFileInfo::exists(m_path));
        QCOMPARE(askAside(m_path), Answer::Absent);
    }

    // The later start hears what the program did with its request: opened a ruler, or why
    // not; each request is answered on its own.
    void replyTellsWhatHappened_data() {
        QTest::addColumn<zv::oneprogram::Reply>("reply");
        QTest::addColumn<Answer>("expected");
        QTest::newRow("opened") << zv::oneprogram::Reply::Opened << Answer::Taken;
        QTest::newRow("all rulers open") << zv::oneprogram::Reply::Full << Answer::Full;
        QTest::newRow("ending") << zv::oneprogram::Reply::Ending << Answer::Ending;
    }
    void replyTellsWhatHappened() {
        QFETCH(zv::oneprogram::Reply, reply);
        QFETCH(Answer, expected);
        zv::oneprogram::Server server;
        QSignalSpy requests(&server, &zv::oneprogram::Server::rulerRequested);
        int asked = 0;
        server.setReply([&] {
            ++asked;
            return asked == 1 ? reply : zv::oneprogram::Reply::Opened;
        });
        QVERIFY(server.listen(m_path));
        QCOMPARE(askAside(m_path), expected);
        QCOMPARE(askAside(m_path), Answer::Taken);
        QCOMPARE(asked, 2);
        QCOMPARE(requests.size(), 2);
    }

    void noProgram() { QCOMPARE(zv::oneprogram::ask(m_path), Answer::Absent); }

    // A program killed before it could remove its socket is not running: the next start
    // takes the name over and answers at it.
    void staleSocketTakenOver() {
        QVERIFY(leaveStaleSocket(m_path));
        QCOMPARE(zv::oneprogram::ask(m_path), Answer::Absent);
        zv::oneprogram::Server server;
        QSignalSpy requests(&server, &zv::oneprogram::Server::rulerRequested);
        QVERIFY(server.listen(m_path));
        QCOMPARE(askAside(m_path), Answer::Taken);
        QCOMPARE(requests.size(), 1);
    }

    // Whatever the program at the socket says or does not say in time, only its three whole
    // answers count.
    void answers_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<Answer>("expected");
        QTest::newRow("at once") << QByteArray("ok\n") << 0 << Answer::Taken;
        QTest::newRow("after a second") << QByteArray("ok\n") << 1000 << Answer::Taken;
        QTest::newRow("never") << QByteArray() << 0 << Answer::Silent;
        QTest::newRow("too late") << QByteArray("ok\n") << 3000 << Answer::Silent;
        QTest::newRow("no") << QByteArray("no\n") << 0 << Answer::Silent;
        QTest::newRow("without line end") << QByteArray("ok") << 0 << Answer::Silent;
        QTest::newRow("more after it") << QByteArray("ok\nok\n") << 0 << Answer::Silent;
        QTest::newRow("full") << QByteArray("full\n") << 0 << Answer::Full;
        QTest::newRow("ending") << QByteArray("ending\n") << 0 << Answer::Ending;
        QTest::newRow("ending without line end") << QByteArray("ending") << 0 << Answer::Silent;
        QTest::newRow("ending, then more") << QByteArray("ending\nok\n") << 0 << Answer::Silent;
    }

    void answers() {
        QFETCH(QByteArray, answer);
        QFETCH(int, delayMs);
        QFETCH(Answer, expected);
        FakeProgram other(answer, delayMs);
        QVERIFY(other.listen(m_path));
        QCOMPARE(askAside(m_path), expected);
        QCOMPARE(other.connections, 1);
    }

    // A program that takes connections and never answers is alive: the name stays its own,
    // and a later start runs without taking requests.
    void silentProgramKeepsItsName() {
        FakeProgram other(QByteArray(), 0);
        QVERIFY(other.listen(m_path));
        struct stat before {};
        QCOMPARE(::lstat(QFile::encodeName(m_path).constData(), &before), 0);
        zv::oneprogram::Server server;
        QVERIFY(!server.listen(m_path));
        QVERIFY(!server.isListening());
        struct stat after {};
        QCOMPARE(::lstat(QFile::encodeName(m_path).constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(askAside(m_path), Answer::Silent);
        QVERIFY(other.connections > 0);
    }

    // Only the one request opens a ruler; nothing else sent gets an answer or does anything.
    void strangersIgnored_data() {
        QTest::addColumn<QByteArrayList>("parts");
        QTest::addColumn<int>("opened");
        QTest::newRow("the request") << QByteArrayList{kRequest} << 1;
        QTest::newRow("the request in two parts")
            << QByteArrayList{kRequest.left(5), kRequest.mid(5)} << 1;
        QTest::newRow("more after the request") << QByteArrayList{kRequest + kRequest} << 1;
        QTest::newRow("another line") << QByteArrayList{"zvruler quit-ruler\n"} << 0;
        QTest::newRow("upper case") << QByteArrayList{kRequest.toUpper()} << 0;
        QTest::newRow("without line end") << QByteArrayList{kRequest.chopped(1)} << 0;
        QTest::newRow("a megabyte") << QByteArrayList{QByteArray(1 << 20, 'z')} << 0;
        QTest::newRow("nothing") << QByteArrayList{} << 0;
    }

    void strangersIgnored() {
        QFETCH(QByteArrayList, parts);
        QFETCH(int, opened);
        zv::oneprogram::Server server;
        QSignalSpy requests(&server, &zv::oneprogram::Server::rulerRequested);
        QVERIFY(server.listen(m_path));
        QLocalSocket stranger;
        QByteArray answer;
        QObject::connect(&stranger, &QLocalSocket::readyRead, &stranger,
                         [&] { answer += stranger.readAll(); });
        stranger.connectToServer(m_path);
        QVERIFY(stranger.waitForConnected(2000));
        for (const QByteArray& part : parts) {
            stranger.write(part);
            stranger.flush();
            QTest::qWait(20);
        }
        // The program hangs up on every caller, at the latest when its time is up.
        QTRY_COMPARE_WITH_TIMEOUT(stranger.state(), QLocalSocket::UnconnectedState, 5000);
        QCOMPARE(requests.size(), opened);
        QCOMPARE(answer, opened ? QByteArray("ok\n") : QByteArray());
        // And still serves the next one.
        QCOMPARE(askAside(m_path), Answer::Taken);
    }

    // A start that gave up waiting has gone its own way: its request, read late (by a
    // program that was stopped for a while), opens nothing.
    void callerThatGaveUpNotServed() {
        zv::oneprogram::Server server;
        QSignalSpy requests(&server, &zv::oneprogram::Server::rulerRequested);
        QVERIFY(server.listen(m_path));
        QLocalSocket caller;
        caller.connectToServer(m_path);
        QVERIFY(caller.waitForConnected(2000));
        caller.write(kRequest);
        QVERIFY(caller.flush());
        caller.disconnectFromServer();
        QCOMPARE(caller.state(), QLocalSocket::UnconnectedState);
        QCOMPARE(requests.size(), 0);
        // The next caller comes after it: once that one is answered, the server has read
        // the first one's request too, and it opened nothing.
        QCOMPARE(askAside(m_path), Answer::Taken);
        QCOMPARE(requests.size(), 1);
    }

    // A socket file of another user is never talked to nor taken over, as in a shared
    // temporary folder.
    void otherUsersSocketLeftAlone() {
        if (::geteuid() != 0) QSKIP("needs root to give the socket file to another user");
        FakeProgram other(QByteArray("ok\n"), 0);
        QVERIFY(other.listen(m_path));
        QCOMPARE(::chown(QFile::encodeName(m_path).constData(), 65534, 65534), 0);
        QCOMPARE(askAside(m_path), Answer::Absent);
        zv::oneprogram::Server server;
        QVERIFY(!server.listen(m_path));
        QCOMPARE(other.connections, 0);
        QVERIFY(QFileInfo::exists(m_path));
    }
};

QTEST_GUILESS_MAIN(TestOneProgram)
#include "tst_oneprogram.moc"
