#include "hungarian/Steps.h"
#include "solver/Solver.h"

#include "BruteForce.h"
#include "RandomProblems.h"
#include "Seed.h"
#include "StepsInvariants.h"

#include <QtTest>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>
#include <random>
#include <stdexcept>
#include <vector>

using namespace assignment::hungarian;
using assignment::hungarian::test::Family;
using assignment::hungarian::test::Problem;
using assignment::hungarian::test::randomProblem;

Q_DECLARE_METATYPE(std::vector<std::int32_t>)
Q_DECLARE_METATYPE(std::vector<std::uint8_t>)
Q_DECLARE_METATYPE(std::vector<StepKind>)
Q_DECLARE_METATYPE(std::vector<std::int64_t>)
Q_DECLARE_METATYPE(Form)

namespace {

// The shapes of zeros that decide a covering, on matrices small enough to try every covering of.
enum class Zeros {
    AllZero,            // any shape up to 5 x 5, every cost 0
    Permutation,        // square, zeros on a random permutation only
    PermutationAndMore, // square, a permutation's zeros and a quarter of the rest
    Blocks,             // square, zeros where a row's and a column's random groups agree
    SmallCosts,         // any shape, costs 0 to 2
    SmallProhibited,    // any shape, costs 0 and 1, a quarter of the pairs prohibited
};

Problem zeroRichProblem(Zeros kind, std::mt19937 &random)
{
    constexpr int largest = 5;
    std::uniform_int_distribution<int> side(1, largest);
    std::uniform_int_distribution<int> positive(1, 3);
    std::uniform_int_distribution<int> percent(0, 99);
    Problem p;
    p.rows = side(random);
    const bool anyShape = kind == Zeros::AllZero || kind == Zeros::SmallCosts || kind == Zeros::SmallProhibited;
    p.cols = anyShape ? side(random) : p.rows;
    const int cells = p.rows * p.cols;
    p.cost.assign(std::size_t(cells), 0);
    p.prohibited.assign(std::size_t(cells), 0);
    std::vector<int> permutation(std::size_t(p.rows));
    std::iota(permutation.begin(), permutation.end(), 0);
    std::shuffle(permutation.begin(), permutation.end(), random);
    std::vector<int> rowGroup(std::size_t(p.rows));
    std::vector<int> colGroup(std::size_t(p.cols));
    std::uniform_int_distribution<int> group(0, 2);
    for (int &g : rowGroup)
        g = group(random);
    for (int &g : colGroup)
        g = group(random);
    for (int r = 0; r < p.rows; ++r) {
        for (int c = 0; c < p.cols; ++c) {
            std::int32_t &cost = p.cost[std::size_t(r * p.cols + c)];
            switch (kind) {
            case Zeros::AllZero:
                break;
            case Zeros::Permutation:
                cost = permutation[std::size_t(r)] == c ? 0 : positive(random);
                break;
            case Zeros::PermutationAndMore:
                cost = permutation[std::size_t(r)] == c || percent(random) < 25 ? 0 : positive(random);
                break;
            case Zeros::Blocks:
                cost = rowGroup[std::size_t(r)] == colGroup[std::size_t(c)] ? 0 : positive(random);
                break;
            case Zeros::SmallCosts:
                cost = positive(random) - 1;
                break;
            case Zeros::SmallProhibited:
                cost = percent(random) % 2;
                p.prohibited[std::size_t(r * p.cols + c)] = percent(random) < 25 ? 1 : 0;
                break;
            }
        }
    }
    return p;
}

QString describe(const Problem &p)
{
    QString text = QStringLiteral("%1 x %2:").arg(p.rows).arg(p.cols);
    for (int i = 0; i < p.rows * p.cols; ++i) {
        text += (i % p.cols == 0 ? QStringLiteral(" /") : QString()) + QLatin1Char(' ')
            + (p.prohibited[std::size_t(i)] ? QStringLiteral("x") : QString::number(p.cost[std::size_t(i)]));
    }
    return text;
}

// A covering as written in the tables: a mark per row, a bar, a mark per column; x for a crossed line.
QString linesOf(const Step &s)
{
    QString text;
    for (const bool crossedRow : s.coveredRows)
        text += crossedRow ? QLatin1Char('x') : QLatin1Char('.');
    text += QLatin1Char('|');
    for (const bool crossedColumn : s.coveredColumns)
        text += crossedColumn ? QLatin1Char('x') : QLatin1Char('.');
    return text;
}

// Cells as the tables write them: "row,column" apart by spaces.
QString cellsOf(const std::vector<Cell> &cells)
{
    QStringList text;
    for (const Cell &cell : cells)
        text << QStringLiteral("%1,%2").arg(cell.row).arg(cell.col);
    return text.join(QLatin1Char(' '));
}

// A step of the starred form as the tables write it: the stars, the primes (those standing before the step,
// a bar, those it primed), h and where it lies, or the chain; and the marks after it.
QString figuresOf(const Step &s)
{
    QString text;
    switch (s.kind) {
    case StepKind::Stars:
        text = QStringLiteral("stars ") + cellsOf(s.stars);
        break;
    case StepKind::Primes: {
        const auto fresh = s.primes.end() - s.newPrimes;
        text = QStringLiteral("primes %1 | %2")
                   .arg(cellsOf(std::vector<Cell>(s.primes.begin(), fresh)),
                        cellsOf(std::vector<Cell>(fresh, s.primes.end())));
        break;
    }
    case StepKind::Shift:
        text = QStringLiteral("h %1 at %2,%3").arg(s.theta).arg(s.thetaAt.row).arg(s.thetaAt.col);
        break;
    case StepKind::Chain:
        text = QStringLiteral("chain ") + cellsOf(s.chain);
        break;
    default:
        return QString();
    }
    return text.simplified() + QStringLiteral(" / ") + linesOf(s);
}

// The random problems both forms are held against the solver on.
const Form bothForms[] = {Form::CoveringLines, Form::StarsAndPrimes};

void addZeroRichRows()
{
    QTest::addColumn<Zeros>("kind");
    QTest::addColumn<int>("count");

    QTest::newRow("every cost zero") << Zeros::AllZero << 300;
    QTest::newRow("zeros on a permutation") << Zeros::Permutation << 1000;
    QTest::newRow("a permutation's zeros and more") << Zeros::PermutationAndMore << 2000;
    QTest::newRow("zeros in blocks") << Zeros::Blocks << 2000;
    QTest::newRow("costs 0 to 2, open or not") << Zeros::SmallCosts << 3000;
    QTest::newRow("costs 0 and 1 with prohibitions") << Zeros::SmallProhibited << 2000;
}

} // namespace

class HungarianTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void textbookSteps_data();
    void textbookSteps();
    void textbookStarsAndPrimes_data();
    void textbookStarsAndPrimes();
    void agreesWithTheSolver_data();
    void agreesWithTheSolver();
    void coveringsAgainstEveryCovering_data();
    void coveringsAgainstEveryCovering();
    void starsOnMatricesRichInZeros_data();
    void starsOnMatricesRichInZeros();
    void choosesTheGivenAssignment_data();
    void choosesTheGivenAssignment();
    void refusesAnAssignmentThatIsNotOptimal_data();
    void refusesAnAssignmentThatIsNotOptimal();
    void anAssignmentWithMCostsMoreThanAnyWithout_data();
    void anAssignmentWithMCostsMoreThanAnyWithout();
    void prohibitionsThatLeaveNoAssignment_data();
    void prohibitionsThatLeaveNoAssignment();
    void refusesWhatItIsNotOfferedFor_data();
    void refusesWhatItIsNotOfferedFor();

private:
    std::uint32_t m_seed = 0;
};

void HungarianTest::initTestCase()
{
    m_seed = seedFromEnvironment("HUNGARIAN_SEED");
    qInfo("hungarian: seed %u (HUNGARIAN_SEED=%u repeats it)", m_seed, m_seed);
}

void HungarianTest::textbookSteps_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<std::vector<std::int32_t>>("cost");
    QTest::addColumn<std::vector<std::uint8_t>>("prohibited");
    QTest::addColumn<std::vector<StepKind>>("kinds");
    QTest::addColumn<std::vector<std::int64_t>>("rowMinimum");
    QTest::addColumn<std::vector<std::int64_t>>("columnMinimum");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<std::vector<std::int64_t>>("theta");
    QTest::addColumn<std::vector<int>>("columnOfRow");
    QTest::addColumn<std::int64_t>("objective");

    using K = StepKind;
    // Taha, Operations Research: An Introduction, the Hungarian method's first example (Mr. Klyne's three
    // children bidding for three chores): the reductions alone leave three independent zeros; John paints,
    // Karen mows, Terri washes the windows, 10 + 9 + 8 = 27.
    QTest::newRow("Taha, three children, three chores")
        << 3 << 3 << std::vector<std::int32_t>{15, 10, 9, 9, 15, 10, 10, 12, 8} << std::vector<std::uint8_t>()
        << std::vector<K>{K::Entered,          K::RowReduction,     K::ColumnReduction,
                          K::CoveringComplete, K::IndependentZeros, K::Optimum}
        << std::vector<std::int64_t>{9, 9, 8} << std::vector<std::int64_t>{0, 1, 0} << QStringList{"x..|x.x"}
        << std::vector<std::int64_t>() << std::vector<int>{1, 0, 2} << std::int64_t(27);
    // Winston, Operations Research: Applications and Algorithms, the assignment problem's example (Machineco,
    // four machines' set-up times for four jobs): three lines after the reductions, theta 1, then four;
    // 5 + 5 + 3 + 2 = 15.
    QTest::newRow("Winston, Machineco") << 4 << 4
                                        << std::vector<std::int32_t>{14, 5, 8, 7, 2, 12, 6, 5, 7, 8, 3, 9, 2, 4, 6, 10}
                                        << std::vector<std::uint8_t>()
                                        << std::vector<K>{K::Entered,          K::RowReduction, K::ColumnReduction,
                                                          K::Covering,         K::Shift,        K::CoveringComplete,
                                                          K::IndependentZeros, K::Optimum}
                                        << std::vector<std::int64_t>{5, 2, 3, 2}
                                        << std::vector<std::int64_t>{0, 0, 0, 2}
                                        << QStringList{"x.x.|x...", "xx..|x.x."} << std::vector<std::int64_t>{1}
                                        << std::vector<int>{1, 3, 2, 0} << std::int64_t(15);
    // Stevenson, Operations Management, the scheduling chapter's solved problem on the assignment method:
    // three jobs on four machines, a dummy job of zero costs added; three lines, theta 1, then four;
    // 10 + 8 + 9 = 27, the dummy job on machine A.
    QTest::newRow("Stevenson, three jobs on four machines")
        << 3 << 4 << std::vector<std::int32_t>{12, 16, 14, 10, 9, 8, 13, 7, 15, 12, 9, 11}
        << std::vector<std::uint8_t>()
        << std::vector<K>{K::Entered, K::Balanced,         K::RowReduction,     K::ColumnReduction, K::Covering,
                          K::Shift,   K::CoveringComplete, K::IndependentZeros, K::Optimum}
        << std::vector<std::int64_t>{10, 7, 9, 0} << std::vector<std::int64_t>{0, 0, 0, 0}
        << QStringList{"..xx|...x", ".x.x|..xx"} << std::vector<std::int64_t>{1} << std::vector<int>{3, 1, 2}
        << std::int64_t(27);
    // Hillier and Lieberman, Introduction to Operations Research, the Job Shop Company: three machines for
    // four locations, machine 2 not at location 2 (M), a dummy machine added; the row reduction alone leaves
    // four independent zeros: 11 + 13 + 5 = 29, the dummy machine at location 2.
    QTest::newRow("Hillier and Lieberman, Job Shop Company")
        << 3 << 4 << std::vector<std::int32_t>{13, 16, 12, 11, 15, 0, 13, 20, 5, 7, 10, 6}
        << std::vector<std::uint8_t>{0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}
        << std::vector<K>{K::Entered,         K::Balanced,         K::ProhibitedAsM,    K::RowReduction,
                          K::ColumnReduction, K::CoveringComplete, K::IndependentZeros, K::Optimum}
        << std::vector<std::int64_t>{11, 13, 5, 0} << std::vector<std::int64_t>{0, 0, 0, 0} << QStringList{"...x|x.xx"}
        << std::vector<std::int64_t>() << std::vector<int>{3, 2, 0} << std::int64_t(29);
}

