#include "ControlPlaces.h"
#include "ProgramWindowsTest.h"
#include "TestMain.h"
#include "app/Unit1.h"
#include "app/Unit8.h"
#include "pages/Unit2.h"
#include "pages/Unit3.h"
#include "pages/Unit4.h"
#include "platform/application/TApplication.h"
#include "platform/application/TForm.h"
#include "platform/controls/TRadioGroup.h"
#include "platform/core/SysUtils.h"
#include "platform/desktop/NativeDesktop.h"
#include "workspaces/Unit5.h"
#include "workspaces/Unit6.h"
#include "workspaces/Unit7.h"

#include <QRadioButton>
#include <QTimer>

#include <memory>

#ifdef Q_OS_WIN
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace {

// Records which windows the program asks to give an entry of their own, and which to take it from.
class RecordingDesktop final : public NativeDesktop
{
public:
    explicit RecordingDesktop(QStringList *entries)
        : m_entries(entries)
    {
    }

    void SetOwnEntry(QWidget *window, bool ownEntry) override
    {
        *m_entries << (ownEntry ? QStringLiteral("+") : QStringLiteral("-")) + window->objectName();
    }

private:
    QStringList *m_entries;
};

// A window manager that frames every window with the frame it is given at the moment, as one that redraws its
// frames does; it keeps the places its windows' frames were put at, and the program it was started with.
class FramingDesktop final : public NativeDesktop
{
public:
    void Start(Program program) override
    {
        m_started << program.title;
        NativeDesktop::Start(std::move(program));
    }

    QMargins FrameMargins(const QWidget *) const override { return m_frame; }

    // A frame around the client area, as a desktop's: the client stands inside it.
    void PlaceFrame(QWidget *window, QPoint outerTopLeft) override
    {
        m_placed << outerTopLeft;
        MoveClient(window, outerTopLeft + QPoint(m_frame.left(), m_frame.top()));
    }

    // Qt's move places the frame the platform draws (offscreen draws one too): the client is put where it is wanted.
    static void MoveClient(QWidget *window, QPoint client)
    {
        window->move(client - (window->geometry().topLeft() - window->pos()));
    }

    void SetFrame(const QMargins &frame) { m_frame = frame; }
    QList<QPoint> Placed() const { return m_placed; }
    QStringList Started() const { return m_started; }
    void CloseProgram() const { closeProgram(); }

private:
    QMargins m_frame;
    QList<QPoint> m_placed;
    QStringList m_started;
};

} // namespace

class WindowsTest final : public ProgramWindowsTest
{
    Q_OBJECT

public:
    WindowsTest();

private slots:
    void titleComesFromProgramFileName_data();
    void titleComesFromProgramFileName();
    void exceptionTextEndsWithFullStop_data();
    void exceptionTextEndsWithFullStop();

    void windowsAreCreatedHiddenWithTheirDesign_data();
    void windowsAreCreatedHiddenWithTheirDesign();
    void placesClickedFromOutsideAreTheControls_data();
    void placesClickedFromOutsideAreTheControls();
    void firstCreatedWindowIsMainWindow();
    void showOfHiddenWindowRunsOnShowBeforeItIsOnScreen();
    void showOfVisibleWindowOnlyBringsItToFront();
    void closeOfOtherWindowHidesIt();
    void closeOfMainWindowEndsProgramAfterHandler();
    void showModalRefusesVisibleWindow();
    void showModalRefusesModalWindow();
    void showModalDisablesOthersUntilClosed();
    void showModalReactivatesPreviousWindow();
    void terminateDuringModalLoopEndsItWithCancel();
    void exceptionInHandlerIsShownAndProgramGoesOn();
    void runDestroysWindowsLastCreatedFirst();
    void startedMinimizedShowsMainWindowOnRestore();
#ifdef Q_OS_WIN
    void startModeFollowsStartupShowState_data();
    void startModeFollowsStartupShowState();
#endif
    void minimizingMainWindowMinimizesOpenWindows();
    void windowMinimizedAloneHasEntryUntilRestored_data();
    void windowMinimizedAloneHasEntryUntilRestored();
    void closingMinimizedEntryEndsProgram();
    void returningLeavesPageAndWorkspaceBehind();
    void movedWindowStaysWhereTheUserLeftIt_data();
    void movedWindowStaysWhereTheUserLeftIt();
    void desktopGivenAfterInitializeIsStarted();
};

WindowsTest::WindowsTest()
    : ProgramWindowsTest(QStringLiteral("/usr/local/bin/assignment"))
{
}

