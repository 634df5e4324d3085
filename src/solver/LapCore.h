#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace assignment::detail {

// The value that marks a forbidden pair in the solver's own copy of a matrix; allowed costs stay below it.
template <typename Cost>
inline constexpr Cost forbiddenCost = std::numeric_limits<Cost>::max();

// The forms of an n x m matrix that the core reads, row i of each at cost + i * stride.
//
// The solver's own copy: costs >= 0, forbidden pairs marked with forbiddenCost<Cost>.
template <typename Cost>
struct MarkedRows
{
    const Cost *cost = nullptr;
    std::ptrdiff_t stride = 0;
};

// The caller's costs where they lie, each row less its shift (its lowest allowed cost), so that the core
// sees costs >= 0.
template <typename T>
struct ShiftedRows
{
    const T *cost = nullptr;
    std::ptrdiff_t stride = 0;
    const std::int64_t *shift = nullptr;
};

// The same with the caller's mask beside them: a nonzero flag at mask + i * maskStride + j forbids (i, j).
template <typename T>
struct MaskedRows
{
    ShiftedRows<T> rows;
    const std::uint8_t *mask = nullptr;
    std::ptrdiff_t maskStride = 0;
};

// Jonker-Volgenant on an n x m matrix with n <= m, in one of the forms above: MarkedRows of std::uint8_t,
// std::uint16_t, std::uint32_t or std::int64_t, ShiftedRows or MaskedRows of std::int32_t or std::int64_t.
// Keeps column duals v with reduced costs c(i, j) - u(i) - v(j) >= 0, where u(i) = c(i, x(i)) - v(x(i));
// when n < m the duals of columns never assigned stay 0 and all others only decrease from 0.
class LapCore final
{
public:
    // Assigns every row; false when no assignment of all rows avoids the forbidden pairs.
    template <typename Matrix>
    bool run(int n, int m, const Matrix &matrix);

    const std::vector<int> &columnOfRow() const;
    const std::vector<std::int64_t> &columnDual() const;

private:
    // The phases that both cores run, each on its own form of the matrix.
    template <typename Core, typename Matrix>
    friend bool runPhases(Core &core, const Matrix &matrix, int n, int m);

    template <typename Matrix>
    bool reduceColumns(const Matrix &matrix);
    template <typename Matrix>
    void transferReductions(const Matrix &matrix);
    template <typename Matrix>
    void reduceFreeRows(const Matrix &matrix, std::int64_t &budget);
    template <typename Matrix>
    bool augment(const Matrix &matrix, int freeRow);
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
