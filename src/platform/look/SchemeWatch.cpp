#include "platform/look/SchemeWatch.h"

#include <QCoreApplication>
#include <QEvent>

#include <utility>

SchemeWatch::SchemeWatch(std::function<bool()> highContrast, QObject *parent)
    : QObject(parent)
    , m_highContrast(std::move(highContrast))
{
    // The application object is told of a palette change itself; the windows alone are told of a theme change,
    // which a filter on the application object sees too.
    if (QCoreApplication *application = QCoreApplication::instance()) {
        application->installEventFilter(this);
        m_watching = true;
    }
}

SchemeWatch::~SchemeWatch() = default;

bool SchemeWatch::HighContrast() const
{
    if (!m_watching)
        return m_highContrast();
    if (!m_answer)
        m_answer = m_highContrast();
    return *m_answer;
}

void SchemeWatch::Forget()
{
    m_answer.reset();
}

bool SchemeWatch::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::ThemeChange)
        m_answer.reset();
    return false;
}
