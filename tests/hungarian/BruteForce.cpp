#include "BruteForce.h"

#include <algorithm>
#include <bitset>
#include <numeric>
#include <vector>

namespace assignment::hungarian::test {

EveryCovering everyCovering(const Matrix &m)
{
    const int n = m.rows;
    std::vector<unsigned> zerosOfRow(std::size_t(n), 0);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c)
            zerosOfRow[std::size_t(r)] |= m.at(r, c) == 0 ? 1u << c : 0u;
    }
    EveryCovering every;
    every.fewest = 2 * n + 1;
    const unsigned subsets = 1u << n;
    for (unsigned rows = 0; rows < subsets; ++rows) {
        for (unsigned cols = 0; cols < subsets; ++cols) {
            bool covers = true;
            for (int r = 0; r < n && covers; ++r)
                covers = (rows >> r & 1u) || (zerosOfRow[std::size_t(r)] & ~cols) == 0;
            if (!covers)
                continue;
            const int lines = int(std::bitset<32>(rows).count() + std::bitset<32>(cols).count());
            const bool mixed = rows != 0 && cols != 0;
            if (lines < every.fewest) {
                every.fewest = lines;
                every.someMixed = mixed;
            } else if (lines == every.fewest) {
                every.someMixed = every.someMixed || mixed;
            }
        }
    }
    return every;
}

EveryAssignment everyAssignment(const Steps &s, const Matrix &withM)
{
    const int n = withM.rows;
    std::vector<int> col(static_cast<std::size_t>(n));
    std::iota(col.begin(), col.end(), 0);
    EveryAssignment every;
    do {
        std::int64_t total = 0;
        bool takesM = false;
        for (int r = 0; r < n; ++r) {
            total += withM.at(r, col[std::size_t(r)]);
            takesM = takesM || s.isProhibited(r, col[std::size_t(r)]);
        }
        if (takesM) {
            every.cheapestWithM = every.anyWithM ? std::min(every.cheapestWithM, total) : total;
            every.anyWithM = true;
        } else {
            every.dearestWithoutM = every.anyWithoutM ? std::max(every.dearestWithoutM, total) : total;
            every.anyWithoutM = true;
        }
    } while (std::next_permutation(col.begin(), col.end()));
    return every;
}

} // namespace assignment::hungarian::test
