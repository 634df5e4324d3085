#pragma once

#include "Solution.h"
#include "Solver.h"

#include <QColor>

#include <cstdint>
#include <vector>

class TEdit;
class TStringGrid;

// The largest problem the workspaces calculate, in data rows and in data columns.
constexpr int MaxProblemSize = 500;

// The text of a prohibited pair in the prohibitions grid; an allowed pair's cell is empty.
constexpr char ProhibitionMark[] = "1";

// The cost matrix of a grid's data cells, row by row.
struct CostTable
{
    int rows = 0;
    int cols = 0;
    std::vector<std::int64_t> cost;
};

// Refuses a grid with more data rows or columns than the workspaces calculate.
void CheckProblemSize(const TStringGrid *grid);

// Reads every data cell by the integer text rule, row by row; the first other text raises EConvertError.
CostTable ReadCosts(const TStringGrid *grid);

// The pairs whose data cell holds the prohibition mark, row by row in the shape of the costs.
std::vector<std::uint8_t> ReadProhibitions(const TStringGrid *grid, int rows, int cols);

// The optimal assignment of the costs, avoiding the prohibited pairs. The window owns the solver,
// which keeps its work arrays from one calculation to the next.
assignment::Solution SolveAssignment(assignment::Solver &solver, const CostTable &costs,
                                     const std::vector<std::uint8_t> &prohibited = {});

// Writes 1 into the data cell of each chosen pair and 0 into every other data cell.
void ShowAssignment(TStringGrid *grid, const assignment::Solution &solution, int rows, int cols);

// Writes the objective value, in 64 bits, into the objective field.
void ShowObjective(TEdit *edit, const assignment::Solution &solution);

// Soft backgrounds that keep the black text readable: the pairs of the optimum, and the prohibited pairs.
inline const QColor OptimumColor{0xC6, 0xEF, 0xCE};
inline const QColor ProhibitedColor{0xD4, 0xD4, 0xD4};

// The optimum of the last calculation shown in colour: the chosen pairs' cells of the cost grid and
// the "1" cells of the assignment grid. The window hides it as soon as the costs or prohibitions change.
class OptimumHighlight final
{
public:
    void Show(TStringGrid *costs, TStringGrid *assignment, const assignment::Solution &solution);
    void Hide();

private:
    TStringGrid *m_costs = nullptr;
    TStringGrid *m_assignment = nullptr;
    // The pairs now shown, as the column of each row or -1.
    std::vector<int> m_columnOfRow;
};
