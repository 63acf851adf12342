#pragma once
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <functional>

namespace zvtest {

// Runs `check` once the event loop of the modal window about to be shown runs, and then
// closes whatever modal window is still open. A check that fails (QVERIFY returns from it)
// or forgets to close the window still ends the loop, so the failure is reported at once
// and not as the test's time-out. A window the check left open is a failure of its own,
// unless the check has failed already.
inline void whenModal(std::function<void()> check) {
    QTimer::singleShot(0, [check] {
        check();
        bool leftOpen = false;
        // A window that refuses to close is not waited on for ever.
        for (int i = 0; i < 10; ++i) {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) break;
            leftOpen = true;
            modal->close();
        }
        if (leftOpen && !QTest::currentTestFailed())
            QTest::qFail("a modal window was still open after the check", __FILE__, __LINE__);
    });
}

} // namespace zvtest
