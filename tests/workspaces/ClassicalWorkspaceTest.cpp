#include "ProgramWindowsTest.h"
#include "TestMain.h"
#include "WorkspaceFixture.h"
#include "app/Unit1.h"
#include "platform/application/TApplication.h"
#include "workspaces/Unit5.h"

#include <QClipboard>
#include <QScopeGuard>
#include <QTimer>

#include <memory>

namespace {

// What the stores hold before a test: values no calculation here can write.
constexpr int staleCost = 1234567;
constexpr int staleAssignment = -7;

// The assignment store's entries [1..n, 1..n] as decimal texts, a row per string joined by "|".
QStringList storedAssignment(int n)
{
    QStringList rows;
    for (int r = 1; r <= n; ++r) {
        QStringList cells;
        for (int c = 1; c <= n; ++c)
            cells << QString::number(AssignmentMatrix[r][c]);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace

// The classical workspace: sizing, filling and clearing its two grids, and Calculate with its stores.
class ClassicalWorkspaceTest final : public ProgramWindowsTest
{
    Q_OBJECT

private slots:
    void sizeNumbersBothGridsAndEmptiesObjectiveField_data();
    void sizeNumbersBothGridsAndEmptiesObjectiveField();
    void fillWritesCostsAndClearEmptiesRowsBelowNumbers();
    void calculateOnCornerCellsReadsAndWritesNothing();
    void calculateStoresCostsAndShowsCheapestAssignment();
    void calculateFindsCheapestAssignmentOfTypedCosts_data();
    void calculateFindsCheapestAssignmentOfTypedCosts();
    void calculateReadsIntegerTexts_data();
    void calculateReadsIntegerTexts();
    void calculateStopsAtFirstCellThatIsNoInteger_data();
    void calculateStopsAtFirstCellThatIsNoInteger();
    void typingIntoNumberCellsDoesNotReachCalculate();
    void typedCostReachesCalculateWhenButtonIsClicked();
    void pastedCostsReachCalculate_data();
    void pastedCostsReachCalculate();
    void sizesAboveFiveHundredAreRefusedUnchanged_data();
    void sizesAboveFiveHundredAreRefusedUnchanged();
    void openEditorCommitsWhileEveryWindowIsWholeAtProgramEnd();

private:
    void initWindows() override;

    void setSize(const QString &text);
    // The store holds the grid's costs up to the failing cell (row by row) and its stale value from there on.
    void checkCostsLoadedBefore(int failingCol, int failingRow, int n);
};

void ClassicalWorkspaceTest::initWindows()
{
    fillStores(staleCost, staleAssignment);
    QVERIFY(showWorkspace(Form5));
}

void ClassicalWorkspaceTest::setSize(const QString &text)
{
    typeSize(Form5->se1, text);
    QCOMPARE(Form5->se1->Text(), text);
}

void ClassicalWorkspaceTest::checkCostsLoadedBefore(int failingCol, int failingRow, int n)
{
    for (int r = 1; r <= n; ++r) {
        for (int c = 1; c <= n; ++c) {
            const bool loaded = r < failingRow || (r == failingRow && c < failingCol);
            const int expected = loaded ? Form5->strngrd1->Cells(c, r).toInt() : staleCost;
            QCOMPARE(CostMatrix[r][c], expected);
        }
    }
}

void ClassicalWorkspaceTest::sizeNumbersBothGridsAndEmptiesObjectiveField_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("three") << "3" << QStringList{"|1|2|3", "1|||", "2|||", "3|||"};
    QTest::newRow("zero leaves the corner") << "0" << QStringList{""};
    QTest::newRow("negative leaves the corner") << "-5" << QStringList{""};
    QTest::newRow("empty text counts as one") << "" << QStringList{"|1", "1|"};
    QTest::newRow("lone minus counts as one") << "-" << QStringList{"|1", "1|"};
}

void ClassicalWorkspaceTest::sizeNumbersBothGridsAndEmptiesObjectiveField()
{
    QFETCH(QString, size);
    QFETCH(QStringList, rows);
    typeIntoEdit(Form5->edt1, QStringLiteral("12 typed"));
    setSize(size);
    QCOMPARE(shownRows(Form5->strngrd1), rows);
    QCOMPARE(shownRows(Form5->strngrd2), rows);
    QCOMPARE(Form5->edt1->text(), QString());
}

void ClassicalWorkspaceTest::fillWritesCostsAndClearEmptiesRowsBelowNumbers()
{
    setSize(QStringLiteral("3"));
    click(Form5->btn4);
    QCOMPARE(firstCellNotACost(Form5->strngrd1), QString());
    QCOMPARE(shownRows(Form5->strngrd2), (QStringList{"|1|2|3", "1|||", "2|||", "3|||"}));

    click(Form5->btn2);
    const QStringList cleared{"|1|2|3", "|||", "|||", "|||"};
    QCOMPARE(shownRows(Form5->strngrd1), cleared);
    QCOMPARE(shownRows(Form5->strngrd2), cleared);
    QCOMPARE(Form5->se1->Text(), QStringLiteral("3"));
}

void ClassicalWorkspaceTest::calculateOnCornerCellsReadsAndWritesNothing()
{
    // Calculate empties the objective field and has no value to write into it.
    typeIntoEdit(Form5->edt1, QStringLiteral("typed"));
    click(Form5->btn1);
    QCOMPARE(windows().messageTexts, QStringList());
    QCOMPARE(shownRows(Form5->strngrd2), QStringList{QString()});
    QCOMPARE(Form5->strngrd2->StoredCount(), 0);
    QCOMPARE(Form5->edt1->text(), QString());
    QCOMPARE(CostMatrix[0][0], staleCost);
    QCOMPARE(CostMatrix[1][1], staleCost);
    QCOMPARE(AssignmentMatrix[1][1], staleAssignment);
}

void ClassicalWorkspaceTest::calculateStoresCostsAndShowsCheapestAssignment()
{
    setSize(QStringLiteral("3"));
    click(Form5->btn4);
    typeIntoEdit(Form5->edt1, QStringLiteral("typed"));
    const QStringList costs = shownRows(Form5->strngrd1);

    click(Form5->btn1);
    QCOMPARE(windows().messageTexts, QStringList());
    QCOMPARE(shownRows(Form5->strngrd1), costs);
    checkCostsLoadedBefore(1, 4, 3);
    // The grid shows the store between its numbers, and the marked pairs cost the least of all six ways.
    QCOMPARE(shownRows(Form5->strngrd2), withNumbers(storedAssignment(3)));
    const CostRows cost = costsOf(Form5->strngrd1);
    const qint64 cheapest = cheapestByTrial(cost);
    QCOMPARE(markedTotal(Form5->strngrd2, cost), std::optional<qint64>(cheapest));
    QCOMPARE(Form5->edt1->text(), QString::number(cheapest));
    // Entries outside the problem are not touched.
    for (const auto &[r, c] : {std::pair{0, 0}, {0, 1}, {1, 0}, {1, 4}, {4, 1}, {4, 4}}) {
        QCOMPARE(CostMatrix[r][c], staleCost);
        QCOMPARE(AssignmentMatrix[r][c], staleAssignment);
    }
}

void ClassicalWorkspaceTest::calculateFindsCheapestAssignmentOfTypedCosts_data()
{
    QTest::addColumn<QStringList>("costs");
    QTest::addColumn<QStringList>("assignment");
    QTest::addColumn<QString>("objective");
    // The six ways cost 6, 11, 5, 9, 7 and 6: taking the 0 of row 2 is dearer than 1 + 2 + 2.
    QTest::newRow("cheapest cell not chosen")
        << QStringList{"4|1|3", "2|0|5", "3|2|2"} << QStringList{"0|1|0", "1|0|0", "0|0|1"} << "5";
    // -3, -5 and -2 are the row minima and stand in distinct columns, so nothing is cheaper.
    QTest::newRow("negative and hexadecimal costs")
        << QStringList{"10|$14|-3", "-0x5|7|0", "8|-2|6"} << QStringList{"0|0|1", "1|0|0", "0|1|0"} << "-10";
    // Each row's minimum lies on the diagonal; its sum is beyond 32 bits.
    QTest::newRow("objective beyond 32 bits")
        << QStringList{"2147483646|2147483647|2147483647", "2147483647|2147483646|2147483647",
                       "2147483647|2147483647|2147483646"}
        << QStringList{"1|0|0", "0|1|0", "0|0|1"} << "6442450938";
}

void ClassicalWorkspaceTest::calculateFindsCheapestAssignmentOfTypedCosts()
{
    QFETCH(QStringList, costs);
    QFETCH(QStringList, assignment);
    QFETCH(QString, objective);
    setSize(QStringLiteral("3"));
    for (int r = 1; r <= 3; ++r) {
        const QStringList cells = costs[r - 1].split(QLatin1Char('|'));
        for (int c = 1; c <= 3; ++c)
            QVERIFY(typeIntoCell(Form5->strngrd1, c, r, cells[c - 1]));
    }

    click(Form5->btn1);
    QCOMPARE(windows().messageTexts, QStringList());
    QCOMPARE(dataRows(Form5->strngrd1), costs);
    QCOMPARE(storedAssignment(3), assignment);
    QCOMPARE(shownRows(Form5->strngrd2), withNumbers(assignment));
    QCOMPARE(Form5->edt1->text(), objective);
}

void ClassicalWorkspaceTest::calculateReadsIntegerTexts_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("value");
    QTest::newRow("dollar hex") << "$FF" << 255;
    QTest::newRow("negative 0x hex") << "-0x10" << -16;
    QTest::newRow("leading spaces") << "  42" << 42;
    QTest::newRow("plus sign and leading zeros") << "+007" << 7;
    QTest::newRow("smallest 32-bit") << "-2147483648" << -2147483647 - 1;
}

void ClassicalWorkspaceTest::calculateReadsIntegerTexts()
{
    QFETCH(QString, typed);
    QFETCH(int, value);
    setSize(QStringLiteral("2"));
    click(Form5->btn4);
    QVERIFY(typeIntoCell(Form5->strngrd1, 2, 1, typed));
    click(Form5->btn1);
    QCOMPARE(windows().messageTexts, QStringList());
    QCOMPARE(Form5->strngrd1->Cells(2, 1), typed);
    QCOMPARE(CostMatrix[1][2], value);
    QCOMPARE(CostMatrix[2][2], Form5->strngrd1->Cells(2, 2).toInt());
}

void ClassicalWorkspaceTest::calculateStopsAtFirstCellThatIsNoInteger_data()
{
    QTest::addColumn<bool>("fill");
    QTest::addColumn<bool>("clear");
    QTest::addColumn<QPoint>("typedCell");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QPoint>("failingCell");
    QTest::addColumn<QString>("message");

    const QPoint none(-1, -1);
    QTest::newRow("empty cells right after sizing") << false << false << none << "" << QPoint(1, 1) << notAnInteger("");
    QTest::newRow("letter at (2, 1) of a filled grid")
        << true << false << QPoint(2, 1) << "a" << QPoint(2, 1) << notAnInteger("a");
    QTest::newRow("trailing space kept in the message")
        << true << false << QPoint(3, 2) << "42 " << QPoint(3, 2) << notAnInteger("42 ");
    QTest::newRow("decimal comma") << true << false << QPoint(1, 3) << "1,5" << QPoint(1, 3) << notAnInteger("1,5");
    QTest::newRow("beyond 32 bits") << true << false << QPoint(3, 3) << "2147483648" << QPoint(3, 3)
                                    << notAnInteger("2147483648");
    QTest::newRow("cleared after filling") << true << true << none << "" << QPoint(1, 1) << notAnInteger("");
}

void ClassicalWorkspaceTest::calculateStopsAtFirstCellThatIsNoInteger()
{
    QFETCH(bool, fill);
    QFETCH(bool, clear);
    QFETCH(QPoint, typedCell);
    QFETCH(QString, typed);
    QFETCH(QPoint, failingCell);
    QFETCH(QString, message);

    setSize(QStringLiteral("3"));
    if (fill)
        click(Form5->btn4);
    if (clear)
        click(Form5->btn2);
    if (typedCell.x() >= 0)
        QVERIFY(typeIntoCell(Form5->strngrd1, typedCell.x(), typedCell.y(), typed));
    typeIntoEdit(Form5->edt1, QStringLiteral("kept"));
    const QStringList assignmentBefore = shownRows(Form5->strngrd2);

    click(Form5->btn1);
    QCOMPARE(windows().messageTexts, QStringList{message});
    QCOMPARE(windows().messageCaptions, QStringList{Application->Title()});
    checkCostsLoadedBefore(failingCell.x(), failingCell.y(), 3);
    for (int r = 0; r <= 4; ++r) {
        for (int c = 0; c <= 4; ++c)
            QCOMPARE(AssignmentMatrix[r][c], staleAssignment);
    }
    QCOMPARE(shownRows(Form5->strngrd2), assignmentBefore);
    QCOMPARE(Form5->edt1->text(), QStringLiteral("kept"));
}

void ClassicalWorkspaceTest::typingIntoNumberCellsDoesNotReachCalculate()
{
    setSize(QStringLiteral("2"));
    click(Form5->btn4);
    QVERIFY(typeIntoCell(Form5->strngrd1, 0, 0, QStringLiteral("x")));
    QVERIFY(typeIntoCell(Form5->strngrd1, 1, 0, QStringLiteral("y")));
    QVERIFY(typeIntoCell(Form5->strngrd1, 0, 2, QStringLiteral("z z")));
    click(Form5->btn1);
    QCOMPARE(Form5->strngrd1->Cells(0, 0), QStringLiteral("x"));
    QCOMPARE(Form5->strngrd1->Cells(1, 0), QStringLiteral("y"));
    QCOMPARE(Form5->strngrd1->Cells(0, 2), QStringLiteral("z z"));
    QCOMPARE(windows().messageTexts, QStringList());
    checkCostsLoadedBefore(1, 3, 2);
    QCOMPARE(CostMatrix[0][0], staleCost);
    QCOMPARE(CostMatrix[0][1], staleCost);
    QCOMPARE(CostMatrix[2][0], staleCost);
    // Only the data cells are costs; the numbers around the assignment stay.
    const CostRows cost = costsOf(Form5->strngrd1);
    QCOMPARE(shownRows(Form5->strngrd2), withNumbers(storedAssignment(2)));
    QCOMPARE(markedTotal(Form5->strngrd2, cost), std::optional<qint64>(cheapestByTrial(cost)));
    QCOMPARE(Form5->edt1->text(), QString::number(cheapestByTrial(cost)));
}

void ClassicalWorkspaceTest::typedCostReachesCalculateWhenButtonIsClicked()
{
    setSize(QStringLiteral("2"));
    for (int r = 1; r <= 2; ++r) {
        for (int c = 1; c <= 2; ++c)
            QVERIFY(typeIntoCell(Form5->strngrd1, c, r, QString::number(10 * r + c)));
    }
    // The last cell's editor is still open: the click on the button takes the text in.
    click(Form5->btn1);
    QCOMPARE(windows().messageTexts, QStringList());
    QCOMPARE(CostMatrix[1][1], 11);
    QCOMPARE(CostMatrix[1][2], 12);
    QCOMPARE(CostMatrix[2][1], 21);
    QCOMPARE(CostMatrix[2][2], 22);
    QCOMPARE(Form5->edt1->text(), QStringLiteral("33"));
}

void ClassicalWorkspaceTest::pastedCostsReachCalculate_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("costs");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("objective");
    // The six ways of these costs cost 6, 11, 5, 9, 7 and 6.
    const QStringList costs{"4|1|3", "2|0|5", "3|2|2"};
    QTest::newRow("block from a spreadsheet") << "4\t1\t3\r\n2\t0\t5\r\n3\t2\t2\r\n"
                                              << costs << ""
                                              << "5";
    QTest::newRow("larger block cut at the counts") << "4\t1\t3\t9\n2\t0\t5\t9\n3\t2\t2\t9\n9\t9\t9\t9\n"
                                                    << costs << ""
                                                    << "5";
    QTest::newRow("field that is no integer") << "4\t1\t3\n2\t1,5\t5\n3\t2\t2\n"
                                              << QStringList{"4|1|3", "2|1,5|5", "3|2|2"} << notAnInteger("1,5") << "";
    QTest::newRow("quoted field with its spaces")
        << "4\t1\t3\n\" 2 \"\t0\t5\n3\t2\t2\n"
        << QStringList{"4|1|3", " 2 |0|5", "3|2|2"} << notAnInteger(" 2 ") << "";
}

