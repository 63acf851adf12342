#pragma once
#include <QApplication>
#include <QString>
#include <functional>

// The program's application object: its title (what the task bar and every error box
// show), processing of pending events on demand, and the one place where an error that
// escapes a handler is reported.
class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);

    static QString Title();
    static void setTitle(const QString& title);
    static void ProcessMessages();

    // Shows the standard error box: message plus a full stop, the application title,
    // the error icon, one OK button. Tests replace the box with a recorder.
    static void ShowException(const QString& message);
    // The same for information that is no error: the box has the information icon.
    static void ShowInformation(const QString& message);
    using ErrorReporter = std::function<void(const QString& text, const QString& title)>;
    static void setErrorReporter(ErrorReporter reporter);
    // When no one may be there to answer a box (the program is ending on a signal or with
    // the session), the same text goes to standard error instead, one line each.
    static void setErrorsToStandardError(bool on);
    static bool errorsToStandardError();

    // Runs a handler body and reports what it throws, for code paths that do not pass
    // through notify() (direct calls from tests, timers, signal handlers).
    static void guard(const std::function<void()>& body);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    // A box with that icon (a QMessageBox::Icon), or its text where boxes do not go.
    static void show(int icon, const QString& message);
};
