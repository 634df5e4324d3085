#pragma once

#include <QElapsedTimer>
#include <QGenericPlugin>
#include <QObject>
#include <QTimer>

// Loaded into the program under test as a Qt input plugin (QT_QPA_GENERIC_PLUGINS), it does what a
// user does on the offscreen platform, where no outside tool can reach the windows: a key on the
// splash, then the main window's close. It says each step on standard error.
class ProgramProbe final : public QObject
{
    Q_OBJECT

public:
    explicit ProgramProbe(QObject *parent = nullptr);

private:
    enum class Step { Splash, MainWindow, Done };

    void poll();
    void giveUp(const char *window);

    QTimer m_timer;
    QElapsedTimer m_clock;
    Step m_step = Step::Splash;
};

class ProgramProbePlugin final : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "ProgramProbe.json")

public:
    QObject *create(const QString &key, const QString &parameters) override;
};
