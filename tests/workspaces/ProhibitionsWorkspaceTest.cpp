#include "ProgramWindowsTest.h"
#include "TestMain.h"
#include "WorkspaceFixture.h"
#include "platform/application/TApplication.h"
#include "workspaces/Unit7.h"

namespace {

const QString noAssignment =
    QStringLiteral("Допустимого назначения не существует: запреты не позволяют назначить всех.");

} // namespace

// The workspace with prohibitions: candidates size the rows, jobs the columns of all three grids.
class ProhibitionsWorkspaceTest final : public ProgramWindowsTest
{
    Q_OBJECT

private slots:
    void candidatesAndJobsSizeAllThreeGrids_data();
    void candidatesAndJobsSizeAllThreeGrids();
    void fillWritesOnlyCostGridAndClearKeepsColumnNumbers();
    void doubleClickTogglesTheDoubleClickedDataCell_data();
    void doubleClickTogglesTheDoubleClickedDataCell();
    void secondDoubleClickAllowsThePairAgain();
    void spaceAloneTogglesTheCurrentDataCell_data();
    void spaceAloneTogglesTheCurrentDataCell();
    void onlyTheProhibitionsGridToggles_data();
    void onlyTheProhibitionsGridToggles();
    void calculateFindsCheapestAssignmentAvoidingProhibitions_data();
    void calculateFindsCheapestAssignmentAvoidingProhibitions();
    void calculateRefusesProhibitionsThatLeaveNoAssignment_data();
    void calculateRefusesProhibitionsThatLeaveNoAssignment();

private:
    void initWindows() override;

    QList<TStringGrid *> grids() const;
    void setSizes(int candidates, int jobs);
    // Double-clicks every cell of the prohibitions grid that holds "1" in the rows, as the user prohibits pairs.
    void prohibit(const QStringList &rows);
};

void ProhibitionsWorkspaceTest::initWindows()
{
    QVERIFY(showWorkspace(Form7));
}

QList<TStringGrid *> ProhibitionsWorkspaceTest::grids() const
{
    return {Form7->strngrd1, Form7->strngrd2, Form7->strngrd3};
}

void ProhibitionsWorkspaceTest::setSizes(int candidates, int jobs)
{
    typeSize(Form7->se1, QString::number(candidates));
    typeSize(Form7->se2, QString::number(jobs));
}

void ProhibitionsWorkspaceTest::prohibit(const QStringList &rows)
{
    for (int r = 1; r <= rows.size(); ++r) {
        const QStringList cells = rows[r - 1].split(QLatin1Char('|'));
        for (int c = 1; c <= cells.size(); ++c) {
            if (cells[c - 1] == QLatin1String("1"))
                doubleClickCell(Form7->strngrd2, c, r);
        }
    }
}

void ProhibitionsWorkspaceTest::candidatesAndJobsSizeAllThreeGrids_data()
{
    QTest::addColumn<bool>("typeCandidates");
    QTest::addColumn<QString>("candidates");
    QTest::addColumn<bool>("typeJobs");
    QTest::addColumn<QString>("jobs");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("three jobs, candidates never changed") << false << "" << true << "3" << QStringList{"|1|2|3"};
    QTest::newRow("two candidates alone") << true << "2" << false << "" << QStringList{"", "1", "2"};
    QTest::newRow("two candidates, three jobs") << true << "2" << true << "3" << QStringList{"|1|2|3", "1|||", "2|||"};
    QTest::newRow("negative jobs leave column 0") << true << "2" << true << "-5" << QStringList{"", "1", "2"};
}

void ProhibitionsWorkspaceTest::candidatesAndJobsSizeAllThreeGrids()
{
    QFETCH(bool, typeCandidates);
    QFETCH(QString, candidates);
    QFETCH(bool, typeJobs);
    QFETCH(QString, jobs);
    QFETCH(QStringList, rows);
    typeIntoEdit(Form7->edt1, QStringLiteral("typed"));
    if (typeCandidates)
        typeSize(Form7->se1, candidates);
    if (typeJobs)
        typeSize(Form7->se2, jobs);
    for (const TStringGrid *grid : grids())
        QCOMPARE(shownRows(grid), rows);
    QCOMPARE(Form7->edt1->text(), QStringLiteral("typed"));
}

