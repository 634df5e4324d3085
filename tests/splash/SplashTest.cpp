#include "ProgramWindowsTest.h"
#include "TestMain.h"
#include "app/Unit1.h"
#include "app/Unit8.h"
#include "pages/Unit2.h"
#include "pages/Unit3.h"
#include "pages/Unit4.h"
#include "platform/application/TApplication.h"
#include "workspaces/Unit5.h"
#include "workspaces/Unit6.h"
#include "workspaces/Unit7.h"

#include "platform/look/Graphics.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <functional>

class SplashTest final : public ProgramWindowsTest
{
    Q_OBJECT

public:
    SplashTest();

private slots:
    void splashHasItsDesign();
    void textDrawnWiderThanDesignedIsCutNotScrolled();
    void onlySplashIsOnScreenWhileItIsUp();
    void timerClosesSplashFiveSecondsAfterCreation();
    void clickOnOwnSurfaceClosesIt_data();
    void clickOnOwnSurfaceClosesIt();
    void keyThatTypesCharacterClosesIt_data();
    void keyThatTypesCharacterClosesIt();
    void closingKeyDoesNotReachTaskChoice();
    void laterClosesChangeNothing();
    void blueTextsFallBackWhereBlueDoesNotRead_data();
    void blueTextsFallBackWhereBlueDoesNotRead();

private:
    // Shows the task choice, which puts the splash up; `whileUp` runs inside the splash's modal loop.
    void showTaskChoice(const std::function<void()> &whileUp);
};

SplashTest::SplashTest()
    : ProgramWindowsTest(QStringLiteral("assignment"))
{
}

void SplashTest::blueTextsFallBackWhereBlueDoesNotRead_data()
{
    QTest::addColumn<QColor>("window");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("shown");

    // Blue reads at 7.5:1 on the light grey, 8.6:1 on white; on black at 2.4:1 and on a dark grey at 1.5:1.
    QTest::newRow("light") << QColor(0xef, 0xef, 0xef) << QColor(Qt::black) << clBlue;
    QTest::newRow("High Contrast White") << QColor(Qt::white) << QColor(Qt::black) << clBlue;
    QTest::newRow("High Contrast Black") << QColor(Qt::black) << QColor(Qt::white) << QColor(Qt::white);
    QTest::newRow("dark") << QColor(0x32, 0x32, 0x32) << QColor(0xf0, 0xf0, 0xf0) << QColor(0xf0, 0xf0, 0xf0);
}

void SplashTest::blueTextsFallBackWhereBlueDoesNotRead()
{
    QFETCH(QColor, window);
    QFETCH(QColor, text);
    QFETCH(QColor, shown);
    const QPalette before = QApplication::palette();
    QPalette scheme = before;
    scheme.setColor(QPalette::Window, window);
    scheme.setColor(QPalette::WindowText, text);
    // Switched while the program runs, and back: the texts follow each scheme.
    QApplication::setPalette(scheme);
    QApplication::processEvents();
    const QColor title = Form8->lbl1->palette().color(QPalette::WindowText);
    const QColor year = Form8->lbl2->palette().color(QPalette::WindowText);
    // Over the picture the title stays blue, which reads on the photograph; on the strip it takes the colour shown.
    const QImage shot = Form8->grab().toImage();
    const QRect place = Form8->lbl1->geometry();
    const int stripLeft = Form8->img1->geometry().right() + 1;
    int bluePicture = 0;
    int blueStrip = 0;
    int shownStrip = 0;
    for (int y = place.top(); y <= place.bottom(); ++y) {
        for (int x = place.left(); x <= place.right(); ++x) {
            const QRgb pixel = shot.pixel(x, y);
            const bool blue = qBlue(pixel) > 150 && qRed(pixel) < 90 && qGreen(pixel) < 90;
            (x < stripLeft ? bluePicture : blueStrip) += blue;
            shownStrip += x >= stripLeft && QColor(pixel) == shown;
        }
    }
    QApplication::setPalette(before);
    QApplication::processEvents();
    QCOMPARE(title, shown);
    QCOMPARE(year, shown);
    QVERIFY(bluePicture > 0);
    QCOMPARE(blueStrip > 0, shown == clBlue);
    QCOMPARE(shownStrip > 0, true);
    QCOMPARE(Form8->lbl1->palette().color(QPalette::WindowText), clBlue);
}

void SplashTest::showTaskChoice(const std::function<void()> &whileUp)
{
    QTimer::singleShot(0, [whileUp] {
        QVERIFY(QTest::qWaitForWindowExposed(Form8));
        whileUp();
    });
    Form1->Show();
}

