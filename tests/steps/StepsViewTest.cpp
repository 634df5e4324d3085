#include "ProgramWindowsTest.h"
#include "TestMain.h"
#include "WorkspaceFixture.h"
#include "hungarian/Steps.h"
#include "matrixgrid/Calculation.h"
#include "platform/application/TForm.h"
#include "platform/controls/TBitBtn.h"
#include "platform/controls/TEdit.h"
#include "platform/controls/TSpinEdit.h"
#include "platform/grid/CellBlock.h"
#include "platform/grid/TStringGrid.h"
#include "steps/StepsForm.h"
#include "workspaces/Unit5.h"
#include "workspaces/Unit6.h"
#include "workspaces/Unit7.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <algorithm>

using assignment::hungarian::StepKind;

namespace {

// A problem as a workspace takes it: the costs row by row with the cells joined by "|", the prohibited pairs
// as (column, row) from 1.
struct Problem
{
    int rows;
    int cols;
    QStringList costs;
    QList<QPoint> prohibited;
};

// Sizes the workspace, writes the costs and the prohibitions, and presses "Рассчитать".
void calculate(const Workspace &workspace, const Problem &problem)
{
    typeSize(workspace.candidates, QString::number(problem.rows));
    if (workspace.jobs)
        typeSize(workspace.jobs, QString::number(problem.cols));
    setDataCells(workspace.costs, problem.costs);
    for (const QPoint &pair : problem.prohibited)
        workspace.prohibitions->SetCell(pair.x(), pair.y(), QStringLiteral("1"));
    click(workspace.calculate);
}

// The steps the method builds for the problem, as the view should show them.
assignment::hungarian::Steps methodSteps(const Problem &problem)
{
    std::vector<std::int32_t> cost;
    std::vector<std::uint8_t> prohibited(size_t(problem.rows * problem.cols), 0);
    for (const QString &row : problem.costs) {
        for (const QString &cell : row.split(QLatin1Char('|')))
            cost.push_back(cell.toInt());
    }
    for (const QPoint &pair : problem.prohibited)
        prohibited[size_t((pair.y() - 1) * problem.cols + pair.x() - 1)] = 1;
    return assignment::hungarian::buildSteps(problem.rows, problem.cols, cost.data(),
                                             problem.prohibited.isEmpty() ? nullptr : prohibited.data());
}

// The pairs the workspace's assignment grid marks with 1, as (column, row) from 1.
QList<QPoint> markedPairs(const TStringGrid *assignment)
{
    QList<QPoint> pairs;
    for (int r = 1; r < assignment->RowCount(); ++r) {
        for (int c = 1; c < assignment->ColCount(); ++c) {
            if (assignment->Cells(c, r) == QLatin1String("1"))
                pairs << QPoint(c, r);
        }
    }
    return pairs;
}

// The pairs of entered candidates and jobs that the view's independent zeros choose, as (column, row) from 1.
QList<QPoint> chosenPairs(const assignment::hungarian::Steps &steps)
{
    QList<QPoint> pairs;
    for (const auto &step : steps.steps) {
        if (step.kind != StepKind::IndependentZeros)
            continue;
        for (const auto &cell : step.chosen) {
            if (cell.row < steps.rows && cell.col < steps.cols)
                pairs << QPoint(cell.col + 1, cell.row + 1);
        }
    }
    std::sort(pairs.begin(), pairs.end(),
              [](QPoint a, QPoint b) { return std::pair(a.y(), a.x()) < std::pair(b.y(), b.x()); });
    return pairs;
}

const QString caption = QStringLiteral("Решение венгерским методом — %1");

// The marks a copied text gives by its signs, over all its matrices.
struct MarkCounts
{
    int prohibited = 0;
    int theta = 0;
    int chosen = 0;
    int crossed = 0; // cells on a crossed row or column
    int chain = 0;
};

MarkCounts marksOfText(const QStringList &lines)
{
    MarkCounts counts;
    QList<bool> crossedColumns;
    // The chosen elements are framed at the end; a 0* of the steps before it is a star, written but not framed.
    bool end = false;
    for (const QString &line : lines) {
        if (line.startsWith(QStringLiteral("Шаг ")))
            end = line.endsWith(QStringLiteral("Независимые нули"))
                || line.endsWith(QStringLiteral("Оптимальное назначение"))
                || line.endsWith(QStringLiteral("Допустимого назначения нет"));
        if (!line.contains(QLatin1Char('\t'))) {
            crossedColumns.clear();
            continue;
        }
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.front().isEmpty()) {
            crossedColumns.clear();
            for (const QString &header : fields.mid(1))
                crossedColumns << header.endsWith(QStringLiteral(" |"));
            continue;
        }
        const bool rowCrossed = fields.front().endsWith(QStringLiteral(" —"));
        for (int c = 1; c < fields.size(); ++c) {
            const QString &cell = fields[c];
            counts.prohibited += cell.startsWith(QLatin1Char('~')) ? 1 : 0;
            counts.theta += cell.startsWith(QLatin1Char('[')) ? 1 : 0;
            counts.chosen += end && cell.endsWith(QLatin1Char('*')) ? 1 : 0;
            counts.chain += cell.startsWith(QLatin1Char('{')) ? 1 : 0;
            counts.crossed += rowCrossed || crossedColumns.value(c - 1) ? 1 : 0;
        }
    }
    return counts;
}

// The workspace shown, the problem calculated on it and its steps opened by their key: the view in front.
bool stepsOpened(const Workspace &w, const Problem &problem)
{
    if (!showWorkspace(w.form))
        return false;
    calculate(w, problem);
    QTest::keyClick(w.form, Qt::Key_F7);
    return FormSteps && QTest::qWaitForWindowActive(FormSteps);
}

// The grid's menu as the menu key opens it, or null when no menu opened.
QMenu *openMenu(TStringGrid *grid, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    grid->setFocus();
    QTest::keyClick(grid, key, modifiers);
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

QAction *stepsItem(const TStringGrid *grid)
{
    return grid->PopupMenu() ? grid->PopupMenu()->findChild<QAction *>(QStringLiteral("stepsItem")) : nullptr;
}

// The item's state as the menu shows it once opened: enabled, and its text.
QPair<bool, QString> itemShown(TStringGrid *grid)
{
    QMenu *menu = openMenu(grid, Qt::Key_Menu);
    if (!menu)
        return {false, QStringLiteral("no menu")};
    const QPair<bool, QString> shown{stepsItem(grid)->isEnabled(), stepsItem(grid)->text()};
    menu->close();
    return shown;
}

QString accessibleName(QTableView *matrix, int row, int col)
{
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(matrix);
    QAccessibleInterface *cell = table && table->tableInterface() ? table->tableInterface()->cellAt(row, col) : nullptr;
    return cell ? cell->text(QAccessible::Name) : QString();
}

// A 3 x 3 matrix that needs one covering and one shift: after the reductions its zeros are covered by two lines.
const Problem shifted{3, 3, {"1|2|3", "2|4|6", "3|6|9"}, {}};

} // namespace

// The view of the steps, opened from the workspaces as a user opens it.
class StepsViewTest final : public ProgramWindowsTest
{
    Q_OBJECT

private slots:
    void opensFromEachWorkspace_data();
    void opensFromEachWorkspace();
    void itemOnlyWithAnOptimumWithinTheSize_data();
    void itemOnlyWithAnOptimumWithinTheSize();
    void backAndNextWalkTheSteps_data();
    void backAndNextWalkTheSteps();
    void allStepsOnOnePage();
    void copiesTheStepsAsText_data();
    void copiesTheStepsAsText();
    void cellsNameTheirMarks_data();
    void cellsNameTheirMarks();
    void chosenZerosAreTheWorkspacesPairs_data();
    void chosenZerosAreTheWorkspacesPairs();
    void infeasibleStepsEndInTheWorkspacesWords();
    void stepsGoWithTheWorkspacesProblem();
    void stepsCloseWithTheirWorkspace();
    void formChosenByKeysHoldsForTheRun_data();
    void formChosenByKeysHoldsForTheRun();
};

void StepsViewTest::opensFromEachWorkspace_data()
{
    QTest::addColumn<QString>("workspace");
    QTest::addColumn<Problem>("problem");
    QTest::addColumn<int>("way");
    QTest::addColumn<int>("lastKind");
    QTest::addColumn<QString>("problemName");
    enum Way { MenuKeyOnCosts, ShiftF10OnAssignment, KeyF7, RightClickOnAssignment };
    const Problem classical{3, 3, {"4|1|3", "2|0|5", "3|2|2"}, {}};
    const Problem open{2, 3, {"4|1|3", "2|0|5"}, {}};
    const Problem prohibitions{3, 2, {"4|1", "2|0", "3|2"}, {{2, 1}, {1, 3}}};
    QString problemName = QStringLiteral("классическая задача");
    QTest::newRow("classical, menu key on the costs")
        << "Form5" << classical << int(MenuKeyOnCosts) << int(StepKind::Optimum) << problemName;
    QTest::newRow("classical, Shift+F10 on the assignment")
        << "Form5" << classical << int(ShiftF10OnAssignment) << int(StepKind::Optimum) << problemName;
    QTest::newRow("classical, F7") << "Form5" << shifted << int(KeyF7) << int(StepKind::Optimum) << problemName;
    problemName = QStringLiteral("открытая задача");
    QTest::newRow("open, menu key on the costs")
        << "Form6" << open << int(MenuKeyOnCosts) << int(StepKind::Optimum) << problemName;
    QTest::newRow("open, F7") << "Form6" << open << int(KeyF7) << int(StepKind::Optimum) << problemName;
    QTest::newRow("open, right click on the assignment")
        << "Form6" << open << int(RightClickOnAssignment) << int(StepKind::Optimum) << problemName;
    problemName = QStringLiteral("открытая задача с запретами");
    QTest::newRow("prohibitions, Shift+F10 on the assignment")
        << "Form7" << prohibitions << int(ShiftF10OnAssignment) << int(StepKind::Optimum) << problemName;
    QTest::newRow("prohibitions, F7") << "Form7" << prohibitions << int(KeyF7) << int(StepKind::Optimum) << problemName;
}

