#pragma once

#include "TestMatrix.h"
#include "solver/Solution.h"

#include <QString>

namespace assignment::test {

// Checks that the solution is a valid assignment of min(rows, cols) pairs whose objective is its cost,
// and that its duals prove it optimal. Returns the first fault found, or an empty string.
QString certificateFault(const TestMatrix &matrix, const Solution &solution);

} // namespace assignment::test