void WindowsTest::titleComesFromProgramFileName_data()
{
    // clang-format off
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain name") << "/usr/bin/assignment" << "assignment";
    QTest::newRow("extension cut") << "/opt/Project1.exe" << "Project1";
    QTest::newRow("cut from first dot") << "/tmp/MyApp.tar.gz" << "Myapp";
    QTest::newRow("first kept, rest lowered") << "ASSIGNMENT" << "Assignment";
    QTest::newRow("leading dot leaves nothing") << "/home/u/.hidden" << "";
    QTest::newRow("cyrillic lowered") << "/x/ЗАДАЧА" << "Задача";
    // clang-format on
}

void WindowsTest::titleComesFromProgramFileName()
{
    QFETCH(QString, file);
    QFETCH(QString, title);
    QCOMPARE(TApplication::TitleFromFileName(file), title);
}

void WindowsTest::exceptionTextEndsWithFullStop_data()
{
    // clang-format off
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    QTest::newRow("letter") << "'' is not a valid integer value" << "'' is not a valid integer value.";
    QTest::newRow("already a full stop") << "Размер задачи больше 500: расчёт невозможен."
                                         << "Размер задачи больше 500: расчёт невозможен.";
    QTest::newRow("digit sorts after") << "size 5" << "size 5.";
    QTest::newRow("exclamation sorts before") << "stop!" << "stop!";
    QTest::newRow("apostrophe sorts before") << "'x'" << "'x'";
    QTest::newRow("slash sorts after") << "a/" << "a/.";
    QTest::newRow("empty") << "" << "";
    // clang-format on
}

void WindowsTest::exceptionTextEndsWithFullStop()
{
    QFETCH(QString, message);
    QFETCH(QString, text);
    QCOMPARE(TApplication::ExceptionText(message), text);
}

void WindowsTest::windowsAreCreatedHiddenWithTheirDesign_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("frame");
    QTest::newRow("Form1") << 0 << "Form1" << QRect(209, 126, 1143, 665);
    QTest::newRow("Form2") << 1 << "Form2" << QRect(192, 124, 1160, 667);
    QTest::newRow("Form3") << 2 << "Form3" << QRect(192, 124, 1160, 667);
    QTest::newRow("Form4") << 3 << "Form4" << QRect(192, 124, 1160, 667);
    QTest::newRow("Form5") << 4 << "Form5" << QRect(192, 124, 1160, 667);
    QTest::newRow("Form6") << 5 << "Form6" << QRect(171, 358, 1160, 667);
    QTest::newRow("Form7") << 6 << "Form7" << QRect(225, 329, 1279, 667);
    QTest::newRow("Form8") << 7 << "Form8" << QRect(314, 221, 807, 598);
}

void WindowsTest::windowsAreCreatedHiddenWithTheirDesign()
{
    QFETCH(int, index);
    QFETCH(QString, caption);
    QFETCH(QRect, frame);
    TForm *form = Application->Forms().at(size_t(index));
    QVERIFY(!form->isVisible());
    QCOMPARE(form->objectName(), caption);
    QCOMPARE(form->windowTitle(), caption);
    // Without a desktop frame the outer size is the client size.
    QCOMPARE(form->geometry(), frame);
}

void WindowsTest::placesClickedFromOutsideAreTheControls_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("place");
    for (const ControlPlace &place : controlPlaces())
        QTest::addRow("%s %s", place.window, place.control)
            << QString::fromLatin1(place.window) << QString::fromLatin1(place.control) << place.place;
}

// The places the tests that drive the built program click, against the controls the windows make.
void WindowsTest::placesClickedFromOutsideAreTheControls()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QRect, place);
    TForm *form = formNamed(window);
    QVERIFY(form);
    // Laid out as on the screen; the task choice as after its splash.
    if (form == Form1)
        showTaskChoice();
    else
        form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    const auto *widget = form->findChild<QWidget *>(control);
    QVERIFY2(widget, "no such control");
    QCOMPARE(QRect(widget->mapTo(form, QPoint()), widget->size()), place);
    if (window == QLatin1String("Form1") && control == QLatin1String("rg1")) {
        // Each item's band, far right, is the item's own.
        for (int index = 0; index < 3; ++index) {
            const QRadioButton *item = Form1->rg1->Item(index);
            QVERIFY(item);
            QVERIFY2(QRect(item->mapTo(form, QPoint()), item->size()).contains(taskItem(index)),
                     qPrintable(QStringLiteral("item %1").arg(index)));
        }
    }
}