void StepsViewTest::opensFromEachWorkspace()
{
    QFETCH(QString, workspace);
    QFETCH(Problem, problem);
    QFETCH(int, way);
    QFETCH(int, lastKind);
    QFETCH(QString, problemName);
    const Workspace w = workspaceNamed(workspace);
    QVERIFY(showWorkspace(w.form));
    calculate(w, problem);
    QVERIFY(windows().messages().isEmpty());
    QVERIFY(!FormSteps || !FormSteps->isVisible());

    if (way == 2) {
        QTest::keyClick(w.form, Qt::Key_F7);
    } else if (way == 3) {
        // The event the desktop's right click becomes.
        const QPoint at = cellCenter(w.assignment, 2, 1);
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, w.assignment->viewport()->mapToGlobal(at));
        QApplication::sendEvent(w.assignment->viewport(), &rightClick);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu, w.assignment->PopupMenu());
        menu->setActiveAction(stepsItem(w.assignment));
        QTest::keyClick(menu, Qt::Key_Return);
    } else {
        TStringGrid *grid = way == 0 ? w.costs : w.assignment;
        QMenu *menu =
            openMenu(grid, way == 0 ? Qt::Key_Menu : Qt::Key_F10, way == 0 ? Qt::NoModifier : Qt::ShiftModifier);
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), 1);
        QVERIFY(stepsItem(grid)->isEnabled());
        QCOMPARE(stepsItem(grid)->text(), QStringLiteral("Решение по шагам…"));
        menu->setActiveAction(stepsItem(grid));
        QTest::keyClick(menu, Qt::Key_Return);
    }
    QVERIFY(FormSteps);
    QVERIFY(FormSteps->isVisible());
    QCOMPARE(FormSteps->windowTitle(), caption.arg(problemName));
    QCOMPARE(FormSteps, formNamed(QStringLiteral("Решение венгерским методом")));

    const assignment::hungarian::Steps expected = methodSteps(problem);
    QCOMPARE(FormSteps->StepCount(), int(expected.steps.size()));
    QCOMPARE(int(FormSteps->ShownSteps().steps.back().kind), lastKind);
    QCOMPARE(FormSteps->ShownSteps().objective, expected.objective);
    QCOMPARE(QString::number(expected.objective), w.objective->text());
    QCOMPARE(FormSteps->CurrentStep(), 0);
    const QString last = FormSteps->StepLines(FormSteps->StepCount() - 1)->text();
    QVERIFY2(last.contains(QStringLiteral("= %1.").arg(expected.objective)), qPrintable(last));
}

void StepsViewTest::itemOnlyWithAnOptimumWithinTheSize_data()
{
    QTest::addColumn<QString>("workspace");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<bool>("calculated");
    QTest::addColumn<bool>("changedAfter");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("text");
    const QString item = QStringLiteral("Решение по шагам…");
    const QString notYet = QStringLiteral("Решение по шагам — сначала нажмите «Рассчитать»");
    const QString tooLarge = QStringLiteral("Решение по шагам — только для задач не больше 12 × 12");
    QTest::newRow("classical before a calculation") << "Form5" << 3 << 3 << false << false << false << notYet;
    QTest::newRow("classical 12 x 12") << "Form5" << 12 << 12 << true << false << true << item;
    QTest::newRow("classical 13 x 13") << "Form5" << 13 << 13 << true << false << false << tooLarge;
    QTest::newRow("classical, costs filled again") << "Form5" << 4 << 4 << true << true << false << notYet;
    QTest::newRow("open 12 x 1") << "Form6" << 12 << 1 << true << false << true << item;
    QTest::newRow("open 2 x 13: 13 x 13 once balanced") << "Form6" << 2 << 13 << true << false << false << tooLarge;
    QTest::newRow("prohibitions before a calculation") << "Form7" << 3 << 3 << false << false << false << notYet;
    QTest::newRow("prohibitions 13 x 13") << "Form7" << 13 << 13 << true << false << false << tooLarge;
    QTest::newRow("prohibitions, costs filled again") << "Form7" << 5 << 3 << true << true << false << notYet;
}

void StepsViewTest::itemOnlyWithAnOptimumWithinTheSize()
{
    QFETCH(QString, workspace);
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(bool, calculated);
    QFETCH(bool, changedAfter);
    QFETCH(bool, enabled);
    QFETCH(QString, text);
    const Workspace w = workspaceNamed(workspace);
    QVERIFY(showWorkspace(w.form));
    typeSize(w.candidates, QString::number(rows));
    if (w.jobs)
        typeSize(w.jobs, QString::number(cols));
    click(w.fill);
    if (calculated)
        click(w.calculate);
    if (changedAfter)
        click(w.fill);
    QVERIFY(windows().messages().isEmpty());

    for (TStringGrid *grid : {w.costs, w.assignment}) {
        const auto [shownEnabled, shownText] = itemShown(grid);
        QCOMPARE(shownEnabled, enabled);
        QCOMPARE(shownText, text);
    }
    QTest::keyClick(w.form, Qt::Key_F7);
    QCOMPARE(FormSteps != nullptr && FormSteps->isVisible(), enabled);
    if (w.prohibitions)
        QVERIFY2(!w.prohibitions->PopupMenu(), "the prohibitions grid has no menu");
}

void StepsViewTest::backAndNextWalkTheSteps_data()
{
    QTest::addColumn<bool>("byKeys");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<Qt::Key>("back");
    QTest::addColumn<Qt::Key>("next");
    QTest::newRow("buttons") << false << Qt::KeyboardModifiers() << Qt::Key_unknown << Qt::Key_unknown;
    QTest::newRow("Page Up, Page Down") << true << Qt::KeyboardModifiers() << Qt::Key_PageUp << Qt::Key_PageDown;
    QTest::newRow("Alt+Left, Alt+Right") << true << Qt::KeyboardModifiers(Qt::AltModifier) << Qt::Key_Left
                                         << Qt::Key_Right;
}

void StepsViewTest::backAndNextWalkTheSteps()
{
    QFETCH(bool, byKeys);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(Qt::Key, back);
    QFETCH(Qt::Key, next);
    const Workspace w = workspaceNamed(QStringLiteral("Form5"));
    QVERIFY(stepsOpened(w, shifted));
    const int count = FormSteps->StepCount();
    QVERIFY(count > 4);
    const auto press = [&](bool forward) {
        if (byKeys)
            QTest::keyClick(QApplication::focusWidget(), forward ? next : back, modifiers);
        else
            click(forward ? FormSteps->btnNext : FormSteps->btnBack);
    };
    const auto shownSteps = [] {
        QList<int> shown;
        for (int i = 0; i < FormSteps->StepCount(); ++i) {
            if (FormSteps->StepMatrix(i)->isVisibleTo(FormSteps))
                shown << i;
        }
        return shown;
    };
    QVERIFY(!FormSteps->btnBack->isEnabled());
    for (int i = 1; i < count; ++i) {
        press(true);
        QCOMPARE(FormSteps->CurrentStep(), i);
        QCOMPARE(shownSteps(), QList<int>{i});
    }
    QVERIFY(!FormSteps->btnNext->isEnabled());
    press(true);
    QCOMPARE(FormSteps->CurrentStep(), count - 1);
    press(false);
    press(false);
    QCOMPARE(FormSteps->CurrentStep(), count - 3);
    QCOMPARE(shownSteps(), QList<int>{count - 3});
    QVERIFY(FormSteps->btnBack->isEnabled() && FormSteps->btnNext->isEnabled());
    QVERIFY2(FormSteps->isActiveWindow(), "the view keeps the keyboard");
}

void StepsViewTest::allStepsOnOnePage()
{
    const Workspace w = workspaceNamed(QStringLiteral("Form5"));
    QVERIFY(stepsOpened(w, shifted));
    FormSteps->chkAll->setFocus();
    QTest::keyClick(FormSteps->chkAll, Qt::Key_Space);
    QVERIFY(FormSteps->chkAll->isChecked());
    for (int i = 0; i < FormSteps->StepCount(); ++i)
        QVERIFY2(FormSteps->StepMatrix(i)->isVisibleTo(FormSteps), qPrintable(QString::number(i)));
    // Tab goes through every step's matrix in order, then to the buttons.
    FormSteps->StepMatrix(0)->setFocus();
    for (int i = 1; i < FormSteps->StepCount(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), FormSteps->StepMatrix(i));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() == FormSteps->btnBack || QApplication::focusWidget() == FormSteps->btnNext);
    QTest::keyClick(FormSteps->chkAll, Qt::Key_Space);
    QCOMPARE(FormSteps->chkAll->isChecked(), false);
    int shown = 0;
    for (int i = 0; i < FormSteps->StepCount(); ++i)
        shown += FormSteps->StepMatrix(i)->isVisibleTo(FormSteps) ? 1 : 0;
    QCOMPARE(shown, 1);
}

