#include "TestMain.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>

namespace {

// Runs a command to its end and returns what it printed.
QString run(const QString &program, const QStringList &arguments, const QString &display)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.waitForFinished(10000);
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

// Polls until the condition holds or the time is up.
template <class Condition>
bool waitFor(Condition condition, int milliseconds = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QTest::qWait(50);
    }
    return true;
}

} // namespace

// The built program, started as a user starts it, on a display of its own.
class ProgramTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void closingMainWindowEndsProgramWithExitCodeZero();
    void withoutDisplaySaysSoAndFails();

private:
    QString visibleWindow(const QString &name) const;

    QProcess m_server;
    QProcess m_windowManager;
    QString m_display;
};

void ProgramTest::initTestCase()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("Xvfb or xdotool is not installed: the program cannot be started on a display here");
    m_display = QStringLiteral(":%1").arg(90 + QCoreApplication::applicationPid() % 500);
    m_server.start(xvfb, {m_display, QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1600x1000x24"),
                          QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!m_server.waitForStarted(5000)
        || !waitFor([this] { return run(QStringLiteral("xdotool"), {QStringLiteral("getdisplaygeometry")}, m_display)
                                        .contains(QLatin1String("1600")); }, 5000))
        QSKIP("Xvfb could not start a display");
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (!openbox.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), m_display);
        m_windowManager.setProcessEnvironment(environment);
        m_windowManager.start(openbox, {});
        m_windowManager.waitForStarted(5000);
        QTest::qWait(300);
    }
}

void ProgramTest::cleanupTestCase()
{
    for (QProcess *process : {&m_windowManager, &m_server}) {
        if (process->state() != QProcess::NotRunning) {
            process->terminate();
            process->waitForFinished(3000);
        }
    }
}

QString ProgramTest::visibleWindow(const QString &name) const
{
    return run(QStringLiteral("xdotool"),
               {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                QStringLiteral("^%1$").arg(name)},
               m_display);
}

void ProgramTest::closingMainWindowEndsProgramWithExitCodeZero()
{
    if (m_windowManager.state() != QProcess::Running)
        QSKIP("no window manager to send the close command");
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(PROGRAM_FILE), {});
    QVERIFY(program.waitForStarted(5000));

    QVERIFY(waitFor([this] { return !visibleWindow(QStringLiteral("Form8")).isEmpty(); }));
    QVERIFY(visibleWindow(QStringLiteral("Form1")).isEmpty());
    run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("space")}, m_display);
    QVERIFY(waitFor([this] { return !visibleWindow(QStringLiteral("Form1")).isEmpty(); }));
    const QString form1 = visibleWindow(QStringLiteral("Form1"));
    QVERIFY(waitFor([&] {
        return run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}, m_display) == form1;
    }));
    run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("alt+F4")}, m_display);

    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

void ProgramTest::withoutDisplaySaysSoAndFails()
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(PROGRAM_FILE), {});
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitCode(), 1);
    const QString said = QString::fromLocal8Bit(program.readAllStandardError());
    QVERIFY2(said.contains(QLatin1String("no display")), qPrintable(said));
    QCOMPARE(said.count(QLatin1Char('\n')), 1);
}

ASSIGNMENT_TEST_MAIN(ProgramTest)
#include "ProgramTest.moc"
