#include "StepsInvariants.h"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <numeric>

namespace assignment::hungarian::test {

namespace {

// The pattern with %1, %2 ... replaced by the values, in order.
std::string said(std::string pattern, std::initializer_list<std::int64_t> values = {})
{
    int place = 1;
    for (const std::int64_t value : values) {
        const std::string mark = "%" + std::to_string(place++);
        const std::size_t at = pattern.find(mark);
        if (at != std::string::npos)
            pattern.replace(at, mark.size(), std::to_string(value));
    }
    return pattern;
}

bool crossed(const Step &s, int r, int c)
{
    return s.coveredRows[std::size_t(r)] || s.coveredColumns[std::size_t(c)];
}

bool inside(const Cell &cell, int n)
{
    return cell.row >= 0 && cell.row < n && cell.col >= 0 && cell.col < n;
}

bool holds(const std::vector<Cell> &cells, Cell cell)
{
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

// The column of the 0* in the row, or of the 0' (-1 for none).
int columnIn(const std::vector<Cell> &cells, int row)
{
    const auto found = std::find_if(cells.begin(), cells.end(), [row](const Cell &c) { return c.row == row; });
    return found == cells.end() ? -1 : found->col;
}

// The row of the 0* in the column (-1 for none).
int rowIn(const std::vector<Cell> &cells, int col)
{
    const auto found = std::find_if(cells.begin(), cells.end(), [col](const Cell &c) { return c.col == col; });
    return found == cells.end() ? -1 : found->row;
}

int countOf(const std::vector<bool> &flags)
{
    return int(std::count(flags.begin(), flags.end(), true));
}

// The first zero, row by row, in no marked row or column; {-1, -1} for none.
Cell firstUnmarkedZero(const Matrix &m, const std::vector<bool> &rows, const std::vector<bool> &cols)
{
    for (int r = 0; r < m.rows; ++r) {
        for (int c = 0; c < m.cols; ++c) {
            if (m.at(r, c) == 0 && !rows[std::size_t(r)] && !cols[std::size_t(c)])
                return Cell{r, c};
        }
    }
    return Cell{-1, -1};
}

// What every step of the starred form keeps, whatever its kind: the marks one per line, counted; the stars
// independent zeros, row by row; the primes zeros, none on a star, one a row at most; after the Stars and
// each Chain no prime, no marked row and «+» over exactly the stars' columns; after each Primes and Shift as
// many marked lines as stars.
std::string brokenMarks(const Step &step, int n)
{
    if (step.coveredRows.size() != std::size_t(n) || step.coveredColumns.size() != std::size_t(n)
        || step.lineCount != countOf(step.coveredRows) + countOf(step.coveredColumns))
        return said("the marks counted");
    const auto outside = [n](const Cell &cell) { return !inside(cell, n); };
    if (std::any_of(step.stars.begin(), step.stars.end(), outside)
        || std::any_of(step.primes.begin(), step.primes.end(), outside))
        return said("a 0* or 0' outside the matrix");
    for (std::size_t i = 0; i < step.stars.size(); ++i) {
        const Cell cell = step.stars[i];
        if (step.matrix.at(cell.row, cell.col) != 0)
            return said("a 0* at %1, %2 that is no zero", {cell.row, cell.col});
        if ((i > 0 && step.stars[i - 1].row >= cell.row) || rowIn(step.stars, cell.col) != cell.row)
            return said("the stars not independent, or not row by row, at %1, %2", {cell.row, cell.col});
    }
    for (std::size_t i = 0; i < step.primes.size(); ++i) {
        const Cell cell = step.primes[i];
        if (step.matrix.at(cell.row, cell.col) != 0 || holds(step.stars, cell)
            || columnIn(step.primes, cell.row) != cell.col)
            return said("the 0' at %1, %2", {cell.row, cell.col});
    }
    const int stars = int(step.stars.size());
    if (step.kind == StepKind::Stars || step.kind == StepKind::Chain) {
        if (!step.primes.empty() || countOf(step.coveredRows) != 0)
            return said("primes or marked rows left after the stars are drawn");
        for (int c = 0; c < n; ++c) {
            if (step.coveredColumns[std::size_t(c)] != (rowIn(step.stars, c) != -1))
                return said("the «+» over column %1 against its stars", {c});
        }
    } else if (step.lineCount != stars || stars >= n) {
        return said("%1 marked lines against %2 stars", {step.lineCount, stars});
    }
    return std::string();
}

// The starred form's own kinds, each against the step before it (before) and the one after (next): the
// Stars as a student stars them, row by row; each Primes step's primes one by one from the marks before it,
// each on a zero in no marked row or column, a row of a 0* marked and the star's column unmarked, ending at
// a 0' whose row holds no 0* (a Chain next) or where no unmarked zero is left (a Shift next); each Chain, as
// stored from front to back, begins at the last 0' (its row holds no 0*), goes to the 0* in its column, the
// 0' in that star's row and so on, alternating, and ends at a 0' whose column holds no 0*; its primes become
// the stars and its stars plain zeros, one star more.
std::string brokenStarStep(const Step &step, const Step &before, const Step &next, int n)
{
    const Matrix &m = step.matrix;
    if (step.kind != StepKind::Shift && m.values != before.matrix.values)
        return said("a step of kind %1 changed the matrix", {std::int64_t(step.kind)});
    const std::string brokenMark = brokenMarks(step, n);
    if (!brokenMark.empty())
        return brokenMark;
    switch (step.kind) {
    case StepKind::Stars:
        if (before.kind != StepKind::ColumnReduction)
            return said("the stars not after the column reduction");
        for (int r = 0; r < n; ++r) {
            // The first zero of the row whose column no earlier row starred.
            int wanted = -1;
            for (int c = 0; c < n && wanted == -1; ++c) {
                const int starredBy = rowIn(step.stars, c);
                if (m.at(r, c) == 0 && (starredBy == -1 || starredBy >= r))
                    wanted = c;
            }
            if (columnIn(step.stars, r) != wanted)
                return said("the star of row %1 not the first zero whose column has none", {r});
        }
        break;
    case StepKind::Primes: {
        const bool fresh = before.kind == StepKind::Stars || before.kind == StepKind::Chain;
        if (!(fresh || (before.kind == StepKind::Shift && !before.primes.empty())) || step.stars != before.stars)
            return said("primes after a step of kind %1", {std::int64_t(before.kind)});
        const std::vector<Cell> standing = fresh ? std::vector<Cell>() : before.primes;
        if (step.newPrimes < 1 || step.primes.size() != standing.size() + std::size_t(step.newPrimes)
            || !std::equal(standing.begin(), standing.end(), step.primes.begin()))
            return said("the primes standing before the step lost, or none primed");
        std::vector<bool> rows = before.coveredRows;
        std::vector<bool> cols = before.coveredColumns;
        bool chainFollows = false;
        for (std::size_t i = standing.size(); i < step.primes.size(); ++i) {
            const Cell cell = step.primes[i];
            if (chainFollows || m.at(cell.row, cell.col) != 0 || rows[std::size_t(cell.row)]
                || cols[std::size_t(cell.col)])
                return said("a 0' at %1, %2 on no unmarked zero", {cell.row, cell.col});
            const int starred = columnIn(step.stars, cell.row);
            chainFollows = starred == -1;
            if (!chainFollows) {
                rows[std::size_t(cell.row)] = true;
                cols[std::size_t(starred)] = false;
            }
        }
        if (rows != step.coveredRows || cols != step.coveredColumns)
            return said("the marks after the primes");
        const bool unmarkedZeroLeft = firstUnmarkedZero(m, rows, cols).row != -1;
        if (chainFollows ? next.kind != StepKind::Chain : unmarkedZeroLeft || next.kind != StepKind::Shift)
            return said("the primes end with an unmarked zero left, or before a step of kind %1",
                        {std::int64_t(next.kind)});
        break;
    }
    case StepKind::Chain: {
        const std::vector<Cell> &chain = step.chain;
        if (before.kind != StepKind::Primes || chain.empty() || chain.size() % 2 == 0
            || !(chain.front() == before.primes.back()) || columnIn(before.stars, chain.front().row) != -1)
            return said("a chain that does not begin at the last 0', whose row holds no 0*");
        for (std::size_t i = 0; i < chain.size(); ++i) {
            const bool isPrime = i % 2 == 0;
            if (!holds(isPrime ? before.primes : before.stars, chain[i]))
                return said("the chain's cell %1 not a %2", {std::int64_t(i), isPrime ? 1 : 0});
            if (i > 0 && (isPrime ? chain[i].row != chain[i - 1].row : chain[i].col != chain[i - 1].col))
                return said("the chain's cell %1 not in the line of the one before", {std::int64_t(i)});
        }
        if (rowIn(before.stars, chain.back().col) != -1)
            return said("a chain that ends at a 0' whose column holds a 0*");
        std::vector<Cell> stars;
        for (const Cell &cell : before.stars) {
            if (!holds(chain, cell))
                stars.push_back(cell);
        }
        for (std::size_t i = 0; i < chain.size(); i += 2)
            stars.push_back(chain[i]);
        std::sort(stars.begin(), stars.end(), [](const Cell &a, const Cell &b) { return a.row < b.row; });
        if (stars != step.stars || step.stars.size() != before.stars.size() + 1)
            return said("the stars after the chain");
        break;
    }
    case StepKind::Shift: {
        if (before.kind != StepKind::Primes || step.coveredRows != before.coveredRows
            || step.coveredColumns != before.coveredColumns || step.stars != before.stars
            || step.primes != before.primes)
            return said("a shift that does not keep the marks, stars and primes of the primes before it");
        std::int64_t least = std::numeric_limits<std::int64_t>::max();
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                if (!crossed(step, r, c))
                    least = std::min(least, before.matrix.at(r, c));
                const std::int64_t change = (step.coveredRows[std::size_t(r)] ? 0 : -step.theta)
                    + (step.coveredColumns[std::size_t(c)] ? step.theta : 0);
                if (m.at(r, c) != before.matrix.at(r, c) + change)
                    return said("the shift by h at %1, %2", {r, c});
            }
        }
        const Cell at = step.thetaAt;
        if (step.theta != least || step.theta <= 0 || !inside(at, n) || crossed(step, at.row, at.col)
            || before.matrix.at(at.row, at.col) != least)
            return said("h %1 against the least unmarked element %2", {step.theta, least});
        break;
    }
    default:
        return said("a step of kind %1 among the stars", {std::int64_t(step.kind)});
    }
    return std::string();
}

bool ofStars(StepKind kind)
{
    return kind == StepKind::Stars || kind == StepKind::Primes || kind == StepKind::Chain;
}

} // namespace