void StepsViewTest::copiesTheStepsAsText_data()
{
    QTest::addColumn<QString>("workspace");
    QTest::addColumn<Problem>("problem");
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<QStringList>("text");
    QTest::addColumn<bool>("stars");
    // A 2 x 2 problem whose reductions leave two independent zeros: nothing to shift.
    const QStringList square{
        "Шаг 1 из 6. Матрица затрат",
        "Затраты, как они введены: строки — кандидаты, столбцы — рабочие места.",
        "\t1\t2",
        "1\t4\t1",
        "2\t2\t3",
        "",
        "Шаг 2 из 6. Приведение по строкам",
        "Из каждой строки вычтен её наименьший элемент (столбец «мин.»): в каждой строке есть ноль.",
        "Любое назначение занимает ровно по одному элементу в каждой строке, поэтому затраты каждого назначения "
        "уменьшились на одну и ту же сумму минимумов: оптимальное назначение осталось оптимальным.",
        "Нижняя оценка: 3 — все элементы не меньше нуля, поэтому ни одно назначение не стоит меньше суммы вычтенных "
        "минимумов.",
        "\t1\t2\tмин.",
        "1\t3\t0\t1",
        "2\t0\t1\t2",
        "",
        "Шаг 3 из 6. Приведение по столбцам",
        "Из каждого столбца вычтен его наименьший элемент (строка «мин.»): в каждом столбце есть ноль.",
        "Любое назначение занимает ровно по одному элементу в каждом столбце, поэтому затраты каждого назначения "
        "уменьшились на одну и ту же сумму минимумов: оптимальное назначение осталось оптимальным.",
        "Нижняя оценка: 3 + 0 = 3 — все элементы по-прежнему не меньше нуля, поэтому ни одно назначение не стоит "
        "меньше.",
        "\t1\t2",
        "1\t3\t0",
        "2\t0\t1",
        "мин.\t0\t0",
        "",
        "Шаг 4 из 6. Покрытие нулей: линий столько же, сколько строк",
        "Все нули покрыты наименьшим числом линий: 2 — столько же, сколько строк: в каждой строке можно выбрать по "
        "независимому нулю.",
        "Вычеркнуты строки: 2. Вычеркнуты столбцы: 2.",
        "Обозначения: «—» после номера строки — строка вычеркнута; «|» после номера столбца — столбец вычеркнут.",
        "\t1\t2 |",
        "1\t3\t0",
        "2 —\t0\t1",
        "",
        "Шаг 5 из 6. Независимые нули",
        "Выбраны независимые нули (0*, в рамке): по одному в каждой строке и в каждом столбце.",
        "Обозначения: x* — выбранный элемент.",
        "\t1\t2",
        "1\t3\t0*",
        "2\t0*\t1",
        "",
        "Шаг 6 из 6. Оптимальное назначение",
        "Выбранным нулям соответствует оптимальное назначение (выбранные затраты отмечены * и рамкой).",
        "Назначение: кандидат 1 — рабочее место 2; кандидат 2 — рабочее место 1.",
        "Значение целевой функции: 1 + 2 = 3.",
        "Нижняя оценка: 3 + 0 = 3 — она равна значению целевой функции: дешевле назначения нет, выбранное оптимально.",
        "Потенциалы строк u (всё, что вычтено из каждой строки): u1 = 1, u2 = 2.",
        "Потенциалы столбцов v (всё, что вычтено из каждого столбца): v1 = 0, v2 = 0.",
        "Σu + Σv = 3 + 0 = 3 — значение целевой функции, и для каждой клетки c − u − v ≥ 0 (это последняя приведённая "
        "матрица): по двойственной задаче ни одно назначение не стоит меньше 3.",
        "Обозначения: x* — выбранный элемент.",
        "\t1\t2",
        "1\t4\t1*",
        "2\t2*\t3",
    };
    // A 3 x 4 problem with a prohibition: a fictitious row, M, a covering of three lines and a shift by θ = 2.
    const QStringList shift{
        "Шаг 1 из 10. Матрица затрат",
        "Затраты, как они введены: строки — кандидаты, столбцы — рабочие места; запрещённые пары перечёркнуты.",
        "Обозначения: ~x~ — запрещённая пара (перечёркнута).",
        "\t1\t2\t3\t4",
        "1\t7\t3\t6\t9",
        "2\t4\t8\t5\t2",
        "3\t6\t~2~\t9\t4",
        "",
        "Шаг 2 из 10. Квадратная матрица",
        "Кандидатов меньше, чем рабочих мест: добавлено фиктивных строк (ф) с нулевыми затратами: 1 — матрица 4 × 4.",
        "Обозначения: ~x~ — запрещённая пара (перечёркнута).",
        "\t1\t2\t3\t4",
        "1\t7\t3\t6\t9",
        "2\t4\t8\t5\t2",
        "3\t6\t~2~\t9\t4",
        "4ф\t0\t0\t0\t0",
        "",
        "Шаг 3 из 10. Запреты как M",
        "Затраты запрещённых пар записаны как M = 37: любое назначение, которое занимает хотя бы одну клетку M, стоит "
        "больше любого назначения без M, поэтому метод займёт M, только если без него назначить нельзя.",
        "\t1\t2\t3\t4",
        "1\t7\t3\t6\t9",
        "2\t4\t8\t5\t2",
        "3\t6\tM\t9\t4",
        "4ф\t0\t0\t0\t0",
        "",
        "Шаг 4 из 10. Приведение по строкам",
        "Из каждой строки вычтен её наименьший элемент (столбец «мин.»): в каждой строке есть ноль.",
        "Любое назначение занимает ровно по одному элементу в каждой строке, поэтому затраты каждого назначения "
        "уменьшились на одну и ту же сумму минимумов: оптимальное назначение осталось оптимальным.",
        "Нижняя оценка: 9 — все элементы не меньше нуля, поэтому ни одно назначение не стоит меньше суммы вычтенных "
        "минимумов.",
        "\t1\t2\t3\t4\tмин.",
        "1\t4\t0\t3\t6\t3",
        "2\t2\t6\t3\t0\t2",
        "3\t2\tM−4\t5\t0\t4",
        "4ф\t0\t0\t0\t0\t0",
        "",
        "Шаг 5 из 10. Приведение по столбцам",
        "Из каждого столбца вычтен его наименьший элемент (строка «мин.»): в каждом столбце есть ноль.",
        "Любое назначение занимает ровно по одному элементу в каждом столбце, поэтому затраты каждого назначения "
        "уменьшились на одну и ту же сумму минимумов: оптимальное назначение осталось оптимальным.",
        "Нижняя оценка: 9 + 0 = 9 — все элементы по-прежнему не меньше нуля, поэтому ни одно назначение не стоит "
        "меньше.",
        "\t1\t2\t3\t4",
        "1\t4\t0\t3\t6",
        "2\t2\t6\t3\t0",
        "3\t2\tM−4\t5\t0",
        "4ф\t0\t0\t0\t0",
        "мин.\t0\t0\t0\t0",
        "",
        "Шаг 6 из 10. Покрытие нулей линиями",
        "Все нули покрыты наименьшим числом линий: 3 из 4 — меньше, чем строк, назначение ещё не найдено.",
        "Вычеркнуты строки: 1, 4ф. Вычеркнуты столбцы: 4.",
        "Наименьший непокрытый элемент θ = 2 (строка 2, столбец 1), в рамке из штрихов.",
        "Обозначения: «—» после номера строки — строка вычеркнута; «|» после номера столбца — столбец вычеркнут; [x] — "
        "θ, наименьший непокрытый элемент.",
        "\t1\t2\t3\t4 |",
        "1 —\t4\t0\t3\t6",
        "2\t[2]\t6\t3\t0",
        "3\t2\tM−4\t5\t0",
        "4ф —\t0\t0\t0\t0",
        "",
        "Шаг 7 из 10. Сдвиг на θ",
        "θ = 2 вычтено из каждого непокрытого элемента и прибавлено к каждому элементу на пересечении линий.",
        "Вычеркнуты строки: 1, 4ф. Вычеркнуты столбцы: 4.",
        "Это то же, что вычесть θ из каждой невычеркнутой строки (их 2) и прибавить θ к каждому вычеркнутому столбцу "
        "(их 1): затраты каждого назначения уменьшились на θ · (2 − 1) = θ · (4 − 3) = 2 · 1 = 2, а отрицательных "
        "элементов не появилось.",
        "Нижняя оценка: 9 + 2 = 11.",
        "Обозначения: «—» после номера строки — строка вычеркнута; «|» после номера столбца — столбец вычеркнут.",
        "\t1\t2\t3\t4 |",
        "1 —\t4\t0\t3\t8",
        "2\t0\t4\t1\t0",
        "3\t0\tM−6\t3\t0",
        "4ф —\t0\t0\t0\t2",
        "",
        "Шаг 8 из 10. Покрытие нулей: линий столько же, сколько строк",
        "Все нули покрыты наименьшим числом линий: 4 — столько же, сколько строк: в каждой строке можно выбрать по "
        "независимому нулю.",
        "Вычеркнуты строки: 2, 3, 4ф. Вычеркнуты столбцы: 2.",
        "Обозначения: «—» после номера строки — строка вычеркнута; «|» после номера столбца — столбец вычеркнут.",
        "\t1\t2 |\t3\t4",
        "1\t4\t0\t3\t8",
        "2 —\t0\t4\t1\t0",
        "3 —\t0\tM−6\t3\t0",
        "4ф —\t0\t0\t0\t2",
        "",
        "Шаг 9 из 10. Независимые нули",
        "Выбраны независимые нули (0*, в рамке): по одному в каждой строке и в каждом столбце.",
        "Обозначения: x* — выбранный элемент.",
        "\t1\t2\t3\t4",
        "1\t4\t0*\t3\t8",
        "2\t0\t4\t1\t0*",
        "3\t0*\tM−6\t3\t0",
        "4ф\t0\t0\t0*\t2",
        "",
        "Шаг 10 из 10. Оптимальное назначение",
        "Выбранным нулям соответствует оптимальное назначение (выбранные затраты отмечены * и рамкой).",
        "Назначение: кандидат 1 — рабочее место 2; кандидат 2 — рабочее место 4; кандидат 3 — рабочее место 1; рабочее "
        "место 3 — фиктивный кандидат (не занято).",
        "Значение целевой функции: 3 + 2 + 6 = 11.",
        "Нижняя оценка: 9 + 0 + 2 · (4 − 3) = 11 — она равна значению целевой функции: дешевле назначения нет, "
        "выбранное оптимально.",
        "Потенциалы строк u (всё, что вычтено из каждой строки): u1 = 3, u2 = 4, u3 = 6, u4ф = 0.",
        "Потенциалы столбцов v (всё, что вычтено из каждого столбца): v1 = 0, v2 = 0, v3 = 0, v4 = -2.",
        "Σu + Σv = 13 − 2 = 11 — значение целевой функции, и для каждой клетки c − u − v ≥ 0 (это последняя "
        "приведённая матрица): по двойственной задаче ни одно назначение не стоит меньше 11.",
        "Обозначения: x* — выбранный элемент.",
        "\t1\t2\t3\t4",
        "1\t7\t3*\t6\t9",
        "2\t4\t8\t5\t2*",
        "3\t6*\tM\t9\t4",
        "4ф\t0\t0\t0*\t0",
    };
    // Every zero, more jobs than candidates: n lines only as all the rows or all the columns.
    const QStringList allZero{
        "Шаг 1 из 7. Матрица затрат",
        "Затраты, как они введены: строки — кандидаты, столбцы — рабочие места.",
        "\t1\t2\t3\t4",
        "1\t0\t0\t0\t0",
        "2\t0\t0\t0\t0",
        "",
        "Шаг 2 из 7. Квадратная матрица",
        "Кандидатов меньше, чем рабочих мест: добавлено фиктивных строк (ф) с нулевыми затратами: 2 — матрица 4 × 4.",
        "\t1\t2\t3\t4",
        "1\t0\t0\t0\t0",
        "2\t0\t0\t0\t0",
        "3ф\t0\t0\t0\t0",
        "4ф\t0\t0\t0\t0",
        "",
        "Шаг 3 из 7. Приведение по строкам",
        "Из каждой строки вычтен её наименьший элемент (столбец «мин.»): в каждой строке есть ноль.",
        "Любое назначение занимает ровно по одному элементу в каждой строке, поэтому затраты каждого назначения "
        "уменьшились на одну и ту же сумму минимумов: оптимальное назначение осталось оптимальным.",
        "Нижняя оценка: 0 — все элементы не меньше нуля, поэтому ни одно назначение не стоит меньше суммы вычтенных "
        "минимумов.",
        "\t1\t2\t3\t4\tмин.",
        "1\t0\t0\t0\t0\t0",
        "2\t0\t0\t0\t0\t0",
        "3ф\t0\t0\t0\t0\t0",
        "4ф\t0\t0\t0\t0\t0",
        "",
        "Шаг 4 из 7. Приведение по столбцам",
        "Из каждого столбца вычтен его наименьший элемент (строка «мин.»): в каждом столбце есть ноль.",
        "Любое назначение занимает ровно по одному элементу в каждом столбце, поэтому затраты каждого назначения "
        "уменьшились на одну и ту же сумму минимумов: оптимальное назначение осталось оптимальным.",
        "Нижняя оценка: 0 + 0 = 0 — все элементы по-прежнему не меньше нуля, поэтому ни одно назначение не стоит "
        "меньше.",
        "\t1\t2\t3\t4",
        "1\t0\t0\t0\t0",
        "2\t0\t0\t0\t0",
        "3ф\t0\t0\t0\t0",
        "4ф\t0\t0\t0\t0",
        "мин.\t0\t0\t0\t0",
        "",
        "Шаг 5 из 7. Покрытие нулей: линий столько же, сколько строк",
        "Все нули покрыты наименьшим числом линий: 4 — столько же, сколько строк: в каждой строке можно выбрать по "
        "независимому нулю.",
        "Вычеркнуты строки: 1, 2, 3ф, 4ф. Вычеркнуты столбцы: нет.",
        "Иначе, чем все строки или все столбцы, эти нули 4 линиями не покрыть: любые другие 4 строк и столбцов "
        "оставляют непокрытый ноль.",
        "Обозначения: «—» после номера строки — строка вычеркнута.",
        "\t1\t2\t3\t4",
        "1 —\t0\t0\t0\t0",
        "2 —\t0\t0\t0\t0",
        "3ф —\t0\t0\t0\t0",
        "4ф —\t0\t0\t0\t0",
        "",
        "Шаг 6 из 7. Независимые нули",
        "Выбраны независимые нули (0*, в рамке): по одному в каждой строке и в каждом столбце.",
        "Обозначения: x* — выбранный элемент.",
        "\t1\t2\t3\t4",
        "1\t0*\t0\t0\t0",
        "2\t0\t0*\t0\t0",
        "3ф\t0\t0\t0*\t0",
        "4ф\t0\t0\t0\t0*",
        "",
        "Шаг 7 из 7. Оптимальное назначение",
        "Выбранным нулям соответствует оптимальное назначение (выбранные затраты отмечены * и рамкой).",
        "Назначение: кандидат 1 — рабочее место 1; кандидат 2 — рабочее место 2; рабочее место 3 — фиктивный кандидат "
        "(не занято); рабочее место 4 — фиктивный кандидат (не занято).",
        "Значение целевой функции: 0 + 0 = 0.",
        "Нижняя оценка: 0 + 0 = 0 — она равна значению целевой функции: дешевле назначения нет, выбранное оптимально.",
        "Потенциалы строк u (всё, что вычтено из каждой строки): u1 = 0, u2 = 0, u3ф = 0, u4ф = 0.",
        "Потенциалы столбцов v (всё, что вычтено из каждого столбца): v1 = 0, v2 = 0, v3 = 0, v4 = 0.",
        "Σu + Σv = 0 + 0 = 0 — значение целевой функции, и для каждой клетки c − u − v ≥ 0 (это последняя приведённая "
        "матрица): по двойственной задаче ни одно назначение не стоит меньше 0.",
        "Обозначения: x* — выбранный элемент.",
        "\t1\t2\t3\t4",
        "1\t0*\t0\t0\t0",
        "2\t0\t0*\t0\t0",
        "3ф\t0\t0\t0*\t0",
        "4ф\t0\t0\t0\t0*",
    };
    // Negative costs with two prohibitions: M takes the least allowed cost into account.
    const QStringList negative{
        "Шаг 1 из 7. Матрица затрат",
        "Затраты, как они введены: строки — кандидаты, столбцы — рабочие места; запрещённые пары перечёркнуты.",
        "Обозначения: ~x~ — запрещённая пара (перечёркнута).",
        "\t1\t2\t3",
        "1\t~-4~\t2\t-1",
        "2\t3\t-5\t0",
        "3\t-2\t1\t~-3~",
        "",
        "Шаг 2 из 7. Запреты как M",
        "Затраты запрещённых пар записаны как M = 20: любое назначение, которое занимает хотя бы одну клетку M, стоит "
        "больше любого назначения без M, поэтому метод займёт M, только если без него назначить нельзя.",
        "\t1\t2\t3",
        "1\tM\t2\t-1",
        "2\t3\t-5\t0",
        "3\t-2\t1\tM",
        "",
        "Шаг 3 из 7. Приведение по строкам",
        "Из каждой строки вычтен её наименьший элемент (столбец «мин.»): в каждой строке есть ноль.",
        "Любое назначение занимает ровно по одному элементу в каждой строке, поэтому затраты каждого назначения "
        "уменьшились на одну и ту же сумму минимумов: оптимальное назначение осталось оптимальным.",
        "Нижняя оценка: -8 — все элементы не меньше нуля, поэтому ни одно назначение не стоит меньше суммы вычтенных "
        "минимумов.",
        "\t1\t2\t3\tмин.",
        "1\tM+1\t3\t0\t-1",
        "2\t8\t0\t5\t-5",
        "3\t0\t3\tM+2\t-2",
        "",
        "Шаг 4 из 7. Приведение по столбцам",
        "Из каждого столбца вычтен его наименьший элемент (строка «мин.»): в каждом столбце есть ноль.",
        "Любое назначение занимает ровно по одному элементу в каждом столбце, поэтому затраты каждого назначения "
        "уменьшились на одну и ту же сумму минимумов: оптимальное назначение осталось оптимальным.",
        "Нижняя оценка: -8 + 0 = -8 — все элементы по-прежнему не меньше нуля, поэтому ни одно назначение не стоит "
        "меньше.",
        "\t1\t2\t3",
        "1\tM+1\t3\t0",
        "2\t8\t0\t5",
        "3\t0\t3\tM+2",
        "мин.\t0\t0\t0",
        "",
        "Шаг 5 из 7. Покрытие нулей: линий столько же, сколько строк",
        "Все нули покрыты наименьшим числом линий: 3 — столько же, сколько строк: в каждой строке можно выбрать по "
        "независимому нулю.",
        "Вычеркнуты строки: 2, 3. Вычеркнуты столбцы: 3.",
        "Обозначения: «—» после номера строки — строка вычеркнута; «|» после номера столбца — столбец вычеркнут.",
        "\t1\t2\t3 |",
        "1\tM+1\t3\t0",
        "2 —\t8\t0\t5",
        "3 —\t0\t3\tM+2",
        "",
        "Шаг 6 из 7. Независимые нули",
        "Выбраны независимые нули (0*, в рамке): по одному в каждой строке и в каждом столбце.",
        "Обозначения: x* — выбранный элемент.",
        "\t1\t2\t3",
        "1\tM+1\t3\t0*",
        "2\t8\t0*\t5",
        "3\t0*\t3\tM+2",
        "",
        "Шаг 7 из 7. Оптимальное назначение",
        "Выбранным нулям соответствует оптимальное назначение (выбранные затраты отмечены * и рамкой).",
        "Назначение: кандидат 1 — рабочее место 3; кандидат 2 — рабочее место 2; кандидат 3 — рабочее место 1.",
        "Значение целевой функции: -1 − 5 − 2 = -8.",
        "Нижняя оценка: -8 + 0 = -8 — она равна значению целевой функции: дешевле назначения нет, выбранное "
        "оптимально.",
        "Потенциалы строк u (всё, что вычтено из каждой строки): u1 = -1, u2 = -5, u3 = -2.",
        "Потенциалы столбцов v (всё, что вычтено из каждого столбца): v1 = 0, v2 = 0, v3 = 0.",
        "Σu + Σv = -8 + 0 = -8 — значение целевой функции, и для каждой клетки c − u − v ≥ 0 (это последняя "
        "приведённая матрица): по двойственной задаче ни одно назначение не стоит меньше -8.",
        "Обозначения: x* — выбранный элемент.",
        "\t1\t2\t3",
        "1\tM\t2\t-1*",
        "2\t3\t-5*\t0",
        "3\t-2*\t1\tM",
    };
    // The 3 x 3 problem with a shift in the form with starred and primed zeros: two chains, one shift by h.
    const QStringList starsShifted{
        "Шаг 1 из 12. Матрица затрат",
        "Затраты, как они введены: строки — кандидаты, столбцы — рабочие места.",
        "\t1\t2\t3",
        "1\t1\t2\t3",
        "2\t2\t4\t6",
        "3\t3\t6\t9",
        "",
        "Шаг 2 из 12. Приведение по строкам",
        "Из каждой строки вычтен её наименьший элемент (столбец «мин.»): в каждой строке есть ноль.",
        "Любое назначение занимает ровно по одному элементу в каждой строке, поэтому затраты каждого назначения "
        "уменьшились на одну и ту же сумму минимумов: оптимальное назначение осталось оптимальным.",
        "Нижняя оценка: 6 — все элементы не меньше нуля, поэтому ни одно назначение не стоит меньше суммы вычтенных "
        "минимумов.",
        "\t1\t2\t3\tмин.",
        "1\t0\t1\t2\t1",
        "2\t0\t2\t4\t2",
        "3\t0\t3\t6\t3",
        "",
        "Шаг 3 из 12. Приведение по столбцам",
        "Из каждого столбца вычтен его наименьший элемент (строка «мин.»): в каждом столбце есть ноль.",
        "Любое назначение занимает ровно по одному элементу в каждом столбце, поэтому затраты каждого назначения "
        "уменьшились на одну и ту же сумму минимумов: оптимальное назначение осталось оптимальным.",
        "Нижняя оценка: 6 + 3 = 9 — все элементы по-прежнему не меньше нуля, поэтому ни одно назначение не стоит "
        "меньше.",
        "\t1\t2\t3",
        "1\t0\t0\t0",
        "2\t0\t1\t2",
        "3\t0\t2\t4",
        "мин.\t0\t1\t2",
        "",
        "Шаг 4 из 12. Нули со звёздочкой",
        "В каждой строке по порядку отмечен звёздочкой (0*) первый ноль, в столбце которого ещё нет 0*: нули со "
        "звёздочкой независимы. Столбцы с 0* отмечены «+»: 1 из 3.",
        "Обозначения: «+» после номера строки или столбца — строка или столбец отмечены; 0* — ноль со звёздочкой.",
        "\t1 +\t2\t3",
        "1\t0*\t0\t0",
        "2\t0\t1\t2",
        "3\t0\t2\t4",
        "",
        "Шаг 5 из 12. Нули со штрихом",
        "Нули вне отмеченных строк и столбцов отмечены штрихом (0') по одному, строка за строкой:",
        "0' (1, 2): в строке 1 есть 0* (в столбце 1) — строка 1 отмечена «+», со столбца 1 отметка снята.",
        "0' (2, 1): в строке 2 нет 0* — от него строится цепочка.",
        "Отмечены «+» строки: 1. Отмечены «+» столбцы: нет.",
        "Обозначения: «+» после номера строки или столбца — строка или столбец отмечены; 0* — ноль со звёздочкой; 0' — "
        "ноль со штрихом.",
        "\t1\t2\t3",
        "1 +\t0*\t0'\t0",
        "2\t0'\t1\t2",
        "3\t0\t2\t4",
        "",
        "Шаг 6 из 12. Цепочка",
        "Цепочка: 0' (2, 1) → 0* (1, 1) → 0' (1, 2) — от 0', в строке которого нет 0*, к 0* в его столбце, к 0' в "
        "строке этого 0* и так далее до 0', в столбце которого нет 0*. Её 0' стали 0*, её 0* — простыми нулями: нулей "
        "со звёздочкой стало 2, и они по-прежнему независимы. Штрихи и все отметки сняты.",
        "Столбцы с 0* снова отмечены «+»: 2 из 3.",
        "Обозначения: «+» после номера строки или столбца — строка или столбец отмечены; 0* — ноль со звёздочкой; {x} "
        "— клетка цепочки.",
        "\t1 +\t2 +\t3",
        "1\t{0}\t{0*}\t0",
        "2\t{0*}\t1\t2",
        "3\t0\t2\t4",
        "",
        "Шаг 7 из 12. Нули со штрихом",
        "Нули вне отмеченных строк и столбцов отмечены штрихом (0') по одному, строка за строкой:",
        "0' (1, 3): в строке 1 есть 0* (в столбце 2) — строка 1 отмечена «+», со столбца 2 отметка снята.",
        "Нулей вне отмеченных строк и столбцов не осталось: нужен сдвиг на наименьший неотмеченный элемент h.",
        "Отмечены «+» строки: 1. Отмечены «+» столбцы: 1.",
        "Обозначения: «+» после номера строки или столбца — строка или столбец отмечены; 0* — ноль со звёздочкой; 0' — "
        "ноль со штрихом.",
        "\t1 +\t2\t3",
        "1 +\t0\t0*\t0'",
        "2\t0*\t1\t2",
        "3\t0\t2\t4",
        "",
        "Шаг 8 из 12. Сдвиг на h",
        "Наименьший неотмеченный элемент h = 1 (строка 2, столбец 2) вычтен из всех элементов неотмеченных строк и "
        "прибавлен ко всем элементам отмеченных столбцов; штрихи и отметки остаются.",
        "Отмечены «+» строки: 1. Отмечены «+» столбцы: 1.",
        "Каждое назначение занимает по элементу в каждой строке и в каждом столбце: h вычтено в неотмеченных строках "
        "(их 2) и прибавлено в отмеченных столбцах (их 1), так что затраты каждого назначения уменьшились на h · (2 − "
        "1) = h · (3 − 2) = 1 · 1 = 1, а отрицательных элементов не появилось.",
        "Нижняя оценка: 9 + 1 = 10.",
        "Обозначения: «+» после номера строки или столбца — строка или столбец отмечены; 0* — ноль со звёздочкой; 0' — "
        "ноль со штрихом.",
        "\t1 +\t2\t3",
        "1 +\t1\t0*\t0'",
        "2\t0*\t0\t1",
        "3\t0\t1\t3",
        "",
        "Шаг 9 из 12. Нули со штрихом",
        "Нули вне отмеченных строк и столбцов отмечены штрихом (0') по одному, строка за строкой:",
        "0' (2, 2): в строке 2 есть 0* (в столбце 1) — строка 2 отмечена «+», со столбца 1 отметка снята.",
        "0' (3, 1): в строке 3 нет 0* — от него строится цепочка.",
        "Отмечены «+» строки: 1, 2. Отмечены «+» столбцы: нет.",
        "Обозначения: «+» после номера строки или столбца — строка или столбец отмечены; 0* — ноль со звёздочкой; 0' — "
        "ноль со штрихом.",
        "\t1\t2\t3",
        "1 +\t1\t0*\t0'",
        "2 +\t0*\t0'\t1",
        "3\t0'\t1\t3",
        "",
        "Шаг 10 из 12. Цепочка",
        "Цепочка: 0' (3, 1) → 0* (2, 1) → 0' (2, 2) → 0* (1, 2) → 0' (1, 3) — от 0', в строке которого нет 0*, к 0* в "
        "его столбце, к 0' в строке этого 0* и так далее до 0', в столбце которого нет 0*. Её 0' стали 0*, её 0* — "
        "простыми нулями: нулей со звёздочкой стало 3, и они по-прежнему независимы. Штрихи и все отметки сняты.",
        "Отмечены все столбцы (их 3): нули со звёздочкой независимы и стоят по одному в каждой строке и в каждом "
        "столбце.",
        "Обозначения: «+» после номера строки или столбца — строка или столбец отмечены; 0* — ноль со звёздочкой; {x} "
        "— клетка цепочки.",
        "\t1 +\t2 +\t3 +",
        "1\t1\t{0}\t{0*}",
        "2\t{0}\t{0*}\t1",
        "3\t{0*}\t1\t3",
        "",
        "Шаг 11 из 12. Независимые нули",
        "Выбраны независимые нули (0*, в рамке): по одному в каждой строке и в каждом столбце.",
        "Обозначения: x* — выбранный элемент.",
        "\t1\t2\t3",
        "1\t1\t0\t0*",
        "2\t0\t0*\t1",
        "3\t0*\t1\t3",
        "",
        "Шаг 12 из 12. Оптимальное назначение",
        "Выбранным нулям соответствует оптимальное назначение (выбранные затраты отмечены * и рамкой).",
        "Назначение: кандидат 1 — рабочее место 3; кандидат 2 — рабочее место 2; кандидат 3 — рабочее место 1.",
        "Значение целевой функции: 3 + 4 + 3 = 10.",
        "Нижняя оценка: 6 + 3 + 1 · (3 − 2) = 10 — она равна значению целевой функции: дешевле назначения нет, "
        "выбранное оптимально.",
        "Потенциалы строк u (всё, что вычтено из каждой строки): u1 = 1, u2 = 3, u3 = 4.",
        "Потенциалы столбцов v (всё, что вычтено из каждого столбца): v1 = -1, v2 = 1, v3 = 2.",
        "Σu + Σv = 8 + 2 = 10 — значение целевой функции, и для каждой клетки c − u − v ≥ 0 (это последняя приведённая "
        "матрица): по двойственной задаче ни одно назначение не стоит меньше 10.",
        "Обозначения: x* — выбранный элемент.",
        "\t1\t2\t3",
        "1\t1\t2\t3*",
        "2\t2\t4*\t6",
        "3\t3*\t6\t9",
    };
    // The 3 x 4 problem with a prohibition in that form: a prime beside a star in a fictitious row, then h.
    const QStringList starsProhibited{
        "Шаг 1 из 12. Матрица затрат",
        "Затраты, как они введены: строки — кандидаты, столбцы — рабочие места; запрещённые пары перечёркнуты.",
        "Обозначения: ~x~ — запрещённая пара (перечёркнута).",
        "\t1\t2\t3\t4",
        "1\t7\t3\t6\t9",
        "2\t4\t8\t5\t2",
        "3\t6\t~2~\t9\t4",
        "",
        "Шаг 2 из 12. Квадратная матрица",
        "Кандидатов меньше, чем рабочих мест: добавлено фиктивных строк (ф) с нулевыми затратами: 1 — матрица 4 × 4.",
        "Обозначения: ~x~ — запрещённая пара (перечёркнута).",
        "\t1\t2\t3\t4",
        "1\t7\t3\t6\t9",
        "2\t4\t8\t5\t2",
        "3\t6\t~2~\t9\t4",
        "4ф\t0\t0\t0\t0",
        "",
        "Шаг 3 из 12. Запреты как M",
        "Затраты запрещённых пар записаны как M = 37: любое назначение, которое занимает хотя бы одну клетку M, стоит "
        "больше любого назначения без M, поэтому метод займёт M, только если без него назначить нельзя.",
        "\t1\t2\t3\t4",
        "1\t7\t3\t6\t9",
        "2\t4\t8\t5\t2",
        "3\t6\tM\t9\t4",
        "4ф\t0\t0\t0\t0",
        "",
        "Шаг 4 из 12. Приведение по строкам",
        "Из каждой строки вычтен её наименьший элемент (столбец «мин.»): в каждой строке есть ноль.",
        "Любое назначение занимает ровно по одному элементу в каждой строке, поэтому затраты каждого назначения "
        "уменьшились на одну и ту же сумму минимумов: оптимальное назначение осталось оптимальным.",
        "Нижняя оценка: 9 — все элементы не меньше нуля, поэтому ни одно назначение не стоит меньше суммы вычтенных "
        "минимумов.",
        "\t1\t2\t3\t4\tмин.",
        "1\t4\t0\t3\t6\t3",
        "2\t2\t6\t3\t0\t2",
        "3\t2\tM−4\t5\t0\t4",
        "4ф\t0\t0\t0\t0\t0",
        "",
        "Шаг 5 из 12. Приведение по столбцам",
        "Из каждого столбца вычтен его наименьший элемент (строка «мин.»): в каждом столбце есть ноль.",
        "Любое назначение занимает ровно по одному элементу в каждом столбце, поэтому затраты каждого назначения "
        "уменьшились на одну и ту же сумму минимумов: оптимальное назначение осталось оптимальным.",
        "Нижняя оценка: 9 + 0 = 9 — все элементы по-прежнему не меньше нуля, поэтому ни одно назначение не стоит "
        "меньше.",
        "\t1\t2\t3\t4",
        "1\t4\t0\t3\t6",
        "2\t2\t6\t3\t0",
        "3\t2\tM−4\t5\t0",
        "4ф\t0\t0\t0\t0",
        "мин.\t0\t0\t0\t0",
        "",
        "Шаг 6 из 12. Нули со звёздочкой",
        "В каждой строке по порядку отмечен звёздочкой (0*) первый ноль, в столбце которого ещё нет 0*: нули со "
        "звёздочкой независимы. Столбцы с 0* отмечены «+»: 3 из 4.",
        "Обозначения: «+» после номера строки или столбца — строка или столбец отмечены; 0* — ноль со звёздочкой.",
        "\t1 +\t2 +\t3\t4 +",
        "1\t4\t0*\t3\t6",
        "2\t2\t6\t3\t0*",
        "3\t2\tM−4\t5\t0",
        "4ф\t0*\t0\t0\t0",
        "",
        "Шаг 7 из 12. Нули со штрихом",
        "Нули вне отмеченных строк и столбцов отмечены штрихом (0') по одному, строка за строкой:",
        "0' (4ф, 3): в строке 4ф есть 0* (в столбце 1) — строка 4ф отмечена «+», со столбца 1 отметка снята.",
        "Нулей вне отмеченных строк и столбцов не осталось: нужен сдвиг на наименьший неотмеченный элемент h.",
        "Отмечены «+» строки: 4ф. Отмечены «+» столбцы: 2, 4.",
        "Обозначения: «+» после номера строки или столбца — строка или столбец отмечены; 0* — ноль со звёздочкой; 0' — "
        "ноль со штрихом.",
        "\t1\t2 +\t3\t4 +",
        "1\t4\t0*\t3\t6",
        "2\t2\t6\t3\t0*",
        "3\t2\tM−4\t5\t0",
        "4ф +\t0*\t0\t0'\t0",
        "",
        "Шаг 8 из 12. Сдвиг на h",
        "Наименьший неотмеченный элемент h = 2 (строка 2, столбец 1) вычтен из всех элементов неотмеченных строк и "
        "прибавлен ко всем элементам отмеченных столбцов; штрихи и отметки остаются.",
        "Отмечены «+» строки: 4ф. Отмечены «+» столбцы: 2, 4.",
        "Каждое назначение занимает по элементу в каждой строке и в каждом столбце: h вычтено в неотмеченных строках "
        "(их 3) и прибавлено в отмеченных столбцах (их 2), так что затраты каждого назначения уменьшились на h · (3 − "
        "2) = h · (4 − 3) = 2 · 1 = 2, а отрицательных элементов не появилось.",
        "Нижняя оценка: 9 + 2 = 11.",
        "Обозначения: «+» после номера строки или столбца — строка или столбец отмечены; 0* — ноль со звёздочкой; 0' — "
        "ноль со штрихом.",
        "\t1\t2 +\t3\t4 +",
        "1\t2\t0*\t1\t6",
        "2\t0\t6\t1\t0*",
        "3\t0\tM−4\t3\t0",
        "4ф +\t0*\t2\t0'\t2",
        "",
        "Шаг 9 из 12. Нули со штрихом",
        "Нули вне отмеченных строк и столбцов отмечены штрихом (0') по одному, строка за строкой:",
        "0' (2, 1): в строке 2 есть 0* (в столбце 4) — строка 2 отмечена «+», со столбца 4 отметка снята.",
        "0' (3, 1): в строке 3 нет 0* — от него строится цепочка.",
        "Отмечены «+» строки: 2, 4ф. Отмечены «+» столбцы: 2.",
        "Обозначения: «+» после номера строки или столбца — строка или столбец отмечены; 0* — ноль со звёздочкой; 0' — "
        "ноль со штрихом.",
        "\t1\t2 +\t3\t4",
        "1\t2\t0*\t1\t6",
        "2 +\t0'\t6\t1\t0*",
        "3\t0'\tM−4\t3\t0",
        "4ф +\t0*\t2\t0'\t2",
        "",
        "Шаг 10 из 12. Цепочка",
        "Цепочка: 0' (3, 1) → 0* (4ф, 1) → 0' (4ф, 3) — от 0', в строке которого нет 0*, к 0* в его столбце, к 0' в "
        "строке этого 0* и так далее до 0', в столбце которого нет 0*. Её 0' стали 0*, её 0* — простыми нулями: нулей "
        "со звёздочкой стало 4, и они по-прежнему независимы. Штрихи и все отметки сняты.",
        "Отмечены все столбцы (их 4): нули со звёздочкой независимы и стоят по одному в каждой строке и в каждом "
        "столбце.",
        "Обозначения: «+» после номера строки или столбца — строка или столбец отмечены; 0* — ноль со звёздочкой; {x} "
        "— клетка цепочки.",
        "\t1 +\t2 +\t3 +\t4 +",
        "1\t2\t0*\t1\t6",
        "2\t0\t6\t1\t0*",
        "3\t{0*}\tM−4\t3\t0",
        "4ф\t{0}\t2\t{0*}\t2",
        "",
        "Шаг 11 из 12. Независимые нули",
        "Выбраны независимые нули (0*, в рамке): по одному в каждой строке и в каждом столбце.",
        "Обозначения: x* — выбранный элемент.",
        "\t1\t2\t3\t4",
        "1\t2\t0*\t1\t6",
        "2\t0\t6\t1\t0*",
        "3\t0*\tM−4\t3\t0",
        "4ф\t0\t2\t0*\t2",
        "",
        "Шаг 12 из 12. Оптимальное назначение",
        "Выбранным нулям соответствует оптимальное назначение (выбранные затраты отмечены * и рамкой).",
        "Назначение: кандидат 1 — рабочее место 2; кандидат 2 — рабочее место 4; кандидат 3 — рабочее место 1; рабочее "
        "место 3 — фиктивный кандидат (не занято).",
        "Значение целевой функции: 3 + 2 + 6 = 11.",
        "Нижняя оценка: 9 + 0 + 2 · (4 − 3) = 11 — она равна значению целевой функции: дешевле назначения нет, "
        "выбранное оптимально.",
        "Потенциалы строк u (всё, что вычтено из каждой строки): u1 = 5, u2 = 4, u3 = 6, u4ф = 0.",
        "Потенциалы столбцов v (всё, что вычтено из каждого столбца): v1 = 0, v2 = -2, v3 = 0, v4 = -2.",
        "Σu + Σv = 15 − 4 = 11 — значение целевой функции, и для каждой клетки c − u − v ≥ 0 (это последняя "
        "приведённая матрица): по двойственной задаче ни одно назначение не стоит меньше 11.",
        "Обозначения: x* — выбранный элемент.",
        "\t1\t2\t3\t4",
        "1\t7\t3*\t6\t9",
        "2\t4\t8\t5\t2*",
        "3\t6*\tM\t9\t4",
        "4ф\t0\t0\t0*\t0",
    };
    QTest::newRow("classical 2 x 2, Ctrl+C") << "Form5" << Problem{2, 2, {"4|1", "2|3"}, {}} << true << square << false;
    QTest::newRow("classical 2 x 2, the menu's item")
        << "Form5" << Problem{2, 2, {"4|1", "2|3"}, {}} << false << square << false;
    QTest::newRow("prohibitions 3 x 4, a shift")
        << "Form7" << Problem{3, 4, {"7|3|6|9", "4|8|5|2", "6|2|9|4"}, {{2, 3}}} << true << shift << false;
    QTest::newRow("open 2 x 4, all zero")
        << "Form6" << Problem{2, 4, {"0|0|0|0", "0|0|0|0"}, {}} << true << allZero << false;
    QTest::newRow("prohibitions, negative costs")
        << "Form7" << Problem{3, 3, {"-4|2|-1", "3|-5|0", "-2|1|-3"}, {{1, 1}, {3, 3}}} << true << negative << false;
    QTest::newRow("classical 3 x 3, starred and primed zeros") << "Form5" << shifted << true << starsShifted << true;
    QTest::newRow("prohibitions 3 x 4, starred and primed zeros")
        << "Form7" << Problem{3, 4, {"7|3|6|9", "4|8|5|2", "6|2|9|4"}, {{2, 3}}} << true << starsProhibited << true;
}

