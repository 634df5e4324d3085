#pragma once

#include "solver/Solver.h"

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace assignment {

// A cost matrix as text: the first line "rows cols", then one line per row of whitespace-separated
// integers, "x" for a forbidden pair. Blank lines are skipped; "\r\n" line ends are accepted.
struct TextMatrix
{
    int rows = 0;
    int cols = 0;
    // Row-major, 0 where forbidden: in 32 bits while every cost fits them, with cost64 empty; else all
    // in 64 bits, with cost32 empty.
    std::vector<std::int32_t> cost32;
    std::vector<std::int64_t> cost64;
    std::vector<std::uint8_t> forbidden; // row-major, 1 = forbidden; empty when nothing is

    std::int64_t cost(std::size_t at) const { return cost64.empty() ? cost32[at] : cost64[at]; }
};

// Throws std::runtime_error with a message that starts "line N: " for input that is not such a
// matrix, including costs beyond Solver::costLimit for its size.
TextMatrix readMatrix(std::istream &in);
TextMatrix readMatrix(const std::string &text);

// Solves the matrix where the reader left it.
Solution solveMatrix(Solver &solver, const TextMatrix &m);

} // namespace assignment
