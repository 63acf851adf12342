#include "FolderWatch.h"
#include "XDriver.h"

#include <QDir>

#include <QFile>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <sys/inotify.h>

using namespace e2e;

// Several rulers in one program on a real display: a new ruler beside the first, each with
// its own values after a restart, and a closed ruler gone from the file.
class TestE2eRulers : public QObject {
    Q_OBJECT

    XSession m_x;

    // The program's viewable ruler windows, top-left first.
    std::vector<WindowId> rulerWindows(const Ruler& ruler) const {
        std::vector<WindowId> found;
        for (WindowId w : m_x.topLevels())
            if (m_x.pid(w) == ruler.pid() && m_x.isViewable(w) &&
                m_x.name(w) == QLatin1String("Zelvor Lineal"))
                found.push_back(w);
        std::sort(found.begin(), found.end(), [&](WindowId a, WindowId b) {
            return m_x.geometry(a).topLeft().manhattanLength() <
                   m_x.geometry(b).topLeft().manhattanLength();
        });
        return found;
    }
    bool waitRulers(const Ruler& ruler, size_t count) {
        return waitFor([&] { return rulerWindows(ruler).size() == count; });
    }
    bool showsColour(WindowId w, const QColor& colour) {
        return waitForPicture(m_x, w, [&](const QImage& i) { return rgbAt(i, 1, 1) == colour; });
    }
    // A section's lines, in file order.
    static QList<QByteArray> section(const QByteArray& file, const QByteArray& name) {
        QList<QByteArray> lines;
        bool in = false;
        for (const QByteArray& line : file.split('\n')) {
            const QByteArray l = line.trimmed();
            if (l.startsWith('['))
                in = l == name;
            else if (in && !l.isEmpty())
                lines << l;
        }
        return lines;
    }

