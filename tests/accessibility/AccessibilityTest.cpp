#include "ExpectedControls.h"
#include "ProgramWindowsTest.h"
#include "TestMain.h"
#include "WorkspaceFixture.h"
#include "app/Unit1.h"
#include "matrixgrid/Calculation.h"
#include "platform/application/TApplication.h"
#include "platform/application/TForm.h"
#include "steps/StepsForm.h"
#include "workspaces/Unit5.h"
#include "workspaces/Unit6.h"
#include "workspaces/Unit7.h"

#include <QAccessible>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTimer>

#include <functional>

namespace {

QAccessibleInterface *accessibleOf(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

QString row(const QString &object, QAccessible::Role role, const QString &name)
{
    return QStringLiteral("%1 | %2 | %3").arg(object, roleName(role), name);
}

QString entry(QAccessible::Role role, const QString &name)
{
    return QStringLiteral("%1 | %2").arg(roleName(role), name);
}

// A window's own control: the window, or a named widget on its client area; Qt's own pieces of a control
// ("qt_scrollarea_viewport") and the window's scrolling frame around its client area are not controls.
bool isControlOf(const QObject *object, const TForm *form)
{
    if (object == form)
        return true;
    const QString name = object->objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
        return false;
    for (const QObject *up = object->parent(); up; up = up->parent()) {
        if (up == form->Client())
            return true;
    }
    return false;
}

// What the accessible tree of a window holds: its controls as rows of the expected table, and every child
// whose parent or index does not lead back to where it was found.
struct Walk
{
    QStringList controls;
    QStringList brokenLinks;
};

void walk(QAccessibleInterface *node, const TForm *form, Walk &found)
{
    if (QObject *object = node->object(); object && isControlOf(object, form))
        found.controls << row(object->objectName(), node->role(), node->text(QAccessible::Name));
    // A grid's cells are read through its table instead.
    if (node->tableInterface())
        return;
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface *child = node->child(i);
        const QString where = QStringLiteral("child %1 of %2").arg(i).arg(node->text(QAccessible::Name));
        if (!child) {
            found.brokenLinks << where + QStringLiteral(" is missing");
            continue;
        }
        if (child->parent() != node || node->indexOfChild(child) != i)
            found.brokenLinks << where + QStringLiteral(" does not lead back");
        walk(child, form, found);
    }
}

void press(QWidget *button)
{
    accessibleOf(button)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// Sets a size edit as a screen reader does, through its value. A fresh window's edits show 1 and have
// sized nothing yet: a size of 1 is set from another.
void setSize(TSpinEdit *edit, int value)
{
    QAccessibleValueInterface *size = accessibleOf(edit)->valueInterface();
    if (size->currentValue().toInt() == value)
        size->setCurrentValue(value + 1);
    size->setCurrentValue(value);
}

// The table's data cells (row, column from 0) for which the condition on the grid's (column, row) holds,
// as "row,column".
QStringList cellsWhere(const TStringGrid *grid, const std::function<bool(int col, int row)> &holds)
{
    QStringList cells;
    for (int r = 1; r < grid->RowCount(); ++r) {
        for (int c = 1; c < grid->ColCount(); ++c) {
            if (holds(c, r))
                cells << QStringLiteral("%1,%2").arg(r - 1).arg(c - 1);
        }
    }
    return cells;
}

QStringList selectedCells(QAccessibleTableInterface *table)
{
    QStringList cells;
    for (QAccessibleInterface *cell : table->selectedCells()) {
        QAccessibleTableCellInterface *place = cell->tableCellInterface();
        cells << QStringLiteral("%1,%2").arg(place->rowIndex()).arg(place->columnIndex());
    }
    return cells;
}

// The table's rows (or columns) whose every data cell the grid shows in the optimum's colour.
QList<int> wholeLinesInColour(const TStringGrid *grid, bool rows)
{
    QList<int> whole;
    const int lines = rows ? grid->RowCount() : grid->ColCount();
    const int across = rows ? grid->ColCount() : grid->RowCount();
    for (int line = 1; line < lines; ++line) {
        bool all = true;
        for (int at = 1; at < across; ++at)
            all = all && (rows ? grid->CellStyle(at, line) : grid->CellStyle(line, at)) == OptimumStyle;
        if (all)
            whole << line - 1;
    }
    return whole;
}

} // namespace

// The program's windows as a screen reader reads them through Qt's accessibility: every control with its role
// and a name the window shows, the grids as tables, the size edits by their values, the optimum as the
// grids' selection.
class AccessibilityTest final : public ProgramWindowsTest
{
    Q_OBJECT

private slots:
    void windowsReadAsTheirTables_data();
    void windowsReadAsTheirTables();
    void itemSelectsAsAClickDoes_data();
    void itemSelectsAsAClickDoes();
    void sizeEditValueIsItsInteger_data();
    void sizeEditValueIsItsInteger();
    void gridReadsAsTableHeadedByRowAndColumnZero();
    void optimumIsTheSelection_data();
    void optimumIsTheSelection();
    void cellTakesTheFocusAndReadsItsMark();
    void cellEditorReadsByItsGridsName();
    void errorBoxReadsItsTextAndButton();
    void stepsReadAsTheirTable_data();
    void stepsReadAsTheirTable();
};

void AccessibilityTest::windowsReadAsTheirTables_data()
{
    QTest::addColumn<QString>("window");
    for (const QString &window : programWindows())
        QTest::newRow(qPrintable(window)) << window;
}

void AccessibilityTest::windowsReadAsTheirTables()
{
    QFETCH(QString, window);
    TForm *form = formNamed(window);
    QVERIFY(form);
    QStringList expected;
    for (const ExpectedControl &control : expectedControls(window))
        expected << row(control.object, control.role, control.name);

    Walk found;
    walk(accessibleOf(form), form, found);
    const QString differences = unlike(expected, found.controls);
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
    QVERIFY2(found.brokenLinks.isEmpty(), qPrintable(found.brokenLinks.join(QLatin1Char('\n'))));
}

void AccessibilityTest::itemSelectsAsAClickDoes_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("page");

