#pragma once

#include <cstdint>
#include <vector>

namespace assignment::detail {

// The augmenting row reduction runs this many passes, and within them may send a row whose price it
// lowered back for another try at most this many times per row of the problem. Solver::costLimit
// bounds the duals by these two numbers.
constexpr int reductionPasses = 2;
constexpr std::int64_t reductionBudgetPerRow = 128;

// Where the row reduction puts a row it displaced from its column: back in front of the rows still to
// reduce while the cut lowered a price and the budget lasts, else among the rows kept for augmenting.
inline void requeueDisplaced(std::vector<int> &freeRows, int displaced, bool lowered, std::int64_t &budget, int &next,
                             int &kept)
{
    if (lowered && budget > 0) {
        --budget;
        freeRows[--next] = displaced;
    } else {
        freeRows[kept++] = displaced;
    }
}

// The phases of Jonker-Volgenant, the same for the dense and the sparse core on their own forms of the
// matrix: column reduction and reduction transfer, then the augmenting row reduction, then a shortest
// augmenting path from every row still free. False when some row cannot be assigned.
template <typename Core, typename Matrix>
bool runPhases(Core &core, const Matrix &matrix, int n, int m)
{
    // Column reduction and reduction transfer need every column to end up assigned, so they only
    // serve square problems; a wide one starts from zero duals with every row free.
    if (n == m) {
        if (!core.reduceColumns(matrix))
            return false;
        core.transferReductions(matrix);
    } else {
        for (int i = 0; i < n; ++i)
            core.m_freeRows.push_back(i);
    }

    std::int64_t budget = reductionBudgetPerRow * static_cast<std::int64_t>(n);
    for (int pass = 0; pass < reductionPasses && !core.m_freeRows.empty(); ++pass)
        core.reduceFreeRows(matrix, budget);
    for (int i : core.m_freeRows) {
        if (!core.augment(matrix, i))
            return false;
    }
    return true;
}

} // namespace assignment::detail
