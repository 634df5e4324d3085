#include "ProgramWindowsTest.h"
#include "TestMain.h"
#include "WorkspaceFixture.h"
#include "workspaces/Unit6.h"

// The open workspace: candidates size the rows, jobs the columns of both grids.
class OpenWorkspaceTest final : public ProgramWindowsTest
{
    Q_OBJECT

private slots:
    void candidatesSizeRowsAndJobsSizeColumns_data();
    void candidatesSizeRowsAndJobsSizeColumns();
    void fillWritesCostGridAndClearKeepsColumnNumbers();
    void calculateFindsCheapestAssignment_data();
    void calculateFindsCheapestAssignment();

private:
private:
    void initWindows() override;
};

void OpenWorkspaceTest::initWindows()
{
    QVERIFY(showWorkspace(Form6));
}

void OpenWorkspaceTest::candidatesSizeRowsAndJobsSizeColumns_data()
{
    QTest::addColumn<bool>("typeCandidates");
    QTest::addColumn<QString>("candidates");
    QTest::addColumn<bool>("typeJobs");
    QTest::addColumn<QString>("jobs");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("two candidates, jobs never changed") << true << "2" << false << "" << QStringList{"", "1", "2"};
    QTest::newRow("jobs alone") << false << "" << true << "2" << QStringList{"|1|2"};
    QTest::newRow("three candidates, four jobs")
        << true << "3" << true << "4" << QStringList{"|1|2|3|4", "1||||", "2||||", "3||||"};
    QTest::newRow("empty candidates text gives one row") << true << "" << true << "2" << QStringList{"|1|2", "1||"};
    QTest::newRow("zero jobs leave column 0") << true << "2" << true << "0" << QStringList{"", "1", "2"};
}

void OpenWorkspaceTest::candidatesSizeRowsAndJobsSizeColumns()
{
    QFETCH(bool, typeCandidates);
    QFETCH(QString, candidates);
    QFETCH(bool, typeJobs);
    QFETCH(QString, jobs);
    QFETCH(QStringList, rows);
    typeIntoEdit(Form6->edt1, QStringLiteral("typed"));
    if (typeCandidates)
        typeSize(Form6->se1, candidates);
    if (typeJobs)
        typeSize(Form6->se2, jobs);
    QCOMPARE(shownRows(Form6->strngrd1), rows);
    QCOMPARE(shownRows(Form6->strngrd2), rows);
    QCOMPARE(Form6->edt1->text(), QStringLiteral("typed"));
}

void OpenWorkspaceTest::fillWritesCostGridAndClearKeepsColumnNumbers()
{
    typeSize(Form6->se1, QStringLiteral("3"));
    typeSize(Form6->se2, QStringLiteral("4"));
    typeIntoEdit(Form6->edt1, QStringLiteral("typed"));

    click(Form6->btn4);
    QCOMPARE(Form6->strngrd1->StoredCount(), 3 + 4 + 12);
    QCOMPARE(firstCellNotACost(Form6->strngrd1), QString());
    QCOMPARE(shownRows(Form6->strngrd2), (QStringList{"|1|2|3|4", "1||||", "2||||", "3||||"}));

    click(Form6->btn2);
    const QStringList cleared{"|1|2|3|4", "||||", "||||", "||||"};
    QCOMPARE(shownRows(Form6->strngrd1), cleared);
    QCOMPARE(shownRows(Form6->strngrd2), cleared);
    QCOMPARE(Form6->se1->Text(), QStringLiteral("3"));
    QCOMPARE(Form6->se2->Text(), QStringLiteral("4"));
    QCOMPARE(Form6->edt1->text(), QStringLiteral("typed"));
}

void OpenWorkspaceTest::calculateFindsCheapestAssignment_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("costs");
    QTest::addColumn<QStringList>("assignment");
    QTest::addColumn<QString>("objective");
    // Candidates 1 and 3 take their cheapest jobs 2 and 3, candidate 2 the cheaper of jobs 1 and 4: 2 + 6 + 1.
    // Trying all 24 ways, the next cheapest costs 10 (2 + 3 + 5).
    QTest::newRow("three candidates, four jobs")
        << QStringList{"9|2|7|8", "6|4|3|7", "5|8|1|8"} << QStringList{"0|1|0|0", "1|0|0|0", "0|0|1|0"} << "9";
    // Each job's cheapest candidate is a different one, so 3 + 2 + 1 is least; candidate 1 stays without a job.
    QTest::newRow("four candidates, three jobs")
        << QStringList{"7|5|9", "3|8|6", "4|2|7", "8|9|1"} << QStringList{"0|0|0", "1|0|0", "0|1|0", "0|0|1"}
        << "6";
    QTest::newRow("one candidate takes the cheapest job") << QStringList{"7|-3|5"} << QStringList{"0|1|0"} << "-3";
    QTest::newRow("one job goes to the cheapest candidate")
        << QStringList{"4", "2", "9"} << QStringList{"0", "1", "0"} << "2";
    // Two candidates take the two cheaper jobs; their total is beyond 32 bits.
    QTest::newRow("objective beyond 32 bits")
        << QStringList{"2147483646|2147483647|2147483647", "2147483647|2147483646|2147483647"}
        << QStringList{"1|0|0", "0|1|0"} << "4294967292";
    // clang-format on
}

void OpenWorkspaceTest::calculateFindsCheapestAssignment()
{
    QFETCH(QStringList, costs);
    QFETCH(QStringList, assignment);
    QFETCH(QString, objective);
    typeSize(Form6->se1, QString::number(costs.size()));
    typeSize(Form6->se2, QString::number(columnsOf(costs)));
    setDataCells(Form6->strngrd1, costs);
    typeIntoEdit(Form6->edt1, QStringLiteral("typed"));

    click(Form6->btn1);
    QCOMPARE(windows().messageTexts, QStringList());
    QCOMPARE(dataRows(Form6->strngrd1), costs);
    QCOMPARE(shownRows(Form6->strngrd2), withNumbers(assignment));
    QCOMPARE(Form6->edt1->text(), objective);
}

ASSIGNMENT_TEST_MAIN(OpenWorkspaceTest)
#include "OpenWorkspaceTest.moc"
