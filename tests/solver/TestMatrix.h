#pragma once

#include <cstdint>
#include <vector>

namespace assignment::test {

// A cost matrix with its mask of forbidden pairs (nonzero = forbidden), both row-major.
struct TestMatrix
{
    int rows = 0;
    int cols = 0;
    std::vector<std::int64_t> cost;
    std::vector<std::uint8_t> forbidden;

    std::int64_t at(int row, int col) const;
    bool isForbidden(int row, int col) const;
};

// Costs drawn uniformly from [low, high], each pair forbidden with the given chance in percent;
// the same seed always gives the same matrix.
TestMatrix randomMatrix(int rows, int cols, std::int64_t low, std::int64_t high, int forbiddenPercent,
                        std::uint64_t seed);

// Costs a(i, j) + r(i) + s(j): a uniform in [1, spread], row and column offsets uniform in [0, offset).
TestMatrix offsetMatrix(int rows, int cols, std::int64_t spread, std::int64_t offset, std::uint64_t seed);

} // namespace assignment::test