void ClassicalWorkspaceTest::pastedCostsReachCalculate()
{
    QFETCH(QString, clipboard);
    QFETCH(QStringList, costs);
    QFETCH(QString, message);
    QFETCH(QString, objective);
    setSize(QStringLiteral("3"));
    clickCell(Form5->strngrd1, 1, 1);
    QGuiApplication::clipboard()->setText(clipboard);

    QTest::keySequence(Form5->strngrd1, QKeySequence(Qt::CTRL | Qt::Key_V));
    QCOMPARE(dataRows(Form5->strngrd1), costs);
    click(Form5->btn1);

    QCOMPARE(windows().messageTexts, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(Form5->edt1->text(), objective);
}

void ClassicalWorkspaceTest::sizesAboveFiveHundredAreRefusedUnchanged_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<bool>("refused");
    QTest::newRow("500 is the largest") << "500" << false;
    QTest::newRow("501 is refused") << "501" << true;
    QTest::newRow("beyond the grid's limit") << "5000" << true;
}

void ClassicalWorkspaceTest::sizesAboveFiveHundredAreRefusedUnchanged()
{
    QFETCH(QString, size);
    QFETCH(bool, refused);
    setSize(size);
    click(Form5->btn4);
    typeIntoEdit(Form5->edt1, QStringLiteral("kept"));
    const qsizetype assignmentTexts = Form5->strngrd2->StoredCount();
    const int n = Form5->strngrd1->RowCount() - 1;
    QVERIFY(n >= 500);

    click(Form5->btn1);
    if (!refused) {
        QCOMPARE(windows().messageTexts, QStringList());
        QCOMPARE(CostMatrix[500][500], Form5->strngrd1->Cells(500, 500).toInt());
        QCOMPARE(CostMatrix[1][500], Form5->strngrd1->Cells(500, 1).toInt());
        // One pair in every row and column, stored as shown, and its total in the objective field.
        const std::optional<qint64> total = markedTotal(Form5->strngrd2, costsOf(Form5->strngrd1));
        QVERIFY(total.has_value());
        QCOMPARE(dataRows(Form5->strngrd2), storedAssignment(500));
        QCOMPARE(Form5->edt1->text(), QString::number(*total));
        return;
    }
    QCOMPARE(windows().messageTexts, QStringList{tooLarge});
    QCOMPARE(windows().messageCaptions, QStringList{Application->Title()});
    for (int r = 0; r <= MaxProblemSize; ++r) {
        for (int c = 0; c <= MaxProblemSize; ++c) {
            if (CostMatrix[r][c] != staleCost || AssignmentMatrix[r][c] != staleAssignment)
                QFAIL(qPrintable(QStringLiteral("store entry [%1][%2] was written").arg(r).arg(c)));
        }
    }
    QCOMPARE(Form5->strngrd2->StoredCount(), assignmentTexts);
    QCOMPARE(Form5->strngrd2->Cells(1, 1), QString());
    QCOMPARE(Form5->edt1->text(), QStringLiteral("kept"));
}

