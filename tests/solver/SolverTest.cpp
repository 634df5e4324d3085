/*
 * Checks Solver on random and hand-made matrices, in its dense and its sparse form. Two judges
 * decide whether an answer is right: bruteForceObjective for matrices of up to 7 rows and columns,
 * and certificateFault, which uses the duals and so works at larger sizes too. The data functions
 * combine forms, shapes, cost ranges and shares of forbidden pairs, and the tests build their
 * random matrices from fixed seeds, so a failure can be repeated. Other tests read matrices
 * through views into larger buffers, and check that malformed input raises std::invalid_argument
 * and a cost beyond Solver::costLimit raises std::out_of_range. Several tests reuse one Solver for
 * many matrices, so that anything left over from an earlier solve would show.
 */
#include "solver/Solver.h"
#include "BruteForce.h"
#include "Certificate.h"
#include "TestMatrix.h"

#include <QtTest>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

using assignment::MatrixView;
using assignment::Solution;
using assignment::Solver;
using namespace assignment::test;

namespace {

// Held as qint64 so that expressions such as 3 * int32Min, which is -6442450944, are computed in
// 64 bits.
constexpr qint64 int32Min = std::numeric_limits<std::int32_t>::min();
constexpr qint64 int32Max = std::numeric_limits<std::int32_t>::max();

// Solves m as one contiguous row-major block. An empty forbidden array becomes a null pointer,
// which stands for a matrix without forbidden pairs.
Solution solveMatrix(Solver &solver, const TestMatrix &m)
{
    return solver.solve(m.rows, m.cols, m.cost.data(), m.forbidden.empty() ? nullptr : m.forbidden.data());
}

// Names a failing matrix by shape and seed; with the ranges of the data row that is enough to
// build it again.
QString describe(const TestMatrix &m, std::uint64_t seed)
{
    return QStringLiteral("%1 x %2 matrix, seed %3").arg(m.rows).arg(m.cols).arg(seed);
}

// The form of an answer without an assignment: no pairs, no objective, no duals.
bool isInfeasibleAnswer(const Solution &s, int rows)
{
    // columnOfRow is not empty like the duals: it keeps one entry per row, each -1.
    return !s.feasible && s.objective == 0 && s.rowDual.empty() && s.columnDual.empty()
        && s.columnOfRow == std::vector<int>(rows, -1);
}

// Builds a matrix from row-major lists. An empty forbidden list stays an empty array, so
// solveMatrix passes no mask at all.
TestMatrix fromLists(int rows, int cols, const QList<qint64> &cost, const QList<int> &forbidden)
{
    TestMatrix m;
    m.rows = rows;
    m.cols = cols;
    m.cost.assign(cost.begin(), cost.end());
    m.forbidden.assign(forbidden.begin(), forbidden.end());
    return m;
}

// Pairs a form with the text that opens the names of its data rows.
struct NamedForm
{
    const char *name;
    Solver::Form form;
};

// The dense search over the whole matrix and the sparse one over its allowed pairs.
constexpr NamedForm forms[] = {{"dense", Solver::Form::Dense}, {"sparse", Solver::Form::Sparse}};

// Gives a solver fixed to one form. A Solver without the setForm call picks the form itself, which
// automaticFormAgreesWithBoth relies on.
Solver solverOfForm(Solver::Form form)
{
    Solver solver;
    solver.setForm(form);
    return solver;
}

// Stricter than comparing objectives: where costs tie, several assignments and duals can be
// optimal, and this accepts only the very same ones.
bool sameSolution(const Solution &a, const Solution &b)
{
    return a.feasible == b.feasible && a.objective == b.objective && a.columnOfRow == b.columnOfRow
        && a.rowDual == b.rowDual && a.columnDual == b.columnDual;
}

// Where a view's matrix lies in the larger one around it: from row top and column left on, its rows
// left + cols + extra apart.
struct Place
{
    int top;
    int left;
    // Filler cells between the last column of one row and the left margin of the next.
    int extra;
};

// A row-major matrix copied into a larger one whose other cells all hold filler.
template <typename T>
struct Embedded
{
    // Owns the cells that view() points into, so this object must outlive each view taken from it.
    std::vector<T> cells;
    int rows = 0;
    int cols = 0;
    Place place{0, 0, 0};

    // Cells from one row to the next. With 100 columns at {3, 2, 9} it is 2 + 100 + 9 = 111, and
    // the view starts at cell 3 * 111 + 2 = 335.
    std::ptrdiff_t stride() const { return place.left + cols + place.extra; }
    MatrixView<T> view() const { return {cells.data() + place.top * stride() + place.left, rows, cols, stride()}; }
};

// Copies row-major values into a buffer of filler and returns the buffer with the position of the
// copy. The buffer has top rows of filler above and one row below. A 4 x 4 matrix at {2, 3, 4}
// gets stride 11 and (2 + 4 + 1) * 11 = 77 cells, its first value in cell 25. The caller must
// choose a T that holds all the values, as they are cast without a check.
template <typename T, typename Source>
Embedded<T> embed(const std::vector<Source> &values, int rows, int cols, Place place, T filler)
{
    Embedded<T> e;
    // cols and place must be set before the first call of stride(), which computes from them.
    e.rows = rows;
    e.cols = cols;
    e.place = place;
    e.cells.assign(static_cast<std::size_t>(place.top + rows + 1) * e.stride(), filler);
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < cols; ++j)
            e.cells[(place.top + i) * e.stride() + place.left + j] =
                static_cast<T>(values[static_cast<std::size_t>(i) * cols + j]);
    }
    return e;
}

// A named pair of positions, one for the cost buffer and one for the mask buffer.
struct Layout
{
    const char *name;
    Place cost;
    Place mask;
};