void ProhibitionsWorkspaceTest::fillWritesOnlyCostGridAndClearKeepsColumnNumbers()
{
    typeSize(Form7->se1, QStringLiteral("2"));
    typeSize(Form7->se2, QStringLiteral("3"));
    typeIntoEdit(Form7->edt1, QStringLiteral("typed"));
    doubleClickCell(Form7->strngrd2, 2, 1);
    doubleClickCell(Form7->strngrd2, 3, 2);

    click(Form7->btn4);
    QCOMPARE(Form7->strngrd1->StoredCount(), 2 + 3 + 6);
    QCOMPARE(firstCellNotACost(Form7->strngrd1), QString());
    QCOMPARE(shownRows(Form7->strngrd2), (QStringList{"|1|2|3", "1||1|", "2|||1"}));
    QCOMPARE(shownRows(Form7->strngrd3), (QStringList{"|1|2|3", "1|||", "2|||"}));

    click(Form7->btn2);
    for (const TStringGrid *grid : grids())
        QCOMPARE(shownRows(grid), (QStringList{"|1|2|3", "|||", "|||"}));
    QCOMPARE(Form7->se1->Text(), QStringLiteral("2"));
    QCOMPARE(Form7->se2->Text(), QStringLiteral("3"));
    QCOMPARE(Form7->edt1->text(), QStringLiteral("typed"));
}

void ProhibitionsWorkspaceTest::doubleClickTogglesTheDoubleClickedDataCell_data()
{
    QTest::addColumn<QPoint>("firstPress");
    QTest::addColumn<QPoint>("secondPress");
    QTest::addColumn<QStringList>("prohibitions");
    const QStringList none{"|1|2|3", "1|||", "2|||"};
    QTest::newRow("data cell") << QPoint(2, 1) << QPoint(2, 1) << QStringList{"|1|2|3", "1||1|", "2|||"};
    QTest::newRow("last data cell") << QPoint(3, 2) << QPoint(3, 2) << QStringList{"|1|2|3", "1|||", "2|||1"};
    // Only the double click toggles, on the cell of its second press: two presses do not toggle twice.
    QTest::newRow("second press on the next cell")
        << QPoint(1, 2) << QPoint(2, 2) << QStringList{"|1|2|3", "1|||", "2||1|"};
    QTest::newRow("row number") << QPoint(0, 1) << QPoint(0, 1) << none;
    QTest::newRow("column number") << QPoint(2, 0) << QPoint(2, 0) << none;
    QTest::newRow("corner") << QPoint(0, 0) << QPoint(0, 0) << none;
    // Below the last row there is no cell, and the current cell is not the one double-clicked.
    QTest::newRow("below the cells") << QPoint(1, 5) << QPoint(1, 5) << none;
}

void ProhibitionsWorkspaceTest::doubleClickTogglesTheDoubleClickedDataCell()
{
    QFETCH(QPoint, firstPress);
    QFETCH(QPoint, secondPress);
    QFETCH(QStringList, prohibitions);
    setSizes(2, 3);
    clickCell(Form7->strngrd2, 1, 1);
    const auto place = [](const QPoint &cell) {
        const int lastRow = Form7->strngrd2->RowCount() - 1;
        const int below = std::max(cell.y() - lastRow, 0);
        return cellCenter(Form7->strngrd2, cell.x(), cell.y() - below)
            + QPoint(0, below * Form7->strngrd2->rowHeight(lastRow));
    };

    doubleClickAt(Form7->strngrd2, place(firstPress), place(secondPress));
    QCOMPARE(shownRows(Form7->strngrd2), prohibitions);
    QCOMPARE(windows().messageTexts, QStringList());
}