void WindowsTest::firstCreatedWindowIsMainWindow()
{
    QCOMPARE(Application->Forms().size(), size_t(8));
    QCOMPARE(Application->MainForm(), static_cast<TForm *>(Form1));
    QVERIFY(Form8->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(!(Form1->windowFlags() & Qt::FramelessWindowHint));
}

void WindowsTest::showOfHiddenWindowRunsOnShowBeforeItIsOnScreen()
{
    int shows = 0;
    bool onScreenDuringShow = true;
    Form2->OnShow = [&](TObject *sender) {
        ++shows;
        onScreenDuringShow = Form2->isVisible();
        QCOMPARE(sender, static_cast<TObject *>(Form2));
    };
    Form2->Show();
    QCOMPARE(shows, 1);
    QVERIFY(!onScreenDuringShow);
    QVERIFY(Form2->isVisible());
    Form2->Show();
    QCOMPARE(shows, 1);
}

void WindowsTest::showOfVisibleWindowOnlyBringsItToFront()
{
    showTaskChoice();
    Form2->Show();
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    Form1->Show();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QVERIFY(Form2->isVisible());
    QVERIFY(!Form8->isVisible());
}

void WindowsTest::closeOfOtherWindowHidesIt()
{
    Form3->Show();
    Form3->Close();
    QVERIFY(!Form3->isVisible());
    Form3->Close();
    QVERIFY(!Form3->isVisible());
    QVERIFY(!Application->Terminated());

    // The title-bar close button hides the window and the program goes on.
    Form4->Show();
    QVERIFY(!Form4->close());
    QVERIFY(!Form4->isVisible());
    QVERIFY(!Application->Terminated());
}

void WindowsTest::closeOfMainWindowEndsProgramAfterHandler()
{
    showTaskChoice();
    Form1->Close();
    QVERIFY(Application->Terminated());
    // Not hidden first: the windows leave the screen as they are destroyed.
    QVERIFY(Form1->isVisible());
}

void WindowsTest::showModalRefusesVisibleWindow()
{
    Form2->Show();
    QVERIFY_THROWS_EXCEPTION(EInvalidOperation, Form2->ShowModal());
    QVERIFY(Form2->isVisible());
    QVERIFY(!Form2->Modal());
}

void WindowsTest::showModalRefusesModalWindow()
{
    bool refused = false;
    QTimer::singleShot(0, [&] {
        try {
            Form8->ShowModal();
        } catch (const EInvalidOperation &error) {
            refused = error.Message == QLatin1String("Cannot make a visible window modal");
        }
        Form8->Close();
    });
    QCOMPARE(Form8->ShowModal(), mrCancel);
    QVERIFY(refused);
}

void WindowsTest::showModalDisablesOthersUntilClosed()
{
    showTaskChoice();
    Form2->Show();
    bool othersDisabled = false;
    bool modalVisible = false;
    QTimer::singleShot(0, [&] {
        othersDisabled = !Form1->isEnabled() && !Form2->isEnabled() && Form3->isEnabled();
        modalVisible = Form8->isVisible() && Form8->Modal();
        Form8->Close();
    });
    QCOMPARE(Form8->ShowModal(), mrCancel);
    QVERIFY(othersDisabled);
    QVERIFY(modalVisible);
    QVERIFY(!Form8->isVisible());
    QVERIFY(!Form8->Modal());
    QVERIFY(Form1->isEnabled());
    QVERIFY(Form2->isEnabled());
    // A later Close of the hidden window changes nothing.
    Form8->Close();
    QVERIFY(!Form8->isVisible());
    QVERIFY(!Application->Terminated());
}

void WindowsTest::showModalReactivatesPreviousWindow()
{
    showTaskChoice();
    Form2->Show();
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    QTimer::singleShot(0, [] { Form8->SetModalResult(7); });
    QCOMPARE(Form8->ShowModal(), 7);
    QVERIFY(QTest::qWaitForWindowActive(Form2));
}

void WindowsTest::terminateDuringModalLoopEndsItWithCancel()
{
    QTimer::singleShot(0, [] { Application->Terminate(); });
    QCOMPARE(Form8->ShowModal(), mrCancel);
    QVERIFY(!Form8->isVisible());
}

void WindowsTest::exceptionInHandlerIsShownAndProgramGoesOn()
{
    bool after = false;
    Form2->OnShow = [&](TObject *) {
        StrToInt(QStringLiteral("x"));
        after = true;
    };
    Form2->Show();
    QCOMPARE(windows().messages(), QStringList{QStringLiteral("assignment|'x' is not a valid integer value.")});
    QVERIFY(!after);
    // The handler's failure does not stop the operation that fired it.
    QVERIFY(Form2->isVisible());
}

void WindowsTest::runDestroysWindowsLastCreatedFirst()
{
    QStringList destroyed;
    for (TForm *form : Application->Forms()) {
        const QString name = form->objectName();
        connect(form, &QObject::destroyed, this, [&destroyed, name] { destroyed << name; });
    }
    QTimer::singleShot(0, [] { Form8->Close(); });
    QTimer::singleShot(0, [] { Form5->Show(); });
    QTimer::singleShot(0, [] { Form1->btn1->click(); });
    QCOMPARE(Application->Run(), 0);
    QCOMPARE(destroyed, (QStringList{"Form8", "Form7", "Form6", "Form5", "Form4", "Form3", "Form2", "Form1"}));
    QVERIFY(Application->Forms().empty());
}

void WindowsTest::startedMinimizedShowsMainWindowOnRestore()
{
    Application->SetStartMode(StartMode::Minimized);
    bool hiddenAtStart = false;
    bool splashOnRestore = false;
    QTimer::singleShot(0, [&] {
        hiddenAtStart = !Form1->isVisible() && !Form8->isVisible();
        QTimer::singleShot(0, [&] {
            splashOnRestore = Form8->isVisible() && !Form1->isVisible();
            Form8->Close();
            QTimer::singleShot(0, [] { Form1->Close(); });
        });
        Application->Restore();
    });
    QCOMPARE(Application->Run(), 0);
    QVERIFY(hiddenAtStart);
    QVERIFY(splashOnRestore);
}

#ifdef Q_OS_WIN
void WindowsTest::startModeFollowsStartupShowState_data()
{
    QTest::addColumn<unsigned>("showWindow");
    QTest::addColumn<StartMode>("mode");
    QTest::newRow("run: normal window") << unsigned(SW_SHOWNORMAL) << StartMode::Normal;
    QTest::newRow("show default") << unsigned(SW_SHOWDEFAULT) << StartMode::Normal;
    QTest::newRow("run: maximized") << unsigned(SW_SHOWMAXIMIZED) << StartMode::Maximized;
    QTest::newRow("run: minimized") << unsigned(SW_SHOWMINNOACTIVE) << StartMode::Minimized;
    QTest::newRow("show minimized") << unsigned(SW_SHOWMINIMIZED) << StartMode::Minimized;
    QTest::newRow("minimize") << unsigned(SW_MINIMIZE) << StartMode::Minimized;
    QTest::newRow("force minimize") << unsigned(SW_FORCEMINIMIZE) << StartMode::Minimized;
}

void WindowsTest::startModeFollowsStartupShowState()
{
    QFETCH(unsigned, showWindow);
    QFETCH(StartMode, mode);
    QCOMPARE(StartModeFromShowState(showWindow), mode);
}
#endif

void WindowsTest::minimizingMainWindowMinimizesOpenWindows()
{
    showTaskChoice();
    Form2->Show();
    Form1->showMinimized();
    QVERIFY(Form2->isMinimized());
    QVERIFY(!Form3->isVisible());
    Form1->showNormal();
    QVERIFY(!Form2->isMinimized());
    QVERIFY(Form2->isVisible());
    QVERIFY(!Form3->isVisible());
}

void WindowsTest::windowMinimizedAloneHasEntryUntilRestored_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QStringList>("entries");
    // A page or workspace minimized on its own keeps a way back; minimized with the main window it needs none.
    QTest::newRow("page alone") << "min2 normal2" << QStringList{"+Form2", "-Form2"};
    QTest::newRow("workspace alone, back through Show") << "min5 show5" << QStringList{"+Form5", "-Form5"};
    QTest::newRow("with the main window") << "min1 normal1" << QStringList{"-Form2", "-Form5"};
    QTest::newRow("alone, then the main window too")
        << "min2 min1 normal1 normal2" << QStringList{"+Form2", "-Form5", "-Form2"};
}