void HungarianTest::textbookSteps()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(std::vector<std::int32_t>, cost);
    QFETCH(std::vector<std::uint8_t>, prohibited);
    QFETCH(std::vector<StepKind>, kinds);
    QFETCH(std::vector<std::int64_t>, rowMinimum);
    QFETCH(std::vector<std::int64_t>, columnMinimum);
    QFETCH(QStringList, lines);
    QFETCH(std::vector<std::int64_t>, theta);
    QFETCH(std::vector<int>, columnOfRow);
    QFETCH(std::int64_t, objective);

    const Steps s = buildSteps(rows, cols, cost.data(), prohibited.empty() ? nullptr : prohibited.data());
    std::vector<StepKind> madeKinds;
    QStringList madeLines;
    std::vector<std::int64_t> madeTheta;
    for (const Step &step : s.steps) {
        madeKinds.push_back(step.kind);
        if (step.kind == StepKind::RowReduction)
            QCOMPARE(step.rowMinimum, rowMinimum);
        if (step.kind == StepKind::ColumnReduction)
            QCOMPARE(step.columnMinimum, columnMinimum);
        if (step.kind == StepKind::Covering || step.kind == StepKind::CoveringComplete)
            madeLines << linesOf(step);
        if (step.kind == StepKind::Covering)
            madeTheta.push_back(step.theta);
    }
    QVERIFY(madeKinds == kinds);
    QCOMPARE(madeLines, lines);
    QCOMPARE(madeTheta, theta);
    QVERIFY(s.feasible);
    QCOMPARE(s.columnOfRow, columnOfRow);
    QCOMPARE(s.objective, objective);
    QCOMPARE(s.bound, objective);
    Problem p{rows, cols, cost, prohibited.empty() ? std::vector<std::uint8_t>(cost.size(), 0) : prohibited};
    const QString broken = QString::fromStdString(test::brokenInvariant(p, s));
    QVERIFY2(broken.isEmpty(), qPrintable(broken));
}

