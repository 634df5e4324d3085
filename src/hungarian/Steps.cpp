/*
 * Checks the input, then runs the method as a pipeline over one Steps object: the reduction comes
 * first, the chosen form works on the reduced matrix, and the ending takes the zeros it found. The
 * small accessors index row-major storage.
 */
#include "hungarian/Steps.h"

#include "hungarian/Coverings.h"
#include "hungarian/Ending.h"
#include "hungarian/Reduction.h"
#include "hungarian/StarsAndPrimes.h"

#include <stdexcept>
#include <string>

namespace assignment::hungarian {

bool stepsOffered(int rows, int cols)
{
    return rows >= 1 && cols >= 1 && rows <= maxSide && cols <= maxSide;
}

bool operator==(const Cell &a, const Cell &b)
{
    return a.row == b.row && a.col == b.col;
}

std::int64_t Matrix::at(int row, int col) const
{
    return values[std::size_t(row) * std::size_t(cols) + std::size_t(col)];
}

bool Steps::isProhibited(int row, int col) const
{
    // An empty vector means no pair is prohibited; the row stride is n, the balanced side, not the
    // entered cols.
    return !prohibited.empty() && prohibited[std::size_t(row) * std::size_t(n) + std::size_t(col)] != 0;
}

Steps buildSteps(int rows, int cols, const std::int32_t *cost, const std::uint8_t *prohibited, const int *columnOfRow,
                 Form form)
{
    if (!stepsOffered(rows, cols))
        throw std::invalid_argument("the steps are built for 1 to " + std::to_string(maxSide)
                                    + " rows and columns, not " + std::to_string(rows) + " x " + std::to_string(cols));
    if (!cost)
        throw std::invalid_argument("no costs");
    // An enum can hold a value outside its names, which the choice below would otherwise run as
    // StarsAndPrimes.
    if (form != Form::CoveringLines && form != Form::StarsAndPrimes)
        throw std::invalid_argument("no such form of the method");

    Steps s;
    s.form = form;
    Reduction reduction = reduce(s, rows, cols, cost, prohibited);
    std::vector<int> zeros =
        form == Form::CoveringLines ? coverByLines(s, reduction.reduced) : starAndPrime(s, reduction.reduced);
    endSteps(s, reduction, cost, std::move(zeros), columnOfRow);
    return s;
}

} // namespace assignment::hungarian
