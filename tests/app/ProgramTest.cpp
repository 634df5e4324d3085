#include "Desktop.h"
#include "NeedsDesktop.h"
#include "TestMain.h"

#include <QProcess>

// The built program, started as a user starts it.
class ProgramTest final : public QObject
{
    Q_OBJECT

private slots:
    void closingMainWindowEndsProgramWithExitCodeZero();
    void withoutDisplaySaysSoAndFails();
};

void ProgramTest::closingMainWindowEndsProgramWithExitCodeZero()
{
    Desktop desktop(QStringLiteral(SHOT_FOLDER));
    ASSIGNMENT_NEEDS_DESKTOP(desktop.start());

    QProcess program;
    program.setProcessEnvironment(desktop.environment());
    program.start(QStringLiteral(PROGRAM_FILE), {});
    QVERIFY(program.waitForStarted(5000));
    const qint64 pid = program.processId();

    // Wine may take long to start a program for the first time from its folder.
    QVERIFY(Desktop::waitFor([&] { return !desktop.mappedWindow(pid, QStringLiteral("Form8")).isEmpty(); }, 60000));
    QVERIFY(desktop.mappedWindow(pid, QStringLiteral("Form1")).isEmpty());
    desktop.key(QStringLiteral("space"));
    QString form1;
    QVERIFY(Desktop::waitFor([&] {
        form1 = desktop.mappedWindow(pid, QStringLiteral("Form1"));
        return !form1.isEmpty() && desktop.activeWindow() == form1;
    }));
    // The desktop's close command, as the title-bar button gives it.
    desktop.key(QStringLiteral("alt+F4"));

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
