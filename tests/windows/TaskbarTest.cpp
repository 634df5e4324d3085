#include "ProgramWindowsTest.h"
#include "TestMain.h"
#include "TopLevelWindows.h"
#include "app/Unit1.h"
#include "app/Unit8.h"
#include "pages/Unit2.h"
#include "platform/application/TApplication.h"
#include "platform/application/TForm.h"
#include "workspaces/Unit5.h"

#include <QMessageBox>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>

#include <dwmapi.h>

namespace {

const QString title = QStringLiteral("assignment");

HWND handleOf(QWidget *window)
{
    return reinterpret_cast<HWND>(window->winId());
}

// What the user's title-bar buttons, Alt+F4 and the task bar send a window.
void command(HWND window, WPARAM which)
{
    SendMessageW(window, WM_SYSCOMMAND, which, 0);
}

// The window's outer rectangle, frame included, as the user sees it: without the invisible resize borders that
// Windows 10 and later count into the window's rectangle.
QRect outerOf(QWidget *window)
{
    RECT outer{};
    if (FAILED(DwmGetWindowAttribute(handleOf(window), DWMWA_EXTENDED_FRAME_BOUNDS, &outer, sizeof outer)))
        GetWindowRect(handleOf(window), &outer);
    return QRect(QPoint(outer.left, outer.top), QPoint(outer.right - 1, outer.bottom - 1));
}

// The state changes that a command queued, and the task-bar styles they ask for, are through.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

} // namespace

// The program's windows on Windows' own platform, with the task bar's rule for which windows get a button.
class TaskbarTest final : public ProgramWindowsTest
{
    Q_OBJECT

public:
    TaskbarTest();

private slots:
    void initTestCase();

    void splashHasNoButtonOfItsOwn();
    void windowOpensAtDesignedOuterSize_data();
    void windowOpensAtDesignedOuterSize();
    void programHasOneButton_data();
    void programHasOneButton();
    void minimizingMainWindowMinimizesProgram();
    void restoringProgramActivatesWindowActiveBefore_data();
    void restoringProgramActivatesWindowActiveBefore();
    void closingWindowsOneByOneLeavesKeyboardWithProgram();
    void splashEndingWhileMinimizedLeavesMainWindowToRestore();
    void startedMinimizedProgramIsItsButtonOnly_data();
    void startedMinimizedProgramIsItsButtonOnly();

private:
    DWORD process() const;
    HWND applicationWindow() const;
};

TaskbarTest::TaskbarTest()
    : ProgramWindowsTest(QStringLiteral("C:/Program Files/assignment/assignment.exe"))
{
}

void TaskbarTest::initTestCase()
{
    // Offscreen windows are no Windows windows: the rule is Windows' own.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("windows"));
    // The screen the run was given, as Windows reports it: a smaller one would clamp the windows to its size.
    const QString mismatch = screenMismatch();
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    // Form1, Form2 and Form5 end at 1352, 791.
    QVERIFY(GetSystemMetrics(SM_CXSCREEN) >= 1352 && GetSystemMetrics(SM_CYSCREEN) >= 791);
}

DWORD TaskbarTest::process() const
{
    return GetCurrentProcessId();
}

HWND TaskbarTest::applicationWindow() const
{
    return windowTitled(process(), title);
}

void TaskbarTest::splashHasNoButtonOfItsOwn()
{
    QStringList during;
    QStringList visible;
    QTimer::singleShot(100, [&] {
        during = buttons(process());
        visible = visibleTitles(process());
        Form8->Close();
    });
    Form1->Show();
    QCOMPARE(visible, (QStringList{"Form8", title}));
    QCOMPARE(during, QStringList{title});
}

void TaskbarTest::windowOpensAtDesignedOuterSize_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QRect>("designed");
    QTest::newRow("task choice") << "Form1" << QRect(209, 126, 1143, 665);
    QTest::newRow("page") << "Form2" << QRect(192, 124, 1160, 667);
    QTest::newRow("workspace") << "Form5" << QRect(192, 124, 1160, 667);
}