    const char *pages[] = {"Form2", "Form3", "Form4"};
    for (const QString &action :
         {QAccessibleActionInterface::toggleAction(), QAccessibleActionInterface::pressAction()}) {
        for (int item = 0; item < 3; ++item)
            QTest::addRow("%s item%d", qPrintable(action), item) << action << item << QString::fromLatin1(pages[item]);
    }
}

void AccessibilityTest::itemSelectsAsAClickDoes()
{
    QFETCH(QString, action);
    QFETCH(int, item);
    QFETCH(QString, page);
    showTaskChoice();
    QAccessibleInterface *chosen = accessibleOf(Form1->rg1->Item(item));
    QVERIFY(chosen->actionInterface()->actionNames().contains(action));
    QVERIFY(!chosen->state().checked);

    chosen->actionInterface()->doAction(action);
    QTRY_VERIFY(formNamed(page)->isVisible());
    for (int other = 0; other < 3; ++other)
        QCOMPARE(bool(accessibleOf(Form1->rg1->Item(other))->state().checked), other == item);

    // Asked again, the selected item stays selected, as a click on it leaves it.
    chosen->actionInterface()->doAction(action);
    QTRY_VERIFY(!Form1->rg1->Item(item)->isDown());
    QVERIFY(chosen->state().checked);
    QCOMPARE(Form1->rg1->ItemIndex(), item);
}

void AccessibilityTest::sizeEditValueIsItsInteger_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<bool>("sizesRows");
    QTest::addColumn<bool>("sizesColumns");

    QTest::newRow("Form5 se1") << "Form5"
                               << "se1" << true << true;
    for (const char *window : {"Form6", "Form7"}) {
        QTest::addRow("%s se1", window) << window << "se1" << true << false;
        QTest::addRow("%s se2", window) << window << "se2" << false << true;
    }
}

void AccessibilityTest::sizeEditValueIsItsInteger()
{
    QFETCH(QString, window);
    QFETCH(QString, edit);
    QFETCH(bool, sizesRows);
    QFETCH(bool, sizesColumns);
    const Workspace w = workspaceNamed(window);
    auto *sizeEdit = w.form->findChild<TSpinEdit *>(edit);
    QVERIFY(sizeEdit);
    QAccessibleValueInterface *value = accessibleOf(sizeEdit)->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue().toInt(), 1);
    QCOMPARE(value->minimumValue().toInt(), 1);
    QCOMPARE(value->maximumValue().toInt(), 1000000000);
    QCOMPARE(value->minimumStepSize().toInt(), 1);

    // Set as a screen reader sets it, the value is the text, and the workspace follows as it follows typing.
    value->setCurrentValue(4);
    QCOMPARE(sizeEdit->Text(), QStringLiteral("4"));
    QCOMPARE(accessibleOf(sizeEdit)->text(QAccessible::Value), QStringLiteral("4"));
    QCOMPARE(value->currentValue().toInt(), 4);
    for (TStringGrid *grid : {w.costs, w.assignment}) {
        QCOMPARE(grid->RowCount(), sizesRows ? 5 : 1);
        QCOMPARE(grid->ColCount(), sizesColumns ? 5 : 1);
    }

    // A typed text that is no integer reads as the least value, as the arrows step from it.
    sizeEdit->SetText(QStringLiteral("x"));
    QCOMPARE(value->currentValue().toInt(), 1);
}

