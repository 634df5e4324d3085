#include "ProgramWindowsTest.h"
#include "TestMain.h"
#include "WorkspaceFixture.h"
#include "matrixgrid/Calculation.h"
#include "platform/application/TApplication.h"
#include "steps/StepsForm.h"
#include "workspaces/Unit5.h"
#include "workspaces/Unit6.h"
#include "workspaces/Unit7.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QTableView>

namespace {

// The cells of the grid's first rows and columns, shown or not, as rows of "g" (optimum), "p" (prohibited),
// "?" (another colour) and "." (none).
QStringList colours(const TStringGrid *grid, int rows = 4, int cols = 4)
{
    QStringList shown;
    for (int r = 1; r <= rows; ++r) {
        QString line;
        for (int c = 1; c <= cols; ++c) {
            const TCellStyle style = grid->CellStyle(c, r);
            line += style == csPlain       ? QLatin1Char('.')
                : style == OptimumStyle    ? QLatin1Char('g')
                : style == ProhibitedStyle ? QLatin1Char('p')
                                           : QLatin1Char('?');
        }
        shown << line;
    }
    return shown;
}

const QStringList uncoloured{"....", "....", "....", "...."};

// A scheme as a desktop gives it: its window, base, text and highlight colours.
QPalette scheme(const QColor &window, const QColor &base, const QColor &text, const QColor &highlight,
                const QColor &highlighted)
{
    QPalette palette(text, window, window.lighter(130), window.darker(130), window.darker(115), text, Qt::white, base,
                     window);
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, highlighted);
    return palette;
}

// The optimum of a 3 x 3 matrix is 2 + 1 + 3 on the pairs (1, 2), (2, 1), (3, 3); every other way costs more.
const QStringList costs3{"9|2|7", "1|8|6", "5|4|3"};
const QStringList optimum3{".g..", "g...", "..g.", "...."};

} // namespace

// The optimum shown in the cost matrix: the chosen pairs' cells in colour, never a stale answer.
class OptimumHighlightTest final : public ProgramWindowsTest
{
    Q_OBJECT

private slots:
    void calculationColoursExactlyTheChosenPairs_data();
    void calculationColoursExactlyTheChosenPairs();
    void colourIsWhatTheUserSees();
    void everyChangeRemovesTheHighlight_data();
    void everyChangeRemovesTheHighlight();
    void failedCalculationLeavesNoHighlight_data();
    void failedCalculationLeavesNoHighlight();
    void prohibitedPairsAreShadedWhileProhibited();
    void shadingFollowsTheMarksWithinAndBeyondTheCounts_data();
    void shadingFollowsTheMarksWithinAndBeyondTheCounts();
    void marksReadInASchemeSwitchedWhileRunning_data();
    void marksReadInASchemeSwitchedWhileRunning();

private:
    void initWindows() override;
    void cleanupWindows() override;

    // Sizes the workspace to the costs and writes them; on Form7 also prohibits the pairs marked "1".
    void setUp(const Workspace &w, const QStringList &costs, const QStringList &prohibited = {});

    QPalette m_palette;
};

void OptimumHighlightTest::initWindows()
{
    m_palette = QApplication::palette();
}

void OptimumHighlightTest::cleanupWindows()
{
    // The scheme of the platform again, for the next test.
    QApplication::setPalette(m_palette);
}

void OptimumHighlightTest::setUp(const Workspace &w, const QStringList &costs, const QStringList &prohibited)
{
    QVERIFY(showWorkspace(w.form));
    typeSize(w.candidates, QString::number(costs.size()));
    if (w.jobs)
        typeSize(w.jobs, QString::number(columnsOf(costs)));
    setDataCells(w.costs, costs);
    for (int r = 1; r <= prohibited.size(); ++r) {
        const QStringList cells = prohibited[r - 1].split(QLatin1Char('|'));
        for (int c = 1; c <= cells.size(); ++c) {
            if (cells[c - 1] == QLatin1String("1"))
                doubleClickCell(w.prohibitions, c, r);
        }
    }
}

