/*
 * Sets up the Qt application and brings errors and notices to the user. Exceptions caught in
 * guard() or notify() go to ShowException(), which like ShowInformation() ends in show(), where
 * one of three outlets is picked. Title, reporter and the standard error switch are file-wide
 * state, read anew for each message.
 */
#include "platform/Application.h"

#include "platform/Exceptions.h"
#include "platform/Language.h"
#include "platform/StartSteps.h"

#include <QMessageBox>

#include <cstdio>

namespace {
QString g_title;
TApplication::ErrorReporter g_reporter;
bool g_toStandardError = false;

QString withFullStop(const QString& message) {
    if (message.endsWith(QLatin1Char('.'))) return message;
    return message + QLatin1Char('.');
}
} // namespace

// Qt keeps referring to argc and argv, so both must outlive this object.
TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    zv::startsteps::mark("connected");
    zv::language::install();
}

QString TApplication::Title() {
    return g_title;
}

void TApplication::setTitle(const QString& title) {
    // Not Qt's application display name: Qt would append it to every window's caption.
    g_title = title;
}

void TApplication::ProcessMessages() {
    // Handlers for user input can run in here, so callers must expect their state to have changed
    // on return.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TApplication::setErrorReporter(ErrorReporter reporter) {
    g_reporter = std::move(reporter);
}

void TApplication::setErrorsToStandardError(bool on) {
    g_toStandardError = on;
}

bool TApplication::errorsToStandardError() {
    return g_toStandardError;
}

void TApplication::ShowException(const QString& message) {
    show(QMessageBox::Critical, message);
}

void TApplication::ShowInformation(const QString& message) {
    show(QMessageBox::Information, message);
}

void TApplication::show(int icon, const QString& message) {
    const QString text = withFullStop(message);
    // Standard error comes first, even with a reporter set; the box is the last resort, as its
    // exec() blocks until answered.
    if (g_toStandardError) {
        std::fputs((text + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
        return;
    }
    if (g_reporter) {
        g_reporter(text, g_title);
        return;
    }
    QMessageBox box(QMessageBox::Icon(icon), g_title, text, QMessageBox::Ok);
    box.exec();
}

// Exceptions of neither caught type pass on to the caller.
void TApplication::guard(const std::function<void()>& body) {
    try {
        body();
    } catch (const Exception& e) {
        ShowException(e.message());
    } catch (const std::exception& e) {
        ShowException(QString::fromUtf8(e.what()));
    }
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const Exception& e) {
        ShowException(e.message());
    } catch (const std::exception& e) {
        ShowException(QString::fromUtf8(e.what()));
    }
    // After an exception the event counts as handled; letting it escape into Qt's event loop is
    // not supported.
    return true;
}