// The last lays the mask out apart from the costs, so that a mask read at the costs' place or stride
// gives other flags.
constexpr Layout layouts[] = {{"contiguous", {0, 0, 0}, {0, 0, 0}},
                              {"rows padded", {0, 0, 5}, {0, 0, 5}},
                              {"a block of a larger matrix", {3, 2, 9}, {1, 4, 0}}};

} // namespace

// Lets a Solver::Form be stored in a QTest data column and fetched with QFETCH. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(Solver::Form)

class SolverTest final : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs these slots in the order of declaration; a slot ending in _data supplies the rows
    // for the test of the same name.
    void agreesWithBruteForceOnEveryShapeUpToSeven_data();
    void agreesWithBruteForceOnEveryShapeUpToSeven();
    void dualsCertifyLargeSolutions_data();
    void dualsCertifyLargeSolutions();
    void spreadsAtStorageBoundariesStayExact_data();
    void spreadsAtStorageBoundariesStayExact();
    void sameMatrixAlwaysGivesSameSolution_data();
    void sameMatrixAlwaysGivesSameSolution();
    void automaticFormAgreesWithBoth_data();
    void automaticFormAgreesWithBoth();
    void largeInfeasibleMatricesAreReported_data();
    void largeInfeasibleMatricesAreReported();
    void degenerateMatricesAreSolved_data();
    void degenerateMatricesAreSolved();
    void costsBeyondLimitAreRejected_data();
    void costsBeyondLimitAreRejected();
    void costsAtLimitStayExact_data();
    void costsAtLimitStayExact();
    void costOfForbiddenPairIsIgnored_data();
    void costOfForbiddenPairIsIgnored();
    void invalidArgumentsAreRejected();
    void viewsAreReadWhereTheyLie_data();
    void viewsAreReadWhereTheyLie();
    void costsBeyondLimitAreNamedWithinTheView_data();
    void costsBeyondLimitAreNamedWithinTheView();
    void malformedViewsAreRejected_data();
    void malformedViewsAreRejected();
};

void SolverTest::agreesWithBruteForceOnEveryShapeUpToSeven_data()
{
    QTest::addColumn<Solver::Form>("form");
    QTest::addColumn<qint64>("low");
    QTest::addColumn<qint64>("high");
    QTest::addColumn<int>("forbiddenPercent");

    // The two small ranges give many equal costs and so many ties. The last lets two costs lie
    // 4294967295 apart, more than a signed 32-bit difference can hold.
    const struct
    {
        const char *name;
        qint64 low;
        qint64 high;
    } ranges[] = {{"costs 0..1", 0, 1},
                  {"costs 0..9", 0, 9},
                  {"costs -1000..1000", -1000, 1000},
                  {"full 32-bit costs", int32Min, int32Max}};
    // Two forms, four ranges and four percentages make 32 rows.
    for (const NamedForm &f : forms) {
        for (const auto &range : ranges) {
            for (int percent : {0, 30, 70, 90}) {
                QTest::addRow("%s, %s, %d%% forbidden", f.name, range.name, percent)
                    << f.form << range.low << range.high << percent;
            }
        }
    }
}

// Solves 40 random matrices of each of the 64 shapes from 0 x 0 to 7 x 7, which makes 2560 per
// data row, and holds each answer against brute force.
void SolverTest::agreesWithBruteForceOnEveryShapeUpToSeven()
{
    QFETCH(Solver::Form, form);
    QFETCH(qint64, low);
    QFETCH(qint64, high);
    QFETCH(int, forbiddenPercent);

    // One solver takes all the matrices in turn, so the shape changes under it and a feasible
    // matrix may follow an infeasible one.
    Solver solver = solverOfForm(form);
    int infeasible = 0;
    // The form does not enter the seed, so dense and sparse get the same matrices. With 30 percent
    // and costs 0..9 it starts at 30000099, and the first matrix uses 30000100.
    std::uint64_t seed = static_cast<std::uint64_t>(forbiddenPercent) * 1000003u + static_cast<std::uint64_t>(high);
    for (int rows = 0; rows <= 7; ++rows) {
        for (int cols = 0; cols <= 7; ++cols) {
            for (int sample = 0; sample < 40; ++sample) {
                const TestMatrix m = randomMatrix(rows, cols, low, high, forbiddenPercent, ++seed);
                // Holds no value when the forbidden pairs leave no full assignment.
                const std::optional<std::int64_t> expected = bruteForceObjective(m);
                const Solution s = solveMatrix(solver, m);
                const QString what = describe(m, seed);
                if (!expected) {
                    ++infeasible;
                    QVERIFY2(isInfeasibleAnswer(s, rows), qPrintable(what));
                    continue;
                }
                QVERIFY2(s.feasible, qPrintable(what));
                // Brute force confirms the value; the certificate then confirms that the pairs and
                // the duals belong to it.
                QCOMPARE(s.objective, *expected);
                QCOMPARE(certificateFault(m, s), QString());
            }
        }
    }
    // Without forbidden pairs every shape has an assignment; with them some small ones have none.
    QCOMPARE(infeasible > 0, forbiddenPercent > 0);
}