void OptimumHighlightTest::calculationColoursExactlyTheChosenPairs_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("costs");
    QTest::addColumn<QStringList>("prohibited");
    QTest::addColumn<QStringList>("costColours");
    QTest::addColumn<QStringList>("assignmentColours");

    for (const char *window : {"Form5", "Form6", "Form7"})
        QTest::addRow("%s square", window) << window << costs3 << QStringList() << optimum3 << optimum3;
    // Candidates 1 and 3 take jobs 2 and 3, candidate 2 job 1: 2 + 6 + 1.
    const QStringList wide{"9|2|7|8", "6|4|3|7", "5|8|1|8"};
    const QStringList wideOptimum{".g..", "g...", "..g.", "...."};
    QTest::newRow("Form6 more jobs") << "Form6" << wide << QStringList() << wideOptimum << wideOptimum;
    QTest::newRow("Form7 more jobs") << "Form7" << wide << QStringList() << wideOptimum << wideOptimum;
    // With pair (1, 2) prohibited: 7 + 1 + 4 on (1, 3), (2, 1), (3, 2).
    QTest::newRow("Form7 prohibition moves the optimum")
        << "Form7" << costs3 << QStringList{"|1|", "||", "||"} << QStringList{".pg.", "g...", ".g..", "...."}
        << QStringList{"..g.", "g...", ".g..", "...."};
}

void OptimumHighlightTest::calculationColoursExactlyTheChosenPairs()
{
    QFETCH(QString, window);
    QFETCH(QStringList, costs);
    QFETCH(QStringList, prohibited);
    QFETCH(QStringList, costColours);
    QFETCH(QStringList, assignmentColours);
    const Workspace w = workspaceNamed(window);
    setUp(w, costs, prohibited);

    click(w.calculate);
    QCOMPARE(windows().messageTexts, QStringList());
    QCOMPARE(colours(w.costs), costColours);
    QCOMPARE(colours(w.assignment), assignmentColours);
    // The "1" cells are the coloured ones.
    for (int r = 1; r <= costs.size(); ++r) {
        for (int c = 1; c <= columnsOf(costs); ++c)
            QCOMPARE(w.assignment->Cells(c, r) == QLatin1String("1"), w.assignment->CellStyle(c, r) != csPlain);
    }
    if (w.prohibitions)
        QCOMPARE(colours(w.prohibitions), uncoloured);
}

void OptimumHighlightTest::colourIsWhatTheUserSees()
{
    const Workspace w = workspaceNamed(QStringLiteral("Form5"));
    setUp(w, costs3);
    click(w.calculate);
    QApplication::processEvents();

    // A point inside each cell, clear of its text and its grid lines, and one on the frame a mark has
    // inside the lines.
    const auto pixel = [](TStringGrid *grid, int col, int row, int fromEdge = 3) {
        const QImage shot = grid->viewport()->grab().toImage();
        const QRect cell = grid->visualRect(grid->model()->index(row, col));
        return QColor(shot.pixel(cell.right() - fromEdge, cell.bottom() - fromEdge));
    };
    const QPalette &scheme = w.costs->viewport()->palette();
    const QColor plain = scheme.color(QPalette::Base);
    const TCellColors optimum = CellColors(OptimumStyle, scheme, false);
    // The light scheme's soft green under black text, in a black frame.
    QCOMPARE(optimum.fill, QColor(0xC6, 0xEF, 0xCE));
    QCOMPARE(optimum.text, QColor(Qt::black));
    QCOMPARE(pixel(w.costs, 2, 1), optimum.fill);
    QCOMPARE(pixel(w.costs, 1, 2), optimum.fill);
    QCOMPARE(pixel(w.costs, 2, 1, 1), optimum.frame);
    QCOMPARE(pixel(w.costs, 1, 1), plain);
    QCOMPARE(pixel(w.costs, 1, 1, 1), plain);
    QCOMPARE(pixel(w.costs, 3, 2), plain);
    QCOMPARE(pixel(w.assignment, 3, 3), optimum.fill);
    QCOMPARE(pixel(w.assignment, 3, 3, 2), optimum.frame);
    QCOMPARE(pixel(w.assignment, 2, 3), plain);
}

