// The solve tool's matrix reader on arbitrary text: it refuses with a line number or gives a matrix
// that is whole, within the cost limit and reads back the same when written out again. Small matrices
// go on to the solver, in its dense and its sparse form, whose answers are checked against a search
// of every assignment.

#include "FuzzCheck.h"
#include "MatrixReader.h"
#include "solver/Solver.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using assignment::TextMatrix;

constexpr int searchedSide = 7;

std::string written(const TextMatrix &m)
{
    std::string text = std::to_string(m.rows) + " " + std::to_string(m.cols) + "\n";
    for (int r = 0; r < m.rows && m.cols > 0; ++r) {
        for (int c = 0; c < m.cols; ++c) {
            const std::size_t at = std::size_t(r) * std::size_t(m.cols) + std::size_t(c);
            text += (c ? " " : "")
                + (!m.forbidden.empty() && m.forbidden[at] ? std::string("x") : std::to_string(m.cost(at)));
        }
        text += "\n";
    }
    return text;
}

bool allowed(const TextMatrix &m, int r, int c)
{
    return m.forbidden.empty() || !m.forbidden[std::size_t(r) * std::size_t(m.cols) + std::size_t(c)];
}

std::int64_t cost(const TextMatrix &m, int r, int c)
{
    return m.cost(std::size_t(r) * std::size_t(m.cols) + std::size_t(c));
}

// The least total over every way of giving each row of the shorter side its own column, or nothing.
void search(const TextMatrix &m, int row, std::vector<bool> &used, std::int64_t total,
            std::optional<std::int64_t> &best)
{
    const bool rowsShorter = m.rows <= m.cols;
    const int shorter = rowsShorter ? m.rows : m.cols;
    const int longer = rowsShorter ? m.cols : m.rows;
    if (row == shorter) {
        if (!best || total < *best)
            best = total;
        return;
    }
    for (int other = 0; other < longer; ++other) {
        const int r = rowsShorter ? row : other;
        const int c = rowsShorter ? other : row;
        if (used[std::size_t(other)] || !allowed(m, r, c))
            continue;
        used[std::size_t(other)] = true;
        search(m, row + 1, used, total + cost(m, r, c), best);
        used[std::size_t(other)] = false;
    }
}

void checkSolution(const TextMatrix &m, assignment::Solver::Form form)
{
    assignment::Solver solver;
    solver.setForm(form);
    const assignment::Solution s = assignment::solveMatrix(solver, m);
    FUZZ_CHECK(s.columnOfRow.size() == std::size_t(m.rows), "one column per row");

    std::optional<std::int64_t> best;
    std::vector<bool> used(std::size_t(std::max(m.rows, m.cols)), false);
    search(m, 0, used, 0, best);
    FUZZ_CHECK(s.feasible == best.has_value(), written(m));
    if (!s.feasible) {
        FUZZ_CHECK(s.objective == 0, "an infeasible matrix with an objective");
        FUZZ_CHECK(std::all_of(s.columnOfRow.begin(), s.columnOfRow.end(), [](int c) { return c == -1; }),
                   "an infeasible matrix with an assignment");
        return;
    }
    std::vector<bool> taken(std::size_t(m.cols), false);
    std::int64_t total = 0;
    int paired = 0;
    for (int r = 0; r < m.rows; ++r) {
        const int c = s.columnOfRow[std::size_t(r)];
        if (c == -1)
            continue;
        FUZZ_CHECK(c >= 0 && c < m.cols && !taken[std::size_t(c)] && allowed(m, r, c), written(m));
        taken[std::size_t(c)] = true;
        total += cost(m, r, c);
        ++paired;
    }
    FUZZ_CHECK(paired == std::min(m.rows, m.cols), written(m));
    FUZZ_CHECK(total == s.objective, written(m));
    FUZZ_CHECK(s.objective == *best,
               written(m) + "solver " + std::to_string(s.objective) + ", search " + std::to_string(*best));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    TextMatrix m;
    try {
        m = assignment::readMatrix(text);
    } catch (const std::runtime_error &error) {
        FUZZ_CHECK(std::string(error.what()).rfind("line ", 0) == 0, error.what());
        return 0;
    }

    FUZZ_CHECK(m.rows >= 0 && m.cols >= 0, written(m));
    const std::size_t cells = m.cols == 0 ? 0 : std::size_t(m.rows) * std::size_t(m.cols);
    FUZZ_CHECK(m.cost32.empty() || m.cost64.empty(), "costs kept in both widths");
    FUZZ_CHECK(m.cost32.size() + m.cost64.size() == cells, "cost values for every cell");
    FUZZ_CHECK(m.forbidden.empty() || m.forbidden.size() == cells, "a flag for every cell");
    FUZZ_CHECK(m.forbidden.empty()
                   || std::any_of(m.forbidden.begin(), m.forbidden.end(), [](std::uint8_t f) { return f == 1; }),
               "flags kept although nothing is forbidden");
    const std::int64_t limit = assignment::Solver::costLimit(m.rows, m.cols);
    const bool fitIn32Bits = std::all_of(m.cost64.begin(), m.cost64.end(), [](std::int64_t c) {
        return c >= std::numeric_limits<std::int32_t>::min() && c <= std::numeric_limits<std::int32_t>::max();
    });
    FUZZ_CHECK(m.cost64.empty() || !fitIn32Bits, "costs kept in 64 bits although 32 hold them");
    for (std::size_t i = 0; i < cells; ++i) {
        FUZZ_CHECK(m.cost(i) >= -limit && m.cost(i) <= limit, std::to_string(m.cost(i)));
        FUZZ_CHECK(m.forbidden.empty() || m.forbidden[i] <= 1, "a flag other than 0 or 1");
        FUZZ_CHECK(m.forbidden.empty() || !m.forbidden[i] || m.cost(i) == 0, "a cost kept for a forbidden pair");
    }

    const TextMatrix again = assignment::readMatrix(written(m));
    FUZZ_CHECK(again.rows == m.rows && again.cols == m.cols && again.cost32 == m.cost32 && again.cost64 == m.cost64
                   && again.forbidden == m.forbidden,
               written(m));

    if (std::max(m.rows, m.cols) <= searchedSide) {
        checkSolution(m, assignment::Solver::Form::Dense);
        checkSolution(m, assignment::Solver::Form::Sparse);
    }
    return 0;
}
