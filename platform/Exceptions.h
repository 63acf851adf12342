#pragma once
#include <QByteArray>
#include <QString>
#include <exception>

// Errors raised inside a handler. They travel up to the application object, which shows
// them in the standard error box; nothing else in the program throws through Qt.
class Exception : public std::exception {
public:
    explicit Exception(QString message)
        : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A text that is not a number of the required kind.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// The settings file could not be written.
class EIniFileError : public Exception {
public:
    using Exception::Exception;
};
