#include "TestMain.h"
#include "TopLevelWindows.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

namespace {

const QString title = QStringLiteral("assignment");

// The built program, where the build puts it beside the tests, or the one ASSIGNMENT_PROGRAM names.
QString programFile()
{
    const QString named = qEnvironmentVariable("ASSIGNMENT_PROGRAM");
    if (!named.isEmpty())
        return named;
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral(PROGRAM_FROM_TEST));
}

// The program as a shortcut with a "Run" setting starts it: the show state in its start-up information.
void startAs(QProcess &program, WORD showWindow)
{
    program.setCreateProcessArgumentsModifier([showWindow](QProcess::CreateProcessArguments *arguments) {
        arguments->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
        arguments->startupInfo->wShowWindow = showWindow;
    });
    program.start(programFile(), {});
}

bool ended(QProcess &program)
{
    return program.waitForFinished(15000) && program.exitStatus() == QProcess::NormalExit;
}

} // namespace

// The packaged program's start modes, as the desktop starts it.
class StartModeTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void minimizedStartShowsNoWindowUntilRestored();
    void closingEntryOfMinimizedStartEndsProgram();
    void mainWindowOpensInStartMode_data();
    void mainWindowOpensInStartMode();

private:
    DWORD process() const;
    QProcess m_program;
};

void StartModeTest::initTestCase()
{
    // A maximized window fills the screen the run was given.
    const QString mismatch = screenMismatch();
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void StartModeTest::cleanup()
{
    if (m_program.state() != QProcess::NotRunning) {
        m_program.kill();
        m_program.waitForFinished(5000);
    }
}

DWORD StartModeTest::process() const
{
    return DWORD(m_program.processId());
}

void StartModeTest::minimizedStartShowsNoWindowUntilRestored()
{
    startAs(m_program, SW_SHOWMINNOACTIVE);
    QVERIFY(m_program.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(windowTitled(process(), title) != nullptr, 30000);
    const HWND entry = windowTitled(process(), title);
    // Longer than the splash's five seconds: its timer runs, but nothing comes on screen.
    QTest::qWait(6000);
    QCOMPARE(visibleTitles(process()), QStringList{title});
    QVERIFY(IsIconic(entry));
    QCOMPARE(buttons(process()), QStringList{title});

    PostMessageW(entry, WM_SYSCOMMAND, SC_RESTORE, 0);
    QTRY_VERIFY_WITH_TIMEOUT(visibleTitles(process()).contains(QStringLiteral("Form8")), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(visibleTitles(process()), (QStringList{"Form1", title}), 10000);
    QCOMPARE(buttons(process()), QStringList{title});

    PostMessageW(windowTitled(process(), QStringLiteral("Form1")), WM_CLOSE, 0, 0);
    QVERIFY(ended(m_program));
    QCOMPARE(m_program.exitCode(), 0);
}

void StartModeTest::closingEntryOfMinimizedStartEndsProgram()
{
    startAs(m_program, SW_SHOWMINNOACTIVE);
    QVERIFY(m_program.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(windowTitled(process(), title) != nullptr, 30000);
    // The task bar's "Close window" on the entry.
    PostMessageW(windowTitled(process(), title), WM_SYSCOMMAND, SC_CLOSE, 0);
    QVERIFY(ended(m_program));
    QCOMPARE(m_program.exitCode(), 0);
}

void StartModeTest::mainWindowOpensInStartMode_data()
{
    QTest::addColumn<int>("showWindow");
    QTest::addColumn<bool>("maximized");
    QTest::newRow("normal window") << int(SW_SHOWNORMAL) << false;
    QTest::newRow("maximized") << int(SW_SHOWMAXIMIZED) << true;
}

void StartModeTest::mainWindowOpensInStartMode()
{
    QFETCH(int, showWindow);
    QFETCH(bool, maximized);
    startAs(m_program, WORD(showWindow));
    QVERIFY(m_program.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(visibleTitles(process()).contains(QStringLiteral("Form1")), 30000);
    const HWND main = windowTitled(process(), QStringLiteral("Form1"));
    QVERIFY(main != nullptr);
    QTRY_COMPARE(bool(IsZoomed(main)), maximized);
    // The splash went as it came, whatever the start mode: at its place, never maximized.
    const HWND splash = windowTitled(process(), QStringLiteral("Form8"));
    QVERIFY(splash != nullptr);
    QVERIFY(!IsZoomed(splash));
    QCOMPARE(buttons(process()), QStringList{title});

    PostMessageW(main, WM_CLOSE, 0, 0);
    QVERIFY(ended(m_program));
    QCOMPARE(m_program.exitCode(), 0);
}

ASSIGNMENT_TEST_MAIN(StartModeTest)
#include "StartModeTest.moc"