void StepsViewTest::copiesTheStepsAsText()
{
    QFETCH(QString, workspace);
    QFETCH(Problem, problem);
    QFETCH(bool, byKey);
    QFETCH(QStringList, text);
    QFETCH(bool, stars);
    const Workspace w = workspaceNamed(workspace);
    QVERIFY(stepsOpened(w, problem));
    if (stars)
        FormSteps->SetMethodForm(assignment::hungarian::Form::StarsAndPrimes);
    QApplication::clipboard()->clear();
    QTableView *matrix = FormSteps->StepMatrix(0);
    matrix->setFocus();
    if (byKey) {
        QTest::keyClick(matrix, Qt::Key_C, Qt::ControlModifier);
    } else {
        QCOMPARE(matrix->contextMenuPolicy(), Qt::ActionsContextMenu);
        QCOMPARE(matrix->actions().size(), 1);
        QCOMPARE(matrix->actions().front()->text(), QStringLiteral("Копировать шаги"));
        matrix->actions().front()->trigger();
    }
    const QString end = CellBlockLineEnd.toString();
    QCOMPARE(QApplication::clipboard()->text().split(end), text + QStringList{QString()});
    // A word processor takes the HTML beside it: each step's matrix a table, its headers header cells, and every
    // mark of the text's signs drawn as the view draws it.
    const QString html = QApplication::clipboard()->mimeData()->html();
    QCOMPARE(html.count(QStringLiteral("<table")), FormSteps->StepCount());
    const MarkCounts signs = marksOfText(text);
    QCOMPARE(html.count(QStringLiteral("<s>")), signs.prohibited);
    QCOMPARE(html.count(QStringLiteral("border:2px dashed")), signs.theta);
    QCOMPARE(html.count(QStringLiteral("border:2px solid")), signs.chosen);
    QCOMPARE(html.count(QStringLiteral("border:3px double")), signs.chain);
    QCOMPARE(html.count(QStringLiteral("bgcolor=")), signs.crossed);
    QVERIFY(signs.chosen > 0);
}