void HungarianTest::textbookStarsAndPrimes_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<std::vector<std::int32_t>>("cost");
    QTest::addColumn<std::vector<std::uint8_t>>("prohibited");
    QTest::addColumn<std::vector<StepKind>>("kinds");
    QTest::addColumn<QStringList>("figures"); // each Stars, Primes, Shift and Chain step, as figuresOf writes it
    QTest::addColumn<std::vector<int>>("columnOfRow");
    QTest::addColumn<std::int64_t>("objective");

    using K = StepKind;
    // The covering form's textbook examples (textbookSteps), worked by hand in this form; the reductions are
    // theirs. Taha's three children: the first stars are three.
    QTest::newRow("Taha, three children, three chores")
        << 3 << 3 << std::vector<std::int32_t>{15, 10, 9, 9, 15, 10, 10, 12, 8} << std::vector<std::uint8_t>()
        << std::vector<K>{K::Entered, K::RowReduction, K::ColumnReduction, K::Stars, K::IndependentZeros, K::Optimum}
        << QStringList{"stars 0,1 1,0 2,2 / ...|xxx"} << std::vector<int>{1, 0, 2} << std::int64_t(27);
    // Winston's Machineco, reduced: 9 0 3 0 / 0 10 4 1 / 4 5 0 4 / 0 2 4 6. Row 3's zero stands in a starred
    // column; the 0' at (0, 3) marks row 0 and unmarks column 1; h = 1, the bound 14 + 1 = 15; the 0' at
    // (1, 3) moves the mark to row 1, and (3, 0) ends the chain 0' (3, 0), 0* (1, 0), 0' (1, 3).
    QTest::newRow("Winston, Machineco")
        << 4 << 4 << std::vector<std::int32_t>{14, 5, 8, 7, 2, 12, 6, 5, 7, 8, 3, 9, 2, 4, 6, 10}
        << std::vector<std::uint8_t>()
        << std::vector<K>{K::Entered, K::RowReduction, K::ColumnReduction,  K::Stars,  K::Primes, K::Shift,
                          K::Primes,  K::Chain,        K::IndependentZeros, K::Optimum}
        << QStringList{"stars 0,1 1,0 2,2 / ....|xxx.", "primes | 0,3 / x...|x.x.", "h 1 at 1,3, bound 15 / x...|x.x.",
                       "primes 0,3 | 1,3 3,0 / xx..|..x.", "chain 3,0 1,0 1,3 / ....|xxxx"}
        << std::vector<int>{1, 3, 2, 0} << std::int64_t(15);
    // Stevenson's three jobs and a dummy one: row 1's zero stands under row 0's star; the dummy row's 0' at
    // (3, 1) unmarks column 0; h = 1 makes (1, 1) a zero, a chain of that one 0'.
    QTest::newRow("Stevenson, three jobs on four machines")
        << 3 << 4 << std::vector<std::int32_t>{12, 16, 14, 10, 9, 8, 13, 7, 15, 12, 9, 11}
        << std::vector<std::uint8_t>()
        << std::vector<K>{K::Entered, K::Balanced, K::RowReduction, K::ColumnReduction,  K::Stars,  K::Primes,
                          K::Shift,   K::Primes,   K::Chain,        K::IndependentZeros, K::Optimum}
        << QStringList{"stars 0,3 2,2 3,0 / ....|x.xx", "primes | 3,1 / ...x|..xx", "h 1 at 1,1, bound 27 / ...x|..xx",
                       "primes 3,1 | 1,1 / ...x|..xx", "chain 1,1 / ....|xxxx"}
        << std::vector<int>{3, 1, 2} << std::int64_t(27);
    // Hillier and Lieberman's Job Shop: the dummy machine's row stars the second zero, column 0 being taken.
    QTest::newRow("Hillier and Lieberman, Job Shop Company")
        << 3 << 4 << std::vector<std::int32_t>{13, 16, 12, 11, 15, 0, 13, 20, 5, 7, 10, 6}
        << std::vector<std::uint8_t>{0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}
        << std::vector<K>{K::Entered,         K::Balanced, K::ProhibitedAsM,    K::RowReduction,
                          K::ColumnReduction, K::Stars,    K::IndependentZeros, K::Optimum}
        << QStringList{"stars 0,3 1,2 2,0 3,1 / ....|xxxx"} << std::vector<int>{3, 2, 0} << std::int64_t(29);
    // Worked by hand: two shifts between the stars and the chain, and a chain through two stars. Row minima
    // 0, 1, 5, 0, column minima 1, 0, 0, 0: 3 0 4 3 / 5 0 2 3 / 3 1 0 1 / 0 2 4 0, bound 7. Stars (0, 1),
    // (2, 2), (3, 0); the 0' at (3, 3) marks row 3, unmarks column 0; h = 1 at (2, 3): 2 0 4 2 / 4 0 2 2 /
    // 2 1 0 0 / 0 3 5 0, bound 8; the 0' at (2, 3) marks row 2, unmarks column 2; h = 2 at (0, 0): 0 0 2 0 /
    // 2 0 0 0 / 2 3 0 0 / 0 5 5 0, bound 10; the 0' at (0, 0) marks row 0, unmarks column 1, and (1, 1) has no
    // 0* in its row: the chain (1, 1), (0, 1), (0, 0), (3, 0), (3, 3) stars the diagonal, 4 + 1 + 5 + 0 = 10.
    QTest::newRow("by hand, two shifts and a chain of five")
        << 4 << 4 << std::vector<std::int32_t>{4, 0, 4, 3, 7, 1, 3, 4, 9, 6, 5, 6, 1, 2, 4, 0}
        << std::vector<std::uint8_t>()
        << std::vector<K>{K::Entered, K::RowReduction, K::ColumnReduction, K::Stars, K::Primes,           K::Shift,
                          K::Primes,  K::Shift,        K::Primes,          K::Chain, K::IndependentZeros, K::Optimum}
        << QStringList{"stars 0,1 2,2 3,0 / ....|xxx.",        "primes | 3,3 / ...x|.xx.",
                       "h 1 at 2,3, bound 8 / ...x|.xx.",      "primes 3,3 | 2,3 / ..xx|.x..",
                       "h 2 at 0,0, bound 10 / ..xx|.x..",     "primes 3,3 2,3 | 0,0 1,1 / x.xx|....",
                       "chain 1,1 0,1 0,0 3,0 3,3 / ....|xxxx"}
        << std::vector<int>{0, 1, 2, 3} << std::int64_t(10);
}