void SolverTest::dualsCertifyLargeSolutions_data()
{
    QTest::addColumn<Solver::Form>("form");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<qint64>("low");
    QTest::addColumn<qint64>("high");
    QTest::addColumn<int>("forbiddenPercent");
    // When true the matrix comes from offsetMatrix, and the low and forbiddenPercent columns are
    // not used.
    QTest::addColumn<bool>("offsets");

    // The shapes include square, wide and tall ones, down to a single row or column. Small ranges
    // at large sizes bring many ties, and high percentages leave few pairs: at 99% a row of 1000
    // has about 10 allowed.
    const struct
    {
        const char *name;
        int rows;
        int cols;
        qint64 low;
        qint64 high;
        int forbiddenPercent;
        bool offsets;
    } cases[] = {
        {"300 x 300 costs 0..10^6", 300, 300, 0LL, 1000000LL, 0, false},
        {"300 x 300 costs 0..9", 300, 300, 0LL, 9LL, 0, false},
        {"300 x 300 full 32-bit costs", 300, 300, int32Min, int32Max, 0, false},
        {"300 x 300 50% forbidden", 300, 300, 0LL, 1000LL, 50, false},
        {"300 x 300 90% forbidden", 300, 300, 0LL, 1000000LL, 90, false},
        {"200 x 500 costs 0..99", 200, 500, 0LL, 99LL, 0, false},
        {"200 x 500 costs 0..10^6", 200, 500, 0LL, 1000000LL, 0, false},
        {"200 x 600 90% forbidden", 200, 600, 0LL, 1000000LL, 90, false},
        {"500 x 200 costs 0..10^6", 500, 200, 0LL, 1000000LL, 0, false},
        {"600 x 200 70% forbidden", 600, 200, -50LL, 50LL, 70, false},
        {"999 x 1000 full 32-bit costs", 999, 1000, int32Min, int32Max, 0, false},
        {"1 x 1000 costs 0..10^6", 1, 1000, 0LL, 1000000LL, 0, false},
        {"1000 x 1 costs 0..10^6", 1000, 1, 0LL, 1000000LL, 0, false},
        {"1000 x 1000 costs 0..10^6", 1000, 1000, 0LL, 1000000LL, 0, false},
        {"1000 x 1000 costs 0..99", 1000, 1000, 0LL, 99LL, 0, false},
        {"1000 x 1000 30% forbidden", 1000, 1000, 0LL, 99LL, 30, false},
        {"500 x 500 row and column offsets", 500, 500, 1LL, 1000000LL, 0, true},
        {"300 x 700 row and column offsets", 300, 700, 1LL, 1000000LL, 0, true},
        {"1000 x 1000 90% forbidden", 1000, 1000, 0LL, 1000000LL, 90, false},
        {"1000 x 1000 99% forbidden", 1000, 1000, 0LL, 1000000LL, 99, false},
        {"1000 x 400 95% forbidden", 1000, 400, 0LL, 1000000LL, 95, false},
    };
    for (const NamedForm &f : forms) {
        for (const auto &c : cases) {
            QTest::addRow("%s, %s", f.name, c.name)
                << f.form << c.rows << c.cols << c.low << c.high << c.forbiddenPercent << c.offsets;
        }
    }
}

// These matrices are far too large for brute force, so the duals alone prove the optimum. An empty
// fault also requires a full set of min(rows, cols) pairs, so a new case must be one that has an
// assignment for its three seeds.
void SolverTest::dualsCertifyLargeSolutions()
{
    QFETCH(Solver::Form, form);
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(qint64, low);
    QFETCH(qint64, high);
    QFETCH(int, forbiddenPercent);
    QFETCH(bool, offsets);

    Solver solver = solverOfForm(form);
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        // Here high bounds the costs passed to offsetMatrix, next to the fixed 1000000.
        const TestMatrix m = offsets ? offsetMatrix(rows, cols, high, 1000000, seed)
                                     : randomMatrix(rows, cols, low, high, forbiddenPercent, seed);
        QCOMPARE(certificateFault(m, solveMatrix(solver, m)), QString());
    }
}

void SolverTest::spreadsAtStorageBoundariesStayExact_data()
{
    QTest::addColumn<Solver::Form>("form");
    QTest::addColumn<qint64>("spread");

    // The dense form copies a tall matrix into the narrowest integer type that holds every column's spread.
    for (const NamedForm &f : forms) {
        // 255, 65535 and 4294967295 are the largest unsigned values of 8, 16 and 32 bits. Each is
        // tried together with the value one below it, because the choice of width turns there.
        for (const qint64 spread : {254LL, 255LL, 65534LL, 65535LL, 4294967294LL, 4294967295LL})
            QTest::addRow("%s, spread %lld", f.name, spread) << f.form << spread;
    }
}

void SolverTest::spreadsAtStorageBoundariesStayExact()
{
    QFETCH(Solver::Form, form);
    QFETCH(qint64, spread);

    Solver solver = solverOfForm(form);
    std::uint64_t seed = static_cast<std::uint64_t>(spread);
    // A square, a wide and a tall shape, each small enough for brute force. The tall one is the
    // case where the dense form makes its narrow copy.
    for (const auto &[rows, cols] : {std::pair{6, 6}, std::pair{5, 7}, std::pair{7, 5}}) {
        for (int sample = 0; sample < 20; ++sample) {
            // Costs at both ends of the spread, starting at INT32_MIN, a third of the pairs forbidden.
            TestMatrix m = randomMatrix(rows, cols, 0, 1, 30, ++seed);
            // The random costs are 0 or 1, so each becomes one end of the spread. For 255 these
            // are -2147483648 and -2147483393; for 4294967295 the upper end is exactly INT32_MAX.
            for (std::int64_t &c : m.cost)
                c = int32Min + c * spread;
            const std::optional<std::int64_t> expected = bruteForceObjective(m);
            const Solution s = solveMatrix(solver, m);
            // One check covers both directions: a missed assignment and one claimed where none
            // exists.
            QVERIFY2(expected.has_value() == s.feasible, qPrintable(describe(m, seed)));
            if (expected) {
                QCOMPARE(s.objective, *expected);
                QCOMPARE(certificateFault(m, s), QString());
            }
        }
    }
}

