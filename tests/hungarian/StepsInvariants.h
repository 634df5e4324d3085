#pragma once

#include "hungarian/Steps.h"

#include <cstdint>
#include <string>
#include <vector>

namespace assignment::hungarian::test {

// A matrix as handed to the method: rows * cols costs and as many flags (nonzero: prohibited).
struct Problem
{
    int rows = 0;
    int cols = 0;
    std::vector<std::int32_t> cost;
    std::vector<std::uint8_t> prohibited;
};

// The largest set of independent zeros of a square matrix, found apart from the method.
int largestIndependentZeros(const Matrix &m);

// What the method must keep on every problem: each step follows from the one before; after the row
// reduction no element is negative; each covering crosses every zero with as many lines as the largest set of
// independent zeros; theta is the least uncovered element; each step's bound sums the reductions and each
// shift's theta times n less its lines so far, and the last equals the chosen costs; the objective is the
// chosen entered costs; the end's matrix less the potentials is the last reduced one, and they sum to the
// bound; the fictitious pairs read in increasing order of columns where the zeros allow. In the form with
// stars, each step's own rules (brokenStarStep in the .cpp), within n chains and n shifts between two, and
// the chosen zeros the last stars. columnOfRow: the assignment given to buildSteps, or null; given, it is the
// one the steps end in. An empty text when all of it holds, else what broke first.
std::string brokenInvariant(const Problem &p, const Steps &s, const int *columnOfRow = nullptr);

} // namespace assignment::hungarian::test