void HungarianTest::textbookStarsAndPrimes()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(std::vector<std::int32_t>, cost);
    QFETCH(std::vector<std::uint8_t>, prohibited);
    QFETCH(std::vector<StepKind>, kinds);
    QFETCH(QStringList, figures);
    QFETCH(std::vector<int>, columnOfRow);
    QFETCH(std::int64_t, objective);

    const Steps s = buildSteps(rows, cols, cost.data(), prohibited.empty() ? nullptr : prohibited.data(), nullptr,
                               Form::StarsAndPrimes);
    std::vector<StepKind> madeKinds;
    QStringList madeFigures;
    for (const Step &step : s.steps) {
        madeKinds.push_back(step.kind);
        QString figure = figuresOf(step);
        if (step.kind == StepKind::Shift)
            figure.replace(QStringLiteral(" / "), QStringLiteral(", bound %1 / ").arg(step.bound));
        if (!figure.isEmpty())
            madeFigures << figure;
    }
    QVERIFY(madeKinds == kinds);
    QCOMPARE(madeFigures, figures);
    QCOMPARE(s.form, Form::StarsAndPrimes);
    QVERIFY(s.feasible);
    QCOMPARE(s.columnOfRow, columnOfRow);
    QCOMPARE(s.objective, objective);
    QCOMPARE(s.bound, objective);
    Problem p{rows, cols, cost, prohibited.empty() ? std::vector<std::uint8_t>(cost.size(), 0) : prohibited};
    const QString broken = QString::fromStdString(test::brokenInvariant(p, s));
    QVERIFY2(broken.isEmpty(), qPrintable(broken));
}

void HungarianTest::agreesWithTheSolver_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("lowSide");
    QTest::addColumn<int>("highSide");
    QTest::addColumn<bool>("square");
    QTest::addColumn<qint64>("low");
    QTest::addColumn<qint64>("high");
    QTest::addColumn<int>("prohibitedPercent");

    constexpr qint64 int32Min = std::numeric_limits<std::int32_t>::min();
    constexpr qint64 int32Max = std::numeric_limits<std::int32_t>::max();
    // 10 300 matrices in all.
    QTest::newRow("square, ties among small costs") << 2500 << 1 << 12 << true << qint64(0) << qint64(9) << 0;
    QTest::newRow("square, spread costs") << 1500 << 1 << 12 << true << qint64(0) << qint64(100000) << 0;
    QTest::newRow("square, all costs equal") << 300 << 1 << 12 << true << qint64(7) << qint64(7) << 0;
    QTest::newRow("square, all costs zero") << 100 << 1 << 12 << true << qint64(0) << qint64(0) << 0;
    QTest::newRow("rectangular, all costs zero") << 300 << 1 << 12 << false << qint64(0) << qint64(0) << 0;
    QTest::newRow("rectangular, small costs") << 1500 << 1 << 12 << false << qint64(0) << qint64(20) << 0;
    QTest::newRow("rectangular, negative costs") << 200 << 1 << 12 << false << qint64(-50) << qint64(50) << 0;
    QTest::newRow("prohibitions among negative costs") << 200 << 1 << 12 << false << qint64(-1000) << qint64(0) << 30;
    QTest::newRow("square, a few prohibitions") << 1000 << 1 << 12 << true << qint64(0) << qint64(30) << 15;
    QTest::newRow("rectangular, a few prohibitions") << 1000 << 1 << 12 << false << qint64(0) << qint64(30) << 15;
    QTest::newRow("many prohibitions, often infeasible") << 1000 << 1 << 12 << false << qint64(0) << qint64(9) << 60;
    QTest::newRow("prohibitions among equal costs") << 300 << 1 << 12 << false << qint64(4) << qint64(4) << 30;
    QTest::newRow("costs at the 32-bit ends") << 400 << 1 << 12 << false << int32Min << int32Max << 20;
}

void HungarianTest::agreesWithTheSolver()
{
    QFETCH(int, count);
    QFETCH(int, lowSide);
    QFETCH(int, highSide);
    QFETCH(bool, square);
    QFETCH(qint64, low);
    QFETCH(qint64, high);
    QFETCH(int, prohibitedPercent);

    const Family family{count, lowSide, highSide, square, low, high, prohibitedPercent};
    std::mt19937 random(m_seed ^ std::uint32_t(qHash(QByteArray(QTest::currentDataTag()))));
    assignment::Solver solver;
    int infeasible = 0;
    for (int i = 0; i < count; ++i) {
        const Problem p = randomProblem(family, random);
        const bool anyProhibited = std::any_of(p.prohibited.begin(), p.prohibited.end(), [](auto f) { return f; });
        const assignment::Solution expected =
            solver.solve(assignment::MatrixView<std::int32_t>(p.cost.data(), p.rows, p.cols),
                         anyProhibited ? assignment::MatrixView<std::uint8_t>(p.prohibited.data(), p.rows, p.cols)
                                       : assignment::MatrixView<std::uint8_t>());
        infeasible += expected.feasible ? 0 : 1;
        for (const Form form : bothForms) {
            const Steps s = buildSteps(p.rows, p.cols, p.cost.data(), p.prohibited.data(), nullptr, form);
            const QString what =
                QStringLiteral("seed %1, matrix %2, form %3: %4").arg(m_seed).arg(i).arg(int(form)).arg(describe(p));
            const QString broken = QString::fromStdString(test::brokenInvariant(p, s));
            QVERIFY2(broken.isEmpty(), qPrintable(broken + QStringLiteral(", ") + what));
            QVERIFY2(s.form == form && s.feasible == expected.feasible, qPrintable(what));
            if (s.feasible)
                QVERIFY2(
                    s.objective == expected.objective,
                    qPrintable(QStringLiteral("%1 against the solver's %2, ").arg(s.objective).arg(expected.objective)
                               + what));
            if (!expected.feasible)
                continue;

            // Given the solver's assignment, the steps end in it.
            const Steps given =
                buildSteps(p.rows, p.cols, p.cost.data(), p.prohibited.data(), expected.columnOfRow.data(), form);
            const QString brokenGiven =
                QString::fromStdString(test::brokenInvariant(p, given, expected.columnOfRow.data()));
            QVERIFY2(brokenGiven.isEmpty(), qPrintable(brokenGiven + QStringLiteral(", given the solver's, ") + what));
            QVERIFY2(given.feasible && given.columnOfRow == expected.columnOfRow
                         && given.objective == expected.objective && given.bound == s.bound,
                     qPrintable(QStringLiteral("given the solver's assignment, ") + what));
        }
    }
    if (prohibitedPercent >= 60)
        QVERIFY2(infeasible > 0 && infeasible < count, "the family holds both feasible and infeasible matrices");
}

