#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

/// A failure that ends a handler and reaches the application error box with its message.
class LumbraError : public std::exception
{
public:
    explicit LumbraError(QString message)
        : m_message(std::move(message)), m_utf8(m_message.toUtf8())
    {
    }
    const QString& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};