void WindowsTest::windowMinimizedAloneHasEntryUntilRestored()
{
    QFETCH(QString, steps);
    QFETCH(QStringList, entries);
    QStringList asked;
    Application->SetDesktop(std::make_unique<RecordingDesktop>(&asked));
    showTaskChoice();
    Form2->Show();
    Form5->Show();
    const auto form = [](QChar digit) { return Application->Forms().at(size_t(digit.digitValue() - 1)); };
    for (const QString &step : steps.split(QLatin1Char(' '))) {
        TForm *target = form(step.back());
        if (step.startsWith(QLatin1String("min")))
            target->showMinimized();
        else if (step.startsWith(QLatin1String("normal")))
            target->showNormal();
        else
            target->Show();
    }
    QCOMPARE(asked, entries);
}

void WindowsTest::closingMinimizedEntryEndsProgram()
{
    Application->SetStartMode(StartMode::Minimized);
    QStringList closed;
    bool ranOn = false;
    QTimer::singleShot(0, [&] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window->windowTitle() == Application->Title()) {
                closed << window->windowTitle();
                window->close();
            }
        }
    });
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, [&] {
        ranOn = true;
        QCoreApplication::exit(1);
    });
    guard.start(10000);
    QCOMPARE(Application->Run(), 0);
    QCOMPARE(closed, QStringList{Application->Title()});
    QVERIFY(!ranOn);
}

