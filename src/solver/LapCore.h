#pragma once

#include <cstdint>
#include <limits>
#include <vector>

namespace assignment::detail {

// The value that marks a forbidden pair in the core's cost matrix; allowed costs stay below it.
template <typename Cost>
inline constexpr Cost forbiddenCost = std::numeric_limits<Cost>::max();

// Jonker-Volgenant on an n x m matrix with n <= m: non-negative costs, row-major, forbidden pairs
// marked with forbiddenCost<Cost>. Instantiated for std::uint8_t, std::uint16_t, std::uint32_t and
// std::int64_t.
// Keeps column duals v with reduced costs c(i, j) - u(i) - v(j) >= 0, where u(i) = c(i, x(i)) - v(x(i));
// when n < m the duals of columns never assigned stay 0 and all others only decrease from 0.
class LapCore final
{
public:
    // Assigns every row; false when no assignment of all rows avoids the forbidden pairs.
    template <typename Cost>
    bool run(int n, int m, const Cost *cost);

    const std::vector<int> &columnOfRow() const;
    const std::vector<std::int64_t> &columnDual() const;

private:
    // The phases that both cores run, each on its own form of the matrix.
    template <typename Core, typename Matrix>
    friend bool runPhases(Core &core, const Matrix &matrix, int n, int m);

    template <typename Cost>
    bool reduceColumns(const Cost *cost);
    template <typename Cost>
    void transferReductions(const Cost *cost);
    template <typename Cost>
    void reduceFreeRows(const Cost *cost, std::int64_t &budget);
    template <typename Cost>
    bool augment(const Cost *cost, int freeRow);
    int collectTies(std::int64_t distance);

    int m_n = 0;
    int m_m = 0;
    std::vector<int> m_columnOfRow;
    std::vector<int> m_rowOfColumn;
    std::vector<std::int64_t> m_v;
    std::vector<std::int64_t> m_distance;
    std::vector<std::int64_t> m_blockMin;
    std::vector<int> m_pred;
    std::vector<int> m_ready;
    std::vector<std::int64_t> m_readyDistance;
    std::vector<int> m_freeRows;
    std::vector<int> m_matches;
    int m_readyCount = 0;
};

} // namespace assignment::detail
