#include "hungarian/Reduction.h"

#include <algorithm>

namespace assignment::hungarian {

namespace {

// An assignment with an M then costs at least M + (n - 1) * low, more than n * high, the most one without
// can cost; low and high are taken with 0 for the fictitious pairs. With costs of 32 bits and n within
// maxSide it stays far inside 64 bits.
std::int64_t valueOfM(int n, const std::vector<std::int64_t> &a, const std::vector<std::uint8_t> &prohibited)
{
    std::int64_t high = 0;
    std::int64_t low = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!prohibited[i]) {
            high = std::max(high, a[i]);
            low = std::min(low, a[i]);
        }
    }
    return 1 + std::int64_t(n) * high - std::int64_t(n - 1) * low;
}

} // namespace

Step squareStep(const Steps &s, StepKind kind, const std::vector<std::int64_t> &values)
{
    Step step;
    step.kind = kind;
    step.matrix.rows = s.n;
    step.matrix.cols = s.n;
    step.matrix.values = values;
    step.bound = s.bound;
    return step;
}

Reduction reduce(Steps &s, int rows, int cols, const std::int32_t *cost, const std::uint8_t *prohibited)
{
    s.rows = rows;
    s.cols = cols;
    const int n = std::max(rows, cols);
    s.n = n;
    s.addedRows = n - rows;
    s.addedColumns = n - cols;
    const std::size_t cells = std::size_t(n) * std::size_t(n);
    s.prohibited.assign(cells, 0);
    s.rowPotential.assign(std::size_t(n), 0);
    s.columnPotential.assign(std::size_t(n), 0);

    Step entered;
    entered.kind = StepKind::Entered;
    entered.matrix.rows = rows;
    entered.matrix.cols = cols;
    entered.matrix.values.assign(cost, cost + std::size_t(rows) * std::size_t(cols));
    s.steps.push_back(std::move(entered));

    std::vector<std::int64_t> a(cells, 0);
    bool anyProhibited = false;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const std::size_t from = std::size_t(r) * std::size_t(cols) + std::size_t(c);
            a[std::size_t(r * n + c)] = cost[from];
            if (prohibited && prohibited[from]) {
                s.prohibited[std::size_t(r * n + c)] = 1;
                anyProhibited = true;
            }
        }
    }
    if (n != rows || n != cols)
        s.steps.push_back(squareStep(s, StepKind::Balanced, a));
    if (anyProhibited) {
        s.m = valueOfM(n, a, s.prohibited);
        for (std::size_t i = 0; i < cells; ++i) {
            if (s.prohibited[i])
                a[i] = s.m;
        }
        s.steps.push_back(squareStep(s, StepKind::ProhibitedAsM, a));
    }
    Reduction result;
    result.balanced = a;

    std::vector<std::int64_t> rowMinimum(std::size_t(n), 0);
    for (int r = 0; r < n; ++r) {
        const auto first = a.begin() + std::ptrdiff_t(r) * n;
        const std::int64_t least = *std::min_element(first, first + n);
        std::for_each(first, first + n, [least](std::int64_t &v) { v -= least; });
        rowMinimum[std::size_t(r)] = least;
        s.rowPotential[std::size_t(r)] += least;
        s.bound += least;
    }
    Step rowStep = squareStep(s, StepKind::RowReduction, a);
    rowStep.rowMinimum = std::move(rowMinimum);
    s.steps.push_back(std::move(rowStep));

    std::vector<std::int64_t> columnMinimum(std::size_t(n), 0);
    for (int c = 0; c < n; ++c) {
        std::int64_t least = a[std::size_t(c)];
        for (int r = 1; r < n; ++r)
            least = std::min(least, a[std::size_t(r * n + c)]);
        for (int r = 0; r < n; ++r)
            a[std::size_t(r * n + c)] -= least;
        columnMinimum[std::size_t(c)] = least;
        s.columnPotential[std::size_t(c)] += least;
        s.bound += least;
    }
    Step columnStep = squareStep(s, StepKind::ColumnReduction, a);
    columnStep.columnMinimum = std::move(columnMinimum);
    s.steps.push_back(std::move(columnStep));

    result.reduced = std::move(a);
    return result;
}

void shift(Steps &s, std::vector<std::int64_t> &reduced, const std::vector<bool> &coveredRows,
           const std::vector<bool> &coveredColumns, std::int64_t theta)
{
    const int n = s.n;
    int lines = 0;
    for (int r = 0; r < n; ++r) {
        const bool rowCrossed = coveredRows[std::size_t(r)];
        lines += rowCrossed ? 1 : 0;
        if (!rowCrossed)
            s.rowPotential[std::size_t(r)] += theta;
        for (int c = 0; c < n; ++c) {
            const bool colCrossed = coveredColumns[std::size_t(c)];
            if (!rowCrossed && !colCrossed)
                reduced[std::size_t(r * n + c)] -= theta;
            else if (rowCrossed && colCrossed)
                reduced[std::size_t(r * n + c)] += theta;
        }
    }
    for (int c = 0; c < n; ++c) {
        if (coveredColumns[std::size_t(c)]) {
            s.columnPotential[std::size_t(c)] -= theta;
            ++lines;
        }
    }
    s.bound += theta * (n - lines);
}

} // namespace assignment::hungarian
