#pragma once

#include "hungarian/Steps.h"

#include <cstdint>
#include <vector>

namespace assignment::hungarian {

// Inside the library: the middle of the method in its form with starred and primed zeros. Stars the first
// independent zeros row by row, then primes, draws chains and shifts by h until n zeros are starred, writing
// the Stars, Primes, Chain and Shift steps into s; returns the last stars, the column of each row. Throws
// std::logic_error past n chains, or past n shifts between two chains, which the method never needs.
std::vector<int> starAndPrime(Steps &s, std::vector<std::int64_t> &reduced);

} // namespace assignment::hungarian