void StepsViewTest::cellsNameTheirMarks_data()
{
    QTest::addColumn<Problem>("problem");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("rowHeader");
    QTest::addColumn<bool>("stars");
    QTest::newRow("entered prohibited pair")
        << Problem{2, 2, {"4|1", "2|3"}, {{2, 1}}} << int(StepKind::Entered) << 0 << 1 << "1, запрещённая пара"
        << "1" << false;
    QTest::newRow("prohibited pair as M")
        << Problem{2, 2, {"4|1", "2|3"}, {{2, 1}}} << int(StepKind::ProhibitedAsM) << 0 << 1 << "M, запрещённая пара"
        << "1" << false;
    // Row 1 is 4 and M: its minimum, 4, is taken from M too.
    QTest::newRow("prohibited pair reduced")
        << Problem{2, 2, {"4|1", "2|3"}, {{2, 1}}} << int(StepKind::RowReduction) << 0 << 1 << "M−4, запрещённая пара"
        << "1" << false;
    QTest::newRow("fictitious row") << Problem{1, 2, {"4|1"}, {}} << int(StepKind::Balanced) << 1 << 0 << "0"
                                    << "фиктивный кандидат 2" << false;
    QTest::newRow("row minimum") << Problem{2, 2, {"4|1", "2|3"}, {}} << int(StepKind::RowReduction) << 1 << 2
                                 << "2, вычтенный минимум"
                                 << "2" << false;
    QTest::newRow("chosen zero") << Problem{2, 2, {"4|1", "2|3"}, {}} << int(StepKind::IndependentZeros) << 0 << 1
                                 << "0, выбранный независимый ноль"
                                 << "1" << false;
    // After the reductions the zeros fill row 1 and column 1: those two lines alone cover them.
    QTest::newRow("crossed twice") << shifted << int(StepKind::Covering) << 0 << 0
                                   << "0, строка вычеркнута, столбец вычеркнут"
                                   << "1" << false;
    QTest::newRow("crossed row") << shifted << int(StepKind::Covering) << 0 << 2 << "0, строка вычеркнута"
                                 << "1" << false;
    QTest::newRow("crossed column") << shifted << int(StepKind::Covering) << 2 << 0 << "0, столбец вычеркнут"
                                    << "3" << false;
    QTest::newRow("theta") << shifted << int(StepKind::Covering) << 1 << 1 << "1, θ, наименьший непокрытый элемент"
                           << "2" << false;
    QTest::newRow("chosen cost") << Problem{2, 2, {"4|1", "2|3"}, {}} << int(StepKind::Optimum) << 1 << 0
                                 << "2, выбранная пара"
                                 << "2" << false;
    // The form with starred and primed zeros on the 3 x 3 with a shift: a star in the first row, the prime beside
    // it in the row it marks, and the first cell of the first chain.
    QTest::newRow("star") << shifted << int(StepKind::Stars) << 0 << 0 << "0, ноль со звёздочкой"
                          << "1" << true;
    QTest::newRow("prime in a marked row") << shifted << int(StepKind::Primes) << 0 << 1 << "0, ноль со штрихом"
                                           << "1, отмечен «+»" << true;
    QTest::newRow("chain") << shifted << int(StepKind::Chain) << 1 << 0
                           << "0, ноль со звёздочкой, клетка 1 из 3 цепочки"
                           << "2" << true;
}

