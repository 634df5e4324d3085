#pragma once

#include "hungarian/Steps.h"

#include <cstdint>
#include <vector>

// Inside the library: the operations that change the reduced matrix, each keeping Steps::bound and the
// potentials, and the beginning every form of the method shares.
namespace assignment::hungarian {

// The n x n matrices the beginning leaves: the balanced one with M where prohibited, which the end shows,
// and the reduced one, which the middle works on.
struct Reduction
{
    std::vector<std::int64_t> balanced;
    std::vector<std::int64_t> reduced;
};

// The entered matrix, balanced with fictitious rows or columns, the prohibited pairs as M, the row and the
// column reduction: their steps, with the shape, the prohibitions, m, bound and potentials, written into s.
// The arguments are those buildSteps checked.
Reduction reduce(Steps &s, int rows, int cols, const std::int32_t *cost, const std::uint8_t *prohibited);

// Theta taken from every element left uncovered and added where a crossed row meets a crossed column.
void shift(Steps &s, std::vector<std::int64_t> &reduced, const std::vector<bool> &coveredRows,
           const std::vector<bool> &coveredColumns, std::int64_t theta);

// A step of the kind showing the n x n values, with the bound proved so far.
Step squareStep(const Steps &s, StepKind kind, const std::vector<std::int64_t> &values);

} // namespace assignment::hungarian