void SolverTest::sameMatrixAlwaysGivesSameSolution_data()
{
    QTest::addColumn<Solver::Form>("form");
    QTest::addColumn<int>("forbiddenPercent");

    for (const NamedForm &f : forms) {
        for (int percent : {0, 30, 95})
            QTest::addRow("%s, %d%% forbidden", f.name, percent) << f.form << percent;
    }
}

// Checks that the answer depends on the matrix alone, neither on what the solver did before nor on
// which solver object is used.
void SolverTest::sameMatrixAlwaysGivesSameSolution()
{
    QFETCH(Solver::Form, form);
    QFETCH(int, forbiddenPercent);

    // Only four different costs in 300 x 300 cells make many optimal assignments, so any change in
    // the order of the search is likely to show.
    const TestMatrix ties = randomMatrix(300, 300, 0, 3, forbiddenPercent, 7);
    const TestMatrix wide = randomMatrix(150, 400, 0, 9, forbiddenPercent, 8);
    Solver reused = solverOfForm(form);
    const Solution first = solveMatrix(reused, ties);
    // The other shape comes between the two solves of ties on purpose: it has fewer rows and more
    // columns, so data kept from it would disturb the repeat.
    const Solution firstWide = solveMatrix(reused, wide);
    const Solution again = solveMatrix(reused, ties);
    Solver fresh = solverOfForm(form);
    // The first solve of a new object must match the first solve of the reused one.
    const Solution elsewhere = solveMatrix(fresh, ties);

    // One certificate is enough, because the other answers for ties must equal this one.
    QCOMPARE(certificateFault(ties, first), QString());
    QVERIFY(sameSolution(again, first));
    QVERIFY(sameSolution(elsewhere, first));
    QVERIFY(sameSolution(solveMatrix(fresh, wide), firstWide));
}

void SolverTest::automaticFormAgreesWithBoth_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("forbiddenPercent");

    // The percentages go from full to nearly empty matrices, so that the automatic choice meets
    // both kinds. No row says which form should be chosen.
    for (int percent : {0, 50, 80, 90, 99}) {
        QTest::addRow("400 x 400, %d%% forbidden", percent) << 400 << 400 << percent;
        QTest::addRow("300 x 500, %d%% forbidden", percent) << 300 << 500 << percent;
        QTest::addRow("500 x 300, %d%% forbidden", percent) << 500 << 300 << percent;
    }
}

void SolverTest::automaticFormAgreesWithBoth()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(int, forbiddenPercent);

    const TestMatrix m = randomMatrix(rows, cols, -1000000, 1000000, forbiddenPercent, 13);
    // No setForm here: the solver decides by itself.
    Solver automatic;
    const Solution chosen = solveMatrix(automatic, m);
    Solver dense = solverOfForm(Solver::Form::Dense);
    Solver sparse = solverOfForm(Solver::Form::Sparse);
    const Solution fromDense = solveMatrix(dense, m);
    const Solution fromSparse = solveMatrix(sparse, m);

    // Feasibility and objective are fixed by the matrix, so all three answers must share them.
    // Pairs and duals may differ between the forms when several are optimal.
    QCOMPARE(chosen.feasible, fromDense.feasible);
    QCOMPARE(fromSparse.feasible, fromDense.feasible);
    QCOMPARE(chosen.objective, fromDense.objective);
    QCOMPARE(fromSparse.objective, fromDense.objective);
    // The automatic answer must be that of one form in full, duals included, not just an equally
    // good one.
    QVERIFY(sameSolution(chosen, fromDense) || sameSolution(chosen, fromSparse));
    // An infeasible answer has no pairs or duals to certify.
    if (fromDense.feasible)
        QCOMPARE(certificateFault(m, chosen), QString());
}

void SolverTest::largeInfeasibleMatricesAreReported_data()
{
    QTest::addColumn<Solver::Form>("form");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("crowd");

    // The first crowd rows (or, when tall, columns) may only use crowd - 1 partners.
    for (const NamedForm &f : forms) {
        // With 100 rows and only 99 columns open to them, one row is left without a partner
        // whatever the costs are.
        QTest::addRow("%s, 300 x 300, 100 rows share 99 columns", f.name) << f.form << 300 << 300 << 100;
        // Here the crowd is the whole matrix, which amounts to one column forbidden to all rows.
        QTest::addRow("%s, 300 x 300, 300 rows share 299 columns", f.name) << f.form << 300 << 300 << 300;
        QTest::addRow("%s, 100 x 300, 50 rows share 49 columns", f.name) << f.form << 100 << 300 << 50;
        QTest::addRow("%s, 300 x 100, 50 columns share 49 rows", f.name) << f.form << 300 << 100 << 50;
        // The conflict is confined to 3 rows of 1000; the other 997 may use any column.
        QTest::addRow("%s, 1000 x 1000, 3 rows share 2 columns", f.name) << f.form << 1000 << 1000 << 3;
    }
}

void SolverTest::largeInfeasibleMatricesAreReported()
{
    QFETCH(Solver::Form, form);
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(int, crowd);

    TestMatrix m = randomMatrix(rows, cols, 0, 1000, 0, 3);
    // The mask needs one flag per cost, in the same row-major order as the costs.
    m.forbidden.assign(m.cost.size(), 0);
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < cols; ++j) {
            // For 300 x 300 with crowd 100, rows 0 to 99 are shut out of columns 99 to 299, which
            // leaves them the 99 columns 0 to 98. For 300 x 100 with crowd 50, columns 0 to 49
            // keep only rows 0 to 48. The crowd is taken from the shorter side, since only that
            // side must be matched in full.
            const bool crowded = rows <= cols ? i < crowd && j >= crowd - 1 : j < crowd && i >= crowd - 1;
            m.forbidden[static_cast<std::size_t>(i) * cols + j] = crowded ? 1 : 0;
        }
    }
    Solver solver = solverOfForm(form);
    QVERIFY(isInfeasibleAnswer(solveMatrix(solver, m), rows));
}

