#include "hungarian/Ending.h"

#include "hungarian/ZeroMatching.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace assignment::hungarian {

namespace {

std::string pairText(int row, int col)
{
    return "(" + std::to_string(row) + ", " + std::to_string(col) + ")";
}

// The given pairs, an unassigned entered row taking the free fictitious columns and the fictitious rows the
// free entered columns, each in increasing order. The last reduced matrix is an optimal dual: no element is
// negative and its bound is the optimum, so every optimal assignment, and any fictitious completion of one,
// lies on its zeros; a pair off them means the assignment given is not optimal.
std::vector<int> givenZeros(const Steps &s, const std::vector<std::int64_t> &reduced, const int *columnOfRow)
{
    const int n = s.n;
    std::vector<int> zeros(std::size_t(n), -1);
    std::vector<bool> taken(std::size_t(n), false);
    for (int r = 0; r < s.rows; ++r) {
        const int c = columnOfRow[r];
        if (c == -1)
            continue;
        if (c < 0 || c >= s.cols)
            throw std::invalid_argument("row " + std::to_string(r) + " is given column " + std::to_string(c) + " of "
                                        + std::to_string(s.cols));
        if (taken[std::size_t(c)])
            throw std::invalid_argument("column " + std::to_string(c) + " is given to two rows");
        if (s.isProhibited(r, c))
            throw std::invalid_argument("the given pair " + pairText(r, c) + " is prohibited");
        zeros[std::size_t(r)] = c;
        taken[std::size_t(c)] = true;
    }
    int fictitiousColumn = s.cols;
    for (int r = 0; r < s.rows; ++r) {
        if (zeros[std::size_t(r)] != -1)
            continue;
        if (fictitiousColumn == n)
            throw std::invalid_argument("more rows are given no column than there are fictitious columns");
        zeros[std::size_t(r)] = fictitiousColumn;
        taken[std::size_t(fictitiousColumn++)] = true;
    }
    int enteredColumn = 0;
    for (int r = s.rows; r < n; ++r) {
        while (enteredColumn < s.cols && taken[std::size_t(enteredColumn)])
            ++enteredColumn;
        if (enteredColumn == s.cols)
            throw std::invalid_argument("no entered column is left for a fictitious row");
        zeros[std::size_t(r)] = enteredColumn;
        taken[std::size_t(enteredColumn)] = true;
    }
    for (int r = 0; r < n; ++r) {
        const int c = zeros[std::size_t(r)];
        if (reduced[std::size_t(r * n + c)] != 0)
            throw std::invalid_argument("the given assignment is not optimal: the pair " + pairText(r, c)
                                        + " is not a zero of the last reduced matrix");
    }
    return zeros;
}

// Whether the rows can each take one of the columns, all different, on the zeros.
bool matchable(const std::vector<std::int64_t> &reduced, int n, const std::vector<int> &rows,
               const std::vector<int> &columns)
{
    const int side = int(rows.size());
    std::vector<std::int64_t> part;
    part.reserve(std::size_t(side) * std::size_t(side));
    for (const int r : rows) {
        for (const int c : columns)
            part.push_back(reduced[std::size_t(r * n + c)]);
    }
    ZeroMatching matching(side);
    return matching.grow(part) == side;
}

// The fictitious pairs (a fictitious row's, or an entered row's with a fictitious column) keep their rows
// and columns, reordered to the first on the zeros in increasing order of columns, row by row: the entered
// pairs stand as they are, and the fictitious ones read in order where the zeros allow.
void orderFictitious(const Steps &s, const std::vector<std::int64_t> &reduced, std::vector<int> &zeros)
{
    const int n = s.n;
    std::vector<int> rows;
    std::vector<int> columns;
    for (int r = 0; r < n; ++r) {
        if (r >= s.rows || zeros[std::size_t(r)] >= s.cols) {
            rows.push_back(r);
            columns.push_back(zeros[std::size_t(r)]);
        }
    }
    std::sort(columns.begin(), columns.end());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::vector<int> later(rows.begin() + std::ptrdiff_t(i) + 1, rows.end());
        for (auto c = columns.begin(); c != columns.end(); ++c) {
            if (reduced[std::size_t(rows[i] * n + *c)] != 0)
                continue;
            std::vector<int> others = columns;
            others.erase(others.begin() + (c - columns.begin()));
            if (matchable(reduced, n, later, others)) {
                zeros[std::size_t(rows[i])] = *c;
                columns = std::move(others);
                break;
            }
        }
    }
}

} // namespace

void endSteps(Steps &s, const Reduction &reduction, const std::int32_t *cost, std::vector<int> zeros,
              const int *columnOfRow)
{
    const int n = s.n;
    // The last stars stand as the student starred them: the zeros chosen are the ones on the page.
    if (columnOfRow)
        zeros = givenZeros(s, reduction.reduced, columnOfRow);
    else if (s.form == Form::CoveringLines)
        orderFictitious(s, reduction.reduced, zeros);

    Step chosen = squareStep(s, StepKind::IndependentZeros, reduction.reduced);
    for (int r = 0; r < n; ++r)
        chosen.chosen.push_back(Cell{r, zeros[std::size_t(r)]});

    s.feasible = true;
    s.columnOfRow.assign(std::size_t(s.rows), -1);
    for (int r = 0; r < s.rows; ++r) {
        const int c = zeros[std::size_t(r)];
        if (s.isProhibited(r, c)) {
            s.feasible = false;
        } else if (c < s.cols) {
            s.columnOfRow[std::size_t(r)] = c;
            s.objectiveTerms.push_back(cost[std::size_t(r) * std::size_t(s.cols) + std::size_t(c)]);
            s.objective += s.objectiveTerms.back();
        }
    }

    Step end = squareStep(s, s.feasible ? StepKind::Optimum : StepKind::Infeasible, reduction.balanced);
    end.chosen = chosen.chosen;
    s.steps.push_back(std::move(chosen));
    s.steps.push_back(std::move(end));
}

} // namespace assignment::hungarian