void StepsViewTest::cellsNameTheirMarks()
{
    QFETCH(Problem, problem);
    QFETCH(int, kind);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, name);
    QFETCH(QString, rowHeader);
    QFETCH(bool, stars);
    const Workspace w =
        workspaceNamed(problem.prohibited.isEmpty() ? QStringLiteral("Form6") : QStringLiteral("Form7"));
    QVERIFY(showWorkspace(w.form));
    calculate(w, problem);
    QTest::keyClick(w.form, Qt::Key_F7);
    QVERIFY(FormSteps && FormSteps->isVisible());
    FormSteps->SetMethodForm(stars ? assignment::hungarian::Form::StarsAndPrimes
                                   : assignment::hungarian::Form::CoveringLines);
    int index = 0;
    while (index < FormSteps->StepCount() && int(FormSteps->ShownSteps().steps[size_t(index)].kind) != kind)
        ++index;
    QVERIFY(index < FormSteps->StepCount());
    QTableView *matrix = FormSteps->StepMatrix(index);
    QCOMPARE(accessibleName(matrix, row, col), name);
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(matrix);
    QCOMPARE(table->role(), QAccessible::Table);
    QVERIFY2(table->text(QAccessible::Name).startsWith(QStringLiteral("Шаг %1 из").arg(index + 1)),
             qPrintable(table->text(QAccessible::Name)));
    // Qt makes the header cells anew for each call and keeps them nowhere: they are handed to its cache to end.
    const QList<QAccessibleInterface *> headers =
        table->tableInterface()->cellAt(row, col)->tableCellInterface()->rowHeaderCells();
    const auto deleteHeaders = qScopeGuard([&headers] {
        for (QAccessibleInterface *header : headers)
            QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(header));
    });
    QCOMPARE(headers.size(), 1);
    QCOMPARE(headers.front()->text(QAccessible::Name), rowHeader);
}

