#include "solver/LapCore.h"

#include "solver/Phases.h"
#include "solver/RowScan.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace assignment::detail {

namespace {

constexpr std::int64_t infinity = std::numeric_limits<std::int64_t>::max();
// A column whose distance is final; it never compares below a tentative distance.
constexpr std::int64_t doneMark = std::numeric_limits<std::int64_t>::min();
// Every scan notes the smallest key of each block of columns, so that finding the columns at the
// minimum reads only the blocks that hold one.
constexpr int blockColumns = 64;

// Distances shifted down by one with wrap-around: doneMark becomes the largest key, so final columns
// drop out of the minimum without a separate flag, and unreached ones (infinity) come just below.
inline std::int64_t todoKey(std::int64_t distance)
{
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(distance) - 1u);
}

constexpr std::int64_t unreachedKey = infinity - 1;

inline std::int64_t fromTodoKey(std::int64_t key)
{
    return key >= unreachedKey ? infinity : key + 1;
}

int blockCount(int m)
{
    return (m + blockColumns - 1) / blockColumns;
}

// A scanned row is seldom still in the cache, so each block asks for the one this many blocks ahead,
// with at most four prefetches spread over it (GCC dropped them all at eight per block).
constexpr int prefetchDistance = 8;
constexpr std::size_t prefetchesPerBlock = 4;

// The prefetches are written out (GCC drops a loop that only prefetches). The address is an integer,
// as it may lie past the end of the row; a prefetch never faults.
template <std::size_t Stride, std::size_t... Line>
inline void prefetchLines(std::uintptr_t address, std::index_sequence<Line...>)
{
#if defined(__GNUC__)
    (__builtin_prefetch(reinterpret_cast<const void *>(address + Line * Stride)), ...);
#else
    static_cast<void>(address);
#endif
}

template <typename T>
inline void prefetchAhead(const T *row, int j0)
{
    constexpr std::size_t blockBytes = blockColumns * sizeof(T);
    constexpr std::size_t lines = std::min(prefetchesPerBlock, blockBytes / 64);
    prefetchLines<blockBytes / lines>(reinterpret_cast<std::uintptr_t>(row + j0) + prefetchDistance * blockBytes,
                                      std::make_index_sequence<lines>());
}

// One row as the scans read it: allowed(j), and value(j), the cost of an allowed pair as the core sees it
// (>= 0) or 0 for a forbidden one, so that no arithmetic touches what a forbidden pair holds.
template <typename Cost>
struct MarkedRow
{
    const Cost *cost;

    bool allowed(int j) const { return cost[j] != forbiddenCost<Cost>; }
    std::int64_t value(int j) const { return static_cast<std::int64_t>(allowed(j) ? cost[j] : Cost(0)); }
    void prefetch(int j0) const { prefetchAhead(cost, j0); }
};

template <typename T>
struct ShiftedRow
{
    const T *cost;
    std::int64_t shift;

    static constexpr bool allowed(int) { return true; }
    std::int64_t value(int j) const { return static_cast<std::int64_t>(cost[j]) - shift; }
    void prefetch(int j0) const { prefetchAhead(cost, j0); }
};

template <typename T>
struct MaskedRow
{
    const T *cost;
    const std::uint8_t *mask;
    std::int64_t shift;

    bool allowed(int j) const { return mask[j] == 0; }
    // The cost is read whatever the flag, so that the scans need no conditional loads.
    std::int64_t value(int j) const
    {
        const std::int64_t c = cost[j];
        return allowed(j) ? c - shift : 0;
    }
    void prefetch(int j0) const
    {
        prefetchAhead(cost, j0);
        prefetchAhead(mask, j0);
    }
};

template <typename Cost>
MarkedRow<Cost> rowOf(const MarkedRows<Cost> &matrix, int i)
{
    return {matrix.cost + i * matrix.stride};
}

template <typename T>
ShiftedRow<T> rowOf(const ShiftedRows<T> &matrix, int i)
{
    return {matrix.cost + i * matrix.stride, matrix.shift[i]};
}