void AccessibilityTest::gridReadsAsTableHeadedByRowAndColumnZero()
{
    // More columns than rows, so that rows and columns cannot stand in for one another.
    const Workspace w = workspaceNamed(QStringLiteral("Form6"));
    setSize(w.candidates, 2);
    setSize(w.jobs, 3);
    setDataCells(w.costs, {"11|12|13", "21|22|23"});
    QAccessibleInterface *grid = accessibleOf(w.costs);
    QAccessibleTableInterface *table = grid->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->columnCount(), 3);
    QCOMPARE(table->caption(), accessibleOf(Form6->lbl4));

    for (int r = 0; r < 2; ++r) {
        QCOMPARE(table->rowDescription(r), QString::number(r + 1));
        for (int c = 0; c < 3; ++c) {
            QCOMPARE(table->columnDescription(c), QString::number(c + 1));
            QAccessibleInterface *cell = table->cellAt(r, c);
            QVERIFY(cell);
            QCOMPARE(cell->role(), QAccessible::Cell);
            QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("%1%2").arg(r + 1).arg(c + 1));
            QAccessibleTableCellInterface *place = cell->tableCellInterface();
            QCOMPARE(place->rowIndex(), r);
            QCOMPARE(place->columnIndex(), c);
            QCOMPARE(place->table(), grid);
            const QList<QAccessibleInterface *> columnHeader = place->columnHeaderCells();
            const QList<QAccessibleInterface *> rowHeader = place->rowHeaderCells();
            QCOMPARE(columnHeader.size(), 1);
            QCOMPARE(columnHeader.front()->role(), QAccessible::ColumnHeader);
            QCOMPARE(columnHeader.front()->text(QAccessible::Name), w.costs->Cells(c + 1, 0));
            QCOMPARE(rowHeader.size(), 1);
            QCOMPARE(rowHeader.front()->role(), QAccessible::RowHeader);
            QCOMPARE(rowHeader.front()->text(QAccessible::Name), w.costs->Cells(0, r + 1));
        }
    }
    // A place beyond the table is a cell that is not there and not selected, never a null a client would read.
    for (const QPoint &beyond : {QPoint(0, 2), QPoint(3, 0), QPoint(-1, 0), QPoint(0, -1)}) {
        QAccessibleInterface *outside = table->cellAt(beyond.y(), beyond.x());
        QVERIFY(outside != nullptr);
        QVERIFY(!outside->isValid());
        QVERIFY(outside->tableCellInterface() != nullptr);
        QVERIFY(!outside->tableCellInterface()->isSelected());
    }

    // The children are every cell row by row, the headers among them, each the one interface of its place.
    QCOMPARE(grid->childCount(), 3 * 4);
    for (int i = 0; i < grid->childCount(); ++i) {
        QAccessibleInterface *child = grid->child(i);
        const int col = i % 4;
        const int row = i / 4;
        QCOMPARE(child->parent(), grid);
        QCOMPARE(grid->indexOfChild(child), i);
        QCOMPARE(child->text(QAccessible::Name), w.costs->Cells(col, row));
        QCOMPARE(child->role(),
                 row == 0       ? QAccessible::ColumnHeader
                     : col == 0 ? QAccessible::RowHeader
                                : QAccessible::Cell);
        if (row > 0 && col > 0)
            QCOMPARE(child, table->cellAt(row - 1, col - 1));
    }

    // A cell stands for its place: beyond the counts it is no longer valid, and back within them it reads again.
    QAccessibleInterface *corner = table->cellAt(1, 2);
    setSize(w.jobs, 2);
    QVERIFY(!corner->isValid());
    setSize(w.jobs, 3);
    QVERIFY(corner->isValid());
    QCOMPARE(corner->text(QAccessible::Name), QStringLiteral("23"));
}

