#pragma once

#include <cstdint>
#include <vector>

namespace assignment::detail {

// The allowed pairs of an n x m matrix, n <= m, in compressed sparse rows: row i holds the entries
// start[i] .. start[i + 1] - 1, each a column (ascending within a row) and its cost (>= 0).
struct SparseRows
{
    const int *start = nullptr;
    const int *column = nullptr;
    const std::int64_t *cost = nullptr;
};

// Jonker-Volgenant on the allowed pairs only: the same initialization as LapCore (column reduction
// and reduction transfer on square problems, two passes of augmenting row reduction), then a
// shortest augmenting path per free row over an indexed heap of reached columns, so that a search
// costs what the rows it scans hold instead of m per step. Keeps the same duals and bounds as LapCore.
class SparseCore final
{
public:
    // Assigns every row; false when no assignment of all rows uses allowed pairs only.
    bool run(int n, int m, const SparseRows &rows);

    const std::vector<int> &columnOfRow() const;
    const std::vector<std::int64_t> &columnDual() const;

private:
    // A column in the heap: its tentative distance and its place among equals.
    struct Reached
    {
        std::int64_t distance;
        int order;
    };

    // The phases that both cores run, each on its own form of the matrix.
    template <typename Core, typename Matrix>
    friend bool runPhases(Core &core, const Matrix &matrix, int n, int m);

    bool reduceColumns(const SparseRows &rows);
    void transferReductions(const SparseRows &rows);
    void reduceFreeRows(const SparseRows &rows, std::int64_t &budget);
    bool augment(const SparseRows &rows, int freeRow);
    void reach(int column, std::int64_t distance, int row, int entry);
    int columnOf(int order) const;
    void siftUp(int at, Reached item);
    int popNearest();
    void assign(int row, int column, int entry);

    int m_n = 0;
    int m_m = 0;
    std::vector<int> m_columnOfRow;
    std::vector<int> m_entryOfRow;
    std::vector<int> m_rowOfColumn;
    std::vector<std::int64_t> m_v;
    std::vector<std::int64_t> m_distance;
    std::vector<int> m_pred;
    std::vector<int> m_predEntry;
    std::vector<int> m_touched;
    std::vector<int> m_ready;
    std::vector<std::int64_t> m_readyDistance;
    std::vector<Reached> m_heap;
    std::vector<int> m_place;
    std::vector<int> m_freeRows;
    std::vector<int> m_matches;
};

} // namespace assignment::detail
