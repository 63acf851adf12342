#include "platform/Application.h"
#include "window/Commands.h"
#include "window/Rulers.h"
#include "window/Termination.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>

namespace {
// The program's rulers, counting how often they were asked to end.
class CountingRulers : public zv::Rulers {
public:
    using zv::Rulers::Rulers;
    int ends = 0;
    void endProgram() override {
        ++ends;
        zv::Rulers::endProgram();
    }
};

// The program as its start-up makes it, with error boxes captured and the settings file
// kept in a temporary folder.
struct ProgramFixture {
    QStringList errors;
    QTemporaryDir dir;
    std::unique_ptr<CountingRulers> rulers;

    ProgramFixture() {
        TApplication::setTitle(QStringLiteral("Zelvor Lineal"));
        TApplication::setErrorReporter(
            [this](const QString& text, const QString&) { errors << text; });
    }
    ~ProgramFixture() {
        zv::endOnTerminationSignals(nullptr);
        rulers.reset();
        TApplication::setErrorReporter({});
    }
    // Opens the stored rulers and makes them the program the process's end reaches.
    void start() {
        rulers = std::make_unique<CountingRulers>(dir.path());
        rulers->openStored();
        zv::endOnTerminationSignals(rulers.get());
    }
    QByteArray iniBytes() const {
        QFile file(dir.filePath(QStringLiteral("zvruler.ini")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Closes the first ruler as "Beenden" does and lets the rulers go, as the program's end
    // does.
    void closeAndDestroy() {
        rulers->first()->close();
        zv::endOnTerminationSignals(nullptr);
        rulers.reset();
    }
};
} // namespace

// A termination signal that comes while the program is still starting, before its rulers
// exist, is kept and ends the program once the event loop runs. (Each case needs a fresh
// process: once asked to end, the program stays so.)
class TestTermination : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The end of the desktop session saves what a close would, every ruler's, and leaves
    // them open: the session may yet go on. No box comes up, for nobody may be there to
    // answer it. (Before the signal's case, which leaves the program asked to end.)
    void sessionEndSavesWithoutClosing_data() {
        QTest::addColumn<bool>("writable");
        QTest::newRow("settings written") << true;
        QTest::newRow("settings cannot be written") << false;
    }
    void sessionEndSavesWithoutClosing() {
        QFETCH(bool, writable);
        ProgramFixture p;
        if (!writable) QVERIFY(QDir(p.dir.path()).mkdir(QStringLiteral("zvruler.ini")));
        p.start();
        TFormLineal& first = *p.rulers->first();
        QVERIFY(QTest::qWaitForWindowExposed(&first));
        first.commands().item(QStringLiteral("Picas"))->trigger();
        TFormLineal* second = p.rulers->openCopyOf(first);
        QVERIFY(second);
        second->commands().item(QStringLiteral("Inches"))->trigger();

        zv::saveForSessionEnd();
        QVERIFY(first.isVisible());
        QVERIFY(second->isVisible());
        QCOMPARE(p.rulers->ends, 0);
        QVERIFY(p.errors.isEmpty());
        QVERIFY(!TApplication::errorsToStandardError());
        if (writable) {
            const QByteArray ini = p.iniBytes();
            QVERIFY2(ini.contains("[Lineal]\r\n"), ini);
            QVERIFY2(ini.contains("zvXYRul1.Units=unPica"), ini);
            QVERIFY2(ini.contains("[Lineal 2]\r\n"), ini);
            QVERIFY2(ini.contains("zvXYRul1.Units=unInches"), ini);
        }
        // The user's own close later shows its errors in boxes again.
        p.closeAndDestroy();
        QCOMPARE(p.errors.isEmpty(), writable);
    }

    // Once the rulers are going (and after them, at the process's exit) the end of the
    // session reaches none of them: it writes nothing.
    void sessionEndAfterTheProgramSavesNothing() {
        ProgramFixture p;
        p.start();
        p.rulers->first()->commands().item(QStringLiteral("Picas"))->trigger();
        zv::endOnTerminationSignals(nullptr);
        zv::saveForSessionEnd();
        QVERIFY2(p.iniBytes().isEmpty(), p.iniBytes());
        QVERIFY(p.errors.isEmpty());
    }

    void signalBeforeTheRulersExistIsKept() {
        zv::catchTerminationSignals();
        zv::watchTerminationSignals(qApp);
        QVERIFY(!TApplication::errorsToStandardError());

        QCOMPARE(::raise(SIGTERM), 0); // caught: the test goes on
        // Events of the start-up: the signal is seen, but there are no rulers to save yet.
        QCoreApplication::processEvents();
        QVERIFY(TApplication::errorsToStandardError());

        ProgramFixture p;
        p.start();
        TFormLineal& first = *p.rulers->first();
        QCOMPARE(p.rulers->ends, 0); // not before the event loop runs
        QVERIFY(first.isVisible());
        QTRY_COMPARE(p.rulers->ends, 1);
        QVERIFY(!first.isVisible());
        QVERIFY2(p.iniBytes().contains("[Lineal]\r\n"), p.iniBytes());
        QVERIFY(p.errors.isEmpty());
        TApplication::setErrorsToStandardError(false);
    }
};

QTEST_MAIN(TestTermination)
#include "tst_termination.moc"
