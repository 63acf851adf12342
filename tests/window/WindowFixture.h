#pragma once
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/Screen.h"
#include "window/Lineal.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// A ruler window as the program creates it, with error boxes and modal dialogs captured
// and the settings file kept in a temporary folder.
struct WindowFixture {
    QStringList errors;
    std::unique_ptr<TFormLineal> form;

    WindowFixture() {
        zv::setScreenPixelsPerInch(96);
        TApplication::setTitle(QStringLiteral("Zelvor Lineal"));
        TApplication::setErrorReporter([this](const QString& text, const QString&) { errors << text; });
        form = std::make_unique<TFormLineal>();
        FormLineal = form.get();
    }
    ~WindowFixture() {
        zv::setDialogRunner({});
        TApplication::setErrorReporter({});
        form.reset();
    }
    TFormLineal& f() { return *form; }
};
