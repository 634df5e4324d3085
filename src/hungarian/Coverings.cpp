#include "hungarian/Coverings.h"

#include "hungarian/Reduction.h"
#include "hungarian/ZeroMatching.h"

#include <stdexcept>

namespace assignment::hungarian {

std::vector<int> coverByLines(Steps &s, std::vector<std::int64_t> &reduced)
{
    const int n = s.n;
    ZeroMatching matching(n);
    std::vector<bool> coveredRows;
    std::vector<bool> coveredColumns;
    for (;;) {
        const int lines = matching.grow(reduced);
        matching.cover(reduced, coveredRows, coveredColumns);
        ++s.coverings;
        if (s.coverings > n * n)
            throw std::logic_error("the coverings went past n * n");
        if (lines == n) {
            Step complete = squareStep(s, StepKind::CoveringComplete, reduced);
            complete.coveredRows = coveredRows;
            complete.coveredColumns = coveredColumns;
            complete.lineCount = lines;
            s.steps.push_back(std::move(complete));
            break;
        }

        Step covering = squareStep(s, StepKind::Covering, reduced);
        covering.coveredRows = coveredRows;
        covering.coveredColumns = coveredColumns;
        covering.lineCount = lines;
        bool found = false;
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                const std::int64_t v = reduced[std::size_t(r * n + c)];
                if (coveredRows[std::size_t(r)] || coveredColumns[std::size_t(c)] || (found && v >= covering.theta))
                    continue;
                covering.theta = v;
                covering.thetaAt = Cell{r, c};
                found = true;
            }
        }
        s.steps.push_back(covering);

        shift(s, reduced, coveredRows, coveredColumns, covering.theta);
        Step shifted = std::move(covering);
        shifted.kind = StepKind::Shift;
        shifted.matrix.values = reduced;
        shifted.bound = s.bound;
        s.steps.push_back(std::move(shifted));
    }

    std::vector<int> columnOfRow(static_cast<std::size_t>(n));
    for (int r = 0; r < n; ++r)
        columnOfRow[std::size_t(r)] = matching.colOfRow(r);
    return columnOfRow;
}

} // namespace assignment::hungarian