template <typename T>
MaskedRow<T> rowOf(const MaskedRows<T> &matrix, int i)
{
    const ShiftedRows<T> &rows = matrix.rows;
    return {rows.cost + i * rows.stride, matrix.mask + i * matrix.maskStride, rows.shift[i]};
}

// Runs keyOf over the columns of a row block by block; keyOf stores what it computes for column j
// and returns its key. Notes each block's smallest key and returns the smallest of all.
template <typename Row, typename KeyOf>
inline std::int64_t scanByBlocks(const Row &row, int m, std::int64_t *blockMin, KeyOf keyOf)
{
    std::int64_t best = infinity;
    for (int j0 = 0, b = 0; j0 < m; j0 += blockColumns, ++b) {
        row.prefetch(j0);
        const int j1 = std::min(m, j0 + blockColumns);
        std::int64_t least = infinity;
        for (int j = j0; j < j1; ++j) {
            const std::int64_t key = keyOf(j);
            least = key < least ? key : least;
        }
        blockMin[b] = least;
        best = least < best ? least : best;
    }
    return best;
}

// The reduced costs c(i, j) - v(j) of a row, for the row reduction. Returns the smallest key.
template <typename Row>
ASSIGNMENT_ROW_SCAN std::int64_t reducedRow(Row row, const std::int64_t *v, std::int64_t *reduced,
                                            std::int64_t *blockMin, int m)
{
    return scanByBlocks(row, m, blockMin, [&](int j) {
        reduced[j] = row.allowed(j) ? row.value(j) - v[j] : infinity;
        return todoKey(reduced[j]);
    });
}

// Distances from a free row i: its reduced costs, all reached from i. Returns the smallest key.
template <typename Row>
ASSIGNMENT_ROW_SCAN std::int64_t startRow(Row row, const std::int64_t *v, std::int64_t *distance, int *pred,
                                          std::int64_t *blockMin, int m, int i)
{
    return scanByBlocks(row, m, blockMin, [&](int j) {
        distance[j] = row.allowed(j) ? row.value(j) - v[j] : infinity;
        pred[j] = i;
        return todoKey(distance[j]);
    });
}

// Relaxes the edges of row i, reached at h + c(i, j) - v(j), and returns the smallest key over the
// columns still open.
template <typename Row>
ASSIGNMENT_ROW_SCAN std::int64_t relaxRow(Row row, const std::int64_t *v, std::int64_t *distance, int *pred,
                                          std::int64_t *blockMin, int m, int i, std::int64_t h)
{
    return scanByBlocks(row, m, blockMin, [&](int j) {
        const std::int64_t candidate = row.value(j) - v[j] + h;
        const std::int64_t old = distance[j];
        const bool better = row.allowed(j) & (candidate < old);
        const std::int64_t now = better ? candidate : old;
        distance[j] = now;
        pred[j] = better ? i : pred[j];
        return todoKey(now);
    });
}

// Column minima over the rows seen so far. Among equal costs the first row at or after the
// column's own index wins, which spreads the first assignment over the rows when costs tie.
template <typename Row>
ASSIGNMENT_ROW_SCAN void columnMinimaOfRow(Row row, int m, int i, std::int64_t *low, int *arg)
{
    for (int j = 0; j < m; ++j) {
        const std::int64_t value = row.value(j);
        const std::int64_t old = low[j];
        const int owner = arg[j];
        const bool tieAfterDiagonal = (value == old) & (owner < j) & (i >= j);
        const bool better = row.allowed(j) & ((value < old) | tieAfterDiagonal);
        low[j] = better ? value : old;
        arg[j] = better ? i : owner;
    }
}

template <typename Row>
ASSIGNMENT_ROW_SCAN std::int64_t smallestReduced(Row row, const std::int64_t *v, int begin, int end)
{
    std::int64_t best = infinity;
    for (int j = begin; j < end; ++j) {
        const std::int64_t reduced = row.allowed(j) ? row.value(j) - v[j] : infinity;
        best = reduced < best ? reduced : best;
    }
    return best;
}

struct TwoSmallest
{
    std::int64_t first = infinity;
    int firstColumn = -1;
    std::int64_t second = infinity;
    int secondColumn = -1;
};

