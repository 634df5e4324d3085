#pragma once

#include "hungarian/Reduction.h"
#include "hungarian/Steps.h"

#include <cstdint>
#include <vector>

namespace assignment::hungarian {

// Inside the library: the end every form of the method shares, once reduction.reduced has n independent
// zeros. The chosen zeros are the given columnOfRow's pairs (as buildSteps takes it) completed with
// fictitious ones, or, where it is null, the middle's own (zeros: the column of each row), the covering
// form's fictitious pairs reordered into increasing columns where the zeros allow, the last stars as they
// stand; writes the IndependentZeros step and Optimum or Infeasible, with the assignment and the objective,
// into s. Throws std::invalid_argument where the given pairs are not an assignment of allowed pairs on those
// zeros.
void endSteps(Steps &s, const Reduction &reduction, const std::int32_t *cost, std::vector<int> zeros,
              const int *columnOfRow);

} // namespace assignment::hungarian