void SolverTest::degenerateMatricesAreSolved_data()
{
    QTest::addColumn<Solver::Form>("form");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<QList<qint64>>("cost");
    QTest::addColumn<QList<int>>("forbidden");
    QTest::addColumn<bool>("feasible");
    QTest::addColumn<qint64>("objective");

    // A named empty list, because the stream operator needs a QList<int> for the forbidden column.
    const QList<int> none;
    for (const NamedForm &f : forms) {
        // With an empty side there is nothing to assign, and that counts as feasible with
        // objective 0.
        QTest::addRow("%s, 0 x 0", f.name) << f.form << 0 << 0 << QList<qint64>() << none << true << 0LL;
        QTest::addRow("%s, 0 x 3", f.name) << f.form << 0 << 3 << QList<qint64>() << none << true << 0LL;
        QTest::addRow("%s, 3 x 0", f.name) << f.form << 3 << 0 << QList<qint64>() << none << true << 0LL;
        QTest::addRow("%s, 1 x 1", f.name) << f.form << 1 << 1 << QList<qint64>{42} << none << true << 42LL;
        QTest::addRow("%s, 1 x 1 forbidden", f.name)
            << f.form << 1 << 1 << QList<qint64>{42} << QList<int>{1} << false << 0LL;
        QTest::addRow("%s, 3 x 3 all equal", f.name) << f.form << 3 << 3 << QList<qint64>(9, 5) << none << true << 15LL;
        // Three times INT32_MIN does not fit in 32 bits, so the objective has to be summed in 64.
        QTest::addRow("%s, 3 x 3 all INT32_MIN", f.name)
            << f.form << 3 << 3 << QList<qint64>(9, int32Min) << none << true << 3 * int32Min;
        QTest::addRow("%s, 3 x 3 all INT32_MAX", f.name)
            << f.form << 3 << 3 << QList<qint64>(9, int32Max) << none << true << 3 * int32Max;
        QTest::addRow("%s, 2 x 4 all INT32_MAX", f.name)
            << f.form << 2 << 4 << QList<qint64>(8, int32Max) << none << true << 2 * int32Max;
        // Only min(4, 2) = 2 pairs are made, so the objective has two terms, not four.
        QTest::addRow("%s, 4 x 2 all INT32_MIN", f.name)
            << f.form << 4 << 2 << QList<qint64>(8, int32Min) << none << true << 2 * int32Min;
        QTest::addRow("%s, INT32_MIN and INT32_MAX in one row", f.name)
            << f.form << 2 << 2 << QList<qint64>{int32Min, int32Max, int32Max, int32Min} << none << true
            << 2 * int32Min;
        QTest::addRow("%s, 3 x 3 one row all forbidden", f.name)
            << f.form << 3 << 3 << QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9} << QList<int>{0, 0, 0, 1, 1, 1, 0, 0, 0}
            << false << 0LL;
        QTest::addRow("%s, 3 x 3 one column all forbidden", f.name)
            << f.form << 3 << 3 << QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9} << QList<int>{0, 1, 0, 0, 1, 0, 0, 1, 0}
            << false << 0LL;
        // The forbidden column is the spare one, so the matrix stays feasible: 2 + 4 = 6 beats 1 +
        // 6 = 7.
        QTest::addRow("%s, 2 x 3 one column all forbidden", f.name)
            << f.form << 2 << 3 << QList<qint64>{1, 2, 3, 4, 6, 5} << QList<int>{0, 0, 1, 0, 0, 1} << true << 6LL;
        // The same for a tall matrix: the forbidden row is the one left over, and 2 + 3 = 5 beats
        // 1 + 5 = 6.
        QTest::addRow("%s, 3 x 2 one row all forbidden", f.name)
            << f.form << 3 << 2 << QList<qint64>{1, 2, 0, 0, 3, 5} << QList<int>{0, 0, 1, 1, 0, 0} << true << 5LL;
        QTest::addRow("%s, two rows allowed only the same column", f.name)
            << f.form << 2 << 2 << QList<qint64>{1, 2, 3, 4} << QList<int>{0, 1, 0, 1} << false << 0LL;
        QTest::addRow("%s, 3 x 5 three rows allowed only two columns", f.name)
            << f.form << 3 << 5 << QList<qint64>(15, 1) << QList<int>{0, 0, 1, 1, 1, 0, 0, 1, 1, 1, 0, 0, 1, 1, 1}
            << false << 0LL;
        // The diagonal would cost 2 but is forbidden, so the answer has to be 100 + 100.
        QTest::addRow("%s, only the costly pairs allowed", f.name)
            << f.form << 2 << 2 << QList<qint64>{1, 100, 100, 1} << QList<int>{1, 0, 0, 1} << true << 200LL;
    }
}

void SolverTest::degenerateMatricesAreSolved()
{
    QFETCH(Solver::Form, form);
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(QList<qint64>, cost);
    QFETCH(QList<int>, forbidden);
    QFETCH(bool, feasible);
    QFETCH(qint64, objective);

    const TestMatrix m = fromLists(rows, cols, cost, forbidden);
    Solver solver = solverOfForm(form);
    const Solution s = solveMatrix(solver, m);
    QCOMPARE(s.feasible, feasible);
    if (!feasible) {
        // Covers the objective too, so the 0 in the data row needs no check of its own.
        QVERIFY(isInfeasibleAnswer(s, rows));
        return;
    }
    QCOMPARE(s.objective, objective);
    QCOMPARE(certificateFault(m, s), QString());
}