void OptimumHighlightTest::everyChangeRemovesTheHighlight_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("change");
    // Whether the steps of the optimum are open while it changes: they go with it.
    QTest::addColumn<bool>("stepsOpen");

    for (const bool stepsOpen : {false, true}) {
        const char *steps = stepsOpen ? ", steps open" : "";
        for (const char *window : {"Form5", "Form6", "Form7"}) {
            for (const char *change : {"fill", "clear", "candidates"})
                QTest::addRow("%s %s%s", window, change, steps) << window << change << stepsOpen;
        }
        QTest::addRow("Form5 edited cell%s", steps) << "Form5"
                                                    << "edited cell" << stepsOpen;
        QTest::addRow("Form5 pasted block%s", steps) << "Form5"
                                                     << "pasted block" << stepsOpen;
        QTest::addRow("Form6 jobs%s", steps) << "Form6"
                                             << "jobs" << stepsOpen;
        QTest::addRow("Form7 jobs%s", steps) << "Form7"
                                             << "jobs" << stepsOpen;
        QTest::addRow("Form7 prohibition by double click%s", steps) << "Form7"
                                                                    << "double click" << stepsOpen;
        QTest::addRow("Form7 prohibition by space%s", steps) << "Form7"
                                                             << "space" << stepsOpen;
    }
}

void OptimumHighlightTest::everyChangeRemovesTheHighlight()
{
    QFETCH(QString, window);
    QFETCH(QString, change);
    QFETCH(bool, stepsOpen);
    const Workspace w = workspaceNamed(window);
    setUp(w, costs3);
    click(w.calculate);
    QCOMPARE(colours(w.costs), optimum3);
    if (stepsOpen) {
        QTest::keyClick(w.form, Qt::Key_F7);
        QVERIFY(FormSteps && FormSteps->isVisible() && FormSteps->StepCount() > 0);
        QVERIFY(showWorkspace(w.form));
    }

    if (change == QLatin1String("fill")) {
        click(w.fill);
    } else if (change == QLatin1String("clear")) {
        click(w.clear);
    } else if (change == QLatin1String("candidates")) {
        typeSize(w.candidates, QStringLiteral("2"));
    } else if (change == QLatin1String("jobs")) {
        typeSize(w.jobs, QStringLiteral("2"));
    } else if (change == QLatin1String("edited cell")) {
        QVERIFY(typeIntoCell(w.costs, 3, 3, QStringLiteral("7")));
        // Moving on commits the edit.
        clickCell(w.costs, 1, 1);
        QCOMPARE(w.costs->Cells(3, 3), QStringLiteral("7"));
    } else if (change == QLatin1String("pasted block")) {
        clickCell(w.costs, 2, 2);
        QGuiApplication::clipboard()->setText(QStringLiteral("7\t8\n"));
        QTest::keySequence(w.costs, QKeySequence(Qt::CTRL | Qt::Key_V));
        QCOMPARE(dataRows(w.costs), QStringList({"9|2|7", "1|7|8", "5|4|3"}));
    } else if (change == QLatin1String("double click")) {
        doubleClickCell(w.prohibitions, 1, 1);
    } else {
        clickCell(w.prohibitions, 1, 1);
        QTest::keyClick(w.prohibitions, Qt::Key_Space);
    }

    const bool prohibited = change == QLatin1String("double click") || change == QLatin1String("space");
    const QStringList costColours = prohibited ? QStringList{"p...", "....", "....", "...."} : uncoloured;
    QCOMPARE(colours(w.costs), costColours);
    QCOMPARE(colours(w.assignment), uncoloured);
    if (stepsOpen) {
        // No step of the old problem is left, on the screen or for the copy; one line says why.
        QVERIFY(FormSteps->isVisible());
        QCOMPARE(FormSteps->StepCount(), 0);
        QVERIFY(FormSteps->findChildren<QTableView *>().isEmpty());
        QVERIFY(FormSteps->GoneLine()->isVisibleTo(FormSteps));
        QApplication::clipboard()->setText(QStringLiteral("kept"));
        FormSteps->CopySteps();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));
    }
}

