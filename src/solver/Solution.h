#pragma once

#include <cstdint>
#include <vector>

namespace assignment {

// What Solver::solve found. When no assignment exists, feasible is false, every row has column -1,
// the objective is 0 and both dual vectors are empty.
struct Solution
{
    bool feasible = false;
    std::int64_t objective = 0;
    std::vector<int> columnOfRow;

    // Certificate of optimality: cost(i, j) - rowDual[i] - columnDual[j] is >= 0 on every allowed pair
    // and 0 on every chosen one; on the longer side of a rectangular matrix every dual is <= 0 and the
    // duals of the rows or columns left without a partner are 0.
    std::vector<std::int64_t> rowDual;
    std::vector<std::int64_t> columnDual;
};

} // namespace assignment