void HungarianTest::coveringsAgainstEveryCovering_data()
{
    addZeroRichRows();
}

void HungarianTest::coveringsAgainstEveryCovering()
{
    QFETCH(Zeros, kind);
    QFETCH(int, count);

    std::mt19937 random(m_seed ^ std::uint32_t(qHash(QByteArray(QTest::currentDataTag()))));
    for (int i = 0; i < count; ++i) {
        const Problem p = zeroRichProblem(kind, random);
        const Steps s = buildSteps(p.rows, p.cols, p.cost.data(), p.prohibited.data());
        const QString what = QStringLiteral("seed %1, matrix %2: %3").arg(m_seed).arg(i).arg(describe(p));
        const QString broken = QString::fromStdString(test::brokenInvariant(p, s));
        QVERIFY2(broken.isEmpty(), qPrintable(broken + QStringLiteral(", ") + what));
        for (const Step &step : s.steps) {
            if (step.kind != StepKind::Covering && step.kind != StepKind::CoveringComplete)
                continue;
            const test::EveryCovering every = test::everyCovering(step.matrix);
            QVERIFY2(step.lineCount == every.fewest,
                     qPrintable(QStringLiteral("%1 lines where %2 do, ").arg(step.lineCount).arg(every.fewest) + what));
            const bool mixed = std::count(step.coveredRows.begin(), step.coveredRows.end(), true) > 0
                && std::count(step.coveredColumns.begin(), step.coveredColumns.end(), true) > 0;
            QVERIFY2(step.kind == StepKind::Covering || mixed || !every.someMixed,
                     qPrintable(QStringLiteral("the last lines %1 where rows and columns would do, ").arg(linesOf(step))
                                + what));
        }
    }
}

void HungarianTest::starsOnMatricesRichInZeros_data()
{
    addZeroRichRows();
}

// Where zeros crowd, the first stars leave many rows and the chains run long.
void HungarianTest::starsOnMatricesRichInZeros()
{
    QFETCH(Zeros, kind);
    QFETCH(int, count);

    std::mt19937 random(m_seed ^ std::uint32_t(qHash(QByteArray(QTest::currentDataTag()))));
    for (int i = 0; i < count; ++i) {
        const Problem p = zeroRichProblem(kind, random);
        const Steps s = buildSteps(p.rows, p.cols, p.cost.data(), p.prohibited.data(), nullptr, Form::StarsAndPrimes);
        const Steps lines = buildSteps(p.rows, p.cols, p.cost.data(), p.prohibited.data());
        const QString what = QStringLiteral("seed %1, matrix %2: %3").arg(m_seed).arg(i).arg(describe(p));
        const QString broken = QString::fromStdString(test::brokenInvariant(p, s));
        QVERIFY2(broken.isEmpty(), qPrintable(broken + QStringLiteral(", ") + what));
        QVERIFY2(s.feasible == lines.feasible && s.bound == lines.bound
                     && (!s.feasible || s.objective == lines.objective),
                 qPrintable(QStringLiteral("the forms end apart, ") + what));
    }
}

void HungarianTest::choosesTheGivenAssignment_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<std::vector<std::int32_t>>("cost");
    QTest::addColumn<std::vector<std::uint8_t>>("prohibited");
    QTest::addColumn<std::vector<int>>("columnOfRow");
    QTest::addColumn<std::vector<int>>("chosenColumn"); // of each row of the balanced matrix

    const std::vector<std::int32_t> zeros2x4(8, 0);
    QTest::newRow("every cost zero, 2 x 4, the first two columns")
        << 2 << 4 << zeros2x4 << std::vector<std::uint8_t>() << std::vector<int>{0, 1} << std::vector<int>{0, 1, 2, 3};
    QTest::newRow("every cost zero, 2 x 4, the last two columns the other way")
        << 2 << 4 << zeros2x4 << std::vector<std::uint8_t>() << std::vector<int>{3, 2} << std::vector<int>{3, 2, 0, 1};
    QTest::newRow("every cost zero, 4 x 2, two rows left over")
        << 4 << 2 << std::vector<std::int32_t>(8, 0) << std::vector<std::uint8_t>() << std::vector<int>{-1, 1, -1, 0}
        << std::vector<int>{2, 1, 3, 0};
    QTest::newRow("equal costs, an assignment other than the diagonal")
        << 3 << 3 << std::vector<std::int32_t>(9, 5) << std::vector<std::uint8_t>() << std::vector<int>{2, 0, 1}
        << std::vector<int>{2, 0, 1};
    QTest::newRow("equal costs, the diagonal prohibited, 3 x 4")
        << 3 << 4 << std::vector<std::int32_t>(12, 7) << std::vector<std::uint8_t>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0}
        << std::vector<int>{3, 2, 0} << std::vector<int>{3, 2, 0, 1};
}

