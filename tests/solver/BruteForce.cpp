#include "BruteForce.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace assignment::test {

std::optional<std::int64_t> bruteForceObjective(const TestMatrix &matrix)
{
    const bool byRow = matrix.rows <= matrix.cols;
    const int shorter = byRow ? matrix.rows : matrix.cols;
    const int longer = byRow ? matrix.cols : matrix.rows;
    const auto allowedCost = [&](int s, int l, std::int64_t &c) {
        const int row = byRow ? s : l;
        const int col = byRow ? l : s;
        c = matrix.at(row, col);
        return !matrix.isForbidden(row, col);
    };

    // best[mask]: least cost of pairing the first popcount(mask) of the shorter side with the set mask.
    constexpr std::int64_t none = std::numeric_limits<std::int64_t>::max();
    std::vector<std::int64_t> best(std::size_t(1) << longer, none);
    best[0] = 0;
    for (unsigned mask = 0; mask < best.size(); ++mask) {
        const int s = __builtin_popcount(mask);
        if (best[mask] == none || s >= shorter)
            continue;
        for (int l = 0; l < longer; ++l) {
            std::int64_t c = 0;
            if ((mask >> l & 1u) || !allowedCost(s, l, c))
                continue;
            std::int64_t &next = best[mask | (1u << l)];
            next = std::min(next, best[mask] + c);
        }
    }
    std::int64_t result = none;
    for (unsigned mask = 0; mask < best.size(); ++mask) {
        if (__builtin_popcount(mask) == shorter)
            result = std::min(result, best[mask]);
    }
    if (result == none)
        return std::nullopt;
    return result;
}

} // namespace assignment::test
