#pragma once

#include "StepsInvariants.h"

#include <cstdint>
#include <random>

namespace assignment::hungarian::test {

// One of the random families: the shape's range, the costs' range, the share of prohibited pairs.
struct Family
{
    int count;
    int lowSide;
    int highSide;
    bool square;
    std::int64_t low;
    std::int64_t high;
    int prohibitedPercent;
};

// A problem of the family, its sides, costs and prohibitions drawn from the generator.
Problem randomProblem(const Family &f, std::mt19937 &random);

} // namespace assignment::hungarian::test