void TaskbarTest::windowOpensAtDesignedOuterSize()
{
    QFETCH(QString, window);
    QFETCH(QRect, designed);
    showTaskChoice();
    TForm *form = formNamed(window);
    QVERIFY(form != nullptr);
    form->Show();
    // Windows draws the frame around the client: the outer rectangle, frame included, is the designed one.
    QTRY_COMPARE(outerOf(form), designed);
}

void TaskbarTest::programHasOneButton_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected");
    // clang-format off
    QTest::newRow("task choice") << QStringList{} << QStringList{title};
    QTest::newRow("a page") << QStringList{"page"} << QStringList{title};
    QTest::newRow("a workspace") << QStringList{"page", "workspace"} << QStringList{title};
    QTest::newRow("workspace minimized alone") << QStringList{"page", "workspace", "minimize workspace"}
                                               << QStringList{"Form5", title};
    QTest::newRow("page minimized alone") << QStringList{"page", "minimize page"} << QStringList{"Form2", title};
    QTest::newRow("workspace restored") << QStringList{"page", "workspace", "minimize workspace", "restore workspace"}
                                        << QStringList{title};
    QTest::newRow("page shown again") << QStringList{"page", "minimize page", "show page"} << QStringList{title};
    QTest::newRow("error message box") << QStringList{"page", "workspace", "message box"} << QStringList{title};
    // clang-format on
}

void TaskbarTest::programHasOneButton()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);
    Application->SetMessageBoxHandler(nullptr);
    showTaskChoice();
    QStringList withBox;
    bool boxSeen = false;
    for (const QString &step : steps) {
        if (step == QLatin1String("page"))
            Form1->rg1->Item(0)->click();
        else if (step == QLatin1String("workspace"))
            Form2->btn1->click();
        else if (step == QLatin1String("minimize workspace"))
            command(handleOf(Form5), SC_MINIMIZE);
        else if (step == QLatin1String("restore workspace"))
            command(handleOf(Form5), SC_RESTORE);
        else if (step == QLatin1String("minimize page"))
            command(handleOf(Form2), SC_MINIMIZE);
        else if (step == QLatin1String("show page"))
            Form2->Show();
        else if (step == QLatin1String("message box")) {
            // The box is modal: looked at from a timer inside its loop, then answered.
            QTimer::singleShot(300, [&] {
                boxSeen = true;
                withBox = buttons(process());
                for (QWidget *window : QApplication::topLevelWidgets()) {
                    if (auto *box = qobject_cast<QMessageBox *>(window))
                        box->done(QMessageBox::Ok);
                }
            });
            Application->ShowException(QStringLiteral("'x' is not a valid integer value"));
        }
    }
    if (steps.contains(QStringLiteral("message box"))) {
        QVERIFY(boxSeen);
        QCOMPARE(withBox, expected);
    }
    // The entry of a window minimized alone comes and goes after the state change that asks for it.
    settle();
    QCOMPARE(buttons(process()), expected);
}

void TaskbarTest::minimizingMainWindowMinimizesProgram()
{
    showTaskChoice();
    Form2->Show();
    Form5->Show();
    Form1->Show();
    const QStringList open = {"Form1", "Form2", "Form5", title};
    QTRY_COMPARE(visibleTitles(process()), open);

    command(handleOf(Form1), SC_MINIMIZE);
    QTRY_COMPARE(visibleTitles(process()), QStringList{title});
    QVERIFY(IsIconic(applicationWindow()));
    QCOMPARE(buttons(process()), QStringList{title});
    // The windows are as they were, only off the screen.
    QVERIFY(Form2->isVisible());
    QVERIFY(!Form1->isMinimized());

    command(applicationWindow(), SC_RESTORE);
    QTRY_COMPARE(visibleTitles(process()), open);
    QVERIFY(!IsIconic(applicationWindow()));
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(Form1));
    QCOMPARE(buttons(process()), QStringList{title});
}

void TaskbarTest::restoringProgramActivatesWindowActiveBefore_data()
{
    QTest::addColumn<QString>("active");
    QTest::newRow("workspace") << "Form5";
    QTest::newRow("page") << "Form2";
    QTest::newRow("task choice") << "Form1";
}