void WindowsTest::returningLeavesPageAndWorkspaceBehind()
{
    showTaskChoice();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    Form1->rg1->Item(0)->click();
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    Form5->Show();
    QVERIFY(QTest::qWaitForWindowActive(Form5));
    Form1->Show();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QVERIFY(Form2->isVisible());
    QVERIFY(Form5->isVisible());
    QCOMPARE(QApplication::activeWindow(), static_cast<QWidget *>(Form1));
}

void WindowsTest::movedWindowStaysWhereTheUserLeftIt_data()
{
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QMargins>("redrawn");
    QTest::addColumn<bool>("moved");

    QTest::newRow("moved, frame drawn again thicker") << QMargins(4, 23, 4, 4) << QMargins(6, 30, 6, 6) << true;
    QTest::newRow("moved, frame drawn again thinner") << QMargins(4, 23, 4, 4) << QMargins(1, 18, 1, 1) << true;
    QTest::newRow("moved, a pixel of rounding on a screen of another scale")
        << QMargins(4, 23, 4, 4) << QMargins(4, 24, 5, 4) << true;
    // A desktop that frames a window in steps (Wine's first frame is not its last): the window has not been
    // moved, so it is fitted to the frame it ends with, at its place.
    QTest::newRow("not moved, frame drawn again thicker") << QMargins(4, 23, 4, 4) << QMargins(8, 27, 8, 8) << false;
}

void WindowsTest::movedWindowStaysWhereTheUserLeftIt()
{
    QFETCH(QMargins, frame);
    QFETCH(QMargins, redrawn);
    QFETCH(bool, moved);
    auto *desktop = new FramingDesktop;
    desktop->SetFrame(frame);
    Application->SetDesktop(std::unique_ptr<NativeDesktop>(desktop));
    const auto frameTopLeft = [](const QMargins &around) {
        return Form2->mapToGlobal(QPoint()) - QPoint(around.left(), around.top());
    };
    Form2->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    // Framed at its designed place, at its designed outer size.
    QCOMPARE(desktop->Placed(), QList<QPoint>{QPoint(192, 124)});
    QTRY_COMPARE(frameTopLeft(frame), QPoint(192, 124));
    QCOMPARE(Form2->size(), QSize(1160, 667).shrunkBy(frame));

    const QPoint left(300, 200);
    desktop->SetFrame(redrawn);
    if (moved) {
        Form2->move(left);
        QTRY_COMPARE(Form2->pos(), left);
    } else {
        // The desktop tells of its new frame with a move of the client area inside it.
        FramingDesktop::MoveClient(Form2, QPoint(192, 124) + QPoint(redrawn.left(), redrawn.top()));
    }
    QTest::qWait(50);
    if (moved) {
        QCOMPARE(Form2->pos(), left);
        QCOMPARE(Form2->size(), QSize(1160, 667).shrunkBy(frame));
        QCOMPARE(desktop->Placed(), QList<QPoint>{QPoint(192, 124)});
    } else {
        QCOMPARE(frameTopLeft(redrawn), QPoint(192, 124));
        QCOMPARE(Form2->size(), QSize(1160, 667).shrunkBy(redrawn));
        QCOMPARE(desktop->Placed(), (QList<QPoint>{QPoint(192, 124), QPoint(192, 124)}));
    }
}

void WindowsTest::desktopGivenAfterInitializeIsStarted()
{
    auto *desktop = new FramingDesktop;
    Application->SetDesktop(std::unique_ptr<NativeDesktop>(desktop));
    QCOMPARE(desktop->Started(), QStringList{Application->Title()});
    showTaskChoice();
    desktop->CloseProgram();
    QVERIFY(Application->Terminated());
}

ASSIGNMENT_TEST_MAIN(WindowsTest)
#include "WindowsTest.moc"