void ClassicalWorkspaceTest::openEditorCommitsWhileEveryWindowIsWholeAtProgramEnd()
{
    // Shared, not borrowed: the handlers may outlive this function if a check below fails.
    const auto destroyed = std::make_shared<QStringList>();
    const auto edits = std::make_shared<QStringList>();
    for (TForm *form : Application->Forms()) {
        const QString name = form->objectName();
        connect(form, &QObject::destroyed, [destroyed, name] { *destroyed << name; });
    }
    // The window's own handler runs too, so that the sanitizers see it if it reaches a window that is gone.
    const auto windowsOwn = Form5->strngrd1->OnSetEditText;
    Form5->strngrd1->OnSetEditText = [destroyed, edits, windowsOwn](TObject *sender, int col, int row,
                                                                    const QString &value) {
        *edits << QStringLiteral("%1,%2=%3 after [%4]").arg(col).arg(row).arg(value, destroyed->join(u' '));
        windowsOwn(sender, col, row, value);
    };
    // Typed within the program's own loop, which brings the main window in front as it starts, and ended
    // with the editor still open in the active window.
    setSize(QStringLiteral("2"));
    // The splash is behind us, as it is once the user works in a workspace.
    showTaskChoice();
    QTimer::singleShot(0, [edits] {
        const auto end = qScopeGuard([] { Form1->Close(); });
        QVERIFY(showWorkspace(Form5));
        QVERIFY(typeIntoCell(Form5->strngrd1, 2, 1, QStringLiteral("75")));
        QCOMPARE(*edits, QStringList());
    });
    QCOMPARE(Application->Run(), 0);
    QCOMPARE(*edits, QStringList{QStringLiteral("2,1=75 after []")});
    QCOMPARE(destroyed->size(), 8);
}

ASSIGNMENT_TEST_MAIN(ClassicalWorkspaceTest)
#include "ClassicalWorkspaceTest.moc"