// Shortest augmenting paths, searched breadth first from every unmatched row at once.
int largestIndependentZeros(const Matrix &m)
{
    const int n = m.rows;
    std::vector<int> rowOfCol(std::size_t(n), -1);
    std::vector<int> colOfRow(std::size_t(n), -1);
    int size = 0;
    for (;;) {
        std::vector<int> cameFrom(std::size_t(n), -2); // per column: the row it was reached from
        std::vector<int> queue;
        for (int r = 0; r < n; ++r) {
            if (colOfRow[std::size_t(r)] == -1)
                queue.push_back(r);
        }
        int freeColumn = -1;
        for (std::size_t next = 0; next < queue.size() && freeColumn == -1; ++next) {
            const int r = queue[next];
            for (int c = 0; c < n && freeColumn == -1; ++c) {
                if (m.at(r, c) != 0 || cameFrom[std::size_t(c)] != -2)
                    continue;
                cameFrom[std::size_t(c)] = r;
                if (rowOfCol[std::size_t(c)] == -1)
                    freeColumn = c;
                else
                    queue.push_back(rowOfCol[std::size_t(c)]);
            }
        }
        if (freeColumn == -1)
            return size;
        for (int c = freeColumn; c != -1;) {
            const int r = cameFrom[std::size_t(c)];
            const int before = colOfRow[std::size_t(r)];
            colOfRow[std::size_t(r)] = c;
            rowOfCol[std::size_t(c)] = r;
            c = before;
        }
        ++size;
    }
}

