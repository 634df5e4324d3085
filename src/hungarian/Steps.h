#pragma once

#include <cstdint>
#include <vector>

// The Hungarian method as operations-research courses teach it, step by step, on one cost matrix: balance
// an open problem, write prohibited pairs as M, reduce the rows and the columns, then, in one of two forms,
// cover every zero with the fewest lines and shift by the least uncovered element until the lines are as many
// as the rows, or star independent zeros, prime, build chains and shift by h until the stars are as many as
// the rows; then pick independent zeros. Plain C++17; it holds no texts: each step names its kind, and
// whoever shows the steps words them.
namespace assignment::hungarian {

// The largest side, after balancing, that the steps are built for; larger matrices are not readable as steps.
constexpr int maxSide = 12;

// Whether the steps are built for an entered matrix of this shape (its larger count within maxSide).
bool stepsOffered(int rows, int cols);

// A cell of a matrix, by row and column from 0.
struct Cell
{
    int row = 0;
    int col = 0;
};

bool operator==(const Cell &a, const Cell &b);

// A row-major matrix of costs as one step shows it.
struct Matrix
{
    int rows = 0;
    int cols = 0;
    std::vector<std::int64_t> values;

    std::int64_t at(int row, int col) const;
};

// The form the middle of the method takes.
enum class Form {
    CoveringLines,  // cover the zeros with the fewest lines, shift by θ
    StarsAndPrimes, // star independent zeros, prime, build chains, shift by h
};

enum class StepKind {
    // The matrix as entered: rows x cols, the entered costs; Steps::prohibited says which pairs are
    // prohibited (their entered cost is shown as it stands, it takes no part).
    Entered,
    // The open problem made square: addedRows fictitious rows (more columns than rows) or addedColumns
    // fictitious columns (more rows than columns) of zero cost, the last ones of the n x n matrix. Only
    // for an open problem; a prohibited pair still holds its entered cost here.
    Balanced,
    // Each prohibited pair's cost written as M (Steps::m), so that an assignment that takes an M costs more
    // than any that takes none: it avoids them wherever it can. Only when some pair is prohibited.
    ProhibitedAsM,
    // Each row's least element (rowMinimum) subtracted from the row; the matrix after it.
    RowReduction,
    // Each column's least element (columnMinimum) subtracted from the column; the matrix after it.
    ColumnReduction,
    // The zeros of the matrix covered by the fewest lines (coveredRows, coveredColumns), lineCount of them,
    // fewer than n: the least uncovered element theta lies at thetaAt. The matrix is the one covered.
    Covering,
    // The same lines as the Covering before it: theta subtracted from every uncovered element and added
    // to every element where a crossed row meets a crossed column; the matrix after it. In the StarsAndPrimes
    // form, after a Primes step that left no unmarked zero: theta is h, the least element in no marked row or
    // column (coveredRows, coveredColumns, lineCount of them, as many as the stars), subtracted from every
    // element of the unmarked rows and added to every element of the marked columns; stars and primes stand.
    Shift,
    // The zeros covered by the fewest lines, lineCount == n of them (coveredRows, coveredColumns): n
    // independent zeros exist. The lines cross some rows and some columns wherever the zeros allow such a
    // covering (n rows alone would cover any matrix). The matrix is the one covered.
    CoveringComplete,
    // n independent zeros chosen (chosen, one in each row and column of the reduced matrix): the pairs of
    // the columnOfRow given to buildSteps, where one is given.
    IndependentZeros,
    // The end, an assignment avoiding every prohibited pair: the chosen pairs on the balanced costs
    // (matrix, with M where prohibited), Steps::objective the sum of the chosen entered costs
    // (Steps::objectiveTerms), equal to Steps::bound.
    Optimum,
    // The end where some chosen pair is an M: no assignment avoids the prohibited pairs. The chosen
    // pairs as in Optimum; Steps::objective and the terms count the allowed pairs chosen only.
    Infeasible,
    // The StarsAndPrimes form's own kinds, each showing the matrix it marks, unchanged by the step.
    // The first independent zeros starred, row by row as a student stars them by hand (in each row, the first
    // zero whose column has no star yet), and each column holding a 0* marked «+» (coveredColumns).
    Stars,
    // Zeros primed one after another, each an unmarked zero (in no marked row or column), the first such row
    // by row; one whose row holds a 0* marks that row (coveredRows) and unmarks the star's column. The step
    // ends with a prime whose row holds no 0* (a Chain follows) or where no unmarked zero is left (a Shift
    // follows). primes: every 0' standing, in the order primed; newPrimes: how many of them (the last ones)
    // this step primed, at least one (every column keeps a zero, and a column without a 0* is unmarked after
    // the Stars and each Chain; each Shift leaves a zero where h stood).
    Primes,
    // The chain from the last 0' (chain.front(), whose row holds no 0*) through the 0* in its column, the 0'
    // in that star's row, …, to a 0' whose column holds no 0* (chain.back()), in the order a student draws
    // it; its primes made stars and its stars plain zeros: one more star. Then every prime erased, every mark
    // removed, and «+» over the columns of the stars again (coveredColumns after it, coveredRows all false).
    Chain,
};

// One step: what it did and the matrix it shows. Members that a kind does not name are empty or 0.
struct Step
{
    StepKind kind = StepKind::Entered;
    Matrix matrix;

