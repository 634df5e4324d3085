#pragma once

#include <QString>

#include <exception>

// The base of the program's exceptions; the default exception handler shows Message.
class Exception : public std::exception
{
public:
    explicit Exception(QString message);
    const char *what() const noexcept override;

    QString Message;

private:
    QByteArray m_what;
};

class EInvalidOperation final : public Exception
{
public:
    using Exception::Exception;
};