void TaskbarTest::restoringProgramActivatesWindowActiveBefore()
{
    QFETCH(QString, active);
    showTaskChoice();
    Form2->Show();
    Form5->Show();
    Form1->Show();
    TForm *before = Application->Forms().at(size_t(active.back().digitValue() - 1));
    before->Show();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(before));

    command(applicationWindow(), SC_MINIMIZE);
    QTRY_COMPARE(visibleTitles(process()), QStringList{title});
    command(applicationWindow(), SC_RESTORE);
    QTRY_COMPARE(visibleTitles(process()), (QStringList{"Form1", "Form2", "Form5", title}));
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(before));
    const std::vector<TopLevelWindow> windows = topLevelWindows(process());
    // The application window, never drawn, stays below the windows it owns.
    const auto front = std::find_if(windows.begin(), windows.end(), [this](const TopLevelWindow &window) {
        return window.visible && window.handle != applicationWindow();
    });
    QVERIFY(front != windows.end());
    QCOMPARE(front->title, active);
}

void TaskbarTest::closingWindowsOneByOneLeavesKeyboardWithProgram()
{
    showTaskChoice();
    Form1->rg1->Item(0)->click();
    Form2->btn1->click();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(Form5));

    // Alt+F4 on the active window, twice: Windows hands the activation to the owner, the application window,
    // which passes it on to the window in front.
    command(GetActiveWindow(), SC_CLOSE);
    QTRY_VERIFY(!Form5->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(Form2));
    QCOMPARE(GetActiveWindow(), handleOf(Form2));
    command(GetActiveWindow(), SC_CLOSE);
    QTRY_VERIFY(!Form2->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(Form1));
    QCOMPARE(GetActiveWindow(), handleOf(Form1));
    QVERIFY(!Application->Terminated());
}

void TaskbarTest::splashEndingWhileMinimizedLeavesMainWindowToRestore()
{
    QObject context;
    QTimer::singleShot(100, &context, [this] {
        command(applicationWindow(), SC_MINIMIZE);
        // As its timer closes it.
        Form8->Close();
    });
    Form1->Show();
    QVERIFY(IsIconic(applicationWindow()));
    QCOMPARE(visibleTitles(process()), QStringList{title});

    command(applicationWindow(), SC_RESTORE);
    QTRY_COMPARE(visibleTitles(process()), (QStringList{"Form1", title}));
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(Form1));
}

void TaskbarTest::startedMinimizedProgramIsItsButtonOnly_data()
{
    QTest::addColumn<WPARAM>("command");
    QTest::addColumn<bool>("endsProgram");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("closed") << WPARAM(SC_CLOSE) << true << QStringList{};
    QTest::newRow("restored") << WPARAM(SC_RESTORE) << false << QStringList{"Form8", title};
}

void TaskbarTest::startedMinimizedProgramIsItsButtonOnly()
{
    QFETCH(WPARAM, command);
    QFETCH(bool, endsProgram);
    QFETCH(QStringList, after);
    Application->SetStartMode(StartMode::Minimized);
    QStringList atStart;
    QStringList afterCommand;
    bool iconic = false;
    bool endedByTest = false;
    // Timers bound to the case, so that none fires in a later one.
    QObject context;
    QTimer::singleShot(100, &context, [&] {
        atStart = visibleTitles(process());
        iconic = IsIconic(applicationWindow());
        // Posted, as the task bar sends it: the splash's own loop takes it when it is restored.
        PostMessageW(applicationWindow(), WM_SYSCOMMAND, command, 0);
        QTimer::singleShot(500, &context, [&] {
            afterCommand = visibleTitles(process());
            endedByTest = true;
            Form1->Close();
        });
    });
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(15000);
    QCOMPARE(Application->Run(), 0);
    QVERIFY(guard.isActive());
    QCOMPARE(atStart, QStringList{title});
    QVERIFY(iconic);
    QCOMPARE(endedByTest, !endsProgram);
    if (!endsProgram)
        QCOMPARE(afterCommand, after);
}

ASSIGNMENT_TEST_MAIN(TaskbarTest)
#include "TaskbarTest.moc"