    // Vertical rulers side by side, written in forms a save writes differently ("true"), so
    // that every end rewrites each ruler's section.
    static QByteArray storedRulers(int count) {
        QByteArray ini;
        for (int i = 0; i < count; ++i) {
            const int x = 40 * i;
            ini += "[Lineal" + (i ? " " + QByteArray::number(i + 1) : QByteArray()) +
                   "]\r\nVertikal.Checked=true\r\nzvXYRul1.Width=27\r\nzvXYRul1.Height=600\r\n"
                   "Flags=0\r\nShowCmd=1\r\nNormalPos=" +
                   QByteArray::number(x) + ",100," + QByteArray::number(x + 27) + ",700\r\n";
        }
        return ini;
    }
    // Starts the program on the prepared file, waits for its rulers and closes the second
    // when asked: the state in which the test ends it.
    bool startRulers(Ruler& ruler, int count, bool closeOne) {
        if (!ruler.start() || !waitRulers(ruler, size_t(count))) return false;
        if (!closeOne) return true;
        if (!m_x.focus(rulerWindows(ruler)[1])) return false;
        m_x.key(QStringLiteral("ctrl+w"));
        return waitRulers(ruler, size_t(count - 1));
    }
    static bool isTemporary(const QString& name) {
        return name.startsWith(QLatin1String(".zvruler.ini.tmp-"));
    }
    static QStringList temporaries(const Ruler& ruler) {
        return QDir(ruler.dir())
            .entryList({QStringLiteral(".zvruler.ini.tmp-*")}, QDir::Files | QDir::Hidden);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_x.isOpen(), "no X display; run through with-xvfb"); }

    void twoRulersSurviveRestartAndOneCloses() {
        const QColor yellow(255, 255, 128);
        Ruler ruler(m_x);
        QVERIFY(ruler.prepare());
        QVERIFY(ruler.launch());
        // The pointer stays off both rulers, so that the two pictures can be compared.
        m_x.moveMouse(m_x.screenSize().width() - 5, m_x.screenSize().height() - 5);
        const WindowId first = ruler.window();
        QVERIFY(m_x.focus(first));
        m_x.key(QStringLiteral("ctrl+z"));
        m_x.key(QStringLiteral("ctrl+n"));
        QVERIFY(waitRulers(ruler, 2));
        const WindowId second = rulerWindows(ruler)[1];
        QVERIFY(m_x.waitGeometry(second, QRect(30, 30, 525, 27)));
        QCOMPARE(m_x.geometry(first), QRect(0, 0, 525, 27));
        // The copy has the first's unit: the same picture, tick for tick.
        QImage copied;
        QVERIFY(waitForPicture(
            m_x, second,
            [&](const QImage& i) {
                return toText(ticksAlong(i, Edge::Bottom)) ==
                       toText(ticksAlong(m_x.grab(first), Edge::Bottom));
            },
            &copied));
        QVERIFY(!ticksAlong(copied, Edge::Bottom).empty());
        QCOMPARE(m_x.focused(), second);

        // The second ruler's own unit, shown before the end comes: a key still in the queue at
        // SIGTERM would be lost with it.
        m_x.key(QStringLiteral("ctrl+i"));
        QVERIFY(waitForPicture(m_x, second, [&](const QImage& i) {
            return toText(ticksAlong(i, Edge::Bottom)) !=
                   toText(ticksAlong(m_x.grab(first), Edge::Bottom));
        }));

        QVERIFY(::kill(pid_t(ruler.pid()), SIGTERM) == 0);
        QVERIFY(ruler.waitFinished());
        QCOMPARE(ruler.exitCode(), 0);
        QByteArray file = readFile(ruler.iniPath());
        QVERIFY(section(file, "[Lineal]").contains("zvXYRul1.Units=unCM"));
        QVERIFY(section(file, "[Lineal 2]").contains("zvXYRul1.Units=unInches"));
        QVERIFY(section(file, "[Lineal 2]").contains("NormalPos=30,30,555,57"));
        QCOMPARE(section(file, "[Lineal]").size(), 22);
        QCOMPARE(section(file, "[Lineal 2]").size(), 22);

        // Both back at their places, each with its own unit and colour.
        QVERIFY(ruler.start());
        QVERIFY(waitRulers(ruler, 2));
        std::vector<WindowId> both = rulerWindows(ruler);
        QVERIFY(m_x.waitGeometry(both[0], QRect(0, 0, 525, 27)));
        QVERIFY(m_x.waitGeometry(both[1], QRect(30, 30, 525, 27)));
        QVERIFY(showsColour(both[0], yellow));
        QVERIFY(showsColour(both[1], yellow));
        // Six pixels to the inch's tick: the second measures in inches, the first does not.
        const auto hasInchTick = [](const QImage& i) {
            for (const Tick& t : ticksAlong(i, Edge::Bottom))
                if (t.at == 6) return true;
            return false;
        };
        QVERIFY(waitForPicture(m_x, both[1], hasInchTick));
        QVERIFY(!hasInchTick(m_x.grab(both[0])));

        // "Lineal schliessen" on the second leaves the first; the next close removes the
        // second's section.
        QVERIFY(m_x.focus(both[1]));
        m_x.key(QStringLiteral("ctrl+w"));
        QVERIFY(waitRulers(ruler, 1));
        QVERIFY(ruler.isRunning());
        QCOMPARE(rulerWindows(ruler)[0], both[0]);
        QVERIFY(m_x.focus(both[0]));
        m_x.key(QStringLiteral("alt+F4"));
        QVERIFY(ruler.waitFinished());
        QCOMPARE(ruler.exitCode(), 0);
        const QByteArray before = file;
        file = readFile(ruler.iniPath());
        QVERIFY2(!file.contains("[Lineal 2]"), file.constData());
        QCOMPARE(section(file, "[Lineal]"), section(before, "[Lineal]"));
    }

    // "Lineal schliessen" on the only ruler ends the program as "Beenden" does.
    void closingTheLastEnds() {
        Ruler ruler(m_x);
        QVERIFY(ruler.prepare());
        QVERIFY(ruler.launch());
        QVERIFY(m_x.focus(ruler.window()));
        m_x.key(QStringLiteral("ctrl+w"));
        QVERIFY(ruler.waitFinished());
        QCOMPARE(ruler.exitCode(), 0);
        QCOMPARE(section(readFile(ruler.iniPath()), "[Lineal]").size(), 22);
    }

    // The end of many rulers is one replacement of the file. Killed when its temporary file
    // is made, the program leaves the old file or the new one; killed once the file was
    // replaced, the new one, whole. The next start opens every ruler of what it finds and
    // takes away the kill's temporary file before it writes anything.
    void killedEndLeavesOldOrNewSet_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("closeOne");
        QTest::addColumn<uint32_t>("moment");
        for (int count : {2, 16})
            for (bool closeOne : {false, true})
                for (uint32_t moment : {uint32_t(IN_CREATE), uint32_t(IN_MOVED_TO)})
                    QTest::addRow("%d rulers%s, killed at %s", count,
                                  closeOne ? ", one closed" : "",
                                  moment == IN_CREATE ? "the temporary file" : "the replacement")
                        << count << closeOne << moment;
    }
    void killedEndLeavesOldOrNewSet() {
        QFETCH(int, count);
        QFETCH(bool, closeOne);
        QFETCH(uint32_t, moment);
        const QByteArray before = storedRulers(count);
        Ruler ruler(m_x);
        QVERIFY(ruler.prepare(before));
        // The end undisturbed: one replacement, and the new file it gives.
        QVERIFY(startRulers(ruler, count, closeOne));
        {
            // Both kinds watched, so that no two events in a row are alike: the kernel would
            // report such a pair as one.
            FolderWatch watch(ruler.dir(), IN_CREATE | IN_MOVED_TO);
            QVERIFY(watch.isOpen());
            QVERIFY(::kill(pid_t(ruler.pid()), SIGTERM) == 0);
            QVERIFY(ruler.waitFinished(10000));
            QCOMPARE(ruler.exitCode(), 0);
            QCOMPARE(watch.take([](const QString& name) {
                return name == "zvruler.ini" || isTemporary(name);
            }),
                     2);
        }
        const QByteArray after = readFile(ruler.iniPath());
        QVERIFY(after != before);
        const int left = closeOne ? count - 1 : count;

        QVERIFY(writeFile(ruler.iniPath(), before));
        QVERIFY(startRulers(ruler, count, closeOne));
        {
            FolderWatch watch(ruler.dir(), moment);
            QVERIFY(watch.isOpen());
            QVERIFY(::kill(pid_t(ruler.pid()), SIGTERM) == 0);
            QVERIFY(watch.waitFor([&](const QString& name) {
                return moment == IN_CREATE ? isTemporary(name) : name == "zvruler.ini";
            }));
            ::kill(pid_t(ruler.pid()), SIGKILL);
            QVERIFY(ruler.waitFinished(10000));
        }
        const QByteArray now = readFile(ruler.iniPath());
        if (moment == IN_MOVED_TO)
            QVERIFY2(now == after, now.constData());
        else
            QVERIFY2(now == before || now == after, now.constData());

        QVERIFY(ruler.start());
        QVERIFY(waitRulers(ruler, size_t(now == after ? left : count)));
        QCOMPARE(temporaries(ruler), QStringList());
        QVERIFY(::kill(pid_t(ruler.pid()), SIGKILL) == 0);
        QVERIFY(ruler.waitFinished());
    }
};

QTEST_MAIN(TestE2eRulers)
#include "tst_e2e_rulers.moc"
