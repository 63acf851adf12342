#include "platform/Application.h"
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
