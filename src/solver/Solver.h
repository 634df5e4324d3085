#pragma once

#include "LapCore.h"
#include "Solution.h"

#include <cstdint>
#include <tuple>
#include <vector>

namespace assignment {

// Exact minimum-cost assignment (Jonker-Volgenant shortest augmenting paths). Pairs min(rows, cols)
// rows with distinct columns, avoiding forbidden pairs. Keeps its work arrays between calls, so one
// Solver reused for many matrices allocates little; the same input always gives the same Solution.
class Solver final
{
public:
    // cost: rows * cols values, row-major. forbidden: null, or rows * cols flags, nonzero = forbidden
    // (the cost of a forbidden pair is ignored). Throws std::invalid_argument for a negative size or
    // missing data, std::out_of_range for an allowed cost whose magnitude exceeds costLimit(rows, cols).
    Solution solve(int rows, int cols, const std::int64_t *cost, const std::uint8_t *forbidden = nullptr);

    // Largest cost magnitude accepted for a rows x cols matrix; it keeps every sum and dual in 64 bits.
    static std::int64_t costLimit(int rows, int cols);

private:
    std::int64_t measureColumns(int rows, int cols, const std::int64_t *cost, const std::uint8_t *forbidden);
    template <typename Cost>
    bool solveAs(int rows, int cols, const std::int64_t *cost, const std::uint8_t *forbidden, std::int64_t &spread,
                 Solution &solution);
    template <typename Cost>
    bool prepare(int rows, int cols, const std::int64_t *cost, const std::uint8_t *forbidden, std::int64_t &spread);
    template <typename Cost>
    void collect(int rows, int cols, const std::int64_t *cost, Solution &solution) const;

    detail::LapCore m_core;
    // The matrix as the core sees it, in the narrowest type that holds every row's spread of costs.
    std::tuple<std::vector<std::uint8_t>, std::vector<std::uint16_t>, std::vector<std::uint32_t>,
               std::vector<std::int64_t>>
        m_storage;
    std::vector<std::int64_t> m_shift;
    std::vector<std::int64_t> m_high;
};

} // namespace assignment
