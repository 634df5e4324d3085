#include "matrixgrid/Calculation.h"

#include "matrixgrid/Texts.h"
#include "platform/controls/TEdit.h"
#include "platform/core/SysUtils.h"
#include "platform/grid/StringGridModel.h"
#include "platform/grid/TStringGrid.h"
#include "solver/Solver.h"

#include <cstdint>
#include <utility>

namespace {

// The cost matrix of a grid's data cells: the classical workspace's store where there is one, which the
// solver reads where it lies, else a table of its own, row by row.
struct CostTable
{
    int rows = 0;
    int cols = 0;
    std::vector<std::int32_t> cost;
    assignment::MatrixView<std::int32_t> view;
};

void checkProblemSize(const TStringGrid *grid)
{
    if (grid->RowCount() - 1 > MaxProblemSize || grid->ColCount() - 1 > MaxProblemSize)
        throw Exception(Texts::ProblemTooLarge.toString().arg(MaxProblemSize));
}

// Row by row; a store, where given, takes each value as soon as it is read, and holds the matrix.
CostTable readCosts(const TStringGrid *grid, StoreRows store)
{
    CostTable table;
    table.rows = grid->RowCount() - 1;
    table.cols = grid->ColCount() - 1;
    if (!store)
        table.cost.reserve(size_t(table.rows) * size_t(table.cols));
    // The stored texts of each row in column order, without a lookup or a copy per cell; an empty cell between
    // them is read as the empty text it is, so that the first cell that is not an integer is the one reported.
    int r = 0;
    int next = 1;
    const auto read = [&](const QString &text) {
        const int value = StrToInt(text);
        if (store)
            store[r][next] = value;
        else
            table.cost.push_back(value);
        ++next;
    };
    for (r = 1; r <= table.rows; ++r) {
        next = 1;
        grid->Model()->forEachText(r, 1, table.cols, [&](int column, const QString &text) {
            while (next < column)
                read(QString());
            read(text);
        });
        while (next <= table.cols)
            read(QString());
    }
    table.view = store ? assignment::MatrixView<std::int32_t>(&store[1][1], table.rows, table.cols, MaxProblemSize + 1)
                       : assignment::MatrixView<std::int32_t>(table.cost.data(), table.rows, table.cols);
    return table;
}

// The pairs whose data cell holds the prohibition mark, row by row in the shape of the costs.
std::vector<std::uint8_t> readProhibitions(const TStringGrid *grid, int rows, int cols)
{
    const QLatin1String mark(ProhibitionMark);
    std::vector<std::uint8_t> prohibited(size_t(rows) * size_t(cols), 0);
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= cols; ++c)
            prohibited[size_t(r - 1) * size_t(cols) + size_t(c - 1)] = grid->Cells(c, r) == mark;
    }
    return prohibited;
}

// 1 for each chosen pair and 0 for every other pair of rows x cols; the rest of the store is not touched.
void storeAssignment(StoreRows store, const assignment::Solution &solution, int rows, int cols)
{
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= cols; ++c)
            store[r][c] = 0;
    }
    for (size_t r = 0; r < solution.columnOfRow.size(); ++r) {
        if (solution.columnOfRow[r] >= 0)
            store[r + 1][solution.columnOfRow[r] + 1] = 1;
    }
}

// The data cells show the store where there is one, else 1 in each chosen pair's cell and 0 in every other.
void showAssignment(TStringGrid *grid, const assignment::Solution &solution, int rows, int cols, StoreRows store)
{
    // The two texts are shared by every cell that shows them: no text is made per cell.
    const QString zero = IntToStr(0);
    const QString one = IntToStr(1);
    const auto text = [&](int value) { return value == 0 ? zero : value == 1 ? one : IntToStr(value); };
    for (int r = 1; r <= rows; ++r) {
        const int chosen = solution.columnOfRow[size_t(r - 1)];
        for (int c = 1; c <= cols; ++c)
            grid->SetCell(c, r, store ? text(store[r][c]) : c - 1 == chosen ? one : zero);
    }
}