void SolverTest::costsBeyondLimitAreRejected_data()
{
    QTest::addColumn<Solver::Form>("form");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<bool>("rejected");

    for (const NamedForm &f : forms) {
        // Square, wide and tall, because the limit is computed from the shape and the tall matrix
        // must still report its own rows and columns.
        for (const auto &[rows, cols] : {std::pair{4, 4}, std::pair{3, 6}, std::pair{6, 3}}) {
            const qint64 limit = Solver::costLimit(rows, cols);
            QTest::addRow("%s, %d x %d at the limit", f.name, rows, cols) << f.form << rows << cols << limit << false;
            QTest::addRow("%s, %d x %d at minus the limit", f.name, rows, cols)
                << f.form << rows << cols << -limit << false;
            QTest::addRow("%s, %d x %d one above the limit", f.name, rows, cols)
                << f.form << rows << cols << limit + 1 << true;
            QTest::addRow("%s, %d x %d one below minus the limit", f.name, rows, cols)
                << f.form << rows << cols << -limit - 1 << true;
            QTest::addRow("%s, %d x %d INT64_MAX", f.name, rows, cols)
                << f.form << rows << cols << std::numeric_limits<qint64>::max() << true;
            // INT64_MIN has no positive counterpart in 64 bits, so a range check that negates the
            // cost would overflow on it.
            QTest::addRow("%s, %d x %d INT64_MIN", f.name, rows, cols)
                << f.form << rows << cols << std::numeric_limits<qint64>::min() << true;
        }
    }
}

// Puts one value into an otherwise harmless matrix. Either the solve succeeds and is certified, or
// it throws std::out_of_range with a message giving the position and the limit.
void SolverTest::costsBeyondLimitAreRejected()
{
    QFETCH(Solver::Form, form);
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(qint64, value);
    QFETCH(bool, rejected);

    TestMatrix m = randomMatrix(rows, cols, -100, 100, 0, 5);
    // The last cell but one lies in the last row, column cols - 2. For 3 x 6 that is cell 16, row
    // 2, column 4; for 6 x 3 it is also cell 16, but row 5, column 1. Mixing up rows and columns
    // would therefore change the message.
    m.cost[m.cost.size() - 2] = value;
    const int row = rows - 1;
    const int col = cols - 2;
    Solver solver = solverOfForm(form);
    // Stays empty unless the solver throws, so it also records whether the cost was rejected.
    QString message;
    try {
        // An accepted cost must also lead to a correct answer, so the certificate is checked at
        // the limit as well.
        const Solution s = solveMatrix(solver, m);
        QCOMPARE(certificateFault(m, s), QString());
    } catch (const std::out_of_range &e) {
        message = QString::fromStdString(e.what());
    }
    QCOMPARE(!message.isEmpty(), rejected);
    if (rejected) {
        QVERIFY2(message.contains(QStringLiteral("row %1, column %2").arg(row).arg(col)), qPrintable(message));
        // The limit must be named as a number, so that the reader of the message knows what is
        // allowed.
        QVERIFY2(message.contains(QString::number(Solver::costLimit(rows, cols))), qPrintable(message));
    }
}

void SolverTest::costsAtLimitStayExact_data()
{
    QTest::addColumn<Solver::Form>("form");
    for (const NamedForm &f : forms)
        QTest::newRow(f.name) << f.form;
}

// Lets the costs fill the whole permitted range, where sums and differences in the search grow
// largest, and expects exact results in both forms.
void SolverTest::costsAtLimitStayExact()
{
    QFETCH(Solver::Form, form);

    Solver solver = solverOfForm(form);
    for (const auto &[rows, cols] : {std::pair{7, 7}, std::pair{5, 7}, std::pair{7, 5}}) {
        const qint64 limit = Solver::costLimit(rows, cols);
        for (std::uint64_t seed = 1; seed <= 30; ++seed) {
            // Every third seed forbids 30% of the pairs, the others none: 10 of the 30 matrices
            // per shape.
            const TestMatrix m = randomMatrix(rows, cols, -limit, limit, seed % 3 == 0 ? 30 : 0, seed);
            const std::optional<std::int64_t> expected = bruteForceObjective(m);
            const Solution s = solveMatrix(solver, m);
            QVERIFY2(expected.has_value() == s.feasible, qPrintable(describe(m, seed)));
            if (expected) {
                QCOMPARE(s.objective, *expected);
                QCOMPARE(certificateFault(m, s), QString());
            }
        }
    }
    // Past the reach of brute force, so only the certificate judges. More rows and columns mean
    // longer chains of sums at the extreme costs.
    for (const auto &[rows, cols] : {std::pair{200, 200}, std::pair{150, 300}, std::pair{300, 150}}) {
        const qint64 limit = Solver::costLimit(rows, cols);
        TestMatrix m = randomMatrix(rows, cols, -limit, limit, 0, 11);
        // Half the costs pushed to the two ends of the range.
        for (std::size_t k = 0; k < m.cost.size(); k += 2)
            m.cost[k] = m.cost[k] < 0 ? -limit : limit;
        QCOMPARE(certificateFault(m, solveMatrix(solver, m)), QString());
    }
}

void SolverTest::costOfForbiddenPairIsIgnored_data()
{
    QTest::addColumn<Solver::Form>("form");
    for (const NamedForm &f : forms)
        QTest::newRow(f.name) << f.form;
}