void OptimumHighlightTest::failedCalculationLeavesNoHighlight_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("costs");
    QTest::addColumn<QStringList>("prohibited");
    QTest::addColumn<QString>("candidates");

    for (const char *window : {"Form5", "Form6", "Form7"}) {
        QTest::addRow("%s bad cell", window) << window << QStringList{"9|2|7", "1|x|6", "5|4|3"} << QStringList() << "";
        QTest::addRow("%s above 500", window) << window << costs3 << QStringList() << "501";
    }
    QTest::newRow("Form7 no assignment left") << "Form7" << QStringList{"1|2", "3|4"} << QStringList{"1|1", "|"} << "";
}

void OptimumHighlightTest::failedCalculationLeavesNoHighlight()
{
    QFETCH(QString, window);
    QFETCH(QStringList, costs);
    QFETCH(QStringList, prohibited);
    QFETCH(QString, candidates);
    const Workspace w = workspaceNamed(window);
    setUp(w, costs, prohibited);
    if (!candidates.isEmpty())
        typeSize(w.candidates, candidates);

    click(w.calculate);
    QCOMPARE(windows().messageTexts.size(), 1);
    const QStringList expected = prohibited.isEmpty() ? uncoloured : QStringList{"pp..", "....", "....", "...."};
    QCOMPARE(colours(w.costs), expected);
    QCOMPARE(colours(w.assignment), uncoloured);
}

void OptimumHighlightTest::prohibitedPairsAreShadedWhileProhibited()
{
    const Workspace w = workspaceNamed(QStringLiteral("Form7"));
    setUp(w, costs3);
    // Prohibitions shade their cost cells before any calculation.
    doubleClickCell(w.prohibitions, 2, 1);
    clickCell(w.prohibitions, 3, 3);
    QTest::keyClick(w.prohibitions, Qt::Key_Space);
    QCOMPARE(colours(w.costs), (QStringList{".p..", "....", "..p.", "...."}));

    // The optimum avoids them and shows beside them: 7 + 1 + 4 on (1, 3), (2, 1), (3, 2).
    click(w.calculate);
    QCOMPARE(colours(w.costs), (QStringList{".pg.", "g...", ".gp.", "...."}));

    // Allowing a pair again takes its shade and the optimum away, and leaves the other shade.
    doubleClickCell(w.prohibitions, 2, 1);
    QCOMPARE(colours(w.costs), (QStringList{"....", "....", "..p.", "...."}));
    QCOMPARE(colours(w.assignment), uncoloured);

    // A number cell prohibits nothing.
    doubleClickCell(w.prohibitions, 0, 1);
    QCOMPARE(colours(w.costs), (QStringList{"....", "....", "..p.", "...."}));

    click(w.clear);
    QCOMPARE(colours(w.costs), uncoloured);
}

