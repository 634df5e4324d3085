#pragma once

#include "platform/look/Graphics.h"
#include "solver/Solution.h"
#include "solver/Solver.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class TEdit;
class TStringGrid;

// The largest problem the workspaces calculate, in data rows and in data columns.
constexpr int MaxProblemSize = 500;

// The text of a prohibited pair in the prohibitions grid; an allowed pair's cell is empty.
constexpr char ProhibitionMark[] = "1";

// The marks of the pairs of the optimum and of the prohibited pairs, drawn in the desktop's scheme: green and
// grey where the scheme has room for them, framed in every scheme (platform/look/Graphics.h, CellColors).
constexpr TCellStyle OptimumStyle = csChosen;
constexpr TCellStyle ProhibitedStyle = csShaded;

// The problem a calculation was made for, as it was read: the counts, the costs and the prohibited pairs
// row by row (no prohibitions in a workspace without them), and the optimum found, or none where the
// prohibitions leave no admissible assignment (no columns then).
struct CalculatedProblem
{
    int rows = 0;
    int cols = 0;
    std::vector<std::int32_t> costs;
    std::vector<std::uint8_t> prohibited;
    bool feasible = true;
    std::vector<int> columnOfRow;
    std::int64_t objective = 0;
};

// The optimum of the last calculation shown in colour, and marked as the grids' selection that a screen
// reader reads: the chosen pairs' cells of the cost grid and the "1" cells of the assignment grid. The window
// hides it as soon as the costs or prohibitions change. It keeps the problem the optimum was calculated for
// as long as it is shown, or, where the calculation found no admissible assignment, until anything changes.
class OptimumHighlight final
{
public:
    void Show(TStringGrid *costs, TStringGrid *assignment, const assignment::Solution &solution);
    void Hide();
    // The problem of the last calculation; Show and Hide forget it.
    void Keep(CalculatedProblem problem);
    // Null while no calculation's problem is kept.
    const CalculatedProblem *Problem() const;
    // Called whenever the problem kept is another or none, after the change.
    void SetOnChange(std::function<void()> onChange);

private:
    void changed();

    std::function<void()> m_onChange;
    TStringGrid *m_costs = nullptr;
    TStringGrid *m_assignment = nullptr;
    // The pairs now shown, as the column of each row or -1.
    std::vector<int> m_columnOfRow;
    std::optional<CalculatedProblem> m_problem;
};

// The rows of a store of the classical workspace, indexed [row][column] from 1.
using StoreRows = int (*)[MaxProblemSize + 1];

// The classical workspace keeps the costs it read and the assignment it shows in two process-wide stores.
struct ClassicalStores
{
    StoreRows costs;
    StoreRows assignment;
};

// What a workspace calculates on; a workspace without prohibitions has no prohibitions grid.
struct CalculationGrids
{
    TStringGrid *costs;
    TStringGrid *prohibitions;
    TStringGrid *assignment;
    TEdit *objective;
};

// The calculation of the three workspaces: refuses a grid larger than MaxProblemSize, reads every data
// cell by the integer text rule (the first other text raises EConvertError), solves avoiding the prohibited
// pairs (where none avoids them, keeps the problem and raises the message that says so), shows the assignment as 1 and
// 0 and its optimum in colour, and writes the objective value. With stores, each cost is stored as it is read, so those
// before a failing cell stay stored, and the assignment is written into its store and shown from there. A grid without
// data cells leaves the window as it was, but for the classical workspace's objective field, which every calculation
// empties. The window owns the solver, which keeps its work arrays from one calculation to the next.
void RunCalculation(const CalculationGrids &grids, assignment::Solver &solver, OptimumHighlight &optimum,
                    const ClassicalStores *stores = nullptr);
