#include "solver/Solver.h"

#include "solver/Phases.h"
#include "solver/RowScan.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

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

// Counts the pairs a mask allows.
ASSIGNMENT_ROW_SCAN std::size_t allowedCount(const std::uint8_t *forbidden, std::size_t cells)
{
    std::size_t count = 0;
    for (std::size_t k = 0; k < cells; ++k)
        count += forbidden[k] == 0;
    return count;
}

// Calls visit(j) for every column j that a row's mask allows, in ascending order. Reads the mask
// eight flags at a time, so that a row that forbids most pairs costs little more than reading it.
template <typename Visit>
inline void forEachAllowed(const std::uint8_t *mask, int cols, Visit visit)
{
    int j = 0;
#if defined(__GNUC__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
    constexpr std::uint64_t high = 0x8080808080808080ull;
    for (; j + 8 <= cols; j += 8) {
        std::uint64_t flags;
        std::memcpy(&flags, mask + j, sizeof flags);
        // The high bit of each byte whose flag is 0.
        std::uint64_t zero = ~(((flags & low7) + low7) | flags) & high;
        while (zero) {
            visit(j + (__builtin_ctzll(zero) >> 3));
            zero &= zero - 1;
        }
    }
#endif
    for (; j < cols; ++j) {
        if (!mask[j])
            visit(j);
    }
}

// Calls visit(j) for every column j that row i allows, in ascending order; every column without a mask.
template <typename Visit>
inline void forEachAllowedInRow(const std::uint8_t *forbidden, int i, int cols, Visit visit)
{
    if (forbidden) {
        forEachAllowed(forbidden + cellCount(i, cols), cols, visit);
    } else {
        for (int j = 0; j < cols; ++j)
            visit(j);
    }
}

// The sparse form keeps 12 bytes per allowed pair and its searches scan only those; measured on
// random matrices it beats the dense form once fewer than a third of the pairs are allowed. Where
// every row spreads over at most 255 the dense form keeps a byte per pair and settles ties a block
// at a time, and the sparse one only wins below a fiftieth.
constexpr std::size_t sparseShareDivisor = 3;
constexpr std::size_t narrowSparseShareDivisor = 50;

} // namespace

// With costs spread over R and n rows in the core, every dual stays within 131 n R: the row reduction
// lowers a price once per row and pass and once more for each row it sends back, so at most
// (reductionPasses + reductionBudgetPerRow) n = 130 n prices, each by at most R. Every distance and sum
// of the search stays within 400 n R. R is at most twice the limit, so 1024 (n + 1) times the limit
// keeps all below 2^63.
static_assert(detail::reductionPasses + detail::reductionBudgetPerRow <= 130,
              "costLimit bounds the duals by at most 130 price cuts per row");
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

    if (m_form != Form::Dense && solveSparse(rows, cols, cost, forbidden, solution))
        return solution;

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

void Solver::setForm(Form form)
{
    m_form = form;
}

template <typename Cost>
bool Solver::solveAs(int rows, int cols, const std::int64_t *cost, const std::uint8_t *forbidden, std::int64_t &spread,
                     Solution &solution)
{
    if (!prepare<Cost>(rows, cols, cost, forbidden, spread))
        return false;
    if (m_core.run(std::min(rows, cols), std::max(rows, cols), m_storage.data<Cost>()))
        collect(rows, cols, cost, m_core.columnOfRow(), m_core.columnDual(), solution);
    return true;
}