    std::vector<std::int64_t> rowMinimum;    // RowReduction: one per row
    std::vector<std::int64_t> columnMinimum; // ColumnReduction: one per column

    // Covering, Shift, CoveringComplete: the crossed rows and columns, one flag per row and column; Stars,
    // Primes, Chain and Shift in the StarsAndPrimes form: the rows and columns marked after the step.
    std::vector<bool> coveredRows;
    std::vector<bool> coveredColumns;
    int lineCount = 0; // the rows and columns those flags cross or mark

    // Covering, Shift: the least uncovered (unmarked) element and the (first, row by row) cell where it lies.
    std::int64_t theta = 0;
    Cell thetaAt;

    // IndependentZeros, Optimum, Infeasible: the chosen cell of each row of the n x n matrix, row by row.
    std::vector<Cell> chosen;

    std::vector<Cell> stars;  // Stars, Primes, Chain, and Shift in this form: the 0* after the step, row by row
    std::vector<Cell> primes; // Primes, and Shift in this form: the 0' standing after the step, in priming order
    int newPrimes = 0;        // Primes
    std::vector<Cell> chain;  // Chain: its cells in order, 0', 0*, 0', …, 0'

    // The lower bound proved once this step is done: 0 before the row reduction, then the minima subtracted
    // so far plus, from each Shift on, theta times (n - its lineCount); from CoveringComplete, or the Stars or
    // Chain that leaves n stars, on, Steps::bound.
    std::int64_t bound = 0;
};

// What the method did on one matrix, and where it ended.
struct Steps
{
    int rows = 0; // as entered
    int cols = 0;
    int n = 0;                       // the side after balancing: the larger of rows and cols
    Form form = Form::CoveringLines; // the form whose middle built the steps
    int addedRows = 0;               // fictitious rows, rows rows..n-1 of the balanced matrix
    int addedColumns = 0;            // fictitious columns, cols..n-1

    // Of the balanced n x n matrix, row by row: 1 where the pair is prohibited (never a fictitious one).
    std::vector<std::uint8_t> prohibited;
    // The value standing for M; 0 when nothing is prohibited. A prohibited cell of a later step holds M as
    // the reductions and shifts left it, which a course still writes as M.
    std::int64_t m = 0;

    std::vector<Step> steps;

    bool feasible = false; // the end is Optimum rather than Infeasible
    // For each entered row, the entered column it is assigned (-1 for none: a row paired with a
    // fictitious column, or, where infeasible, with a prohibited one); the given one where one is given.
    std::vector<int> columnOfRow;
    // The entered cost of each chosen allowed pair of entered row and column, row by row, and their sum.
    std::vector<std::int64_t> objectiveTerms;
    std::int64_t objective = 0;
    // Sum of the row and the column minima plus, for each Shift, theta times (n - its lineCount): what
    // the reductions prove no assignment costs less than. It is the sum of the chosen pairs' costs in the
    // end's matrix, so it equals objective when feasible (and counts m for each prohibited pair otherwise).
    std::int64_t bound = 0;
    int coverings = 0; // Covering and CoveringComplete steps, at most n * n; none in the StarsAndPrimes form

    // What was subtracted from each row (u) and each column (v) over all steps: the row and the column
    // minima, and for each Shift theta added to every row left uncovered and taken from every crossed
    // column. The end's matrix less u and v is the last reduced matrix, and their sum is bound.
    std::vector<std::int64_t> rowPotential;
    std::vector<std::int64_t> columnPotential;

    // Whether the pair of row and column (of the entered or the balanced matrix) is prohibited.
    bool isProhibited(int row, int col) const;
};

// The steps for a rows x cols matrix of costs, row by row; prohibited: null, or rows * cols flags whose
// nonzero ones prohibit their pairs. columnOfRow: null, or an optimal assignment found elsewhere, for each
// entered row its entered column (-1 for none, a row left over where rows outnumber columns); the chosen
// zeros are then its pairs, with an unassigned row taking the free fictitious columns and the fictitious rows
// the free entered columns, in increasing order. Null where no assignment avoids the prohibited pairs.
// Throws std::invalid_argument for fewer than one row or column, a matrix beyond stepsOffered, a null cost,
// or a columnOfRow that is not an assignment of allowed pairs, or not an optimal one. Without columnOfRow,
// the StarsAndPrimes form chooses its last stars.
Steps buildSteps(int rows, int cols, const std::int32_t *cost, const std::uint8_t *prohibited = nullptr,
                 const int *columnOfRow = nullptr, Form form = Form::CoveringLines);

} // namespace assignment::hungarian