// A pair of the optimum in colour, and marked, so that a screen reader reads its cells as the selection.
void showPair(TStringGrid *grid, int col, int row, bool shown)
{
    grid->SetCellStyle(col, row, shown ? OptimumStyle : csPlain);
    grid->Model()->setMarked(col, row, shown);
}

CalculatedProblem keptProblem(const CostTable &table, const std::vector<std::uint8_t> &prohibited,
                              const assignment::Solution &solution)
{
    CalculatedProblem problem;
    problem.rows = table.rows;
    problem.cols = table.cols;
    problem.costs.reserve(size_t(table.rows) * size_t(table.cols));
    for (int r = 0; r < table.rows; ++r)
        problem.costs.insert(problem.costs.end(), table.view.row(r), table.view.row(r) + table.cols);
    problem.prohibited = prohibited;
    problem.feasible = solution.feasible;
    if (solution.feasible) {
        problem.columnOfRow = solution.columnOfRow;
        problem.objective = solution.objective;
    }
    return problem;
}

} // namespace

void RunCalculation(const CalculationGrids &grids, assignment::Solver &solver, OptimumHighlight &optimum,
                    const ClassicalStores *stores)
{
    optimum.Hide();
    // The stores end at index 500; a larger grid is refused before anything is read or written.
    checkProblemSize(grids.costs);
    const CostTable costs = readCosts(grids.costs, stores ? stores->costs : nullptr);
    const bool hasDataCells = costs.rows > 0 && costs.cols > 0;
    if (!hasDataCells && !stores)
        return;

    const std::vector<std::uint8_t> prohibited =
        grids.prohibitions ? readProhibitions(grids.prohibitions, costs.rows, costs.cols) : std::vector<std::uint8_t>();
    const assignment::Solution solution = solver.solve(
        costs.view,
        prohibited.empty() ? assignment::MatrixView<std::uint8_t>()
                           : assignment::MatrixView<std::uint8_t>(prohibited.data(), costs.rows, costs.cols));
    if (!solution.feasible) {
        // The steps of the matrix with M show why.
        optimum.Keep(keptProblem(costs, prohibited, solution));
        throw Exception(Texts::NoAdmissibleAssignment.toString());
    }

    const StoreRows assignmentStore = stores ? stores->assignment : nullptr;
    if (assignmentStore)
        storeAssignment(assignmentStore, solution, costs.rows, costs.cols);
    grids.objective->setText(QString());
    showAssignment(grids.assignment, solution, costs.rows, costs.cols, assignmentStore);
    optimum.Show(grids.costs, grids.assignment, solution);
    optimum.Keep(keptProblem(costs, prohibited, solution));
    if (hasDataCells)
        grids.objective->setText(IntToStr(solution.objective));
}

void OptimumHighlight::Show(TStringGrid *costs, TStringGrid *assignment, const assignment::Solution &solution)
{
    Hide();
    m_costs = costs;
    m_assignment = assignment;
    m_columnOfRow = solution.columnOfRow;
    for (size_t r = 0; r < m_columnOfRow.size(); ++r) {
        const int c = m_columnOfRow[r];
        if (c < 0)
            continue;
        showPair(m_costs, c + 1, int(r) + 1, true);
        showPair(m_assignment, c + 1, int(r) + 1, true);
    }
}

void OptimumHighlight::Hide()
{
    // A chosen pair is never a prohibited one, so its cells go back to the grid's own background.
    for (size_t r = 0; r < m_columnOfRow.size(); ++r) {
        const int c = m_columnOfRow[r];
        if (c < 0)
            continue;
        showPair(m_costs, c + 1, int(r) + 1, false);
        showPair(m_assignment, c + 1, int(r) + 1, false);
    }
    m_columnOfRow.clear();
    if (m_problem) {
        m_problem.reset();
        changed();
    }
}

void OptimumHighlight::Keep(CalculatedProblem problem)
{
    m_problem = std::move(problem);
    changed();
}

void OptimumHighlight::SetOnChange(std::function<void()> onChange)
{
    m_onChange = std::move(onChange);
}

void OptimumHighlight::changed()
{
    if (m_onChange)
        m_onChange();
}

const CalculatedProblem *OptimumHighlight::Problem() const
{
    return m_problem ? &*m_problem : nullptr;
}
