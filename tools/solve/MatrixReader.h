#pragma once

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
    std::vector<std::int64_t> cost;      // row-major, 0 where forbidden
    std::vector<std::uint8_t> forbidden; // row-major, 1 = forbidden; empty when nothing is
};

// Throws std::runtime_error with a message that starts "line N: " for input that is not such a
// matrix, including costs beyond Solver::costLimit for its size.
TextMatrix readMatrix(std::istream &in);
TextMatrix readMatrix(const std::string &text);

} // namespace assignment
