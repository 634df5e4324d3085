#include "Solver.h"

#include "RowScan.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace assignment {

namespace {

using detail::forbiddenCost;

constexpr int tileSize = 64;

std::size_t cellCount(int rows, int cols)
{
    return static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
}

// Largest spread of a row (after its lowest cost is subtracted) that Cost keeps below its marker.
template <typename Cost>
constexpr std::int64_t widestSpread()
{
    if constexpr (sizeof(Cost) < sizeof(std::int64_t))
        return static_cast<std::int64_t>(forbiddenCost<Cost>) - 1;
    else
        return std::numeric_limits<std::int64_t>::max();
}

[[noreturn]] void rejectCost(std::int64_t value, int row, int col, int rows, int cols, std::int64_t limit)
{
    throw std::out_of_range("cost " + std::to_string(value) + " at row " + std::to_string(row) + ", column "
                            + std::to_string(col) + " (counted from 0) is too large: a " + std::to_string(rows) + " x "
                            + std::to_string(cols) + " matrix takes costs from " + std::to_string(-limit) + " to "
                            + std::to_string(limit));
}

// Lowest and highest allowed cost of one row; low > high when the row allows nothing.
struct Span
{
    std::int64_t low = std::numeric_limits<std::int64_t>::max();
    std::int64_t high = std::numeric_limits<std::int64_t>::min();

    bool empty() const { return low > high; }
    std::int64_t spread() const { return empty() ? 0 : high - low; }
    std::int64_t shift() const { return empty() ? 0 : low; }
};

ASSIGNMENT_ROW_SCAN Span spanOfRow(const std::int64_t *cost, const std::uint8_t *forbidden, int cols)
{
    Span s;
    if (forbidden) {
        for (int j = 0; j < cols; ++j) {
            const std::int64_t c = cost[j];
            const bool counted = !forbidden[j];
            s.low = counted && c < s.low ? c : s.low;
            s.high = counted && c > s.high ? c : s.high;
        }
    } else {
        for (int j = 0; j < cols; ++j) {
            s.low = std::min(s.low, cost[j]);
            s.high = std::max(s.high, cost[j]);
        }
    }
    return s;
}

void checkRow(const Span &s, const std::int64_t *cost, const std::uint8_t *forbidden, int row, int rows, int cols,
              std::int64_t limit)
{
    if (s.empty() || (s.low >= -limit && s.high <= limit))
        return;
    for (int j = 0; j < cols; ++j) {
        const std::int64_t c = cost[j];
        if ((!forbidden || !forbidden[j]) && (c < -limit || c > limit))
            rejectCost(c, row, j, rows, cols, limit);
    }
}

template <typename Cost>
Cost stored(std::int64_t cost, bool isForbidden, std::int64_t shift)
{
    return isForbidden ? forbiddenCost<Cost> : static_cast<Cost>(cost - shift);
}

template <typename Cost>
ASSIGNMENT_ROW_SCAN void storeRow(const std::int64_t *in, const std::uint8_t *forbidden, int cols, std::int64_t shift,
                                  Cost *out)
{
    if (forbidden) {
        for (int j = 0; j < cols; ++j)
            out[j] = stored<Cost>(in[j], forbidden[j] != 0, shift);
    } else {
        for (int j = 0; j < cols; ++j)
            out[j] = static_cast<Cost>(in[j] - shift);
    }
}

template <typename Kept, typename Vector>
void releaseUnless(Vector &storage)
{
    if constexpr (!std::is_same_v<typename Vector::value_type, Kept>) {
        storage.clear();
        storage.shrink_to_fit();
    }
}

} // namespace

// With costs spread over R and n rows in the core, every dual stays within 131 n R (the row
// reduction lowers at most 130 n prices, each by at most R) and every distance and sum of the search
// within 400 n R. R is at most twice the limit, so 1024 (n + 1) times the limit keeps all below 2^63.
std::int64_t Solver::costLimit(int rows, int cols)
{
    const std::int64_t size = std::max({rows, cols, 0});
    return std::numeric_limits<std::int64_t>::max() / (1024 * (size + 1));
}

Solution Solver::solve(int rows, int cols, const std::int64_t *cost, const std::uint8_t *forbidden)
{
    if (rows < 0 || cols < 0)
        throw std::invalid_argument("matrix size " + std::to_string(rows) + " x " + std::to_string(cols)
                                    + " is negative");
    if (cellCount(rows, cols) > 0 && !cost)
        throw std::invalid_argument("cost matrix data is missing");

    Solution solution;
    solution.columnOfRow.assign(rows, -1);
    if (rows == 0 || cols == 0) {
        solution.feasible = true;
        solution.rowDual.assign(rows, 0);
        solution.columnDual.assign(cols, 0);
        return solution;
    }

    // Each attempt gives up as soon as a row spreads wider than its type holds, and says how wide.
    std::int64_t spread = rows > cols ? measureColumns(rows, cols, cost, forbidden) : 0;
    if (spread <= widestSpread<std::uint8_t>() && solveAs<std::uint8_t>(rows, cols, cost, forbidden, spread, solution))
        return solution;
    if (spread <= widestSpread<std::uint16_t>()
        && solveAs<std::uint16_t>(rows, cols, cost, forbidden, spread, solution))
        return solution;
    if (spread <= widestSpread<std::uint32_t>()
        && solveAs<std::uint32_t>(rows, cols, cost, forbidden, spread, solution))
        return solution;
    solveAs<std::int64_t>(rows, cols, cost, forbidden, spread, solution);
    return solution;
}

