#include "solver/SparseCore.h"

#include "solver/Phases.h"

#include <algorithm>
#include <limits>

namespace assignment::detail {

namespace {

constexpr std::int64_t infinity = std::numeric_limits<std::int64_t>::max();
// The distance of a column whose distance is final: no candidate ever compares below it.
constexpr std::int64_t doneMark = std::numeric_limits<std::int64_t>::min();

// The heap pops the nearest column; among equals a free one first (the search ends there), then the
// lowest index, so that the same matrix always takes the same path.
template <typename Reached>
bool nearer(const Reached &a, const Reached &b)
{
    return a.distance != b.distance ? a.distance < b.distance : a.order < b.order;
}

} // namespace

const std::vector<int> &SparseCore::columnOfRow() const
{
    return m_columnOfRow;
}

const std::vector<std::int64_t> &SparseCore::columnDual() const
{
    return m_v;
}

bool SparseCore::run(int n, int m, const SparseRows &rows)
{
    m_n = n;
    m_m = m;
    m_columnOfRow.assign(n, -1);
    m_entryOfRow.assign(n, -1);
    m_rowOfColumn.assign(m, -1);
    m_v.assign(m, 0);
    m_distance.assign(m, infinity);
    m_pred.resize(m);
    m_predEntry.resize(m);
    m_place.assign(m, -1);
    m_freeRows.clear();
    return runPhases(*this, rows, n, m);
}

void SparseCore::assign(int row, int column, int entry)
{
    m_columnOfRow[row] = column;
    m_entryOfRow[row] = entry;
    m_rowOfColumn[column] = row;
}

// Column minima, ties broken as LapCore breaks them; a column without any allowed pair makes a
// square problem infeasible.
bool SparseCore::reduceColumns(const SparseRows &rows)
{
    std::vector<std::int64_t> &low = m_distance;
    std::vector<int> &arg = m_pred;
    std::vector<int> &argEntry = m_predEntry;
    std::fill(arg.begin(), arg.end(), -1);
    for (int i = 0; i < m_n; ++i) {
        for (int e = rows.start[i]; e < rows.start[i + 1]; ++e) {
            const int j = rows.column[e];
            const std::int64_t c = rows.cost[e];
            if (c < low[j] || (c == low[j] && arg[j] < j && i >= j)) {
                low[j] = c;
                arg[j] = i;
                argEntry[j] = e;
            }
        }
    }

    m_matches.assign(m_n, 0);
    bool feasible = true;
    for (int j = m_m - 1; j >= 0; --j) {
        const int i = arg[j];
        if (i < 0) {
            feasible = false;
            break;
        }
        m_v[j] = low[j];
        if (++m_matches[i] == 1)
            assign(i, j, argEntry[j]);
    }
    std::fill(low.begin(), low.end(), infinity);
    return feasible;
}

void SparseCore::transferReductions(const SparseRows &rows)
{
    for (int i = 0; i < m_n; ++i) {
        if (m_matches[i] == 0) {
            m_freeRows.push_back(i);
        } else if (m_matches[i] == 1) {
            const int j1 = m_columnOfRow[i];
            std::int64_t least = infinity;
            for (int e = rows.start[i]; e < rows.start[i + 1]; ++e) {
                const int j = rows.column[e];
                if (j != j1)
                    least = std::min(least, rows.cost[e] - m_v[j]);
            }
            if (least != infinity)
                m_v[j1] -= least;
        }
    }
}

void SparseCore::reduceFreeRows(const SparseRows &rows, std::int64_t &budget)
{
    const int count = static_cast<int>(m_freeRows.size());
    int kept = 0;
    int k = 0;
    while (k < count) {
        const int i = m_freeRows[k++];
        std::int64_t first = infinity;
        std::int64_t second = infinity;
        int firstEntry = -1;
        int secondEntry = -1;
        for (int e = rows.start[i]; e < rows.start[i + 1]; ++e) {
            const std::int64_t reduced = rows.cost[e] - m_v[rows.column[e]];
            if (reduced < first) {
                second = first;
                secondEntry = firstEntry;
                first = reduced;
                firstEntry = e;
            } else if (reduced < second) {
                second = reduced;
                secondEntry = e;
            }
        }
        if (firstEntry < 0) {
            // A row without any allowed pair: left to the augmentation, which reports it.
            m_freeRows[kept++] = i;
            continue;
        }
        int e1 = firstEntry;
        int j1 = rows.column[e1];
        int displaced = m_rowOfColumn[j1];
        bool lowered = false;
        if (first < second) {
            if (second != infinity) {
                m_v[j1] -= second - first;
                lowered = true;
            }
        } else if (displaced >= 0) {
            e1 = secondEntry;
            j1 = rows.column[e1];
            displaced = m_rowOfColumn[j1];
        }
        assign(i, j1, e1);
        if (displaced >= 0) {
            m_columnOfRow[displaced] = -1;
            m_entryOfRow[displaced] = -1;
            requeueDisplaced(m_freeRows, displaced, lowered, budget, k, kept);
        }
    }
    m_freeRows.resize(kept);
}

int SparseCore::columnOf(int order) const
{
    return order < m_m ? order : order - m_m;
}

void SparseCore::siftUp(int at, Reached item)
{
    while (at > 0) {
        const int parent = (at - 1) / 2;
        if (!nearer(item, m_heap[parent]))
            break;
        m_heap[at] = m_heap[parent];
        m_place[columnOf(m_heap[at].order)] = at;
        at = parent;
    }
    m_heap[at] = item;
    m_place[columnOf(item.order)] = at;
}

int SparseCore::popNearest()
{
    const int column = columnOf(m_heap.front().order);
    m_place[column] = -1;
    const Reached last = m_heap.back();
    m_heap.pop_back();
    const int size = static_cast<int>(m_heap.size());
    if (size > 0) {
        int at = 0;
        for (;;) {
            int child = 2 * at + 1;
            if (child >= size)
                break;
            if (child + 1 < size && nearer(m_heap[child + 1], m_heap[child]))
                ++child;
            if (!nearer(m_heap[child], last))
                break;
            m_heap[at] = m_heap[child];
            m_place[columnOf(m_heap[at].order)] = at;
            at = child;
        }
        m_heap[at] = last;
        m_place[columnOf(last.order)] = at;
    }
    return column;
}

void SparseCore::reach(int column, std::int64_t distance, int row, int entry)
{
    if (m_distance[column] == infinity)
        m_touched.push_back(column);
    m_distance[column] = distance;
    m_pred[column] = row;
    m_predEntry[column] = entry;
    const Reached item{distance, m_rowOfColumn[column] < 0 ? column : m_m + column};
    int at = m_place[column];
    if (at < 0) {
        at = static_cast<int>(m_heap.size());
        m_heap.push_back(item);
    }
    siftUp(at, item);
}

// Dijkstra over columns from a free row, on reduced costs, until the nearest column without a row.
bool SparseCore::augment(const SparseRows &rows, int freeRow)
{
    m_heap.clear();
    m_touched.clear();
    m_ready.clear();
    m_readyDistance.clear();
    for (int e = rows.start[freeRow]; e < rows.start[freeRow + 1]; ++e) {
        const int j = rows.column[e];
        reach(j, rows.cost[e] - m_v[j], freeRow, e);
    }

    int sink = -1;
    std::int64_t least = 0;
    while (!m_heap.empty()) {
        least = m_heap.front().distance;
        const int j1 = popNearest();
        m_distance[j1] = doneMark;
        m_ready.push_back(j1);
        m_readyDistance.push_back(least);
        const int i = m_rowOfColumn[j1];
        if (i < 0) {
            sink = j1;
            break;
        }
        const std::int64_t h = least - (rows.cost[m_entryOfRow[i]] - m_v[j1]);
        for (int e = rows.start[i]; e < rows.start[i + 1]; ++e) {
            const int j = rows.column[e];
            const std::int64_t candidate = h + rows.cost[e] - m_v[j];
            if (candidate < m_distance[j])
                reach(j, candidate, i, e);
        }
    }

    if (sink >= 0) {
        for (std::size_t k = 0; k < m_ready.size(); ++k)
            m_v[m_ready[k]] += m_readyDistance[k] - least;
        int j = sink;
        for (;;) {
            const int i = m_pred[j];
            const int next = m_columnOfRow[i];
            assign(i, j, m_predEntry[j]);
            if (i == freeRow)
                break;
            j = next;
        }
    }
    for (int j : m_touched) {
        m_distance[j] = infinity;
        m_place[j] = -1;
    }
    return sink >= 0;
}

} // namespace assignment::detail
