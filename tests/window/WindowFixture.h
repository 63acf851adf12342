#pragma once
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/Monitors.h"
#include "platform/Screen.h"
#include "settings/OvcIniFileStore.h"
#include "tests/common/Files.h"
#include "window/Lineal.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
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
        form = std::make_unique<TFormLineal>(nullptr, dir.path());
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
