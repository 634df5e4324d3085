#include "solver/Solver.h"

#include "solver/Phases.h"
#include "solver/RowScan.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <initializer_list>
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

// Largest spread of a column (after its lowest cost is subtracted) that Cost keeps below its marker.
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

template <typename T>
ASSIGNMENT_ROW_SCAN Span spanOfRow(const T *cost, const std::uint8_t *forbidden, int cols)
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
            const std::int64_t c = cost[j];
            s.low = std::min(s.low, c);
            s.high = std::max(s.high, c);
        }
    }
    return s;
}

template <typename T>
void checkRow(const Span &s, const T *cost, const std::uint8_t *forbidden, int row, int rows, int cols,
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

// Counts the pairs a row of the mask allows.
ASSIGNMENT_ROW_SCAN int allowedInRow(const std::uint8_t *mask, int cols)
{
    int count = 0;
    for (int j = 0; j < cols; ++j)
        count += mask[j] == 0;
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
inline void forEachAllowedInRow(const MatrixView<std::uint8_t> &forbidden, int i, int cols, Visit visit)
{
    if (forbidden.data) {
        forEachAllowed(forbidden.row(i), cols, visit);
    } else {
        for (int j = 0; j < cols; ++j)
            visit(j);
    }
}

// The sparse form keeps 12 bytes per allowed pair and its searches scan only those; measured on
// random matrices it beats the dense form once fewer than a third of the pairs are allowed. Where
// every row spreads over at most 255 the costs tie often, the dense form settles ties a block at a
// time, and the sparse one only wins below a fiftieth.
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

Solution Solver::solve(const MatrixView<std::int32_t> &cost, const MatrixView<std::uint8_t> &forbidden)
{
    return solveView(cost, forbidden);
}

Solution Solver::solve(const MatrixView<std::int64_t> &cost, const MatrixView<std::uint8_t> &forbidden)
{
    return solveView(cost, forbidden);
}

Solution Solver::solve(int rows, int cols, const std::int64_t *cost, const std::uint8_t *forbidden)
{
    return solveView(MatrixView<std::int64_t>(cost, rows, cols), forbidden ? Mask(forbidden, rows, cols) : Mask());
}

void Solver::setForm(Form form)
{
    m_form = form;
}

template <typename T>
Solution Solver::solveView(const MatrixView<T> &cost, const Mask &forbidden)
{
    const int rows = cost.rows;
    const int cols = cost.cols;
    if (rows < 0 || cols < 0)
        throw std::invalid_argument("matrix size " + std::to_string(rows) + " x " + std::to_string(cols)
                                    + " is negative");
    if (forbidden.data && (forbidden.rows != rows || forbidden.cols != cols))
        throw std::invalid_argument("mask size " + std::to_string(forbidden.rows) + " x "
                                    + std::to_string(forbidden.cols) + " differs from matrix size "
                                    + std::to_string(rows) + " x " + std::to_string(cols));
    if (cellCount(rows, cols) > 0) {
        if (!cost.data)
            throw std::invalid_argument("cost matrix data is missing");
        for (const std::ptrdiff_t stride : {cost.rowStride, forbidden.data ? forbidden.rowStride : cols}) {
            if (stride < cols)
                throw std::invalid_argument("row stride " + std::to_string(stride) + " is less than the "
                                            + std::to_string(cols) + " columns");
        }
    }

    Solution solution;
    solution.columnOfRow.assign(rows, -1);
    if (rows == 0 || cols == 0) {
        solution.feasible = true;
        solution.rowDual.assign(rows, 0);
        solution.columnDual.assign(cols, 0);
        return solution;
    }

    if (m_form != Form::Dense && solveSparse(cost, forbidden, solution))
        return solution;
    if (rows <= cols)
        solveInPlace(cost, forbidden, solution);
    else
        solveTransposed(cost, forbidden, solution);
    return solution;
}

// A square or wide matrix is read where it lies: checks every allowed cost and notes each row's
// lowest, which the core subtracts as it reads the row.
template <typename T>
void Solver::solveInPlace(const MatrixView<T> &cost, const Mask &forbidden, Solution &solution)
{
    const int rows = cost.rows;
    const int cols = cost.cols;
    const std::int64_t limit = costLimit(rows, cols);
    m_shift.resize(rows);
    for (int i = 0; i < rows; ++i) {
        const T *in = cost.row(i);
        const std::uint8_t *mask = forbidden.data ? forbidden.row(i) : nullptr;
        const Span s = spanOfRow(in, mask, cols);
        checkRow(s, in, mask, i, rows, cols, limit);
        m_shift[i] = s.shift();
    }
    const detail::ShiftedRows<T> shifted{cost.data, cost.rowStride, m_shift.data()};
    const bool feasible = forbidden.data
        ? m_core.run(rows, cols, detail::MaskedRows<T>{shifted, forbidden.data, forbidden.rowStride})
        : m_core.run(rows, cols, shifted);
    if (feasible)
        collect(cost, m_core.columnOfRow(), m_core.columnDual(), solution);
}

// A tall matrix is solved transposed, its columns becoming the core's rows; read in place, every
// step of the search would take one cache line per cost, so the core gets a transposed copy in the
// narrowest type that holds every column's spread.
template <typename T>
void Solver::solveTransposed(const MatrixView<T> &cost, const Mask &forbidden, Solution &solution)
{
    const std::int64_t spread = scanColumns(cost, forbidden, [](int) {});
    if (spread <= widestSpread<std::uint8_t>())
        solveCopy<std::uint8_t>(cost, forbidden, solution);
    else if (spread <= widestSpread<std::uint16_t>())
        solveCopy<std::uint16_t>(cost, forbidden, solution);
    else if (spread <= widestSpread<std::uint32_t>())
        solveCopy<std::uint32_t>(cost, forbidden, solution);
    else
        solveCopy<std::int64_t>(cost, forbidden, solution);
}

// Copies a tall matrix, checked by scanColumns, transposed into the work buffer: each column shifted
// by its lowest allowed cost so that all costs are >= 0, forbidden pairs marked.
template <typename Cost, typename T>
void Solver::solveCopy(const MatrixView<T> &cost, const Mask &forbidden, Solution &solution)
{
    const int rows = cost.rows;
    const int cols = cost.cols;
    Cost *out = m_storage.reserve<Cost>(cellCount(rows, cols));
    for (int i0 = 0; i0 < rows; i0 += tileSize) {
        const int i1 = std::min(rows, i0 + tileSize);
        for (int j0 = 0; j0 < cols; j0 += tileSize) {
            const int j1 = std::min(cols, j0 + tileSize);
            for (int i = i0; i < i1; ++i) {
                const T *in = cost.row(i);
                const std::uint8_t *mask = forbidden.data ? forbidden.row(i) : nullptr;
                for (int j = j0; j < j1; ++j)
                    out[cellCount(j, rows) + i] = stored<Cost>(in[j], mask && mask[j], m_shift[j]);
            }
        }
    }
    if (m_core.run(cols, rows, detail::MarkedRows<Cost>{out, rows}))
        collect(cost, m_core.columnOfRow(), m_core.columnDual(), solution);
}

// Solves on the allowed pairs only, when the form asks for it or few pairs are allowed; false when
// the dense form should solve instead.
template <typename T>
bool Solver::solveSparse(const MatrixView<T> &cost, const Mask &forbidden, Solution &solution)
{
    const int rows = cost.rows;
    const int cols = cost.cols;
    const std::size_t cells = cellCount(rows, cols);
    std::size_t allowed = cells;
    if (forbidden.data) {
        allowed = 0;
        for (int i = 0; i < rows; ++i)
            allowed += static_cast<std::size_t>(allowedInRow(forbidden.row(i), cols));
    }
    if (allowed >= static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return false;
    if (m_form == Form::Automatic && allowed * sparseShareDivisor > cells)
        return false;
    // Decided before the pairs are copied, so that no sparse form is built only to be thrown away.
    if (m_form == Form::Automatic && allowed * narrowSparseShareDivisor > cells && spreadsNarrow(cost, forbidden))
        return false;

    if (rows <= cols)
        buildRows(cost, forbidden, allowed);
    else
        buildColumns(cost, forbidden, allowed);
    const detail::SparseRows pairs{m_start.data(), m_column.data<int>(), m_sparseCost.data<std::int64_t>()};
    if (m_sparseCore.run(std::min(rows, cols), std::max(rows, cols), pairs))
        collect(cost, m_sparseCore.columnOfRow(), m_sparseCore.columnDual(), solution);
    return true;
}

// Whether every row of the core (a column when the matrix is tall) spreads its allowed costs over at
// most 255, read from the allowed pairs alone; a wide row ends the reading of a square or wide matrix,
// whose costs the form that solves checks against the limit later.
template <typename T>
bool Solver::spreadsNarrow(const MatrixView<T> &cost, const Mask &forbidden)
{
    const int rows = cost.rows;
    const int cols = cost.cols;
    // A tall matrix: the column scan that checks every cost gives the columns' spreads.
    if (rows > cols)
        return scanColumns(cost, forbidden, [](int) {}) <= widestSpread<std::uint8_t>();
    for (int i = 0; i < rows; ++i) {
        const T *in = cost.row(i);
        std::int64_t low = std::numeric_limits<std::int64_t>::max();
        std::int64_t high = std::numeric_limits<std::int64_t>::min();
        forEachAllowedInRow(forbidden, i, cols, [&](int j) {
            low = std::min<std::int64_t>(low, in[j]);
            high = std::max<std::int64_t>(high, in[j]);
        });
        // high >= low, so their difference is exact as an unsigned number.
        if (low <= high
            && static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low)
                > static_cast<std::uint64_t>(widestSpread<std::uint8_t>()))
            return false;
    }
    return true;
}

// The allowed pairs of each row, each shifted by its row's lowest allowed cost.
template <typename T>
void Solver::buildRows(const MatrixView<T> &cost, const Mask &forbidden, std::size_t allowed)
{
    const int rows = cost.rows;
    const int cols = cost.cols;
    const std::int64_t limit = costLimit(rows, cols);
    m_start.resize(rows + 1);
    int *column = m_column.reserve<int>(allowed);
    std::int64_t *out = m_sparseCost.reserve<std::int64_t>(allowed);
    int e = 0;
    for (int i = 0; i < rows; ++i) {
        const T *in = cost.row(i);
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
    }
    m_start[rows] = e;
}

// A tall matrix: the allowed pairs of each column, the columns becoming the core's rows, each
// shifted by its column's lowest allowed cost.
template <typename T>
void Solver::buildColumns(const MatrixView<T> &cost, const Mask &forbidden, std::size_t allowed)
{
    const int rows = cost.rows;
    const int cols = cost.cols;
    m_cursor.assign(cols + 1, 0);
    scanColumns(cost, forbidden, [&](int j) { ++m_cursor[j + 1]; });
    for (int j = 0; j < cols; ++j)
        m_cursor[j + 1] += m_cursor[j];
    m_start.assign(m_cursor.begin(), m_cursor.end());
    int *column = m_column.reserve<int>(allowed);
    std::int64_t *out = m_sparseCost.reserve<std::int64_t>(allowed);
    for (int i = 0; i < rows; ++i) {
        const T *in = cost.row(i);
        forEachAllowedInRow(forbidden, i, cols, [&](int j) {
            const int e = m_cursor[j]++;
            column[e] = i;
            out[e] = in[j] - m_shift[j];
        });
    }
}

// The column scan of a tall matrix: checks every allowed cost against the limit, notes each column's
// lowest allowed cost in m_shift (0 for a column that allows nothing) and its highest in m_high, and
// calls visit(j) for every allowed pair. Returns the widest spread of a column.
template <typename T, typename Visit>
std::int64_t Solver::scanColumns(const MatrixView<T> &cost, const Mask &forbidden, Visit visit)
{
    const int rows = cost.rows;
    const int cols = cost.cols;
    const std::int64_t limit = costLimit(rows, cols);
    m_shift.assign(cols, std::numeric_limits<std::int64_t>::max());
    m_high.assign(cols, std::numeric_limits<std::int64_t>::min());
    for (int i = 0; i < rows; ++i) {
        const T *in = cost.row(i);
        forEachAllowedInRow(forbidden, i, cols, [&](int j) {
            const std::int64_t c = in[j];
            if (c < -limit || c > limit)
                rejectCost(c, i, j, rows, cols, limit);
            m_shift[j] = std::min(m_shift[j], c);
            m_high[j] = std::max(m_high[j], c);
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

// The solution in the caller's orientation. The core's row duals follow from its column duals:
// u(r) = c(r, x(r)) - v(x(r)) on the original costs, whatever shift the core's rows had.
template <typename T>
void Solver::collect(const MatrixView<T> &cost, const std::vector<int> &columnOfRow, const std::vector<std::int64_t> &v,
                     Solution &solution) const
{
    const int rows = cost.rows;
    const int cols = cost.cols;
    const int n = std::min(rows, cols);
    std::vector<std::int64_t> u(n);
    solution.feasible = true;
    solution.objective = 0;
    for (int r = 0; r < n; ++r) {
        const int x = columnOfRow[r];
        const std::int64_t c = rows <= cols ? cost.row(r)[x] : cost.row(x)[r];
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