void SplashTest::splashHasItsDesign()
{
    QCOMPARE(Form8->geometry(), QRect(314, 221, 807, 598));
    QCOMPARE(Form8->minimumSize(), QSize(807, 598));
    QCOMPARE(Form8->maximumSize(), QSize(807, 598));
    QCOMPARE(Form8->img1->geometry(), QRect(0, 0, 598, 598));
    QCOMPARE(Form8->img1->Picture().size(), QSize(800, 600));
    QCOMPARE(Form8->lbl1->pos(), QPoint(32, 376));
    QCOMPARE(Form8->lbl2->pos(), QPoint(752, 576));
    QCOMPARE(Form8->lbl1->text(), QStringLiteral("Задача о назначениях"));
    QCOMPARE(Form8->lbl2->text(), QStringLiteral("2014"));
    // The controls fit the window: nothing to scroll.
    QVERIFY(Form8->rect().contains(Form8->Client()->childrenRect()));
    QVERIFY(Form8->tmr1->isActive());
    QCOMPARE(Form8->tmr1->interval(), 5000);
}

void SplashTest::textDrawnWiderThanDesignedIsCutNotScrolled()
{
    // As the title is where a font draws it wider than Tahoma (a slanted face made up by the system).
    Form8->lbl1->resize(900, 120);
    bool scrolls = true;
    QSize client;
    showTaskChoice([&] {
        const auto *scroll = Form8->findChild<QScrollArea *>();
        scrolls = !scroll || scroll->horizontalScrollBar()->isVisible() || scroll->verticalScrollBar()->isVisible();
        client = Form8->Client()->size();
        Form8->Close();
    });
    QVERIFY(!scrolls);
    QCOMPARE(client, QSize(807, 598));
}

void SplashTest::onlySplashIsOnScreenWhileItIsUp()
{
    QStringList onScreen;
    showTaskChoice([&] {
        for (TForm *form : Application->Forms()) {
            if (form->isVisible())
                onScreen << form->objectName();
        }
        Form8->Close();
    });
    QCOMPARE(onScreen, QStringList{"Form8"});
    QVERIFY(Form1->isVisible());
    QVERIFY(!Form8->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(Form1->btn1));
}

void SplashTest::timerClosesSplashFiveSecondsAfterCreation()
{
    // The splash comes up late; the timer counts from the creation all the same. Each deadline is the
    // timer's own remaining time placed between two readings of one clock, so that however slowly the
    // machine runs, the checks compare the timer with itself.
    QTest::qWait(1500);
    TTimer *timer = Form8->tmr1;
    QElapsedTimer clock;
    clock.start();
    const qint64 beforeShow = clock.elapsed();
    const int leftBeforeShow = timer->remainingTime();
    const qint64 deadlineAtMost = clock.elapsed() + leftBeforeShow;
    const qint64 deadlineAtLeast = beforeShow + leftBeforeShow;
    QVERIFY2(leftBeforeShow >= 0 && leftBeforeShow <= 3500, qPrintable(QString::number(leftBeforeShow)));

    qint64 deadlineWhenShown = -1;
    bool upUntilTimer = false;
    qint64 firedAt = -1;
    const TNotifyEvent close = timer->OnTimer;
    timer->OnTimer = [&](TObject *sender) {
        upUntilTimer = Form8->isVisible();
        firedAt = clock.elapsed();
        close(sender);
    };
    showTaskChoice([&] {
        const qint64 now = clock.elapsed();
        deadlineWhenShown = now + timer->remainingTime();
    });
    timer->OnTimer = close;
    // Rounding to milliseconds on both sides.
    constexpr qint64 slack = 5;
    // Showing did not start the count again.
    QVERIFY(deadlineWhenShown >= 0);
    QVERIFY2(deadlineWhenShown <= deadlineAtMost + slack,
             qPrintable(QStringLiteral("%1 > %2").arg(deadlineWhenShown).arg(deadlineAtMost)));
    // The splash stayed up until its timer fired, which was never early, and the timer took it away.
    QVERIFY(upUntilTimer);
    QVERIFY2(firedAt + slack >= deadlineAtLeast,
             qPrintable(QStringLiteral("%1 < %2").arg(firedAt).arg(deadlineAtLeast)));
    QVERIFY(Form1->isVisible());
    QVERIFY(!Form8->isVisible());
}

