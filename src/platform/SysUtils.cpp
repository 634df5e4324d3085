#include "SysUtils.h"

#include <utility>

Exception::Exception(QString message)
    : Message(std::move(message))
    , m_what(Message.toUtf8())
{
}

const char *Exception::what() const noexcept
{
    return m_what.constData();
}
