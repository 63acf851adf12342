#include "tests/window/WindowFixture.h"

#include "platform/Application.h"
#include "window/Commands.h"
#include "window/Termination.h"

#include <QCloseEvent>
#include <QWidget>
#include <QtTest>

#include <csignal>

namespace {
class RecordingWindow : public QWidget {
public:
    int closes = 0;

protected:
    void closeEvent(QCloseEvent* e) override {
        ++closes;
        e->accept();
    }
};
} // namespace

// A termination signal that comes while the program is still starting, before its window
// exists, is kept and closes the window once the event loop runs. (Each case needs a fresh
// process: once asked to end, the program stays so.)
class TestTermination : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The end of the desktop session saves what a close would, and leaves the window open:
    // the session may yet go on. No box comes up, for nobody may be there to answer it.
    // (Before the signal's case, which leaves the program asked to end.)
    void sessionEndSavesWithoutClosing_data() {
        QTest::addColumn<bool>("writable");
        QTest::newRow("settings written") << true;
        QTest::newRow("settings cannot be written") << false;
    }
    void sessionEndSavesWithoutClosing() {
        QFETCH(bool, writable);
        WindowFixture w;
        if (!writable) QVERIFY(QDir(w.dir.path()).mkdir(QStringLiteral("zvruler.ini")));
        w.f().Show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.f()));
        zv::closeOnTerminationSignals(&w.f());
        w.f().commands().item(QStringLiteral("Picas"))->trigger();

        zv::saveForSessionEnd();
        QVERIFY(w.f().isVisible());
        QVERIFY(w.errors.isEmpty());
        QVERIFY(!TApplication::errorsToStandardError());
        if (writable) QVERIFY2(w.iniBytes().contains("zvXYRul1.Units=unPica"), w.iniBytes());
        // The user's own close later shows its errors in boxes again.
        w.closeAndDestroy();
        QCOMPARE(w.errors.isEmpty(), writable);
    }

    void signalBeforeTheWindowIsKept() {
        zv::catchTerminationSignals();
        zv::watchTerminationSignals(qApp);
        QVERIFY(!TApplication::errorsToStandardError());

        QCOMPARE(::raise(SIGTERM), 0); // caught: the test goes on
        // Events of the start-up: the signal is seen, but there is no window to close yet.
        QCoreApplication::processEvents();
        QVERIFY(TApplication::errorsToStandardError());

        RecordingWindow window;
        window.show();
        zv::closeOnTerminationSignals(&window);
        QCOMPARE(window.closes, 0); // not before the event loop runs
        QTRY_COMPARE(window.closes, 1);
        QVERIFY(!window.isVisible());
        TApplication::setErrorsToStandardError(false);
    }
};

QTEST_MAIN(TestTermination)
#include "tst_termination.moc"
