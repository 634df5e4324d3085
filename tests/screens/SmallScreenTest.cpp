#include "ProgramWindowsTest.h"
#include "TestMain.h"

#include "platform/application/TForm.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// A netbook's screen, smaller than every window but the splash.
constexpr testsupport::Screen netbook{1024, 600};

} // namespace

// The windows on a screen smaller than they were laid out for: each opens within it, and a window shrunk to it
// scrolls to every control.
class SmallScreenTest final : public ProgramWindowsTest
{
    Q_OBJECT

private slots:
    void everyWindowOpensWithinTheScreen_data();
    void everyWindowOpensWithinTheScreen();
};

void SmallScreenTest::everyWindowOpensWithinTheScreen_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("designed");
    QTest::newRow("task choice") << "Form1" << QSize(1143, 665);
    QTest::newRow("classical page") << "Form2" << QSize(1160, 667);
    QTest::newRow("classical workspace") << "Form5" << QSize(1160, 667);
    QTest::newRow("open workspace") << "Form6" << QSize(1160, 667);
    QTest::newRow("prohibitions workspace") << "Form7" << QSize(1279, 667);
    QTest::newRow("splash") << "Form8" << QSize(807, 598);
}

void SmallScreenTest::everyWindowOpensWithinTheScreen()
{
    QFETCH(QString, name);
    QFETCH(QSize, designed);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(screen.size(), QSize(netbook.width, netbook.height));

    TForm *form = formNamed(name);
    QVERIFY(form);
    // The task choice brings the splash over it first.
    if (name == QLatin1String("Form1"))
        showTaskChoice();
    else
        form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    const QRect outer = form->frameGeometry();
    QVERIFY2(screen.contains(outer),
             qPrintable(QStringLiteral("opened at (%1, %2) %3 x %4")
                            .arg(outer.x())
                            .arg(outer.y())
                            .arg(outer.width())
                            .arg(outer.height())));
    // As large as the design where it fits, the screen's size where it does not.
    QCOMPARE(outer.size(), designed.boundedTo(screen.size()));

    // Every control can be scrolled to: the scrollable extent reaches the control farthest right and down.
    auto *scroll = form->findChild<QScrollArea *>();
    QVERIFY(scroll);
    const QRect controls = form->Client()->childrenRect();
    const QSize viewport = scroll->viewport()->size();
    QVERIFY(viewport.width() + scroll->horizontalScrollBar()->maximum() > controls.right());
    QVERIFY(viewport.height() + scroll->verticalScrollBar()->maximum() > controls.bottom());
    form->Hide();
}

ASSIGNMENT_TEST_MAIN_ON(SmallScreenTest, netbook)
#include "SmallScreenTest.moc"
