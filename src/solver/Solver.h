#pragma once

#include "solver/LapCore.h"
#include "solver/Solution.h"
#include "solver/SparseCore.h"
#include "solver/WorkBuffer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace assignment {

// Exact minimum-cost assignment (Jonker-Volgenant shortest augmenting paths). Pairs min(rows, cols)
// rows with distinct columns, avoiding forbidden pairs. Keeps its work arrays between calls, so one
// Solver reused for many matrices allocates little; the same input always gives the same Solution.
class Solver final
{
public:
    // The form of the matrix the search runs on: the whole matrix, or only its allowed pairs, which
    // pays when most pairs are forbidden. Automatic chooses from the share of allowed pairs and the
    // spread of the costs. Every form gives an optimal assignment; on ties they may choose different
    // ones.
    enum class Form { Automatic, Dense, Sparse };

    void setForm(Form form);

    // cost: rows * cols values, row-major. forbidden: null, or rows * cols flags, nonzero = forbidden
    // (the cost of a forbidden pair is ignored). Throws std::invalid_argument for a negative size or
    // missing data, std::out_of_range for an allowed cost whose magnitude exceeds costLimit(rows, cols).
    Solution solve(int rows, int cols, const std::int64_t *cost, const std::uint8_t *forbidden = nullptr);

    // Largest cost magnitude accepted for a rows x cols matrix; it keeps every sum and dual in 64 bits.
    static std::int64_t costLimit(int rows, int cols);

private:
    bool solveSparse(int rows, int cols, const std::int64_t *cost, const std::uint8_t *forbidden, Solution &solution);
    std::int64_t buildRows(int rows, int cols, const std::int64_t *cost, const std::uint8_t *forbidden,
                           std::size_t allowed);
    std::int64_t buildColumns(int rows, int cols, const std::int64_t *cost, const std::uint8_t *forbidden,
                              std::size_t allowed);
    std::int64_t measureColumns(int rows, int cols, const std::int64_t *cost, const std::uint8_t *forbidden);
    template <typename Visit>
    std::int64_t scanColumns(int rows, int cols, const std::int64_t *cost, const std::uint8_t *forbidden, Visit visit);
    template <typename Cost>
    bool solveAs(int rows, int cols, const std::int64_t *cost, const std::uint8_t *forbidden, std::int64_t &spread,
                 Solution &solution);
    template <typename Cost>
    bool prepare(int rows, int cols, const std::int64_t *cost, const std::uint8_t *forbidden, std::int64_t &spread);
    void collect(int rows, int cols, const std::int64_t *cost, const std::vector<int> &columnOfRow,
                 const std::vector<std::int64_t> &v, Solution &solution) const;

    Form m_form = Form::Automatic;
    detail::LapCore m_core;
    detail::SparseCore m_sparseCore;
    // The matrix as the dense core sees it, in the narrowest type that holds every row's spread of costs.
    detail::WorkBuffer m_storage;
    // The allowed pairs as the sparse core sees them.
    std::vector<int> m_start;
    detail::WorkBuffer m_column;
    detail::WorkBuffer m_sparseCost;
    std::vector<int> m_cursor;
    std::vector<std::int64_t> m_shift;
    std::vector<std::int64_t> m_high;
};

} // namespace assignment
