#pragma once

#include "hungarian/Steps.h"

#include <cstdint>
#include <vector>

namespace assignment::hungarian {

// Inside the library: the middle of the method in its covering-lines form. Covers the zeros of the reduced
// matrix with the fewest lines and shifts by the least uncovered element until the lines are n, writing
// each Covering, Shift and the CoveringComplete into s; returns n independent zeros of the last reduced
// matrix, the column of each row.
std::vector<int> coverByLines(Steps &s, std::vector<std::int64_t> &reduced);

} // namespace assignment::hungarian