void ProhibitionsWorkspaceTest::secondDoubleClickAllowsThePairAgain()
{
    setSizes(2, 3);
    const qsizetype numbers = Form7->strngrd2->StoredCount();
    doubleClickCell(Form7->strngrd2, 3, 1);
    QCOMPARE(Form7->strngrd2->Cells(3, 1), QStringLiteral("1"));
    QCOMPARE(Form7->strngrd2->StoredCount(), numbers + 1);
    // A single click on a prohibited cell leaves it.
    clickCell(Form7->strngrd2, 3, 1);
    QCOMPARE(Form7->strngrd2->Cells(3, 1), QStringLiteral("1"));

    doubleClickCell(Form7->strngrd2, 3, 1);
    QCOMPARE(Form7->strngrd2->Cells(3, 1), QString());
    QCOMPARE(Form7->strngrd2->StoredCount(), numbers);
}

void ProhibitionsWorkspaceTest::spaceAloneTogglesTheCurrentDataCell_data()
{
    QTest::addColumn<QPoint>("current");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("prohibitions");
    // Each test starts with the pair (3, 2) prohibited.
    const QStringList start{"|1|2|3", "1|||", "2|||1"};
    QTest::newRow("space on an allowed cell")
        << QPoint(1, 1) << int(Qt::Key_Space) << QStringList{"|1|2|3", "1|1||", "2|||1"};
    QTest::newRow("space on a prohibited cell")
        << QPoint(3, 2) << int(Qt::Key_Space) << QStringList{"|1|2|3", "1|||", "2|||"};
    QTest::newRow("space on a row number") << QPoint(0, 2) << int(Qt::Key_Space) << start;
    QTest::newRow("space on a column number") << QPoint(1, 0) << int(Qt::Key_Space) << start;
    QTest::newRow("space on the corner") << QPoint(0, 0) << int(Qt::Key_Space) << start;
    QTest::newRow("digit one") << QPoint(1, 1) << int(Qt::Key_1) << start;
    QTest::newRow("letter") << QPoint(1, 1) << int(Qt::Key_X) << start;
    QTest::newRow("enter") << QPoint(1, 1) << int(Qt::Key_Return) << start;
    QTest::newRow("backspace on a prohibited cell") << QPoint(3, 2) << int(Qt::Key_Backspace) << start;
    QTest::newRow("delete on a prohibited cell") << QPoint(3, 2) << int(Qt::Key_Delete) << start;
}

void ProhibitionsWorkspaceTest::spaceAloneTogglesTheCurrentDataCell()
{
    QFETCH(QPoint, current);
    QFETCH(int, key);
    QFETCH(QStringList, prohibitions);
    setSizes(2, 3);
    doubleClickCell(Form7->strngrd2, 3, 2);
    clickCell(Form7->strngrd2, current.x(), current.y());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(Form7->strngrd2));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(shownRows(Form7->strngrd2), prohibitions);
    QCOMPARE(Form7->strngrd2->Col(), current.x());
    QCOMPARE(Form7->strngrd2->Row(), current.y());
}

void ProhibitionsWorkspaceTest::onlyTheProhibitionsGridToggles_data()
{
    QTest::addColumn<QString>("grid");
    QTest::newRow("cost grid") << "strngrd1";
    QTest::newRow("assignment grid") << "strngrd3";
}

void ProhibitionsWorkspaceTest::onlyTheProhibitionsGridToggles()
{
    QFETCH(QString, grid);
    setSizes(2, 2);
    auto *other = Form7->findChild<TStringGrid *>(grid);
    QVERIFY(other != nullptr);
    const QStringList before = everythingShown(Form7);

    doubleClickCell(other, 1, 1);
    clickCell(other, 2, 2);
    QTest::keyClick(other, Qt::Key_Space);
    QCOMPARE(everythingShown(Form7), before);
}

