#include "BenchMatrix.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace assignment::bench {

namespace {

constexpr std::uint64_t golden = 0x9E3779B97F4A7C15u;

// The index-th output of a SplitMix64 generator started at seed.
std::uint64_t splitMix(std::uint64_t seed, std::uint64_t index)
{
    std::uint64_t z = seed + (index + 1) * golden;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

std::int64_t uniform(std::uint64_t seed, std::uint64_t index, std::int64_t low, std::int64_t high)
{
    const auto span = static_cast<std::uint64_t>(high - low) + 1u;
    return low + static_cast<std::int64_t>(splitMix(seed, index) % span);
}

enum Stream : std::uint64_t { CostStream, MaskStream, RowStream, ColumnStream };

std::uint64_t streamSeed(const BenchCase &c, Stream s)
{
    return c.seed * 4 + s;
}

} // namespace

const std::vector<BenchCase> &benchCases()
{
    static const std::vector<BenchCase> cases = {
        {"uniform 0..10^6", 1000, 1000, 0, 1000000, 0, false, 0.15},
        {"uniform 0..10^6", 2000, 2000, 0, 1000000, 0, false, 0.15},
        {"uniform 0..10^6", 4000, 4000, 0, 1000000, 0, false, 0.15},
        {"uniform 0..99", 500, 500, 0, 99, 0, false, 0.3},
        {"uniform 0..99", 1000, 1000, 0, 99, 0, false, 0.3},
        {"uniform 0..99", 2000, 2000, 0, 99, 0, false, 0.3},
        {"uniform 0..99", 4000, 4000, 0, 99, 0, false, 0.3},
        {"row+column offsets", 2000, 2000, 1, 1000000, 0, true, 0.1},
        {"50% forbidden", 2000, 2000, 0, 1000000, 50, false, 1.0},
        {"90% forbidden", 2000, 2000, 0, 1000000, 90, false, 1.0},
        {"99% forbidden", 2000, 2000, 0, 1000000, 99, false, 1.0},
        {"rectangular 0..99", 1000, 2000, 0, 99, 0, false, 1.0},
        {"rectangular 0..10^6", 1000, 2000, 0, 1000000, 0, false, 1.0},
    };
    return cases;
}

BenchMatrix generate(const BenchCase &c)
{
    BenchMatrix m;
    m.rows = c.rows;
    m.cols = c.cols;
    const std::size_t count = static_cast<std::size_t>(c.rows) * static_cast<std::size_t>(c.cols);
    std::vector<std::int64_t> &cost = m.cost64;
    cost.resize(count);
    for (std::size_t k = 0; k < count; ++k)
        cost[k] = uniform(streamSeed(c, CostStream), k, c.low, c.high);
    if (c.offsets) {
        for (int i = 0; i < c.rows; ++i) {
            const std::int64_t r = uniform(streamSeed(c, RowStream), i, 0, c.high - 1);
            for (int j = 0; j < c.cols; ++j)
                cost[static_cast<std::size_t>(i) * c.cols + j] +=
                    r + uniform(streamSeed(c, ColumnStream), j, 0, c.high - 1);
        }
    }
    const auto [least, most] = std::minmax_element(cost.begin(), cost.end());
    if (count > 0 && *least >= std::numeric_limits<std::int32_t>::min()
        && *most <= std::numeric_limits<std::int32_t>::max()) {
        m.cost32.assign(cost.begin(), cost.end());
        std::vector<std::int64_t>().swap(cost);
    }
    if (c.forbiddenPercent > 0) {
        m.forbidden.resize(count);
        for (std::size_t k = 0; k < count; ++k)
            m.forbidden[k] = uniform(streamSeed(c, MaskStream), k, 0, 99) < c.forbiddenPercent ? 1 : 0;
    }
    return m;
}

} // namespace assignment::bench