void OptimumHighlightTest::shadingFollowsTheMarksWithinAndBeyondTheCounts_data()
{
    // Steps: "candidates n", "jobs n", "prohibit col row" (a double click, which also allows again),
    // "fill", "clear", "calculate".
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("mark in a row beyond the count survives a clear")
        << QStringList{"candidates 5", "jobs 5", "prohibit 3 5", "candidates 3", "clear", "candidates 5"};
    QTest::newRow("survivor still avoided by the calculation") << QStringList{
        "candidates 5", "jobs 5", "prohibit 3 5", "candidates 3", "clear", "candidates 5", "fill", "calculate"};
    QTest::newRow("clear within the count takes marks and shading")
        << QStringList{"candidates 3", "jobs 3", "prohibit 1 1", "prohibit 3 2", "clear"};
    QTest::newRow("clear takes marks in columns beyond the count")
        << QStringList{"candidates 3", "jobs 4", "prohibit 4 2", "jobs 2", "clear", "jobs 4"};
    QTest::newRow("rows beyond and within, cleared twice") << QStringList{
        "candidates 4", "jobs 4", "prohibit 2 1", "prohibit 2 4", "candidates 2", "clear", "candidates 4", "clear"};
    QTest::newRow("prohibited and allowed again")
        << QStringList{"candidates 2", "jobs 2", "prohibit 2 2", "prohibit 2 2"};
    QTest::newRow("fills and sizings leave the shading")
        << QStringList{"candidates 4", "jobs 4",       "prohibit 4 4", "fill",   "jobs 2",
                       "fill",         "candidates 1", "fill",         "jobs 4", "candidates 4"};
    QTest::newRow("calculation shows the optimum beside the shading") << QStringList{
        "candidates 3", "jobs 3", "fill", "prohibit 1 1", "prohibit 2 2", "calculate", "prohibit 2 2", "clear"};
}

void OptimumHighlightTest::shadingFollowsTheMarksWithinAndBeyondTheCounts()
{
    QFETCH(QStringList, steps);
    const Workspace w = workspaceNamed(QStringLiteral("Form7"));
    QVERIFY(showWorkspace(w.form));
    // Every step stays within 5 x 5, so a 6 x 6 view takes in the cells beyond every count used.
    constexpr int seen = 6;
    const QLatin1String mark(ProhibitionMark);
    for (const QString &step : steps) {
        const QStringList words = step.split(QLatin1Char(' '));
        const QString &action = words.front();
        if (action == QLatin1String("candidates")) {
            typeSize(w.candidates, words[1]);
        } else if (action == QLatin1String("jobs")) {
            typeSize(w.jobs, words[1]);
        } else if (action == QLatin1String("prohibit")) {
            doubleClickCell(w.prohibitions, words[1].toInt(), words[2].toInt());
        } else if (action == QLatin1String("fill")) {
            click(w.fill);
        } else if (action == QLatin1String("clear")) {
            click(w.clear);
        } else if (action == QLatin1String("calculate")) {
            click(w.calculate);
            QCOMPARE(windows().messageTexts, QStringList());
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step: ") + step));
        }
        // A calculation never assigns a prohibited pair.
        const bool calculated = action == QLatin1String("calculate");
        for (int r = 1; r <= seen; ++r) {
            for (int c = 1; c <= seen; ++c) {
                const bool marked = w.prohibitions->Cells(c, r) == mark;
                const bool shaded = w.costs->CellStyle(c, r) == ProhibitedStyle;
                QVERIFY2(marked == shaded,
                         qPrintable(QStringLiteral("after '%1': cell (%2, %3) %4 but %5")
                                        .arg(step)
                                        .arg(c)
                                        .arg(r)
                                        .arg(QLatin1String(marked ? "is prohibited" : "is allowed"),
                                             QLatin1String(shaded ? "shaded" : "not shaded"))));
                QVERIFY2(!calculated || !marked || w.assignment->Cells(c, r) != QLatin1String("1"),
                         qPrintable(
                             QStringLiteral("after '%1': prohibited pair (%2, %3) assigned").arg(step).arg(c).arg(r)));
            }
        }
    }
}

