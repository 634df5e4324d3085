#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assignment::bench {

// One benchmark matrix, described well enough for compare_scipy.py to rebuild it exactly.
struct BenchCase
{
    std::string name;
    int rows = 0;
    int cols = 0;
    std::int64_t low = 0;
    std::int64_t high = 0;
    int forbiddenPercent = 0;
    // Costs a(i, j) + r(i) + s(j): a in [low, high], offsets r and s in [0, high).
    bool offsets = false;
    // Largest acceptable ratio of our solve time to SciPy's.
    double target = 1.0;
    std::uint64_t seed = 1;
};

struct BenchMatrix
{
    int rows = 0;
    int cols = 0;
    // Row-major, in 32 bits where every cost fits them, as the solve tool reads them (cost64 empty),
    // else in 64 (cost32 empty).
    std::vector<std::int32_t> cost32;
    std::vector<std::int64_t> cost64;
    std::vector<std::uint8_t> forbidden;
};

const std::vector<BenchCase> &benchCases();

// Every value is SplitMix64 of its position in its stream, which numpy computes just as cheaply.
BenchMatrix generate(const BenchCase &c);

} // namespace assignment::bench