void ProhibitionsWorkspaceTest::calculateFindsCheapestAssignmentAvoidingProhibitions_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("costs");
    QTest::addColumn<QStringList>("prohibitions");
    QTest::addColumn<QStringList>("assignment");
    QTest::addColumn<QString>("objective");
    const QStringList costs{"4|1|3", "2|0|5", "3|2|2"};
    // The six ways cost 6, 11, 5, 9, 7 and 6.
    QTest::newRow("no prohibitions") << costs << QStringList{"||", "||", "||"}
                                     << QStringList{"0|1|0", "1|0|0", "0|0|1"} << "5";
    // With candidate 3 kept from job 3 the ways left cost 11, 9, 7 and 6.
    QTest::newRow("prohibition moves the optimum") << costs << QStringList{"||", "||", "||1"}
                                                   << QStringList{"0|0|1", "0|1|0", "1|0|0"} << "6";
    // With candidate 1 kept from job 2: 4 + 2 for jobs 3 and 1; the other ways cost 8, 10 and 11.
    QTest::newRow("two candidates, three jobs") << QStringList{"5|1|4", "2|6|3"} << QStringList{"|1|", "||"}
                                                << QStringList{"0|0|1", "1|0|0"} << "6";
    // Candidate 1 may take no job, so the others take both: 3 + 2, against 4 + 8.
    QTest::newRow("prohibited candidate left without a job")
        << QStringList{"1|9", "4|3", "2|8"} << QStringList{"1|1", "|", "|"} << QStringList{"0|0", "0|1", "1|0"}
        << "5";
    // The prohibited cheap pairs leave the dearest ones, whose total is beyond 32 bits.
    QTest::newRow("objective beyond 32 bits")
        << QStringList{"0|2147483647", "2147483647|0"} << QStringList{"1|", "|1"} << QStringList{"0|1", "1|0"}
        << "4294967294";
    // clang-format on
}

void ProhibitionsWorkspaceTest::calculateFindsCheapestAssignmentAvoidingProhibitions()
{
    QFETCH(QStringList, costs);
    QFETCH(QStringList, prohibitions);
    QFETCH(QStringList, assignment);
    QFETCH(QString, objective);
    setSizes(int(costs.size()), columnsOf(costs));
    setDataCells(Form7->strngrd1, costs);
    prohibit(prohibitions);
    typeIntoEdit(Form7->edt1, QStringLiteral("typed"));
    QCOMPARE(shownRows(Form7->strngrd2), withNumbers(prohibitions));

    click(Form7->btn1);
    QCOMPARE(windows().messageTexts, QStringList());
    QCOMPARE(dataRows(Form7->strngrd1), costs);
    QCOMPARE(shownRows(Form7->strngrd2), withNumbers(prohibitions));
    QCOMPARE(shownRows(Form7->strngrd3), withNumbers(assignment));
    QCOMPARE(Form7->edt1->text(), objective);
}

void ProhibitionsWorkspaceTest::calculateRefusesProhibitionsThatLeaveNoAssignment_data()
{
    QTest::addColumn<QStringList>("costs");
    QTest::addColumn<QStringList>("prohibitions");
    const QStringList costs{"4|1|3", "2|0|5", "3|2|2"};
    QTest::newRow("candidate prohibited everywhere") << costs << QStringList{"||", "1|1|1", "||"};
    QTest::newRow("two candidates allowed the same job alone") << costs << QStringList{"|1|1", "||", "|1|1"};
    QTest::newRow("job prohibited for every candidate")
        << QStringList{"1|9", "4|3", "2|8"} << QStringList{"|1", "|1", "|1"};
    QTest::newRow("every pair prohibited") << QStringList{"5|1", "2|6"} << QStringList{"1|1", "1|1"};
}

void ProhibitionsWorkspaceTest::calculateRefusesProhibitionsThatLeaveNoAssignment()
{
    QFETCH(QStringList, costs);
    QFETCH(QStringList, prohibitions);
    setSizes(int(costs.size()), columnsOf(costs));
    setDataCells(Form7->strngrd1, costs);
    // Without prohibitions an assignment and its value are shown; the refusal keeps them.
    click(Form7->btn1);
    QCOMPARE(windows().messageTexts, QStringList());
    QVERIFY(!Form7->edt1->text().isEmpty());
    prohibit(prohibitions);
    const QStringList before = everythingShown(Form7);

    click(Form7->btn1);
    QCOMPARE(windows().messageTexts, QStringList{noAssignment});
    QCOMPARE(windows().messageCaptions, QStringList{Application->Title()});
    QCOMPARE(everythingShown(Form7), before);
}

ASSIGNMENT_TEST_MAIN(ProhibitionsWorkspaceTest)
#include "ProhibitionsWorkspaceTest.moc"
