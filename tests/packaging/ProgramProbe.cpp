#include "ProgramProbe.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <cstdio>

namespace {

// Each window gets this long to show itself before the probe ends the program with a failure.
constexpr int stepMilliseconds = 20000;

QWidget *shownWindow(const char *name)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String(name) && window->isVisible())
            return window;
    }
    return nullptr;
}

void say(const char *text)
{
    std::fprintf(stderr, "probe: %s\n", text);
    std::fflush(stderr);
}

} // namespace

ProgramProbe::ProgramProbe(QObject *parent)
    : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, &ProgramProbe::poll);
    m_timer.start(20);
    m_clock.start();
}

void ProgramProbe::poll()
{
    switch (m_step) {
    case Step::Splash:
        if (QWidget *splash = shownWindow("Form8")) {
            say("Form8 shown");
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            QCoreApplication::sendEvent(splash, &press);
            QCoreApplication::sendEvent(splash, &release);
            m_step = Step::MainWindow;
            m_clock.restart();
        } else if (m_clock.hasExpired(stepMilliseconds)) {
            giveUp("Form8");
        }
        break;
    case Step::MainWindow:
        if (QWidget *main = shownWindow("Form1"); main && !shownWindow("Form8")) {
            say("Form1 shown");
            m_step = Step::Done;
            m_timer.stop();
            main->close();
        } else if (m_clock.hasExpired(stepMilliseconds)) {
            giveUp("Form1");
        }
        break;
    case Step::Done:
        break;
    }
}

void ProgramProbe::giveUp(const char *window)
{
    std::fprintf(stderr, "probe: %s not shown within %d ms\n", window, stepMilliseconds);
    m_step = Step::Done;
    m_timer.stop();
    QCoreApplication::exit(3);
}

QObject *ProgramProbePlugin::create(const QString &key, const QString &)
{
    if (key.compare(QLatin1String("assignmentprobe"), Qt::CaseInsensitive) != 0)
        return nullptr;
    return new ProgramProbe;
}