void HungarianTest::choosesTheGivenAssignment()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(std::vector<std::int32_t>, cost);
    QFETCH(std::vector<std::uint8_t>, prohibited);
    QFETCH(std::vector<int>, columnOfRow);
    QFETCH(std::vector<int>, chosenColumn);

    const Problem p{rows, cols, cost, prohibited.empty() ? std::vector<std::uint8_t>(cost.size(), 0) : prohibited};
    for (const Form form : bothForms) {
        const Steps s = buildSteps(rows, cols, cost.data(), prohibited.empty() ? nullptr : prohibited.data(),
                                   columnOfRow.data(), form);
        std::vector<int> chosen;
        for (const Cell &cell : s.steps.back().chosen)
            chosen.push_back(cell.col);
        QCOMPARE(chosen, chosenColumn);
        QVERIFY(s.feasible);
        QCOMPARE(s.columnOfRow, columnOfRow);
        const QString broken = QString::fromStdString(test::brokenInvariant(p, s, columnOfRow.data()));
        QVERIFY2(broken.isEmpty(), qPrintable(broken));
    }
}

void HungarianTest::refusesAnAssignmentThatIsNotOptimal_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<std::vector<std::int32_t>>("cost");
    QTest::addColumn<std::vector<std::uint8_t>>("prohibited");
    QTest::addColumn<std::vector<int>>("columnOfRow");

    // Taha's three children and three chores, whose one optimum is 1, 0, 2 (27).
    const std::vector<std::int32_t> taha{15, 10, 9, 9, 15, 10, 10, 12, 8};
    const std::vector<std::uint8_t> none;
    QTest::newRow("dearer than the optimum") << 3 << 3 << taha << none << std::vector<int>{0, 1, 2};
    QTest::newRow("a column given twice") << 3 << 3 << taha << none << std::vector<int>{1, 1, 2};
    QTest::newRow("a square problem's row given none") << 3 << 3 << taha << none << std::vector<int>{1, 0, -1};
    QTest::newRow("a column past the entered ones")
        << 2 << 4 << std::vector<std::int32_t>(8, 0) << none << std::vector<int>{0, 4};
    QTest::newRow("a column below -1") << 2 << 4 << std::vector<std::int32_t>(8, 0) << none << std::vector<int>{0, -2};
    QTest::newRow("a wide problem's row given none")
        << 2 << 4 << std::vector<std::int32_t>(8, 0) << none << std::vector<int>{0, -1};
    QTest::newRow("more rows given none than fictitious columns")
        << 4 << 2 << std::vector<std::int32_t>(8, 0) << none << std::vector<int>{-1, -1, -1, 0};
    QTest::newRow("a tall problem's cheap row left over")
        << 3 << 2 << std::vector<std::int32_t>{1, 9, 9, 1, 5, 5} << none << std::vector<int>{-1, 1, 0};
    // Where no assignment avoids the prohibited pairs, one that takes them lies on the zeros.
    QTest::newRow("every pair prohibited") << 2 << 2 << std::vector<std::int32_t>{1, 2, 3, 4}
                                           << std::vector<std::uint8_t>{1, 1, 1, 1} << std::vector<int>{0, 1};
    QTest::newRow("a prohibited pair") << 2 << 2 << std::vector<std::int32_t>(4, 0)
                                       << std::vector<std::uint8_t>{1, 0, 0, 0} << std::vector<int>{0, 1};
}

void HungarianTest::refusesAnAssignmentThatIsNotOptimal()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(std::vector<std::int32_t>, cost);
    QFETCH(std::vector<std::uint8_t>, prohibited);
    QFETCH(std::vector<int>, columnOfRow);

    QVERIFY_THROWS_EXCEPTION(
        std::invalid_argument,
        buildSteps(rows, cols, cost.data(), prohibited.empty() ? nullptr : prohibited.data(), columnOfRow.data()));
}

