#include "Calculation.h"

#include "Solver.h"
#include "SysUtils.h"
#include "TEdit.h"
#include "TStringGrid.h"

void CheckProblemSize(const TStringGrid *grid)
{
    if (grid->RowCount() - 1 > MaxProblemSize || grid->ColCount() - 1 > MaxProblemSize)
        throw Exception(QStringLiteral("Размер задачи больше %1: расчёт невозможен.").arg(MaxProblemSize));
}

CostTable ReadCosts(const TStringGrid *grid)
{
    CostTable table;
    table.rows = grid->RowCount() - 1;
    table.cols = grid->ColCount() - 1;
    table.cost.reserve(size_t(table.rows) * size_t(table.cols));
    for (int r = 1; r <= table.rows; ++r) {
        for (int c = 1; c <= table.cols; ++c)
            table.cost.push_back(StrToInt(grid->Cells(c, r)));
    }
    return table;
}

std::vector<std::uint8_t> ReadProhibitions(const TStringGrid *grid, int rows, int cols)
{
    const QLatin1String mark(ProhibitionMark);
    std::vector<std::uint8_t> prohibited(size_t(rows) * size_t(cols), 0);
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= cols; ++c)
            prohibited[size_t(r - 1) * size_t(cols) + size_t(c - 1)] = grid->Cells(c, r) == mark;
    }
    return prohibited;
}

assignment::Solution SolveAssignment(assignment::Solver &solver, const CostTable &costs,
                                     const std::vector<std::uint8_t> &prohibited)
{
    return solver.solve(costs.rows, costs.cols, costs.cost.data(), prohibited.empty() ? nullptr : prohibited.data());
}

void ShowAssignment(TStringGrid *grid, const assignment::Solution &solution, int rows, int cols)
{
    const QString zero = IntToStr(0);
    const QString one = IntToStr(1);
    for (int r = 1; r <= rows; ++r) {
        const int chosen = solution.columnOfRow[size_t(r - 1)];
        for (int c = 1; c <= cols; ++c)
            grid->SetCell(c, r, c - 1 == chosen ? one : zero);
    }
}

void ShowObjective(TEdit *edit, const assignment::Solution &solution)
{
    edit->setText(IntToStr(solution.objective));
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
        m_costs->SetCellColor(c + 1, int(r) + 1, OptimumColor);
        m_assignment->SetCellColor(c + 1, int(r) + 1, OptimumColor);
    }
}

void OptimumHighlight::Hide()
{
    // A chosen pair is never a prohibited one, so its cells go back to the grid's own background.
    for (size_t r = 0; r < m_columnOfRow.size(); ++r) {
        const int c = m_columnOfRow[r];
        if (c < 0)
            continue;
        m_costs->SetCellColor(c + 1, int(r) + 1, QColor());
        m_assignment->SetCellColor(c + 1, int(r) + 1, QColor());
    }
    m_columnOfRow.clear();
}
