#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// The one base class of every error this program raises on purpose. The
// application's error display catches it (and anything else derived from
// std::exception) and shows its message.
class Exception : public std::exception {
public:
    explicit Exception(QString message)
        : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}

    const QString& Message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};