void HungarianTest::anAssignmentWithMCostsMoreThanAnyWithout_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<std::vector<std::int32_t>>("cost");
    QTest::addColumn<std::vector<std::uint8_t>>("prohibited");

    // M is 9 here, no more than the allowed costs' sum.
    QTest::newRow("2 x 2: 4, 1 / 2, 3, the 1 prohibited")
        << 2 << 2 << std::vector<std::int32_t>{4, 1, 2, 3} << std::vector<std::uint8_t>{0, 1, 0, 0};
    QTest::newRow("2 x 2, costs of both signs")
        << 2 << 2 << std::vector<std::int32_t>{-7, 3, 5, -2} << std::vector<std::uint8_t>{0, 1, 0, 0};
    // The assignment without M at the largest cost twice, the one with M at the least: M is the least that
    // keeps them apart.
    QTest::newRow("2 x 2, the two assignments at the costs' ends")
        << 2 << 2 << std::vector<std::int32_t>{5, 0, -3, 5} << std::vector<std::uint8_t>{0, 1, 0, 0};
    QTest::newRow("2 x 2, the allowed costs all negative")
        << 2 << 2 << std::vector<std::int32_t>{-5, -5, -5, 8} << std::vector<std::uint8_t>{0, 0, 0, 1};
    QTest::newRow("3 x 3, every cost negative")
        << 3 << 3 << std::vector<std::int32_t>{-9, -1, -5, -3, -8, -2, -4, -6, -7}
        << std::vector<std::uint8_t>{1, 0, 0, 0, 0, 1, 0, 0, 0};
    QTest::newRow("3 x 3, a row with two prohibited")
        << 3 << 3 << std::vector<std::int32_t>{-20, 15, 3, 8, -4, 30, 0, -11, 6}
        << std::vector<std::uint8_t>{0, 0, 0, 1, 0, 1, 0, 0, 0};
    QTest::newRow("4 x 4, equal costs, the diagonal prohibited")
        << 4 << 4 << std::vector<std::int32_t>(16, 3)
        << std::vector<std::uint8_t>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    QTest::newRow("4 x 4, spread costs of both signs")
        << 4 << 4 << std::vector<std::int32_t>{100, -50, 7, 0, 25, 25, -25, 90, -100, 40, 60, 1, 5, -5, 15, -15}
        << std::vector<std::uint8_t>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0};
    QTest::newRow("3 x 4, negative costs, a fictitious row")
        << 3 << 4 << std::vector<std::int32_t>{-3, -8, 2, -1, 6, -4, -9, 0, -2, 5, -6, -7}
        << std::vector<std::uint8_t>{0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
}

void HungarianTest::anAssignmentWithMCostsMoreThanAnyWithout()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(std::vector<std::int32_t>, cost);
    QFETCH(std::vector<std::uint8_t>, prohibited);

    const Steps s = buildSteps(rows, cols, cost.data(), prohibited.data());
    const auto withM = std::find_if(s.steps.begin(), s.steps.end(),
                                    [](const Step &step) { return step.kind == StepKind::ProhibitedAsM; });
    QVERIFY(withM != s.steps.end());
    const test::EveryAssignment every = test::everyAssignment(s, withM->matrix);
    QVERIFY(every.anyWithM && every.anyWithoutM);
    QVERIFY2(every.cheapestWithM > every.dearestWithoutM,
             qPrintable(QStringLiteral("M %1: the cheapest assignment with an M costs %2, the dearest without %3")
                            .arg(s.m)
                            .arg(every.cheapestWithM)
                            .arg(every.dearestWithoutM)));
}

void HungarianTest::prohibitionsThatLeaveNoAssignment_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<std::vector<std::uint8_t>>("prohibited");

    QTest::newRow("a row wholly prohibited") << 2 << 3 << std::vector<std::uint8_t>{0, 1, 0, 1, 1, 1};
    QTest::newRow("two rows sharing one allowed column")
        << 3 << 3 << std::vector<std::uint8_t>{1, 0, 1, 1, 0, 1, 0, 0, 0};
    QTest::newRow("every pair prohibited") << 2 << 2 << std::vector<std::uint8_t>{1, 1, 1, 1};
    QTest::newRow("tall: three rows, two columns, one allowed")
        << 3 << 2 << std::vector<std::uint8_t>{0, 1, 1, 1, 1, 1};
}

void HungarianTest::prohibitionsThatLeaveNoAssignment()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(std::vector<std::uint8_t>, prohibited);

    std::vector<std::int32_t> cost(prohibited.size());
    std::iota(cost.begin(), cost.end(), 1);
    const Problem p{rows, cols, cost, prohibited};
    for (const Form form : bothForms) {
        const Steps s = buildSteps(rows, cols, cost.data(), prohibited.data(), nullptr, form);
        QVERIFY(!s.feasible);
        QCOMPARE(s.steps.back().kind, StepKind::Infeasible);
        const QString broken = QString::fromStdString(test::brokenInvariant(p, s));
        QVERIFY2(broken.isEmpty(), qPrintable(broken));
    }
}

void HungarianTest::refusesWhatItIsNotOfferedFor_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<bool>("offered");

    QTest::newRow("1 x 1") << 1 << 1 << true;
    QTest::newRow("12 x 12") << 12 << 12 << true;
    QTest::newRow("1 x 12") << 1 << 12 << true;
    QTest::newRow("13 x 13") << 13 << 13 << false;
    QTest::newRow("12 x 13, 13 columns after balancing") << 12 << 13 << false;
    QTest::newRow("13 x 2") << 13 << 2 << false;
    QTest::newRow("no rows") << 0 << 3 << false;
    QTest::newRow("no columns") << 3 << 0 << false;
}

void HungarianTest::refusesWhatItIsNotOfferedFor()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(bool, offered);

    QCOMPARE(stepsOffered(rows, cols), offered);
    const std::vector<std::int32_t> cost(std::size_t(std::max(rows * cols, 1)), 3);
    if (offered) {
        const Steps s = buildSteps(rows, cols, cost.data());
        QCOMPARE(s.n, std::max(rows, cols));
        QCOMPARE(s.objective, std::int64_t(3) * std::min(rows, cols));
    } else {
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, buildSteps(rows, cols, cost.data()));
    }
}

QTEST_APPLESS_MAIN(HungarianTest)

#include "HungarianTest.moc"