void AccessibilityTest::optimumIsTheSelection_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("costs");
    QTest::addColumn<QPoint>("prohibited"); // a pair (column, row) of the prohibitions grid, or none

    const QStringList costs3{"9|2|7", "1|8|6", "5|4|3"};
    for (const char *window : {"Form5", "Form6", "Form7"})
        QTest::addRow("%s 3 x 3", window) << window << costs3 << QPoint();
    QTest::newRow("Form6 2 x 3") << "Form6" << QStringList{"9|2|7", "1|8|6"} << QPoint();
    // A prohibited pair's cost cell has a colour of its own, and is never in the optimum.
    QTest::newRow("Form7 prohibited pair") << "Form7" << costs3 << QPoint(2, 1);
    // One pair takes a whole row and a whole column.
    QTest::newRow("Form5 1 x 1") << "Form5" << QStringList{"5"} << QPoint();
}

void AccessibilityTest::optimumIsTheSelection()
{
    QFETCH(QString, window);
    QFETCH(QStringList, costs);
    QFETCH(QPoint, prohibited);
    const Workspace w = workspaceNamed(window);
    QVERIFY(showWorkspace(w.form));
    setSize(w.candidates, int(costs.size()));
    if (w.jobs)
        setSize(w.jobs, columnsOf(costs));
    setDataCells(w.costs, costs);
    if (!prohibited.isNull())
        doubleClickCell(w.prohibitions, prohibited.x(), prohibited.y());
    press(w.calculate);
    QTRY_VERIFY(!w.objective->text().isEmpty());
    QCOMPARE(windows().messageTexts, QStringList());

    for (TStringGrid *grid : {w.costs, w.assignment}) {
        QAccessibleTableInterface *table = accessibleOf(grid)->tableInterface();
        const QStringList coloured =
            cellsWhere(grid, [grid](int col, int row) { return grid->CellStyle(col, row) == OptimumStyle; });
        QCOMPARE(coloured.size(), std::min(costs.size(), qsizetype(columnsOf(costs))));
        QCOMPARE(selectedCells(table), coloured);
        QCOMPARE(table->selectedCellCount(), int(coloured.size()));
        QCOMPARE(table->selectedRows(), wholeLinesInColour(grid, true));
        QCOMPARE(table->selectedColumns(), wholeLinesInColour(grid, false));
        for (int r = 0; r < table->rowCount(); ++r) {
            for (int c = 0; c < table->columnCount(); ++c) {
                QAccessibleInterface *cell = table->cellAt(r, c);
                const bool inColour = grid->CellStyle(c + 1, r + 1) == OptimumStyle;
                QCOMPARE(cell->tableCellInterface()->isSelected(), inColour);
                QCOMPARE(bool(cell->state().selected), inColour);
            }
        }
    }
    // The assignment's "1" cells are its selection.
    QCOMPARE(selectedCells(accessibleOf(w.assignment)->tableInterface()),
             cellsWhere(w.assignment,
                        [&w](int col, int row) { return w.assignment->Cells(col, row) == QLatin1String("1"); }));

    // New costs leave no stale optimum to read.
    press(w.fill);
    QTRY_VERIFY(!w.fill->isDown());
    QCOMPARE(firstCellNotACost(w.costs), QString());
    QCOMPARE(accessibleOf(w.costs)->tableInterface()->selectedCellCount(), 0);
    QCOMPARE(accessibleOf(w.assignment)->tableInterface()->selectedCellCount(), 0);
}

void AccessibilityTest::cellTakesTheFocusAndReadsItsMark()
{
    const Workspace w = workspaceNamed(QStringLiteral("Form7"));
    QVERIFY(showWorkspace(w.form));
    setSize(w.candidates, 2);
    setSize(w.jobs, 3);
    QAccessibleInterface *grid = accessibleOf(w.prohibitions);
    QAccessibleInterface *pair = grid->tableInterface()->cellAt(1, 2);
    QVERIFY(pair->actionInterface()->actionNames().contains(QAccessibleActionInterface::setFocusAction()));

    pair->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    QVERIFY(w.prohibitions->hasFocus());
    QCOMPARE(w.prohibitions->Col(), 3);
    QCOMPARE(w.prohibitions->Row(), 2);
    QCOMPARE(grid->focusChild(), pair);
    QVERIFY(pair->state().focused);
    QVERIFY(!grid->tableInterface()->cellAt(0, 0)->state().focused);

    // Space prohibits the current pair; its cell reads the mark, the others read empty.
    QTest::keyClick(w.prohibitions, Qt::Key_Space);
    QCOMPARE(pair->text(QAccessible::Name), QString::fromLatin1(ProhibitionMark));
    QCOMPARE(grid->tableInterface()->cellAt(0, 2)->text(QAccessible::Name), QString());
    QCOMPARE(grid->tableInterface()->cellAt(1, 1)->text(QAccessible::Name), QString());
}