// The two smallest reduced costs of a row (the earliest column among equals), read from what
// reducedRow left.
TwoSmallest twoSmallest(const std::int64_t *d, const std::int64_t *blockMin, int m, std::int64_t firstKey)
{
    TwoSmallest t;
    if (firstKey >= unreachedKey)
        return t;
    const int blocks = blockCount(m);
    int b1 = 0;
    while (blockMin[b1] != firstKey)
        ++b1;
    const int begin = b1 * blockColumns;
    const int end = std::min(m, begin + blockColumns);
    t.first = firstKey + 1;
    t.firstColumn = begin;
    while (d[t.firstColumn] != t.first)
        ++t.firstColumn;

    for (int j = begin; j < end; ++j) {
        if (j != t.firstColumn && d[j] < t.second)
            t.second = d[j];
    }
    for (int b = 0; b < blocks; ++b) {
        if (b != b1)
            t.second = std::min(t.second, fromTodoKey(blockMin[b]));
    }
    if (t.second == infinity)
        return t;
    for (int b = 0; b < blocks && t.secondColumn < 0; ++b) {
        if (b != b1 && fromTodoKey(blockMin[b]) != t.second)
            continue;
        const int j1 = std::min(m, (b + 1) * blockColumns);
        for (int j = b * blockColumns; j < j1; ++j) {
            if (j != t.firstColumn && d[j] == t.second) {
                t.secondColumn = j;
                break;
            }
        }
    }
    return t;
}

} // namespace

const std::vector<int> &LapCore::columnOfRow() const
{
    return m_columnOfRow;
}

const std::vector<std::int64_t> &LapCore::columnDual() const
{
    return m_v;
}

template <typename Matrix>
bool LapCore::run(int n, int m, const Matrix &matrix)
{
    m_n = n;
    m_m = m;
    m_columnOfRow.assign(n, -1);
    m_rowOfColumn.assign(m, -1);
    m_v.assign(m, 0);
    m_distance.resize(m);
    m_blockMin.resize(blockCount(m));
    m_pred.resize(m);
    m_ready.resize(m);
    m_readyDistance.resize(m);
    m_freeRows.clear();
    return runPhases(*this, matrix, n, m);
}

template <typename Matrix>
bool LapCore::reduceColumns(const Matrix &matrix)
{
    std::int64_t *low = m_distance.data();
    int *arg = m_pred.data();
    std::fill(low, low + m_m, infinity);
    std::fill(arg, arg + m_m, -1);
    for (int i = 0; i < m_n; ++i)
        columnMinimaOfRow(rowOf(matrix, i), m_m, i, low, arg);

    m_matches.assign(m_n, 0);
    for (int j = m_m - 1; j >= 0; --j) {
        const int i = arg[j];
        if (i < 0)
            return false;
        m_v[j] = low[j];
        if (++m_matches[i] == 1) {
            m_columnOfRow[i] = j;
            m_rowOfColumn[j] = i;
        }
    }
    return true;
}

template <typename Matrix>
void LapCore::transferReductions(const Matrix &matrix)
{
    for (int i = 0; i < m_n; ++i) {
        if (m_matches[i] == 0) {
            m_freeRows.push_back(i);
        } else if (m_matches[i] == 1) {
            const auto row = rowOf(matrix, i);
            const int j1 = m_columnOfRow[i];
            const std::int64_t least =
                std::min(smallestReduced(row, m_v.data(), 0, j1), smallestReduced(row, m_v.data(), j1 + 1, m_m));
            if (least != infinity)
                m_v[j1] -= least;
        }
    }
}