std::string brokenInvariant(const Problem &p, const Steps &s, const int *columnOfRow)
{
    const bool starred = s.form == Form::StarsAndPrimes;
    const int n = std::max(p.rows, p.cols);
    if (s.n != n || s.addedRows != n - p.rows || s.addedColumns != n - p.cols)
        return said("the balanced side");
    if (s.coverings > n * n)
        return said("%1 coverings", {s.coverings});
    const Matrix &entered = s.steps.front().matrix;
    if (s.steps.front().kind != StepKind::Entered || entered.rows != p.rows || entered.cols != p.cols
        || !std::equal(p.cost.begin(), p.cost.end(), entered.values.begin(), entered.values.end()))
        return said("the entered matrix");

    // The balanced matrix with M where prohibited, as the end shows it.
    std::vector<std::int64_t> withM(std::size_t(n * n), 0);
    for (int r = 0; r < p.rows; ++r) {
        for (int c = 0; c < p.cols; ++c)
            withM[std::size_t(r * n + c)] =
                p.prohibited[std::size_t(r * p.cols + c)] ? s.m : p.cost[std::size_t(r * p.cols + c)];
    }

    std::int64_t bound = 0;
    int coverings = 0;
    int chains = 0;
    int shiftsSinceChain = 0;
    bool reduced = false;
    const Step *covering = nullptr;
    const Step *previous = nullptr;
    const Matrix *before = &entered;
    for (const Step &step : s.steps) {
        const Matrix &m = step.matrix;
        const bool ofCoverings = step.kind == StepKind::Covering || step.kind == StepKind::CoveringComplete;
        if ((ofStars(step.kind) && !starred) || (ofCoverings && starred))
            return said("a step of kind %1 in the other form", {std::int64_t(step.kind)});
        const bool starStep = ofStars(step.kind) || (starred && step.kind == StepKind::Shift);
        if (starStep && (!previous || &step == &s.steps.back()))
            return said("the steps begin or end among the stars");
        const bool isSquare = m.rows == n && m.cols == n && m.values.size() == std::size_t(n * n);
        if (step.kind != StepKind::Entered && !isSquare)
            return said("a step's matrix of another size");
        reduced = reduced || step.kind == StepKind::RowReduction;
        if (reduced && step.kind != StepKind::Optimum && step.kind != StepKind::Infeasible
            && std::any_of(m.values.begin(), m.values.end(), [](std::int64_t v) { return v < 0; }))
            return said("a negative element after the row reduction");
        switch (step.kind) {
        case StepKind::Entered:
            break;
        case StepKind::Balanced:
        case StepKind::ProhibitedAsM:
            for (int r = 0; r < n; ++r) {
                for (int c = 0; c < n; ++c) {
                    const bool added = r >= p.rows || c >= p.cols;
                    const std::int64_t wanted = added ? 0
                        : step.kind == StepKind::ProhibitedAsM && s.isProhibited(r, c)
                        ? s.m
                        : p.cost[std::size_t(r * p.cols + c)];
                    if (m.at(r, c) != wanted || (added && s.isProhibited(r, c)))
                        return said("the balanced matrix at %1, %2", {r, c});
                    if (!added && s.isProhibited(r, c) != bool(p.prohibited[std::size_t(r * p.cols + c)]))
                        return said("the prohibitions at %1, %2", {r, c});
                }
            }
            break;
        case StepKind::RowReduction:
            for (int r = 0; r < n; ++r) {
                bool zero = false;
                for (int c = 0; c < n; ++c) {
                    zero = zero || m.at(r, c) == 0;
                    if (m.at(r, c) != before->at(r, c) - step.rowMinimum[std::size_t(r)])
                        return said("the row reduction at %1, %2", {r, c});
                }
                if (!zero)
                    return said("a reduced row without a zero");
                bound += step.rowMinimum[std::size_t(r)];
            }
            break;
        case StepKind::ColumnReduction:
            for (int c = 0; c < n; ++c) {
                bool zero = false;
                for (int r = 0; r < n; ++r) {
                    zero = zero || m.at(r, c) == 0;
                    if (m.at(r, c) != before->at(r, c) - step.columnMinimum[std::size_t(c)])
                        return said("the column reduction at %1, %2", {r, c});
                }
                if (!zero)
                    return said("a reduced column without a zero");
                bound += step.columnMinimum[std::size_t(c)];
            }
            break;
        case StepKind::Stars:
        case StepKind::Primes:
        case StepKind::Chain: {
            const std::string broken = brokenStarStep(step, *previous, *(&step + 1), n);
            if (!broken.empty())
                return broken;
            if (step.kind == StepKind::Chain && ++chains > n)
                return said("more than n chains");
            if (step.kind == StepKind::Chain)
                shiftsSinceChain = 0;
            break;
        }
        case StepKind::Covering:
        case StepKind::CoveringComplete: {
            ++coverings;
            if (m.values != before->values)
                return said("a covering changed the matrix");
            const int lines = int(std::count(step.coveredRows.begin(), step.coveredRows.end(), true)
                                  + std::count(step.coveredColumns.begin(), step.coveredColumns.end(), true));
            if (step.coveredRows.size() != std::size_t(n) || step.coveredColumns.size() != std::size_t(n)
                || lines != step.lineCount)
                return said("the lines counted");
            if (step.lineCount != largestIndependentZeros(m))
                return said("%1 lines against %2 independent zeros", {step.lineCount, largestIndependentZeros(m)});
            if ((step.kind == StepKind::CoveringComplete) != (step.lineCount == n))
                return said("a covering of %1 lines named as the other kind", {step.lineCount});
            std::int64_t least = std::numeric_limits<std::int64_t>::max();
            for (int r = 0; r < n; ++r) {
                for (int c = 0; c < n; ++c) {
                    if (m.at(r, c) == 0 && !crossed(step, r, c))
                        return said("a zero left uncovered");
                    if (!crossed(step, r, c))
                        least = std::min(least, m.at(r, c));
                }
            }
            if (step.kind == StepKind::Covering) {
                const Cell at = step.thetaAt;
                if (step.theta != least || step.theta <= 0 || crossed(step, at.row, at.col)
                    || m.at(at.row, at.col) != least)
                    return said("theta");
            }
            covering = &step;
            break;
        }
        case StepKind::Shift:
            if (starred) {
                const std::string broken = brokenStarStep(step, *previous, *(&step + 1), n);
                if (!broken.empty())
                    return broken;
                if (++shiftsSinceChain > n)
                    return said("more than n shifts between two chains");
                bound += step.theta * (n - step.lineCount);
                break;
            }
            if (!covering || covering->kind != StepKind::Covering || &step != covering + 1
                || step.coveredRows != covering->coveredRows || step.coveredColumns != covering->coveredColumns
                || step.theta != covering->theta)
                return said("a shift not after its covering");
            for (int r = 0; r < n; ++r) {
                for (int c = 0; c < n; ++c) {
                    const int lines = int(step.coveredRows[std::size_t(r)]) + int(step.coveredColumns[std::size_t(c)]);
                    if (m.at(r, c) != before->at(r, c) + (lines - 1) * step.theta)
                        return said("the shift at %1, %2", {r, c});
                }
            }
            bound += step.theta * (n - covering->lineCount);
            break;
        case StepKind::IndependentZeros:
            if (m.values != before->values || step.chosen.size() != std::size_t(n))
                return said("the independent zeros");
            if (starred
                && (!previous || (previous->kind != StepKind::Stars && previous->kind != StepKind::Chain)
                    || previous->stars.size() != std::size_t(n) || (!columnOfRow && step.chosen != previous->stars)))
                return said("the independent zeros not the n stars before them");
            for (int r = 0; r < n; ++r) {
                const Cell cell = step.chosen[std::size_t(r)];
                const auto sameColumn = [cell](const Cell &other) { return other.col == cell.col; };
                if (cell.row != r || m.at(r, cell.col) != 0
                    || std::count_if(step.chosen.begin(), step.chosen.end(), sameColumn) != 1)
                    return said("the independent zero of row %1", {r});
            }
            break;
        case StepKind::Optimum:
        case StepKind::Infeasible:
            if (&step != &s.steps.back() || step.chosen != (&step - 1)->chosen || m.values != withM)
                return said("the end");
            break;
        }
        if (step.bound != bound)
            return said("the bound %1 after a step of kind %2, against %3",
                        {step.bound, std::int64_t(step.kind), bound});
        before = &step.matrix;
        previous = &step;
    }
    if (coverings != s.coverings || s.steps.back().kind != (s.feasible ? StepKind::Optimum : StepKind::Infeasible))
        return said("the count of coverings or the end's kind");
    if (bound != s.bound)
        return said("the bound");

    const Step &end = s.steps.back();
    std::int64_t chosenTotal = 0;
    std::int64_t objective = 0;
    bool prohibitedChosen = false;
    for (int r = 0; columnOfRow && r < p.rows; ++r) {
        if (s.columnOfRow[std::size_t(r)] != columnOfRow[r])
            return said("the given column of row %1", {r});
    }
    for (const Cell &cell : end.chosen) {
        chosenTotal += end.matrix.at(cell.row, cell.col);
        prohibitedChosen = prohibitedChosen || s.isProhibited(cell.row, cell.col);
        const bool entered = cell.row < p.rows && cell.col < p.cols && !s.isProhibited(cell.row, cell.col);
        if (cell.row < p.rows && s.columnOfRow[std::size_t(cell.row)] != (entered ? cell.col : -1))
            return said("the column of row %1", {cell.row});
        if (entered)
            objective += p.cost[std::size_t(cell.row * p.cols + cell.col)];
    }
    if (chosenTotal != s.bound)
        return said("the bound %1 against the chosen costs %2", {s.bound, chosenTotal});
    if (s.feasible == prohibitedChosen || objective != s.objective
        || std::accumulate(s.objectiveTerms.begin(), s.objectiveTerms.end(), std::int64_t(0)) != s.objective)
        return said("the objective");
    if (s.feasible && s.bound != s.objective)
        return said("the bound %1 against the objective %2", {s.bound, s.objective});

    // The last reduced matrix is the end's less what was subtracted from each row and column.
    const Matrix &last = (&end - 1)->matrix;
    if (s.rowPotential.size() != std::size_t(n) || s.columnPotential.size() != std::size_t(n))
        return said("the potentials' count");
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            if (end.matrix.at(r, c) - s.rowPotential[std::size_t(r)] - s.columnPotential[std::size_t(c)]
                != last.at(r, c))
                return said("the potentials at %1, %2", {r, c});
        }
    }
    const std::int64_t potentials = std::accumulate(s.rowPotential.begin(), s.rowPotential.end(), std::int64_t(0))
        + std::accumulate(s.columnPotential.begin(), s.columnPotential.end(), std::int64_t(0));
    if (potentials != s.bound)
        return said("the potentials sum to %1 against the bound %2", {potentials, s.bound});

    // The fictitious pairs (a fictitious row's, or a row's with a fictitious column) in increasing order
    // of columns wherever that order lies on zeros; the starred form's own stand as starred.
    if (starred && !columnOfRow)
        return std::string();
    std::vector<Cell> fictitious;
    for (const Cell &cell : end.chosen) {
        if (cell.row >= p.rows || cell.col >= p.cols)
            fictitious.push_back(cell);
    }
    std::vector<int> ordered;
    for (const Cell &cell : fictitious)
        ordered.push_back(cell.col);
    std::sort(ordered.begin(), ordered.end());
    bool orderOnZeros = true;
    for (std::size_t i = 0; i < fictitious.size(); ++i)
        orderOnZeros = orderOnZeros && last.at(fictitious[i].row, ordered[i]) == 0;
    for (std::size_t i = 0; orderOnZeros && i < fictitious.size(); ++i) {
        if (fictitious[i].col != ordered[i])
            return said("the fictitious pair of row %1 out of order", {fictitious[i].row});
    }
    return std::string();
}

} // namespace assignment::hungarian::test