void OptimumHighlightTest::marksReadInASchemeSwitchedWhileRunning_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<bool>("highContrast");

    QTest::newRow("light") << scheme(QColor(0xef, 0xef, 0xef), Qt::white, Qt::black, QColor(0x30, 0x8c, 0xc6),
                                     Qt::white)
                           << false;
    QTest::newRow("dark") << scheme(QColor(0x32, 0x32, 0x32), QColor(0x24, 0x24, 0x24), QColor(0xf0, 0xf0, 0xf0),
                                    QColor(0x30, 0x8c, 0xc6), QColor(0xf0, 0xf0, 0xf0))
                          << false;
    QTest::newRow("High Contrast Black") << scheme(Qt::black, Qt::black, Qt::white, QColor(26, 235, 255), Qt::black)
                                         << true;
    QTest::newRow("High Contrast White") << scheme(Qt::white, Qt::white, Qt::black, QColor(55, 0, 110), Qt::white)
                                         << true;
    // A dark scheme whose text is too dim for the dark marks: black or white is taken instead.
    QTest::newRow("dim text on dark") << scheme(QColor(0x30, 0x30, 0x30), QColor(0x20, 0x20, 0x20),
                                                QColor(0x90, 0x90, 0x90), QColor(0x30, 0x8c, 0xc6), Qt::white)
                                      << false;
}

void OptimumHighlightTest::marksReadInASchemeSwitchedWhileRunning()
{
    QFETCH(QPalette, palette);
    QFETCH(bool, highContrast);
    const Workspace w = workspaceNamed(QStringLiteral("Form7"));
    setUp(w, costs3, {"|1|", "||", "||"});
    click(w.calculate);
    QCOMPARE(windows().messageTexts, QStringList());
    const QStringList shown = everythingShown(w.form);

    QApplication::setPalette(palette);
    QApplication::processEvents();

    QCOMPARE(Application->HighContrast(), highContrast);
    // Nothing lost: the texts, the objective and the marks as they were.
    QCOMPARE(everythingShown(w.form), shown);
    QCOMPARE(colours(w.costs), (QStringList{".pg.", "g...", ".g..", "...."}));
    QCOMPARE(colours(w.assignment), (QStringList{"..g.", "g...", ".g..", "...."}));

    // What the window shows now: a point of the cell's fill, of its frame, and the plain base.
    const QImage costs = w.costs->viewport()->grab().toImage();
    const auto at = [](const QImage &shot, TStringGrid *grid, int col, int row, int fromEdge) {
        const QRect cell = grid->visualRect(grid->model()->index(row, col));
        return QColor(shot.pixel(cell.right() - fromEdge, cell.bottom() - fromEdge));
    };
    const QColor base = palette.color(QPalette::Base);
    QCOMPARE(at(costs, w.costs, 1, 1, 3), base);
    for (const TCellStyle style : {OptimumStyle, ProhibitedStyle}) {
        const TCellColors colors = CellColors(style, palette, highContrast);
        const int col = style == OptimumStyle ? 3 : 2;
        QCOMPARE(at(costs, w.costs, col, 1, 3), colors.fill);
        // The frame runs along the cell's top, dashed or solid.
        const QRect cell = w.costs->visualRect(w.costs->model()->index(1, col));
        bool framed = false;
        for (int x = cell.left(); x < cell.right(); ++x)
            framed = framed || QColor(costs.pixel(x, cell.top())) == colors.frame;
        QVERIFY2(framed, qPrintable(QString::number(style)));
        // The text reads on the fill; the mark stands apart from the unmarked cells by its fill or its frame.
        QVERIFY2(ContrastRatio(colors.text, colors.fill) >= ReadableContrast,
                 qPrintable(QStringLiteral("%1 on %2").arg(colors.text.name(), colors.fill.name())));
        QVERIFY(qMax(ContrastRatio(colors.fill, base), ContrastRatio(colors.frame, base)) >= 3);
        if (highContrast && style == OptimumStyle) {
            QCOMPARE(colors.fill, palette.color(QPalette::Highlight));
            QCOMPARE(colors.text, palette.color(QPalette::HighlightedText));
        }
    }
}

ASSIGNMENT_TEST_MAIN(OptimumHighlightTest)
#include "OptimumHighlightTest.moc"