template <typename Cost>
bool Solver::solveAs(int rows, int cols, const std::int64_t *cost, const std::uint8_t *forbidden, std::int64_t &spread,
                     Solution &solution)
{
    if (!prepare<Cost>(rows, cols, cost, forbidden, spread))
        return false;
    std::apply([](auto &...storage) { (releaseUnless<Cost>(storage), ...); }, m_storage);
    const Cost *stored = std::get<std::vector<Cost>>(m_storage).data();
    if (m_core.run(std::min(rows, cols), std::max(rows, cols), stored))
        collect<Cost>(rows, cols, cost, solution);
    return true;
}

// A tall matrix is solved transposed, its columns becoming the core's rows: checks every cost and
// notes each column's lowest and highest allowed cost. Returns the widest spread.
std::int64_t Solver::measureColumns(int rows, int cols, const std::int64_t *cost, const std::uint8_t *forbidden)
{
    const std::int64_t limit = costLimit(rows, cols);
    m_shift.assign(cols, std::numeric_limits<std::int64_t>::max());
    m_high.assign(cols, std::numeric_limits<std::int64_t>::min());
    for (int i = 0; i < rows; ++i) {
        const std::int64_t *in = cost + cellCount(i, cols);
        const std::uint8_t *mask = forbidden ? forbidden + cellCount(i, cols) : nullptr;
        for (int j = 0; j < cols; ++j) {
            if (mask && mask[j])
                continue;
            if (in[j] < -limit || in[j] > limit)
                rejectCost(in[j], i, j, rows, cols, limit);
            m_shift[j] = std::min(m_shift[j], in[j]);
            m_high[j] = std::max(m_high[j], in[j]);
        }
    }
    std::int64_t spread = 0;
    for (int j = 0; j < cols; ++j) {
        if (m_shift[j] > m_high[j])
            m_shift[j] = 0;
        else
            spread = std::max(spread, m_high[j] - m_shift[j]);
    }
    return spread;
}

// Copies the matrix into the core's layout: the shorter side as rows, each row shifted by its lowest
// allowed cost so that all costs are >= 0, forbidden pairs marked. False, with the widest spread
// seen so far, when Cost is too narrow.
template <typename Cost>
bool Solver::prepare(int rows, int cols, const std::int64_t *cost, const std::uint8_t *forbidden, std::int64_t &spread)
{
    std::vector<Cost> &target = std::get<std::vector<Cost>>(m_storage);
    if (rows > cols) {
        target.resize(cellCount(rows, cols));
        Cost *out = target.data();
        for (int i0 = 0; i0 < rows; i0 += tileSize) {
            const int i1 = std::min(rows, i0 + tileSize);
            for (int j0 = 0; j0 < cols; j0 += tileSize) {
                const int j1 = std::min(cols, j0 + tileSize);
                for (int i = i0; i < i1; ++i) {
                    const std::size_t at = cellCount(i, cols);
                    for (int j = j0; j < j1; ++j)
                        out[cellCount(j, rows) + i] =
                            stored<Cost>(cost[at + j], forbidden && forbidden[at + j], m_shift[j]);
                }
            }
        }
        return true;
    }

    const std::int64_t limit = costLimit(rows, cols);
    m_shift.resize(rows);
    for (int i = 0; i < rows; ++i) {
        const std::int64_t *in = cost + cellCount(i, cols);
        const std::uint8_t *mask = forbidden ? forbidden + cellCount(i, cols) : nullptr;
        const Span s = spanOfRow(in, mask, cols);
        checkRow(s, in, mask, i, rows, cols, limit);
        spread = std::max(spread, s.spread());
        if (spread > widestSpread<Cost>())
            return false;
        if (i == 0)
            target.resize(cellCount(rows, cols));
        m_shift[i] = s.shift();
        storeRow(in, mask, cols, m_shift[i], target.data() + cellCount(i, cols));
    }
    return true;
}

template <typename Cost>
void Solver::collect(int rows, int cols, const std::int64_t *cost, Solution &solution) const
{
    const int n = std::min(rows, cols);
    const int m = std::max(rows, cols);
    const Cost *stored = std::get<std::vector<Cost>>(m_storage).data();
    const std::vector<int> &columnOfRow = m_core.columnOfRow();
    const std::vector<std::int64_t> &v = m_core.columnDual();

    std::vector<std::int64_t> u(n);
    for (int r = 0; r < n; ++r) {
        const int x = columnOfRow[r];
        u[r] = static_cast<std::int64_t>(stored[cellCount(r, m) + x]) - v[x] + m_shift[r];
    }

    solution.feasible = true;
    solution.objective = 0;
    if (rows <= cols) {
        for (int r = 0; r < n; ++r) {
            solution.columnOfRow[r] = columnOfRow[r];
            solution.objective += cost[cellCount(r, cols) + columnOfRow[r]];
        }
        solution.rowDual = std::move(u);
        solution.columnDual = v;
    } else {
        for (int r = 0; r < n; ++r) {
            solution.columnOfRow[columnOfRow[r]] = r;
            solution.objective += cost[cellCount(columnOfRow[r], cols) + r];
        }
        solution.rowDual = v;
        solution.columnDual = std::move(u);
    }
}

} // namespace assignment
