#include "platform/TTimer.h"

#include "platform/TApplication.h"

TTimer::TTimer(QObject *owner, int interval)
    : QTimer(owner)
{
    setTimerType(Qt::PreciseTimer);
    setInterval(interval);
    connect(this, &QTimer::timeout, this, [this] { Application->Notify(OnTimer, this); });
    start();
}
