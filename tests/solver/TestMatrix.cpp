#include "TestMatrix.h"

#include <cstddef>
#include <random>

namespace assignment::test {

namespace {

std::int64_t draw(std::mt19937_64 &random, std::int64_t low, std::int64_t high)
{
    const std::uint64_t span = static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low) + 1u;
    const std::uint64_t r = span == 0 ? random() : random() % span;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(low) + r);
}

std::size_t index(int rows, int cols)
{
    return static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
}

} // namespace

std::int64_t TestMatrix::at(int row, int col) const
{
    return cost[index(row, cols) + col];
}

bool TestMatrix::isForbidden(int row, int col) const
{
    return !forbidden.empty() && forbidden[index(row, cols) + col] != 0;
}

TestMatrix randomMatrix(int rows, int cols, std::int64_t low, std::int64_t high, int forbiddenPercent,
                        std::uint64_t seed)
{
    std::mt19937_64 random(seed);
    TestMatrix m;
    m.rows = rows;
    m.cols = cols;
    m.cost.resize(index(rows, cols));
    for (std::int64_t &c : m.cost)
        c = draw(random, low, high);
    if (forbiddenPercent > 0) {
        m.forbidden.resize(m.cost.size());
        for (std::uint8_t &f : m.forbidden)
            f = draw(random, 0, 99) < forbiddenPercent ? 1 : 0;
    }
    return m;
}

TestMatrix offsetMatrix(int rows, int cols, std::int64_t spread, std::int64_t offset, std::uint64_t seed)
{
    std::mt19937_64 random(seed);
    std::vector<std::int64_t> rowOffset(rows);
    std::vector<std::int64_t> colOffset(cols);
    for (std::int64_t &r : rowOffset)
        r = draw(random, 0, offset - 1);
    for (std::int64_t &s : colOffset)
        s = draw(random, 0, offset - 1);
    TestMatrix m;
    m.rows = rows;
    m.cols = cols;
    m.cost.resize(index(rows, cols));
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < cols; ++j)
            m.cost[index(i, cols) + j] = draw(random, 1, spread) + rowOffset[i] + colOffset[j];
    }
    return m;
}

} // namespace assignment::test
