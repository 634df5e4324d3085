/*
 * Draws random assignment problems, solves them, builds the solution steps and reads the Russian
 * lines of each step back to hold their numbers against the cells of the step's table. The helpers
 * turn cell texts and written sums into numbers; untrue() walks the steps in order, carries
 * earlier tables along for the sentences that refer back to them, and returns the first
 * contradiction as text. The patterns follow the exact wording and signs of the lines and have to
 * change with them, since a line that fits no pattern is not compared.
 */
#include "RandomProblems.h"
#include "Seed.h"
#include "TestMain.h"

#include "hungarian/Steps.h"
#include "solver/Solver.h"
#include "steps/StepTable.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>
#include <optional>
#include <random>

using assignment::hungarian::StepKind;
using assignment::hungarian::Steps;
using assignment::hungarian::test::Family;
using assignment::hungarian::test::randomProblem;

namespace {

// A value as a cell shows it: a number, M or M with a difference, with a mark after it.
std::optional<qint64> shownValue(QString text, qint64 m)
{
    text.remove(QLatin1Char('*'));
    if (text == QLatin1String("0 (M)"))
        return 0;
    // With m = 1000, "M" is 1000 and "M−5" is 995. mid(2) skips the M and the sign, so the
    // difference itself is read without one.
    if (text.startsWith(QLatin1Char('M'))) {
        if (text == QLatin1String("M"))
            return m;
        bool ok = false;
        const qint64 difference = text.mid(2).toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        // The sign is the typographic minus (U+2212), not the hyphen that toLongLong() takes for
        // negative numbers; a different character here counts as plus.
        return text.at(1) == QChar(u'−') ? m - difference : m + difference;
    }
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    // Text that is not a whole number, such as a zero with a prime, gives nothing rather than 0.
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// "3 · (5 − 4)" gives 3 · 1 = 3. The result of toLongLong() is not checked, because sumsIn passes
// only text its own pattern has matched.
qint64 term(const QString &text)
{
    // "θ · (n − lines)" or a number.
    static const QRegularExpression product(QStringLiteral("^(-?\\d+) · \\((\\d+) − (\\d+)\\)$"));
    const QRegularExpressionMatch match = product.match(text);
    if (match.hasMatch())
        return match.captured(1).toLongLong() * (match.captured(2).toLongLong() - match.captured(3).toLongLong());
    return text.toLongLong();
}

// Every sum the line writes out ("a + b − c + θ · (n − k) = d"), each as the value it adds up to and the value it
// says.
QList<QPair<qint64, qint64>> sumsIn(const QString &line)
{
    // A hyphen belongs to the number, while the typographic minus between spaces is the operator;
    // the two must stay apart for the signs to come out right.
    const QString termPattern = QStringLiteral("-?\\d+(?: · \\(\\d+ − \\d+\\))?");
    // The lookahead refuses a right side that goes on as a product: in "1 + 3 = 2 · 2" the 2 is
    // not the value said. Its \\d part keeps the match from backing off to a shorter number, such
    // as 1 out of "12 · 3".
    static const QRegularExpression sum(QStringLiteral("(%1(?: [+−] %1)+) = (-?\\d+)(?!\\d| ·)").arg(termPattern));
    static const QRegularExpression signedTerm(QStringLiteral("(^|[+−] )(%1)").arg(termPattern));
    QList<QPair<qint64, qint64>> sums;
    for (auto it = sum.globalMatch(line); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        qint64 total = 0;
        // Adds up the left side term by term; the first has no sign before it and counts as plus.
        // "7 − 2 + 3 · (5 − 4) = 8" gives 7 − 2 + 3 = 8.
        for (auto terms = signedTerm.globalMatch(match.captured(1)); terms.hasNext();) {
            const QRegularExpressionMatch t = terms.next();
            total += t.captured(1).startsWith(QChar(u'−')) ? -term(t.captured(2)) : term(t.captured(2));
        }
        sums << qMakePair(total, match.captured(2).toLongLong());
    }
    return sums;
}

// The number a line gives after its lead ("Нижняя оценка: … = 12 —" or "Нижняя оценка: 12 —"), if it has the lead.
std::optional<qint64> statedValue(const QString &line, const QString &lead)
{
    if (!line.startsWith(lead))
        return std::nullopt;
    // The full stop or dash after the number picks out the result: in "5 + 7 = 12 —" neither 5 nor
    // 7 is followed by one, so 12 is found.
    static const QRegularExpression value(QStringLiteral("(-?\\d+)(?:\\.| —)"));
    const QRegularExpressionMatch match = value.match(line, lead.size());
    return match.hasMatch() ? std::optional<qint64>(match.captured(1).toLongLong()) : std::nullopt;
}

// The headers of the rows or columns the flags pick, as the lines name them (without the marks' signs).
QStringList namesOf(const StepTable &table, const std::vector<bool> &flags, bool rows)
{
    QStringList names;
    for (size_t i = 0; i < flags.size(); ++i) {
        if (flags[i])
            names << QString((rows ? table.rowHeaders : table.columnHeaders)[int(i)]).remove(QStringLiteral(" +"));
    }
    // The lines write "нет" for an empty list, so the rebuilt sentence has to do the same.
    return names.isEmpty() ? QStringList{QStringLiteral("нет")} : names;
}

QStringList crossedNames(const StepTable &table, bool rows)
{
    return namesOf(table, rows ? table.rowsCrossed : table.columnsCrossed, rows);
}

// The row or column of the table whose header names it, marked or not.
int headerIndex(const QStringList &headers, const QString &name)
{
    for (int i = 0; i < headers.size(); ++i) {
        if (QString(headers[i]).remove(QStringLiteral(" +")) == name)
            return i;
    }
    return -1;
}

// A cell's value as shown, its prime left aside.
std::optional<qint64> valueOf(const StepTable &table, int r, int c, qint64 m)
{
    // The prime has to go first, since shownValue would not read "0'" as a number.
    return shownValue(QString(table.at(r, c).text).remove(QLatin1Char('\'')), m);
}

// Whether some k rows and n − k columns, 0 < k < n, cover every zero the table shows: tried one by one.
bool mixedCoveringExists(const StepTable &table, qint64 m)
{
    // Takes the table as square. Sets of rows and columns are bit masks from 1 to 2^n − 2, which
    // leaves out the empty and the full set; for n = 3 that is 1 to 6. With n = 1 no mask is left
    // and the answer is false.
    const int n = table.rows;
    for (unsigned rows = 1; rows + 1 < (1u << n); ++rows) {
        for (unsigned cols = 1; cols + 1 < (1u << n); ++cols) {
            if (qPopulationCount(rows) + qPopulationCount(cols) != uint(n))
                continue;
            bool covered = true;
            for (int r = 0; r < n && covered; ++r) {
                for (int c = 0; c < n && covered; ++c)
                    covered = shownValue(table.at(r, c).text, m) != 0 || (rows >> r & 1u) || (cols >> c & 1u);
            }
            if (covered)
                return true;
        }
    }
    return false;
}

// What breaks between the lines of the steps and the numbers of their tables, or nothing.
QString untrue(const Steps &steps, const assignment::Solution &solution)
{
    // `reduced` holds the table of the latest IndependentZeros step, for the check of the
    // potentials; `before` holds the table of the step just before, for the check of h.
    std::optional<StepTable> reduced;
    std::optional<StepTable> before;
    for (int i = 0; i < int(steps.steps.size()); ++i) {
        const StepTable table = MakeStepTable(steps, i);
        const auto where = [&](const QString &what) { return table.heading + QStringLiteral(": ") + what; };
        for (const QString &line : table.lines) {
            for (const auto &[total, said] : sumsIn(line)) {
                if (total != said)
                    return where(QStringLiteral("the sum adds up to %1: %2").arg(total).arg(line));
            }
            if (const auto bound = statedValue(line, QStringLiteral("Нижняя оценка: "));
                bound && *bound != steps.steps[size_t(i)].bound)
                return where(QStringLiteral("the bound is %1: %2").arg(steps.steps[size_t(i)].bound).arg(line));
            // The stated value must match the steps' own objective and, for a feasible problem,
            // the solver's too, which ties the two computations together.
            if (const auto objective = statedValue(line, QStringLiteral("Значение целевой функции: "));
                objective && (*objective != steps.objective || (steps.feasible && *objective != solution.objective)))
                return where(QStringLiteral("the objective is %1: %2").arg(solution.objective).arg(line));
            // The colon closes the number, so that M = 10 is not taken as found in "M = 100:".
            if (line.startsWith(QStringLiteral("Затраты запрещённых пар записаны как M = "))
                && !line.contains(QStringLiteral("M = %1:").arg(steps.m)))
                return where(QStringLiteral("M is %1: %2").arg(steps.m).arg(line));
            // The whole sentence is rebuilt from the table's flags and compared as text, so a
            // missing name, an extra one or a different order all show.
            if (line.startsWith(QStringLiteral("Вычеркнуты строки: "))) {
                const QString said = QStringLiteral("Вычеркнуты строки: %1. Вычеркнуты столбцы: %2.")
                                         .arg(crossedNames(table, true).join(QStringLiteral(", ")),
                                              crossedNames(table, false).join(QStringLiteral(", ")));
                if (line != said)
                    return where(QStringLiteral("the table crosses %1").arg(said));
            }
            // Anchored only at the start, so the sentence may go on. Headers are digits with an
            // optional ф, which is part of the name.
            static const QRegularExpression theta(
                QStringLiteral("^Наименьший непокрытый элемент θ = (-?\\d+) \\(строка (\\d+ф?), столбец (\\d+ф?)\\)"));
            if (const QRegularExpressionMatch match = theta.match(line); match.hasMatch()) {
                const int r = table.rowHeaders.indexOf(match.captured(2));
                const int c = table.columnHeaders.indexOf(match.captured(3));
                // The named cell must exist, carry the θ flag and show the very value the sentence
                // gives.
                if (r < 0 || c < 0 || !table.at(r, c).theta
                    || shownValue(table.at(r, c).text, steps.m) != match.captured(1).toLongLong())
                    return where(QStringLiteral("θ is not where it is said: %1").arg(line));
                // θ must also be the least of the cells outside the crossed rows and columns. An
                // empty optional compares less than any number, so an uncovered cell whose text
                // cannot be read is reported here as well.
                for (int rr = 0; rr < table.rows; ++rr) {
                    for (int cc = 0; cc < table.cols; ++cc) {
                        if (!table.rowsCrossed[size_t(rr)] && !table.columnsCrossed[size_t(cc)]
                            && shownValue(table.at(rr, cc).text, steps.m) < match.captured(1).toLongLong())
                            return where(QStringLiteral("a smaller uncovered element than θ: %1").arg(line));
                    }
                }
            }
            // The sentence claims that no mixed set of n rows and columns covers the zeros, which
            // is tried out by force. The limit of 7 keeps that to 126 · 126 = 15876 pairs of masks
            // for each table.
            if (line.startsWith(QStringLiteral("Иначе, чем все строки или все столбцы")) && table.rows <= 7
                && mixedCoveringExists(table, steps.m))
                return where(QStringLiteral("some rows and columns cover the zeros: %1").arg(line));
            if (line.startsWith(QStringLiteral("Отмечены «+» строки: "))) {
                const QString said = QStringLiteral("Отмечены «+» строки: %1. Отмечены «+» столбцы: %2.")
                                         .arg(namesOf(table, table.rowsMarked, true).join(QStringLiteral(", ")),
                                              namesOf(table, table.columnsMarked, false).join(QStringLiteral(", ")));
                if (line != said)
                    return where(QStringLiteral("the table marks %1").arg(said));
            }
            static const QRegularExpression least(QStringLiteral(
                "^Наименьший неотмеченный элемент h = (-?\\d+) \\(строка (\\d+ф?), столбец (\\d+ф?)\\)"));
            if (const QRegularExpressionMatch match = least.match(line); match.hasMatch()) {
                // h is read where the matrix before the shift shows it, outside the marks of the shift.
                const qint64 h = match.captured(1).toLongLong();
                // headerIndex ignores the \" +\" sign, because marked headers carry it in this
                // table while the sentence gives the bare name.
                const int r = headerIndex(table.rowHeaders, match.captured(2));
                const int c = headerIndex(table.columnHeaders, match.captured(3));
                // Marks come from this step's table but values from the previous one, as the shift
                // has already changed the cells shown here. `before` still is the previous table,
                // since it is replaced only after the loop over the lines.
                if (!before || r < 0 || c < 0 || table.rowsMarked[size_t(r)] || table.columnsMarked[size_t(c)]
                    || valueOf(*before, r, c, steps.m) != h)
                    return where(QStringLiteral("h is not where it is said: %1").arg(line));
                // h must be the least value outside the marked rows and columns; here too an
                // unreadable cell counts as smaller and is reported.
                for (int rr = 0; rr < table.rows; ++rr) {
                    for (int cc = 0; cc < table.cols; ++cc) {
                        if (!table.rowsMarked[size_t(rr)] && !table.columnsMarked[size_t(cc)]
                            && valueOf(*before, rr, cc, steps.m) < h)
                            return where(QStringLiteral("a smaller unmarked element than h: %1").arg(line));
                    }
                }
            }
            // sumsIn cannot check this chain, whose products start with a letter. "θ · (5 − 3) = θ
            // · (7 − 5) = 4 · 2 = 8" holds because both differences are 2, the written factor is 2
            // and 4 · 2 is 8.
            static const QRegularExpression shift(QStringLiteral(
                "[θh] · \\((\\d+) − (\\d+)\\) = [θh] · \\((\\d+) − (\\d+)\\) = (-?\\d+) · (\\d+) = (-?\\d+)"));
            if (const QRegularExpressionMatch match = shift.match(line); match.hasMatch()) {
                const auto n = [&](int k) { return match.captured(k).toLongLong(); };
                if (n(1) - n(2) != n(3) - n(4) || n(3) - n(4) != n(6) || n(5) * n(6) != n(7))
                    return where(QStringLiteral("the rise does not hold: %1").arg(line));
            }
        }
        // Overwritten at each such step, so at the optimum it is the last one shown. The check of
        // the potentials dereferences it and so relies on an IndependentZeros step having come
        // earlier.
        if (steps.steps[size_t(i)].kind == StepKind::IndependentZeros)
            reduced = table;
        before = table;
        if (steps.steps[size_t(i)].kind == StepKind::Optimum) {
            // The potentials as the lines list them, held against the costs and the last reduced matrix shown.
            const QString all = table.lines.join(QLatin1Char('\n'));
            static const QRegularExpression potential(QStringLiteral("([uv])(\\d+ф?) = (-?\\d+)"));
            // Keyed by the header's name, such as \"2\" for u2, which lets the loop below look
            // potentials up by header. A potential listed twice keeps its last value and counts
            // once.
            QHash<QString, qint64> u;
            QHash<QString, qint64> v;
            for (auto it = potential.globalMatch(all); it.hasNext();) {
                const QRegularExpressionMatch match = it.next();
                (match.captured(1) == QLatin1String("u") ? u : v)
                    .insert(match.captured(2), match.captured(3).toLongLong());
            }
            // Checked before the lookups, because QHash's operator[] would quietly supply 0 for a
            // missing name.
            if (u.size() != table.rows || v.size() != table.cols)
                return where(QStringLiteral("not every potential is given"));
            qint64 sum = 0;
            for (const qint64 value : u)
                sum += value;
            for (const qint64 value : v)
                sum += value;
            // By duality the potentials of an optimal assignment add up to its cost. The sum is
            // held against the objective and must also stand in the text as the value of the
            // objective function.
            if (sum != steps.objective || !all.contains(QStringLiteral(" = %1 — значение целевой функции").arg(sum)))
                return where(QStringLiteral("the potentials sum to %1").arg(sum));
            for (int r = 0; r < table.rows; ++r) {
                for (int c = 0; c < table.cols; ++c) {
                    const auto cost = shownValue(table.at(r, c).text, steps.m);
                    const auto left = shownValue(reduced->at(r, c).text, steps.m);
                    // With a cost of 7, u = 2 and v = 4, the reduced matrix must show 1. A cell
                    // unreadable in either table counts as a mismatch.
                    if (!cost || !left || *cost - u[table.rowHeaders[r]] - v[table.columnHeaders[c]] != *left)
                        return where(QStringLiteral("c − u − v is not the last reduced matrix at (%1, %2)")
                                         .arg(r + 1)
                                         .arg(c + 1));
                }
            }
        }
    }
    return QString();
}

} // namespace

// Every sentence the steps say of the mathematics holds for the numbers their tables show, on random problems of
// every kind, the workspace's optimum handed in as the workspace hands it.
class StepSentencesTest final : public QObject
{
    Q_OBJECT

private slots:
    // Takes the base seed once, before the rows run, and logs it, so that a failing run can be
    // repeated by setting the variable to the logged number.
    void initTestCase();
    void sentencesHoldForTheirNumbers_data();
    void sentencesHoldForTheirNumbers();

private:
    std::uint32_t m_seed = 0;
};

void StepSentencesTest::initTestCase()
{
    m_seed = seedFromEnvironment("STEP_SENTENCES_SEED");
    qInfo("STEP_SENTENCES_SEED=%u", m_seed);
}

void StepSentencesTest::sentencesHoldForTheirNumbers_data()
{
    QTest::addColumn<Family>("family");
    QTest::addColumn<assignment::hungarian::Form>("form");
    // Kept as qint64 like the other bounds, though the costs drawn between them are 32-bit. Sums
    // of such costs do not fit 32 bits, which is what this family puts to the test.
    constexpr qint64 int32Min = std::numeric_limits<std::int32_t>::min();
    constexpr qint64 int32Max = std::numeric_limits<std::int32_t>::max();
    const QList<QPair<const char *, Family>> families{
        {"square, ties", Family{2000, 1, 8, true, 0, 9, 0}},
        {"square, all zero", Family{100, 1, 12, true, 0, 0, 0}},
        {"open, small costs", Family{2000, 1, 8, false, 0, 20, 0}},
        {"open, negative costs", Family{1000, 1, 8, false, -50, 50, 0}},
        {"prohibitions, negative costs", Family{1500, 1, 8, false, -100, 100, 25}},
        {"many prohibitions, often infeasible", Family{1500, 1, 6, false, 0, 9, 60}},
        {"costs at the 32-bit ends", Family{500, 1, 12, false, int32Min, int32Max, 20}},
    };
    using assignment::hungarian::Form;
    // Each family runs under both forms, 7 · 2 = 14 rows. The form's name in the tag keeps the
    // tags distinct.
    for (const auto &[form, formName] :
         {std::pair(Form::CoveringLines, "lines"), std::pair(Form::StarsAndPrimes, "stars")}) {
        for (const auto &[name, family] : families)
            QTest::addRow("%s, %s", formName, name) << family << form;
    }
}

void StepSentencesTest::sentencesHoldForTheirNumbers()
{
    QFETCH(Family, family);
    QFETCH(assignment::hungarian::Form, form);
    // Mixing in the row's tag gives each row its own sequence, independent of which other rows
    // run. Renaming a row therefore changes the problems it draws.
    std::mt19937 random(m_seed ^ std::uint32_t(qHash(QByteArray(QTest::currentDataTag()))));
    assignment::Solver solver;
    for (int i = 0; i < family.count; ++i) {
        const auto p = randomProblem(family, random);
        // With nothing prohibited, the solver gets an empty view and buildSteps a null pointer
        // instead of a mask of zeros, so both ways of calling are exercised.
        const bool anyProhibited = std::find(p.prohibited.begin(), p.prohibited.end(), 1) != p.prohibited.end();
        const assignment::Solution solution =
            solver.solve(assignment::MatrixView<std::int32_t>(p.cost.data(), p.rows, p.cols),
                         anyProhibited ? assignment::MatrixView<std::uint8_t>(p.prohibited.data(), p.rows, p.cols)
                                       : assignment::MatrixView<std::uint8_t>());
        // The assignment is handed over only when there is one; for an infeasible problem
        // buildSteps gets null in its place.
        const Steps steps = assignment::hungarian::buildSteps(
            p.rows, p.cols, p.cost.data(), anyProhibited ? p.prohibited.data() : nullptr,
            solution.feasible ? solution.columnOfRow.data() : nullptr, form);
        const QString broken = untrue(steps, solution);
        // The index finds the problem again only together with the seed and the row, since problem
        // i depends on the draws made for those before it.
        QVERIFY2(broken.isEmpty(),
                 qPrintable(QStringLiteral("problem %1 (%2 x %3): %4").arg(i).arg(p.rows).arg(p.cols).arg(broken)));
    }
}

ASSIGNMENT_TEST_MAIN(StepSentencesTest)

#include "StepSentencesTest.moc"