void SolverTest::costOfForbiddenPairIsIgnored()
{
    QFETCH(Solver::Form, form);

    // Both forbidden pairs hold costs far beyond the limit. They must neither raise
    // std::out_of_range nor enter the answer: of the allowed sums 4 + 2, 4 + 3 and 7 + 2, the
    // first is the smallest.
    const TestMatrix m = fromLists(
        2, 3, {std::numeric_limits<qint64>::max(), 4, 7, 2, std::numeric_limits<qint64>::min(), 3}, {1, 0, 0, 0, 1, 0});
    Solver solver = solverOfForm(form);
    const Solution s = solveMatrix(solver, m);
    QCOMPARE(s.objective, 6LL);
    QCOMPARE(certificateFault(m, s), QString());
}

void SolverTest::invalidArgumentsAreRejected()
{
    Solver solver;
    // Holds a full 2 x 2 matrix, so in the first two calls only the negative size is wrong.
    const std::int64_t cost[4] = {1, 2, 3, 4};
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, solver.solve(-1, 2, cost));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, solver.solve(2, -1, cost));
    // A null pointer is refused only when there are costs to read; the 0 x 5 call below passes one
    // and succeeds.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, solver.solve(2, 2, nullptr));
    const Solution empty = solver.solve(0, 5, nullptr);
    QVERIFY(empty.feasible);
    // Even without rows each column gets a dual, here 0.
    QCOMPARE(empty.columnDual, std::vector<std::int64_t>(5, 0));
}

void SolverTest::viewsAreReadWhereTheyLie_data()
{
    QTest::addColumn<Solver::Form>("form");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<qint64>("low");
    QTest::addColumn<qint64>("high");
    // Whether the costs are handed over as 32-bit or as 64-bit integers.
    QTest::addColumn<bool>("narrow");
    // An index into layouts.
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("forbiddenPercent");

    const struct
    {
        const char *name;
        qint64 low;
        qint64 high;
    } ranges[] = {{"costs 0..99", 0, 99},
                  {"full 32-bit costs", int32Min, int32Max},
                  {"costs to 10^12", -1000000000000LL, 1000000000000LL}};
    // Wider than a block of the dense scans' 64 columns; the tall one is solved on a transposed copy.
    const std::pair<int, int> shapes[] = {{100, 100}, {70, 130}, {130, 70}};
    // For each form and shape there are 2 narrow ranges in 3 layouts and 3 ranges as 64-bit costs
    // in 2 layouts, each with and without forbidden pairs: 24 rows, and 144 over 2 forms and 3
    // shapes.
    for (const NamedForm &f : forms) {
        for (const auto &[rows, cols] : shapes) {
            for (const auto &range : ranges) {
                for (const bool narrow : {true, false}) {
                    // Costs up to 10^12 do not fit in 32 bits, and the cast in embed would change
                    // them.
                    if (narrow && (range.low < int32Min || range.high > int32Max))
                        continue;
                    for (int layout = 0; layout < int(std::size(layouts)); ++layout) {
                        // A contiguous 64-bit view is what every other test solves.
                        if (!narrow && layout == 0)
                            continue;
                        for (const int percent : {0, 30}) {
                            QTest::addRow("%s, %d x %d, %s as %s, %s, %d%% forbidden", f.name, rows, cols, range.name,
                                          narrow ? "int32" : "int64", layouts[layout].name, percent)
                                << f.form << rows << cols << range.low << range.high << narrow << layout << percent;
                        }
                    }
                }
            }
        }
    }
}

// Solves one matrix twice, first as a contiguous 64-bit block and then through a view with the
// width and layout of the data row. Both answers must be the same down to the duals.
void SolverTest::viewsAreReadWhereTheyLie()
{
    QFETCH(Solver::Form, form);
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(qint64, low);
    QFETCH(qint64, high);
    QFETCH(bool, narrow);
    QFETCH(int, layout);
    QFETCH(int, forbiddenPercent);

    const TestMatrix m = randomMatrix(rows, cols, low, high, forbiddenPercent, rows * 1000 + cols + forbiddenPercent);
    Solver solver = solverOfForm(form);
    const Solution expected = solveMatrix(solver, m);

    // The filler around the matrix is the cheapest cost there may be and a forbidden flag: read in
    // place of a cost or a flag of the view, it changes the answer.
    const Layout &l = layouts[layout];
    // Declared out here because the view made from it is used in the solve calls further down.
    Embedded<std::uint8_t> mask;
    if (!m.forbidden.empty())
        mask = embed<std::uint8_t>(m.forbidden, rows, cols, l.mask, 1);
    // A default-made view means no mask, like the null pointer in solveMatrix.
    const MatrixView<std::uint8_t> forbidden = m.forbidden.empty() ? MatrixView<std::uint8_t>() : mask.view();
    Solution viewed;
    if (narrow) {
        const Embedded<std::int32_t> cost = embed<std::int32_t>(m.cost, rows, cols, l.cost, int32Min);
        viewed = solver.solve(cost.view(), forbidden);
    } else {
        // The filler lies at the limit, not beyond it: a stray read would not be refused but would
        // pull the search towards a false cheap pair.
        const Embedded<std::int64_t> cost =
            embed<std::int64_t>(m.cost, rows, cols, l.cost, -Solver::costLimit(rows, cols));
        viewed = solver.solve(cost.view(), forbidden);
    }
    QCOMPARE(certificateFault(m, viewed), QString());
    // The certificate alone would accept another optimal answer; this asks for the same one
    // whatever the width and stride.
    QVERIFY(sameSolution(viewed, expected));
}