void StepsViewTest::chosenZerosAreTheWorkspacesPairs_data()
{
    QTest::addColumn<QString>("workspace");
    QTest::addColumn<Problem>("problem");
    // Problems with many optima: the method could choose another of them, and must not.
    QTest::newRow("classical, every cost the same") << "Form5" << Problem{3, 3, {"5|5|5", "5|5|5", "5|5|5"}, {}};
    QTest::newRow("open, all zero, more jobs") << "Form6" << Problem{2, 4, {"0|0|0|0", "0|0|0|0"}, {}};
    QTest::newRow("open, all zero, more candidates") << "Form6" << Problem{4, 2, {"0|0", "0|0", "0|0", "0|0"}, {}};
    QTest::newRow("open, ties") << "Form6" << Problem{3, 4, {"1|1|2|2", "1|1|2|2", "2|2|1|1"}, {}};
    QTest::newRow("prohibitions, ties") << "Form7" << Problem{3, 3, {"4|4|4", "4|4|4", "4|4|4"}, {{1, 1}, {2, 2}}};
}

void StepsViewTest::chosenZerosAreTheWorkspacesPairs()
{
    QFETCH(QString, workspace);
    QFETCH(Problem, problem);
    const Workspace w = workspaceNamed(workspace);
    QVERIFY(showWorkspace(w.form));
    calculate(w, problem);
    QVERIFY(windows().messages().isEmpty());
    QTest::keyClick(w.form, Qt::Key_F7);
    QVERIFY(FormSteps && FormSteps->isVisible());
    QCOMPARE(chosenPairs(FormSteps->ShownSteps()), markedPairs(w.assignment));
    const QString last = FormSteps->StepLines(FormSteps->StepCount() - 1)->text();
    QVERIFY2(last.contains(QStringLiteral("Значение целевой функции: ")), qPrintable(last));
    QVERIFY2(last.contains(w.objective->text()), qPrintable(last));
}

