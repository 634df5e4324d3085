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

std::string brokenInvariant(const Problem &p, const Steps &s)
{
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
    bool reduced = false;
    const Step *covering = nullptr;
    const Matrix *before = &entered;
    for (const Step &step : s.steps) {
        const Matrix &m = step.matrix;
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
    }
    if (coverings != s.coverings || s.steps.back().kind != (s.feasible ? StepKind::Optimum : StepKind::Infeasible))
        return said("the count of coverings or the end's kind");
    if (bound != s.bound)
        return said("the bound");

    const Step &end = s.steps.back();
    std::int64_t chosenTotal = 0;
    std::int64_t objective = 0;
    bool prohibitedChosen = false;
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
    // of columns wherever that order lies on zeros.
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
