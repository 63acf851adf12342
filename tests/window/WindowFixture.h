#pragma once
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/Monitors.h"
#include "platform/Screen.h"
#include "settings/OvcIniFileStore.h"
#include "tests/common/Files.h"
#include "window/Lineal.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// A ruler window as the program creates it, with error boxes and modal dialogs captured
// and the settings file kept in a temporary folder.
struct WindowFixture {
    QStringList errors;
    QTemporaryDir dir;
    std::unique_ptr<TFormLineal> form;

    explicit WindowFixture(const QByteArray& ini = {}) {
        if (!ini.isNull()) zvtest::writeFile(iniPath(), ini);
        TApplication::setTitle(QStringLiteral("Zelvor Lineal"));
        TApplication::setErrorReporter(
            [this](const QString& text, const QString&) { errors << text; });
        form = TFormLineal::restored(dir.path());
        // What the window measures and converts from here on, whatever the screen.
        zv::setScreenPixelsPerInch(*form, 96);
    }
    ~WindowFixture() {
        TApplication::setErrorReporter({});
        form.reset();
    }
    QString iniPath() const { return dir.filePath(QStringLiteral("zvruler.ini")); }
    QByteArray iniBytes() const { return zvtest::readFile(iniPath()); }
    // Closes the window as "Beenden" does and destroys it, as the program's end does.
    void closeAndDestroy() {
        form->close();
        form.reset();
    }
    TFormLineal& f() { return *form; }
};

namespace zvtest {

// Shows the window and waits until it is the active one, as keys and clicks want it.
inline void showActive(TFormLineal& f) {
    f.show();
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
}

// A pointer move over the ruler's scale, as the window system delivers it.
inline void movePointer(TzvXYRul* ruler, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(ruler->mapToGlobal(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(ruler, &move);
}

} // namespace zvtest
