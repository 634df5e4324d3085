#include "TestMain.h"
#include "Unit6.h"
#include "WorkspaceFixture.h"

#include <memory>

// The open workspace: candidates size the rows, jobs the columns of both grids.
class OpenWorkspaceTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void candidatesSizeRowsAndJobsSizeColumns_data();
    void candidatesSizeRowsAndJobsSizeColumns();
    void fillWritesCostGridAndClearKeepsColumnNumbers();

private:
    std::unique_ptr<ProgramWindows> m_windows;
};

void OpenWorkspaceTest::init()
{
    m_windows = std::make_unique<ProgramWindows>();
    QVERIFY(showWorkspace(Form6));
}

void OpenWorkspaceTest::cleanup()
{
    m_windows.reset();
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

ASSIGNMENT_TEST_MAIN(OpenWorkspaceTest)
#include "OpenWorkspaceTest.moc"