void SplashTest::clickOnOwnSurfaceClosesIt_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("closes");
    QTest::newRow("strip") << QPoint(700, 200) << QPoint(700, 200) << int(Qt::LeftButton) << true;
    QTest::newRow("strip below the title") << QPoint(650, 520) << QPoint(650, 520) << int(Qt::LeftButton) << true;
    QTest::newRow("strip, released over the picture")
        << QPoint(700, 100) << QPoint(100, 100) << int(Qt::LeftButton) << true;
    QTest::newRow("strip, right button") << QPoint(700, 200) << QPoint(700, 200) << int(Qt::RightButton) << false;
    QTest::newRow("picture") << QPoint(300, 300) << QPoint(300, 300) << int(Qt::LeftButton) << false;
    QTest::newRow("title over the picture") << QPoint(100, 400) << QPoint(100, 400) << int(Qt::LeftButton) << false;
    QTest::newRow("title over the strip") << QPoint(620, 400) << QPoint(620, 400) << int(Qt::LeftButton) << false;
    QTest::newRow("year") << QPoint(770, 585) << QPoint(770, 585) << int(Qt::LeftButton) << false;
    // The labels take clicks at their designed extents, whatever size the font at hand draws them at.
    const auto addEdge = [](const char *tag, QPoint point, bool closes) {
        QTest::newRow(tag) << point << point << int(Qt::LeftButton) << closes;
    };
    addEdge("title's top row", {700, 376}, false);
    addEdge("above the title", {700, 375}, true);
    addEdge("title's bottom row", {700, 452}, false);
    addEdge("below the title", {700, 453}, true);
    addEdge("title's designed extent below its text", {700, 445}, false);
    addEdge("title's right column", {777, 400}, false);
    addEdge("right of the title", {778, 400}, true);
    addEdge("year's left column", {752, 590}, false);
    addEdge("left of the year", {751, 590}, true);
    addEdge("year's right column", {791, 580}, false);
    addEdge("right of the year", {792, 580}, true);
    addEdge("right of the year, over its text", {793, 580}, true);
    addEdge("year's top row", {770, 576}, false);
    addEdge("above the year", {770, 575}, true);
    addEdge("year's designed extent below its text", {760, 596}, false);
    addEdge("year's bottom row", {760, 597}, false);
}

void SplashTest::clickOnOwnSurfaceClosesIt()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);
    QFETCH(int, button);
    QFETCH(bool, closes);
    bool closedByClick = false;
    showTaskChoice([&] {
        QWidget *target = Form8->Client()->childAt(press);
        if (!target)
            target = Form8->Client();
        const Qt::MouseButton pressed = Qt::MouseButton(button);
        QTest::mousePress(target, pressed, {}, target->mapFrom(Form8->Client(), press));
        QTest::mouseRelease(target, pressed, {}, target->mapFrom(Form8->Client(), release));
        closedByClick = Form8->ModalResult() == mrCancel;
        Form8->Close();
    });
    QCOMPARE(closedByClick, closes);
}

void SplashTest::keyThatTypesCharacterClosesIt_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("closes");
    QTest::newRow("letter") << int(Qt::Key_A) << 0 << "a" << true;
    QTest::newRow("accented letter") << int(Qt::Key_Ecircumflex) << 0 << "ê" << true;
    QTest::newRow("digit") << int(Qt::Key_7) << 0 << "7" << true;
    QTest::newRow("punctuation") << int(Qt::Key_Comma) << 0 << "," << true;
    QTest::newRow("space") << int(Qt::Key_Space) << 0 << " " << true;
    QTest::newRow("enter") << int(Qt::Key_Return) << 0 << "\r" << true;
    QTest::newRow("esc") << int(Qt::Key_Escape) << 0 << "\x1b" << true;
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << 0 << "\b" << true;
    QTest::newRow("ctrl with a letter") << int(Qt::Key_C) << int(Qt::ControlModifier) << "\x03" << true;
    QTest::newRow("tab") << int(Qt::Key_Tab) << 0 << "\t" << false;
    QTest::newRow("arrow") << int(Qt::Key_Left) << 0 << "" << false;
    QTest::newRow("function key") << int(Qt::Key_F5) << 0 << "" << false;
    QTest::newRow("shift alone") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << "" << false;
    QTest::newRow("ctrl alone") << int(Qt::Key_Control) << int(Qt::ControlModifier) << "" << false;
    QTest::newRow("alt alone") << int(Qt::Key_Alt) << int(Qt::AltModifier) << "" << false;
    QTest::newRow("alt with a letter") << int(Qt::Key_X) << int(Qt::AltModifier) << "x" << false;
}

void SplashTest::keyThatTypesCharacterClosesIt()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(bool, closes);
    bool closedByKey = false;
    showTaskChoice([&] {
        QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : Form8, &press);
        closedByKey = Form8->ModalResult() == mrCancel;
        Form8->Close();
    });
    QCOMPARE(closedByKey, closes);
}

void SplashTest::closingKeyDoesNotReachTaskChoice()
{
    showTaskChoice([] { QTest::keyClick(Form8, Qt::Key_Space); });
    QVERIFY(!Form8->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    // A space that reached the focused "Выход" would have ended the program.
    QVERIFY(!Application->Terminated());
}

void SplashTest::laterClosesChangeNothing()
{
    showTaskChoice([] { QTest::keyClick(Form8, Qt::Key_A); });
    Form8->tmr1->OnTimer(Form8->tmr1);
    QChar key = QLatin1Char('b');
    Form8->close1(Form8, key);
    QCOMPARE(key, QLatin1Char('b'));
    QVERIFY(!Form8->isVisible());
    QVERIFY(Form1->isVisible());
    QVERIFY(!Application->Terminated());
    QCOMPARE(Form8->ModalResult(), mrCancel);
}

ASSIGNMENT_TEST_MAIN(SplashTest)
#include "SplashTest.moc"