void SolverTest::costsBeyondLimitAreNamedWithinTheView_data()
{
    QTest::addColumn<Solver::Form>("form");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<bool>("rejected");

    for (const NamedForm &f : forms) {
        for (const auto &[rows, cols] : {std::pair{4, 4}, std::pair{3, 6}, std::pair{6, 3}}) {
            QTest::addRow("%s, %d x %d at the limit", f.name, rows, cols) << f.form << rows << cols << false;
            QTest::addRow("%s, %d x %d one above the limit", f.name, rows, cols) << f.form << rows << cols << true;
        }
    }
}

void SolverTest::costsBeyondLimitAreNamedWithinTheView()
{
    QFETCH(Solver::Form, form);
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(bool, rejected);

    // The matrix lies in a larger one whose other cells are all beyond the limit, and its forbidden
    // pair holds a cost beyond it too: only an allowed cost of the view may be refused, and by its
    // place in the view.
    const qint64 limit = Solver::costLimit(rows, cols);
    TestMatrix m = randomMatrix(rows, cols, -100, 100, 0, 5);
    m.forbidden.assign(m.cost.size(), 0);
    // Cell 0 gets a cost that is out of range but forbidden, so it must not be reported in place
    // of the real one.
    m.forbidden[0] = 1;
    m.cost[0] = std::numeric_limits<std::int64_t>::min();
    // For 4 x 4 the tested cost is at row 3, column 2. In the buffer it is cell (2 + 3) * 11 + 3 +
    // 2 = 60, but the message has to give the position within the view.
    const int row = rows - 1;
    const int col = cols - 2;
    m.cost[static_cast<std::size_t>(row) * cols + col] = rejected ? limit + 1 : limit;
    const Embedded<std::int64_t> cost =
        embed<std::int64_t>(m.cost, rows, cols, {2, 3, 4}, std::numeric_limits<std::int64_t>::max());
    // The mask has its own place, and its filler means allowed. If the flag of cell 0 were looked
    // up in the wrong spot, INT64_MIN would count as a cost and even the rows at the limit would
    // fail.
    const Embedded<std::uint8_t> mask = embed<std::uint8_t>(m.forbidden, rows, cols, {1, 1, 1}, 0);
    Solver solver = solverOfForm(form);
    QString message;
    try {
        const Solution s = solver.solve(cost.view(), mask.view());
        QCOMPARE(certificateFault(m, s), QString());
    } catch (const std::out_of_range &e) {
        message = QString::fromStdString(e.what());
    }
    // Without an exception the message is empty, so this fails both on a missed rejection and on a
    // needless one.
    QCOMPARE(!message.isEmpty(), rejected);
    if (rejected) {
        QVERIFY2(message.contains(QStringLiteral("row %1, column %2").arg(row).arg(col)), qPrintable(message));
        QVERIFY2(message.contains(QString::number(limit)), qPrintable(message));
    }
}

void SolverTest::malformedViewsAreRejected_data()
{
    QTest::addColumn<bool>("narrow");
    QTest::addColumn<bool>("hasData");
    // A 3 x 4 view needs at least 4 here; with 3, the end of one row would overlap the start of
    // the next.
    QTest::addColumn<int>("rowStride");
    QTest::addColumn<int>("maskRows");
    QTest::addColumn<int>("maskCols");
    QTest::addColumn<int>("maskStride");

    // A 3 x 4 matrix; a mask of -1 rows is none.
    for (const bool narrow : {true, false}) {
        const char *type = narrow ? "int32" : "int64";
        QTest::addRow("%s, row stride below the columns", type) << narrow << true << 3 << -1 << 0 << 0;
        QTest::addRow("%s, negative row stride", type) << narrow << true << -4 << -1 << 0 << 0;
        QTest::addRow("%s, no data", type) << narrow << false << 4 << -1 << 0 << 0;
        // In the rows with a mask the cost view is sound, so the refusal can only be due to the
        // mask.
        QTest::addRow("%s, mask with fewer rows", type) << narrow << true << 4 << 2 << 4 << 4;
        QTest::addRow("%s, mask with more columns", type) << narrow << true << 4 << 3 << 5 << 5;
        QTest::addRow("%s, mask row stride below the columns", type) << narrow << true << 4 << 3 << 4 << 3;
    }
}

void SolverTest::malformedViewsAreRejected()
{
    QFETCH(bool, narrow);
    QFETCH(bool, hasData);
    QFETCH(int, rowStride);
    QFETCH(int, maskRows);
    QFETCH(int, maskCols);
    QFETCH(int, maskStride);

    // Each view starts amid its buffer, so that even one read with a wrong stride stays inside it.
    const std::vector<std::int32_t> cost32(64, 1);
    // The views start at cell 32. With stride -4 the lowest cell of three rows is 24, and the 3 x
    // 5 mask ends at cell 46, all within the 64.
    const std::vector<std::int64_t> cost64(64, 1);
    const std::vector<std::uint8_t> flags(64, 0);
    // A negative row count selects the empty view, which leaves the cost view as the only thing to
    // refuse.
    const MatrixView<std::uint8_t> mask = maskRows < 0
        ? MatrixView<std::uint8_t>()
        : MatrixView<std::uint8_t>(flags.data() + 32, maskRows, maskCols, maskStride);
    Solver solver;
    if (narrow) {
        // Built outside the macro, so the exception has to come from solve and not from making the
        // view.
        const MatrixView<std::int32_t> cost(hasData ? cost32.data() + 32 : nullptr, 3, 4, rowStride);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, solver.solve(cost, mask));
    } else {
        const MatrixView<std::int64_t> cost(hasData ? cost64.data() + 32 : nullptr, 3, 4, rowStride);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, solver.solve(cost, mask));
    }
}

// No application object is created; these tests use neither an event loop nor the program's path.
QTEST_APPLESS_MAIN(SolverTest)

#include "SolverTest.moc"
