#include "WorkspaceFixture.h"

#include "TApplication.h"
#include "TSpinEdit.h"
#include "TStringGrid.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "Unit8.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

#include <algorithm>

ProgramWindows::ProgramWindows()
    : m_application(new TApplication)
{
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Application->CreateForm(Form3);
    Application->CreateForm(Form4);
    Application->CreateForm(Form5);
    Application->CreateForm(Form6);
    Application->CreateForm(Form7);
    Application->CreateForm(Form8);
    Application->SetMessageBoxHandler([this](const QString &caption, const QString &text) {
        messageCaptions << caption;
        messageTexts << text;
    });
}

ProgramWindows::~ProgramWindows()
{
    delete m_application;
}

void ProgramWindows::showTaskChoice()
{
    QTimer::singleShot(0, [] { Form8->Close(); });
    Form1->Show();
}

bool showWorkspace(TForm *form)
{
    form->Show();
    return QTest::qWaitForWindowActive(form);
}

void typeSize(TSpinEdit *spinEdit, const QString &text)
{
    QTest::keyClick(spinEdit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(spinEdit, Qt::Key_Backspace);
    else
        QTest::keyClicks(spinEdit, text);
}

void typeIntoCell(TStringGrid *grid, int col, int row, const QString &text)
{
    const QModelIndex index = grid->model()->index(row, col);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    // The first character opens the cell's editor, which takes the rest.
    QTest::keyClicks(grid, text.left(1));
    if (text.size() > 1) {
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY2(editor != nullptr && editor->parentWidget() == grid->viewport(), "typing did not open the cell's editor");
        QTest::keyClicks(editor, text.mid(1));
    }
}

void typeIntoEdit(QWidget *edit, const QString &text)
{
    QTest::keyClicks(edit, text);
}

void click(QWidget *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

QStringList shownRows(const TStringGrid *grid)
{
    QStringList rows;
    for (int r = 0; r < grid->RowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->ColCount(); ++c)
            cells << grid->Cells(c, r);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

QString firstCellNotACost(const TStringGrid *grid)
{
    for (int r = 1; r < grid->RowCount(); ++r) {
        for (int c = 1; c < grid->ColCount(); ++c) {
            const QString text = grid->Cells(c, r);
            bool isNumber = false;
            const int value = text.toInt(&isNumber);
            if (!isNumber || value < 0 || value > 99 || QString::number(value) != text)
                return QStringLiteral("(%1, %2) '%3'").arg(c).arg(r).arg(text);
        }
    }
    return QString();
}

QStringList tabOrder(const TForm *form)
{
    QStringList names;
    const QWidget *client = form->Client();
    for (QWidget *widget = client->nextInFocusChain(); widget != client; widget = widget->nextInFocusChain()) {
        if (widget->parentWidget() == client && (widget->focusPolicy() & Qt::TabFocus))
            names << widget->objectName();
    }
    return names;
}

void fillStores(int cost, int assignment)
{
    std::fill(&CostMatrix[0][0], &CostMatrix[0][0] + sizeof CostMatrix / sizeof(int), cost);
    std::fill(&AssignmentMatrix[0][0], &AssignmentMatrix[0][0] + sizeof AssignmentMatrix / sizeof(int), assignment);
}
