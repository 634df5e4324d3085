#include "TestMain.h"
#include "Unit7.h"
#include "WorkspaceFixture.h"

#include <memory>

// The workspace with prohibitions: candidates size the rows, jobs the columns of all three grids.
class ProhibitionsWorkspaceTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void candidatesAndJobsSizeAllThreeGrids_data();
    void candidatesAndJobsSizeAllThreeGrids();
    void fillWritesOnlyCostGridAndClearKeepsColumnNumbers();

private:
    QList<TStringGrid *> grids() const;

    std::unique_ptr<ProgramWindows> m_windows;
};

void ProhibitionsWorkspaceTest::init()
{
    m_windows = std::make_unique<ProgramWindows>();
    QVERIFY(showWorkspace(Form7));
}

void ProhibitionsWorkspaceTest::cleanup()
{
    m_windows.reset();
}

QList<TStringGrid *> ProhibitionsWorkspaceTest::grids() const
{
    return {Form7->strngrd1, Form7->strngrd2, Form7->strngrd3};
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
    QTest::newRow("two candidates, three jobs")
        << true << "2" << true << "3" << QStringList{"|1|2|3", "1|||", "2|||"};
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

    click(Form7->btn4);
    QCOMPARE(Form7->strngrd1->StoredCount(), 2 + 3 + 6);
    QCOMPARE(firstCellNotACost(Form7->strngrd1), QString());
    const QStringList numbersOnly{"|1|2|3", "1|||", "2|||"};
    QCOMPARE(shownRows(Form7->strngrd2), numbersOnly);
    QCOMPARE(shownRows(Form7->strngrd3), numbersOnly);

    click(Form7->btn2);
    for (const TStringGrid *grid : grids())
        QCOMPARE(shownRows(grid), (QStringList{"|1|2|3", "|||", "|||"}));
    QCOMPARE(Form7->se1->Text(), QStringLiteral("2"));
    QCOMPARE(Form7->se2->Text(), QStringLiteral("3"));
    QCOMPARE(Form7->edt1->text(), QStringLiteral("typed"));
}

ASSIGNMENT_TEST_MAIN(ProhibitionsWorkspaceTest)
#include "ProhibitionsWorkspaceTest.moc"