void AccessibilityTest::cellEditorReadsByItsGridsName()
{
    const Workspace w = workspaceNamed(QStringLiteral("Form5"));
    QVERIFY(showWorkspace(w.form));
    setSize(w.candidates, 2);
    w.costs->setCurrentIndex(w.costs->model()->index(1, 2));
    w.costs->edit(w.costs->currentIndex());
    auto *editor = w.costs->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    const QString gridName = accessibleOf(w.costs)->text(QAccessible::Name);
    QVERIFY(!gridName.isEmpty());
    QCOMPARE(QAccessible::queryAccessibleInterface(editor)->text(QAccessible::Name), gridName);
}

void AccessibilityTest::errorBoxReadsItsTextAndButton()
{
    const Workspace w = workspaceNamed(QStringLiteral("Form5"));
    QVERIFY(showWorkspace(w.form));
    setSize(w.candidates, 2);
    // The program's own box, not the record the windows keep of it.
    Application->SetMessageBoxHandler({});

    QString role;
    QString caption;
    QString text;
    QStringList entries;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll.stop();
        QAccessibleInterface *alert = accessibleOf(box);
        role = roleName(alert->role());
        caption = alert->text(QAccessible::Name);
        text = alert->text(QAccessible::Value);
        QAccessibleInterface *ok = nullptr;
        const std::function<void(QAccessibleInterface *)> read = [&](QAccessibleInterface *node) {
            for (int i = 0; i < node->childCount(); ++i) {
                QAccessibleInterface *child = node->child(i);
                if (!child)
                    continue;
                entries << entry(child->role(), child->text(QAccessible::Name));
                if (child->role() == QAccessible::Button)
                    ok = child;
                read(child);
            }
        };
        read(alert);
        if (ok)
            ok->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    });
    poll.start(20);
    press(w.calculate);
    QTRY_VERIFY(!role.isEmpty() && !QApplication::activeModalWidget());

    QCOMPARE(role, QStringLiteral("AlertMessage"));
    QCOMPARE(caption, Application->Title());
    QCOMPARE(text, notAnInteger(QString()));
    QVERIFY2(entries.contains(entry(QAccessible::StaticText, notAnInteger(QString()))),
             qPrintable(entries.join(QLatin1Char('\n'))));
    QVERIFY2(entries.contains(entry(QAccessible::Button, QStringLiteral("OK"))),
             qPrintable(entries.join(QLatin1Char('\n'))));
}

void AccessibilityTest::stepsReadAsTheirTable_data()
{
    QTest::addColumn<assignment::hungarian::Form>("form");
    QTest::newRow("covering lines") << assignment::hungarian::Form::CoveringLines;
    QTest::newRow("starred and primed zeros") << assignment::hungarian::Form::StarsAndPrimes;
}

void AccessibilityTest::stepsReadAsTheirTable()
{
    QFETCH(assignment::hungarian::Form, form);
    // A calculation as a screen reader drives it, then the key of the steps, in the form chosen.
    QVERIFY(showWorkspace(Form5));
    setSize(Form5->se1, 4);
    press(Form5->btn4);
    QTRY_VERIFY(!Form5->strngrd1->Cells(1, 1).isEmpty());
    press(Form5->btn1);
    QTRY_VERIFY(!Form5->edt1->text().isEmpty());
    QTest::keyClick(Form5, Qt::Key_F7);
    QVERIFY(FormSteps && FormSteps->isVisible());
    FormSteps->SetMethodForm(form);

    CalculatedProblem problem;
    problem.rows = problem.cols = 4;
    for (const QList<qint64> &row : costsOf(Form5->strngrd1)) {
        for (const qint64 cost : row)
            problem.costs.push_back(std::int32_t(cost));
    }
    for (int r = 1; r <= 4; ++r) {
        for (int c = 1; c <= 4; ++c) {
            if (Form5->strngrd2->Cells(c, r) == QLatin1String("1"))
                problem.columnOfRow.push_back(c - 1);
        }
    }
    QStringList expected;
    for (const ExpectedControl &control : stepsControls(
             assignment::hungarian::buildSteps(4, 4, problem.costs.data(), nullptr, problem.columnOfRow.data(), form),
             QStringLiteral("Решение венгерским методом — классическая задача")))
        expected << row(control.object, control.role, control.name);
    Walk found;
    walk(accessibleOf(FormSteps), FormSteps, found);
    const QString differences = unlike(expected, found.controls);
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
    QVERIFY2(found.brokenLinks.isEmpty(), qPrintable(found.brokenLinks.join(QLatin1Char('\n'))));
}

ASSIGNMENT_TEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