template <typename Matrix>
void LapCore::reduceFreeRows(const Matrix &matrix, std::int64_t &budget)
{
    const int count = static_cast<int>(m_freeRows.size());
    int kept = 0;
    int k = 0;
    while (k < count) {
        const int i = m_freeRows[k++];
        const std::int64_t firstKey =
            reducedRow(rowOf(matrix, i), m_v.data(), m_distance.data(), m_blockMin.data(), m_m);
        const TwoSmallest t = twoSmallest(m_distance.data(), m_blockMin.data(), m_m, firstKey);
        if (t.firstColumn < 0) {
            // A row without any allowed pair: left to the augmentation, which reports it.
            m_freeRows[kept++] = i;
            continue;
        }
        int j1 = t.firstColumn;
        int displaced = m_rowOfColumn[j1];
        bool lowered = false;
        if (t.first < t.second) {
            if (t.second != infinity) {
                m_v[j1] -= t.second - t.first;
                lowered = true;
            }
        } else if (displaced >= 0) {
            j1 = t.secondColumn;
            displaced = m_rowOfColumn[j1];
        }
        m_columnOfRow[i] = j1;
        m_rowOfColumn[j1] = i;
        if (displaced >= 0) {
            m_columnOfRow[displaced] = -1;
            requeueDisplaced(m_freeRows, displaced, lowered, budget, k, kept);
        }
    }
    m_freeRows.resize(kept);
}

int LapCore::collectTies(std::int64_t distance)
{
    std::int64_t *d = m_distance.data();
    const std::int64_t key = todoKey(distance);
    const int blocks = blockCount(m_m);
    for (int b = 0; b < blocks; ++b) {
        if (m_blockMin[b] != key)
            continue;
        const int end = std::min(m_m, (b + 1) * blockColumns);
        for (int j = b * blockColumns; j < end; ++j) {
            if (d[j] != distance)
                continue;
            d[j] = doneMark;
            m_ready[m_readyCount] = j;
            m_readyDistance[m_readyCount] = distance;
            ++m_readyCount;
            if (m_rowOfColumn[j] < 0)
                return j;
        }
    }
    return -1;
}

template <typename Matrix>
bool LapCore::augment(const Matrix &matrix, int freeRow)
{
    std::int64_t *d = m_distance.data();
    std::int64_t *v = m_v.data();
    int *pred = m_pred.data();
    std::int64_t *blockMin = m_blockMin.data();
    std::int64_t open = fromTodoKey(startRow(rowOf(matrix, freeRow), v, d, pred, blockMin, m_m, freeRow));

    // Dijkstra over columns: all columns tied at the current minimum become final together, and the
    // search stops at the first final column that has no row yet.
    m_readyCount = 0;
    int scanned = 0;
    std::int64_t least = 0;
    int sink = -1;
    for (;;) {
        if (scanned == m_readyCount) {
            least = open;
            if (least == infinity)
                return false;
            sink = collectTies(least);
            if (sink >= 0)
                break;
        }
        const int j1 = m_ready[scanned++];
        const int i = m_rowOfColumn[j1];
        const auto row = rowOf(matrix, i);
        const std::int64_t h = least - (row.value(j1) - v[j1]);
        open = fromTodoKey(relaxRow(row, v, d, pred, blockMin, m_m, i, h));
        if (open == least) {
            sink = collectTies(least);
            if (sink >= 0)
                break;
        }
    }

    for (int k = 0; k < m_readyCount; ++k) {
        const int j = m_ready[k];
        v[j] += m_readyDistance[k] - least;
    }

    int j = sink;
    for (;;) {
        const int i = pred[j];
        m_rowOfColumn[j] = i;
        const int next = m_columnOfRow[i];
        m_columnOfRow[i] = j;
        if (i == freeRow)
            break;
        j = next;
    }
    return true;
}

template bool LapCore::run(int, int, const MarkedRows<std::uint8_t> &);
template bool LapCore::run(int, int, const MarkedRows<std::uint16_t> &);
template bool LapCore::run(int, int, const MarkedRows<std::uint32_t> &);
template bool LapCore::run(int, int, const MarkedRows<std::int64_t> &);
template bool LapCore::run(int, int, const ShiftedRows<std::int32_t> &);
template bool LapCore::run(int, int, const ShiftedRows<std::int64_t> &);
template bool LapCore::run(int, int, const MaskedRows<std::int32_t> &);
template bool LapCore::run(int, int, const MaskedRows<std::int64_t> &);

} // namespace assignment::detail
