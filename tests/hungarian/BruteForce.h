#pragma once

#include "hungarian/Steps.h"

#include <cstdint>

namespace assignment::hungarian::test {

// Every covering of a square matrix's zeros, each subset of its rows with each subset of its columns: the
// fewest lines that cover every zero, and whether some covering of that many crosses both rows and columns.
struct EveryCovering
{
    int fewest = 0;
    bool someMixed = false;
};

EveryCovering everyCovering(const Matrix &m);

// Every assignment of a square matrix in which the flagged cells are M: the cheapest that takes an M and
// the dearest that takes none (each present only when some assignment is of its kind).
struct EveryAssignment
{
    bool anyWithM = false;
    bool anyWithoutM = false;
    std::int64_t cheapestWithM = 0;
    std::int64_t dearestWithoutM = 0;
};

EveryAssignment everyAssignment(const Steps &s, const Matrix &withM);

} // namespace assignment::hungarian::test
