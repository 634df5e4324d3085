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

#include <QRadioButton>
#include <QTimer>

class TaskChoiceTest final : public ProgramWindowsTest
{
    Q_OBJECT

public:
    TaskChoiceTest();

private slots:
    void itemsLieInTheirBands();
    void clickInBandSelectsItemAndShowsItsPage_data();
    void clickInBandSelectsItemAndShowsItsPage();
    void clickOnSelectedItemFiresNothing();
    void pressAndReleaseInDifferentItemsSelectsNothing();
    void clickOnCaptionOrBorderFiresNothing_data();
    void clickOnCaptionOrBorderFiresNothing();
    void arrowKeysMoveSelectionWithWrap_data();
    void arrowKeysMoveSelectionWithWrap();
    void spaceOnSelectedItemFiresNothing();
    void firstFocusIsOnExitButton();
    void onlySelectedItemIsTabStop();
    void arrowOnExitButtonReachesItemsBeforeAnyIsSelected_data();
    void arrowOnExitButtonReachesItemsBeforeAnyIsSelected();
    void exitButtonEndsProgram_data();
    void exitButtonEndsProgram();

private:
    void initWindows() override;

    QPoint bandPoint(int item, int x, int y) const;

    QStringList m_shown;
};

TaskChoiceTest::TaskChoiceTest()
    : ProgramWindowsTest(QStringLiteral("assignment"))
{
}

void TaskChoiceTest::initWindows()
{
    m_shown.clear();
    for (TForm *page : {static_cast<TForm *>(Form2), static_cast<TForm *>(Form3), static_cast<TForm *>(Form4)})
        page->OnShow = [this](TObject *sender) { m_shown << sender->objectName(); };
    showTaskChoice();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

QPoint TaskChoiceTest::bandPoint(int item, int x, int y) const
{
    return Form1->rg1->Item(item)->mapFrom(Form1->rg1, QPoint(x, y));
}

void TaskChoiceTest::itemsLieInTheirBands()
{
    const QRect bands[] = {{8, 24, 695, 132}, {8, 156, 695, 132}, {8, 288, 695, 132}};
    for (int i = 0; i < 3; ++i)
        QCOMPARE(Form1->rg1->Item(i)->geometry(), bands[i]);
    QCOMPARE(Form1->rg1->geometry(), QRect(8, 32, 705, 425));
    QCOMPARE(Form1->btn1->geometry(), QRect(872, 416, 169, 49));
    QCOMPARE(Form1->rg1->ItemIndex(), -1);
}

void TaskChoiceTest::clickInBandSelectsItemAndShowsItsPage_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("page");
    QTest::newRow("classical, on its circle") << 0 << QPoint(14, 90) << "Form2";
    QTest::newRow("open, far right of the text") << 1 << QPoint(690, 200) << "Form3";
    QTest::newRow("prohibitions, bottom of the band") << 2 << QPoint(400, 418) << "Form4";
}

void TaskChoiceTest::clickInBandSelectsItemAndShowsItsPage()
{
    QFETCH(int, item);
    QFETCH(QPoint, point);
    QFETCH(QString, page);
    QTest::mouseClick(Form1->rg1->Item(item), Qt::LeftButton, {}, bandPoint(item, point.x(), point.y()));
    QCOMPARE(Form1->rg1->ItemIndex(), item);
    QCOMPARE(m_shown, QStringList{page});
    QVERIFY(QTest::qWaitForWindowActive(Application->Forms().at(size_t(item + 1))));
    QVERIFY(Form1->isVisible());
}

void TaskChoiceTest::clickOnSelectedItemFiresNothing()
{
    QTest::mouseClick(Form1->rg1->Item(1), Qt::LeftButton, {}, bandPoint(1, 100, 200));
    Form3->Close();
    QTest::mouseClick(Form1->rg1->Item(1), Qt::LeftButton, {}, bandPoint(1, 300, 220));
    QTest::mouseDClick(Form1->rg1->Item(1), Qt::LeftButton, {}, bandPoint(1, 300, 220));
    QCOMPARE(m_shown, QStringList{"Form3"});
    QVERIFY(!Form3->isVisible());
    QCOMPARE(Form1->rg1->ItemIndex(), 1);
    QVERIFY(Form1->rg1->Item(1)->isChecked());

    // The page comes back once another item was selected and then this one again.
    QTest::mouseClick(Form1->rg1->Item(0), Qt::LeftButton, {}, bandPoint(0, 100, 60));
    QTest::mouseClick(Form1->rg1->Item(1), Qt::LeftButton, {}, bandPoint(1, 100, 200));
    QCOMPARE(m_shown, (QStringList{"Form3", "Form2", "Form3"}));
    QVERIFY(Form3->isVisible());
}

