#pragma once

#include "TestMatrix.h"

#include <cstdint>
#include <optional>

namespace assignment::test {

// Least total cost of pairing min(rows, cols) rows with distinct columns, by dynamic programming over
// subsets of the longer side (up to 20 of it); nothing when every such pairing uses a forbidden pair.
std::optional<std::int64_t> bruteForceObjective(const TestMatrix &matrix);

} // namespace assignment::test