void StepsViewTest::infeasibleStepsEndInTheWorkspacesWords()
{
    // Every candidate may only take job 1: the workspace says no admissible assignment exists.
    const Workspace w = workspaceNamed(QStringLiteral("Form7"));
    QVERIFY(showWorkspace(w.form));
    calculate(w, Problem{2, 2, {"1|2", "3|4"}, {{2, 1}, {2, 2}}});
    const QString message =
        QStringLiteral("Допустимого назначения не существует: запреты не позволяют назначить всех.");
    QCOMPARE(windows().messageTexts, QStringList{message});
    QVERIFY2(stepsItem(w.costs)->isEnabled(), "the steps show why");

    QTest::keyClick(w.form, Qt::Key_F7);
    QVERIFY(FormSteps && FormSteps->isVisible());
    QCOMPARE(FormSteps->ShownSteps().steps.back().kind, StepKind::Infeasible);
    const QStringList last = FormSteps->StepLines(FormSteps->StepCount() - 1)->text().split(QLatin1Char('\n'));
    QCOMPARE(last.back(), message);
    // The problem changes: the steps of the one without an admissible assignment go.
    clickCell(w.prohibitions, 2, 2);
    QTest::keyClick(w.prohibitions, Qt::Key_Space);
    QTRY_COMPARE(FormSteps->StepCount(), 0);
}

void StepsViewTest::stepsGoWithTheWorkspacesProblem()
{
    const Workspace w = workspaceNamed(QStringLiteral("Form5"));
    QVERIFY(stepsOpened(w, shifted));
    QVERIFY(FormSteps->StepCount() > 0);
    QVERIFY(!FormSteps->GoneLine()->isVisibleTo(FormSteps));

    // Another workspace's change is not this problem's.
    const Workspace open = workspaceNamed(QStringLiteral("Form6"));
    QVERIFY(showWorkspace(open.form));
    click(open.fill);
    QVERIFY(FormSteps->StepCount() > 0);

    QVERIFY(showWorkspace(w.form));
    click(w.fill);
    QCOMPARE(FormSteps->StepCount(), 0);
    QVERIFY(FormSteps->isVisible());
    QVERIFY(FormSteps->GoneLine()->isVisibleTo(FormSteps));
    QCOMPARE(FormSteps->GoneLine()->text(),
             QStringLiteral("Задача изменилась: эти шаги относились к прежней задаче. «Рассчитать» в рабочем окне "
                            "покажет шаги новой."));
    QVERIFY(FormSteps->findChildren<QTableView *>().isEmpty());
    QVERIFY(!FormSteps->btnCopy->isEnabled());
    QVERIFY(!FormSteps->btnNext->isEnabled() && !FormSteps->btnBack->isEnabled());
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    FormSteps->CopySteps();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));

    // The next calculation brings the new problem's steps into the open window.
    click(w.calculate);
    QVERIFY(windows().messages().isEmpty());
    QVERIFY(FormSteps->StepCount() > 0);
    QVERIFY(!FormSteps->GoneLine()->isVisibleTo(FormSteps));
    QVERIFY(FormSteps->btnCopy->isEnabled());
    const QString entered = FormSteps->StepMatrix(0)->model()->index(0, 0).data().toString();
    QCOMPARE(entered, w.costs->Cells(1, 1));
    const QString last = FormSteps->StepLines(FormSteps->StepCount() - 1)->text();
    QVERIFY2(last.contains(QStringLiteral("= %1 — значение целевой функции").arg(w.objective->text())),
             qPrintable(last));
}

void StepsViewTest::stepsCloseWithTheirWorkspace()
{
    const Workspace w = workspaceNamed(QStringLiteral("Form6"));
    QVERIFY(showWorkspace(w.form));
    calculate(w, Problem{2, 3, {"4|1|3", "2|0|5"}, {}});
    QTest::keyClick(w.form, Qt::Key_F7);
    QVERIFY(FormSteps && FormSteps->isVisible());
    // The workspace closed, as its close button or Alt+F4 closes it: the steps go with it.
    w.form->Close();
    QVERIFY(!w.form->isVisible());
    QVERIFY(!FormSteps->isVisible());
    // Opened again, the workspace offers its steps again.
    QVERIFY(showWorkspace(w.form));
    QTest::keyClick(w.form, Qt::Key_F7);
    QVERIFY(FormSteps->isVisible());
}

void StepsViewTest::formChosenByKeysHoldsForTheRun_data()
{
    QTest::addColumn<QString>("workspace");
    QTest::addColumn<Problem>("problem");
    QTest::newRow("classical with a shift") << "Form5" << shifted;
    QTest::newRow("open, ties") << "Form6" << Problem{3, 4, {"1|1|2|2", "1|1|2|2", "2|2|1|1"}, {}};
    QTest::newRow("prohibitions") << "Form7" << Problem{3, 4, {"7|3|6|9", "4|8|5|2", "6|2|9|4"}, {{2, 3}}};
}

void StepsViewTest::formChosenByKeysHoldsForTheRun()
{
    using assignment::hungarian::Form;
    QFETCH(QString, workspace);
    QFETCH(Problem, problem);
    const Workspace w = workspaceNamed(workspace);
    QVERIFY(stepsOpened(w, problem));
    QCOMPARE(FormSteps->MethodForm(), Form::CoveringLines);
    QVERIFY(FormSteps->rbLines->isChecked());

    // Shift+Tab from the first table reaches the choice; the arrow key takes the other form.
    QCOMPARE(QApplication::focusWidget(), FormSteps->StepMatrix(0));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), FormSteps->rbLines);
    QTest::keyClick(FormSteps->rbLines, Qt::Key_Right);
    QVERIFY(FormSteps->rbStars->isChecked());
    QCOMPARE(FormSteps->MethodForm(), Form::StarsAndPrimes);
    const assignment::hungarian::Steps &steps = FormSteps->ShownSteps();
    QCOMPARE(steps.form, Form::StarsAndPrimes);
    QCOMPARE(FormSteps->StepCount(), int(steps.steps.size()));
    QCOMPARE(FormSteps->CurrentStep(), 0);
    QVERIFY(std::any_of(steps.steps.begin(), steps.steps.end(),
                        [](const auto &step) { return step.kind == StepKind::Stars; }));
    QVERIFY(std::none_of(steps.steps.begin(), steps.steps.end(),
                         [](const auto &step) { return step.kind == StepKind::Covering; }));
    // The same answer as the workspace's.
    QCOMPARE(chosenPairs(steps), markedPairs(w.assignment));
    const QString last = FormSteps->StepLines(FormSteps->StepCount() - 1)->text();
    QVERIFY2(last.contains(QStringLiteral("= %1 — значение целевой функции").arg(w.objective->text())),
             qPrintable(last));
    QCOMPARE(FormSteps->rbStars, QApplication::focusWidget());

    // Closed and opened again, and on a new calculation, the steps stay in the form chosen.
    FormSteps->Close();
    QVERIFY(showWorkspace(w.form));
    QTest::keyClick(w.form, Qt::Key_F7);
    QVERIFY(FormSteps->isVisible());
    QCOMPARE(FormSteps->ShownSteps().form, Form::StarsAndPrimes);
    QVERIFY(FormSteps->rbStars->isChecked());
    QVERIFY(showWorkspace(w.form));
    click(w.calculate);
    QCOMPARE(FormSteps->ShownSteps().form, Form::StarsAndPrimes);
    FormSteps->SetMethodForm(Form::CoveringLines);
    QVERIFY(FormSteps->rbLines->isChecked());
    QCOMPARE(FormSteps->ShownSteps().form, Form::CoveringLines);
}

ASSIGNMENT_TEST_MAIN(StepsViewTest)

#include "StepsViewTest.moc"