void TaskChoiceTest::pressAndReleaseInDifferentItemsSelectsNothing()
{
    QTest::mousePress(Form1->rg1->Item(0), Qt::LeftButton, {}, bandPoint(0, 100, 60));
    QTest::mouseRelease(Form1->rg1->Item(0), Qt::LeftButton, {}, bandPoint(0, 100, 200));
    QCOMPARE(Form1->rg1->ItemIndex(), -1);
    QVERIFY(m_shown.isEmpty());
}

void TaskChoiceTest::clickOnCaptionOrBorderFiresNothing_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::newRow("caption") << QPoint(40, 6);
    QTest::newRow("left border") << QPoint(2, 200);
    QTest::newRow("bottom border") << QPoint(300, 423);
}

void TaskChoiceTest::clickOnCaptionOrBorderFiresNothing()
{
    QFETCH(QPoint, point);
    QTest::mouseClick(Form1->rg1, Qt::LeftButton, {}, point);
    QCOMPARE(Form1->rg1->ItemIndex(), -1);
    QVERIFY(m_shown.isEmpty());
}

void TaskChoiceTest::arrowKeysMoveSelectionWithWrap_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("page");
    QTest::newRow("down from last wraps to first") << 2 << int(Qt::Key_Down) << 0 << "Form2";
    QTest::newRow("right moves on") << 0 << int(Qt::Key_Right) << 1 << "Form3";
    QTest::newRow("up from first wraps to last") << 0 << int(Qt::Key_Up) << 2 << "Form4";
    QTest::newRow("left moves back") << 2 << int(Qt::Key_Left) << 1 << "Form3";
}

void TaskChoiceTest::arrowKeysMoveSelectionWithWrap()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    QFETCH(QString, page);
    QTest::mouseClick(Form1->rg1->Item(from), Qt::LeftButton, {}, bandPoint(from, 100, 60 + 132 * from));
    Form1->Show();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(Form1->rg1->Item(from)));
    m_shown.clear();
    QTest::keyClick(Form1->rg1->Item(from), Qt::Key(key));
    QCOMPARE(Form1->rg1->ItemIndex(), to);
    QCOMPARE(m_shown, QStringList{page});
    QVERIFY(Form1->rg1->Item(to)->isChecked());
    QVERIFY(!Form1->rg1->Item(from)->isChecked());
}

void TaskChoiceTest::spaceOnSelectedItemFiresNothing()
{
    QTest::mouseClick(Form1->rg1->Item(2), Qt::LeftButton, {}, bandPoint(2, 100, 350));
    m_shown.clear();
    QTest::keyClick(Form1->rg1->Item(2), Qt::Key_Space);
    QVERIFY(m_shown.isEmpty());
    QCOMPARE(Form1->rg1->ItemIndex(), 2);
}

void TaskChoiceTest::firstFocusIsOnExitButton()
{
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(Form1->btn1));
}

void TaskChoiceTest::onlySelectedItemIsTabStop()
{
    QTest::keyClick(Form1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(Form1->btn1));

    QTest::mouseClick(Form1->rg1->Item(1), Qt::LeftButton, {}, bandPoint(1, 100, 200));
    Form1->Show();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(Form1->btn1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(Form1->rg1->Item(1)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(Form1->btn1));
}

void TaskChoiceTest::arrowOnExitButtonReachesItemsBeforeAnyIsSelected_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("page");
    QTest::newRow("down") << int(Qt::Key_Down) << 0 << "Form2";
    QTest::newRow("right") << int(Qt::Key_Right) << 0 << "Form2";
    QTest::newRow("up") << int(Qt::Key_Up) << 2 << "Form4";
    QTest::newRow("left") << int(Qt::Key_Left) << 2 << "Form4";
}

void TaskChoiceTest::arrowOnExitButtonReachesItemsBeforeAnyIsSelected()
{
    QFETCH(int, key);
    QFETCH(int, item);
    QFETCH(QString, page);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(Form1->btn1));
    QTest::keyClick(Form1->btn1, Qt::Key(key));
    QCOMPARE(Form1->rg1->ItemIndex(), item);
    QCOMPARE(m_shown, QStringList{page});
    QVERIFY(Form1->rg1->Item(item)->isChecked());
}

void TaskChoiceTest::exitButtonEndsProgram_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("enter") << int(Qt::Key_Return);
    QTest::newRow("space") << int(Qt::Key_Space);
}

void TaskChoiceTest::exitButtonEndsProgram()
{
    QFETCH(int, key);
    Form2->Show();
    Form1->Show();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QTest::keyClick(Form1->btn1, Qt::Key(key));
    QVERIFY(Application->Terminated());
}

ASSIGNMENT_TEST_MAIN(TaskChoiceTest)
#include "TaskChoiceTest.moc"
