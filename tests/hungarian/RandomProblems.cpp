/*
 * Draws a problem cell by cell from the caller's generator, so the order of the draws decides
 * which problem a seed gives.
 */
#include "RandomProblems.h"

namespace assignment::hungarian::test {

Problem randomProblem(const Family &f, std::mt19937 &random)
{
    std::uniform_int_distribution<int> side(f.lowSide, f.highSide);
    Problem p;
    p.rows = side(random);
    p.cols = f.square ? p.rows : side(random);
    std::uniform_int_distribution<std::int64_t> cost(f.low, f.high);
    std::uniform_int_distribution<int> percent(0, 99);
    for (int i = 0; i < p.rows * p.cols; ++i) {
        p.cost.push_back(std::int32_t(cost(random)));
        // A share of 0 prohibits no pair and 100 prohibits each one, as percent runs from 0 to 99.
        p.prohibited.push_back(percent(random) < f.prohibitedPercent ? 1 : 0);
    }
    return p;
}

} // namespace assignment::hungarian::test