// Solves on the allowed pairs only, when the form asks for it or few pairs are allowed; false when
// the dense form should solve instead.
bool Solver::solveSparse(int rows, int cols, const std::int64_t *cost, const std::uint8_t *forbidden,
                         Solution &solution)
{
    const std::size_t cells = cellCount(rows, cols);
    const std::size_t allowed = forbidden ? allowedCount(forbidden, cells) : cells;
    if (allowed >= static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return false;
    if (m_form == Form::Automatic && allowed * sparseShareDivisor > cells)
        return false;

    const std::int64_t spread = rows <= cols ? buildRows(rows, cols, cost, forbidden, allowed)
                                             : buildColumns(rows, cols, cost, forbidden, allowed);
    if (m_form == Form::Automatic && spread <= widestSpread<std::uint8_t>()
        && allowed * narrowSparseShareDivisor > cells)
        return false;
    const detail::SparseRows pairs{m_start.data(), m_column.data<int>(), m_sparseCost.data<std::int64_t>()};
    if (m_sparseCore.run(std::min(rows, cols), std::max(rows, cols), pairs))
        collect(rows, cols, cost, m_sparseCore.columnOfRow(), m_sparseCore.columnDual(), solution);
    return true;
}

// The allowed pairs of each row, each shifted by its row's lowest allowed cost.
std::int64_t Solver::buildRows(int rows, int cols, const std::int64_t *cost, const std::uint8_t *forbidden,
                               std::size_t allowed)
{
    const std::int64_t limit = costLimit(rows, cols);
    m_start.resize(rows + 1);
    int *column = m_column.reserve<int>(allowed);
    std::int64_t *out = m_sparseCost.reserve<std::int64_t>(allowed);
    int e = 0;
    std::int64_t spread = 0;
    for (int i = 0; i < rows; ++i) {
        const std::int64_t *in = cost + cellCount(i, cols);
        const int begin = e;
        m_start[i] = begin;
        forEachAllowedInRow(forbidden, i, cols, [&](int j) { column[e++] = j; });
        // The costs are gathered apart from the mask scan, in a loop without branches, so that the
        // processor keeps many of their cache misses in flight at once.
        std::int64_t low = std::numeric_limits<std::int64_t>::max();
        std::int64_t high = std::numeric_limits<std::int64_t>::min();
        for (int k = begin; k < e; ++k) {
            const std::int64_t c = in[column[k]];
            out[k] = c;
            low = std::min(low, c);
            high = std::max(high, c);
        }
        if (low < -limit || high > limit) {
            for (int k = begin; k < e; ++k) {
                if (out[k] < -limit || out[k] > limit)
                    rejectCost(out[k], i, column[k], rows, cols, limit);
            }
        }
        for (int k = begin; k < e; ++k)
            out[k] -= low;
        spread = std::max(spread, e > begin ? high - low : 0);
    }
    m_start[rows] = e;
    return spread;
}

// A tall matrix: the allowed pairs of each column, the columns becoming the core's rows, each
// shifted by its column's lowest allowed cost.
std::int64_t Solver::buildColumns(int rows, int cols, const std::int64_t *cost, const std::uint8_t *forbidden,
                                  std::size_t allowed)
{
    m_cursor.assign(cols + 1, 0);
    const std::int64_t spread = scanColumns(rows, cols, cost, forbidden, [&](int j) { ++m_cursor[j + 1]; });
    for (int j = 0; j < cols; ++j)
        m_cursor[j + 1] += m_cursor[j];
    m_start.assign(m_cursor.begin(), m_cursor.end());
    int *column = m_column.reserve<int>(allowed);
    std::int64_t *out = m_sparseCost.reserve<std::int64_t>(allowed);
    for (int i = 0; i < rows; ++i) {
        const std::int64_t *in = cost + cellCount(i, cols);
        forEachAllowedInRow(forbidden, i, cols, [&](int j) {
            const int e = m_cursor[j]++;
            column[e] = i;
            out[e] = in[j] - m_shift[j];
        });
    }
    return spread;
}

// A tall matrix is solved transposed, its columns becoming the core's rows: checks every cost and
// notes each column's lowest and highest allowed cost. Returns the widest spread.
std::int64_t Solver::measureColumns(int rows, int cols, const std::int64_t *cost, const std::uint8_t *forbidden)
{
    return scanColumns(rows, cols, cost, forbidden, [](int) {});
}

// The column scan of a tall matrix: checks every allowed cost against the limit, notes each column's
// lowest allowed cost in m_shift (0 for a column that allows nothing) and its highest in m_high, and
// calls visit(j) for every allowed pair. Returns the widest spread of a column.
template <typename Visit>
std::int64_t Solver::scanColumns(int rows, int cols, const std::int64_t *cost, const std::uint8_t *forbidden,
                                 Visit visit)
{
    const std::int64_t limit = costLimit(rows, cols);
    m_shift.assign(cols, std::numeric_limits<std::int64_t>::max());
    m_high.assign(cols, std::numeric_limits<std::int64_t>::min());
    for (int i = 0; i < rows; ++i) {
        const std::int64_t *in = cost + cellCount(i, cols);
        forEachAllowedInRow(forbidden, i, cols, [&](int j) {
            if (in[j] < -limit || in[j] > limit)
                rejectCost(in[j], i, j, rows, cols, limit);
            m_shift[j] = std::min(m_shift[j], in[j]);
            m_high[j] = std::max(m_high[j], in[j]);
            visit(j);
        });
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
    if (rows > cols) {
        Cost *out = m_storage.reserve<Cost>(cellCount(rows, cols));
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
            m_storage.reserve<Cost>(cellCount(rows, cols));
        m_shift[i] = s.shift();
        storeRow(in, mask, cols, m_shift[i], m_storage.data<Cost>() + cellCount(i, cols));
    }
    return true;
}

// The solution in the caller's orientation. The core's row duals follow from its column duals:
// u(r) = c(r, x(r)) - v(x(r)) on the original costs, whatever shift the core's copy had.
void Solver::collect(int rows, int cols, const std::int64_t *cost, const std::vector<int> &columnOfRow,
                     const std::vector<std::int64_t> &v, Solution &solution) const
{
    const int n = std::min(rows, cols);
    std::vector<std::int64_t> u(n);
    solution.feasible = true;
    solution.objective = 0;
    for (int r = 0; r < n; ++r) {
        const int x = columnOfRow[r];
        const std::int64_t c = rows <= cols ? cost[cellCount(r, cols) + x] : cost[cellCount(x, cols) + r];
        u[r] = c - v[x];
        solution.objective += c;
        if (rows <= cols)
            solution.columnOfRow[r] = x;
        else
            solution.columnOfRow[x] = r;
    }
    if (rows <= cols) {
        solution.rowDual = std::move(u);
        solution.columnDual = v;
    } else {
        solution.rowDual = v;
        solution.columnDual = std::move(u);
    }
}

} // namespace assignment
