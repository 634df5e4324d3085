#include "Certificate.h"

#include <algorithm>
#include <vector>

namespace assignment::test {

namespace {

QString at(int row, int col)
{
    return QStringLiteral(" at (%1, %2)").arg(row).arg(col);
}

QString assignmentFault(const TestMatrix &matrix, const Solution &solution)
{
    if (static_cast<int>(solution.columnOfRow.size()) != matrix.rows)
        return QStringLiteral("columnOfRow has %1 entries").arg(solution.columnOfRow.size());
    std::vector<bool> used(matrix.cols, false);
    int pairs = 0;
    std::int64_t total = 0;
    for (int i = 0; i < matrix.rows; ++i) {
        const int j = solution.columnOfRow[i];
        if (j == -1)
            continue;
        if (j < 0 || j >= matrix.cols)
            return QStringLiteral("row %1 has column %2").arg(i).arg(j);
        if (used[j])
            return QStringLiteral("column %1 is used twice").arg(j);
        if (matrix.isForbidden(i, j))
            return QStringLiteral("forbidden pair chosen") + at(i, j);
        used[j] = true;
        ++pairs;
        total += matrix.at(i, j);
    }
    if (pairs != std::min(matrix.rows, matrix.cols))
        return QStringLiteral("%1 pairs chosen").arg(pairs);
    if (total != solution.objective)
        return QStringLiteral("objective %1 but the pairs cost %2").arg(solution.objective).arg(total);
    return {};
}

QString dualFault(const TestMatrix &matrix, const Solution &solution)
{
    if (static_cast<int>(solution.rowDual.size()) != matrix.rows
        || static_cast<int>(solution.columnDual.size()) != matrix.cols)
        return QStringLiteral("dual sizes %1 and %2").arg(solution.rowDual.size()).arg(solution.columnDual.size());
    for (int i = 0; i < matrix.rows; ++i) {
        for (int j = 0; j < matrix.cols; ++j) {
            if (matrix.isForbidden(i, j))
                continue;
            const __int128 reduced =
                static_cast<__int128>(matrix.at(i, j)) - solution.rowDual[i] - solution.columnDual[j];
            if (reduced < 0)
                return QStringLiteral("negative reduced cost") + at(i, j);
            if (solution.columnOfRow[i] == j && reduced != 0)
                return QStringLiteral("chosen pair not tight") + at(i, j);
        }
    }
    // The longer side's duals belong to "at most one" constraints: never positive, zero when unused.
    if (matrix.rows < matrix.cols) {
        std::vector<bool> used(matrix.cols, false);
        for (int j : solution.columnOfRow)
            used[j] = true;
        for (int j = 0; j < matrix.cols; ++j) {
            if (solution.columnDual[j] > 0 || (!used[j] && solution.columnDual[j] != 0))
                return QStringLiteral("column %1 has dual %2").arg(j).arg(solution.columnDual[j]);
        }
    } else if (matrix.rows > matrix.cols) {
        for (int i = 0; i < matrix.rows; ++i) {
            const bool used = solution.columnOfRow[i] >= 0;
            if (solution.rowDual[i] > 0 || (!used && solution.rowDual[i] != 0))
                return QStringLiteral("row %1 has dual %2").arg(i).arg(solution.rowDual[i]);
        }
    }
    return {};
}

} // namespace

QString certificateFault(const TestMatrix &matrix, const Solution &solution)
{
    if (!solution.feasible)
        return QStringLiteral("reported infeasible");
    const QString fault = assignmentFault(matrix, solution);
    return fault.isEmpty() ? dualFault(matrix, solution) : fault;
}

} // namespace assignment::test
