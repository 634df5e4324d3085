#include "steps/StepTable.h"

#include "matrixgrid/Texts.h"
#include "steps/Texts.h"

#include <algorithm>
#include <functional>
#include <numeric>

using assignment::hungarian::Step;
using assignment::hungarian::StepKind;
using assignment::hungarian::Steps;

namespace {

QString text(QStringView view)
{
    return view.toString();
}

QString number(std::int64_t value)
{
    return QString::number(qint64(value));
}

int countOf(const std::vector<bool> &flags)
{
    return int(std::count(flags.begin(), flags.end(), true));
}

// The lines of a shift: the crossed or marked rows and columns, however many the form counts.
int linesOf(const Step &step)
{
    return countOf(step.coveredRows) + countOf(step.coveredColumns);
}

QString title(StepKind kind)
{
    switch (kind) {
    case StepKind::Entered:
        return text(Texts::StepEntered);
    case StepKind::Balanced:
        return text(Texts::StepBalanced);
    case StepKind::ProhibitedAsM:
        return text(Texts::StepProhibitedAsM);
    case StepKind::RowReduction:
        return text(Texts::StepRowReduction);
    case StepKind::ColumnReduction:
        return text(Texts::StepColumnReduction);
    case StepKind::Covering:
        return text(Texts::StepCovering);
    case StepKind::Shift:
        return text(Texts::StepShift);
    case StepKind::CoveringComplete:
        return text(Texts::StepCoveringComplete);
    case StepKind::IndependentZeros:
        return text(Texts::StepIndependentZeros);
    case StepKind::Optimum:
        return text(Texts::StepOptimum);
    case StepKind::Infeasible:
        return text(Texts::StepInfeasible);
    case StepKind::Stars:
        return text(Texts::StepStars);
    case StepKind::Primes:
        return text(Texts::StepPrimes);
    case StepKind::Chain:
        return text(Texts::StepChain);
    }
    return QString();
}

bool starsForm(const Steps &steps)
{
    return steps.form == assignment::hungarian::Form::StarsAndPrimes;
}

// The steps of the starred and primed form that mark rows and columns «+» and show 0* and 0'.
bool marksZeros(const Steps &steps, StepKind kind)
{
    return starsForm(steps)
        && (kind == StepKind::Stars || kind == StepKind::Primes || kind == StepKind::Chain || kind == StepKind::Shift);
}

// A shift keeps the lines of its covering: they show where θ came off and where it went on.
bool hasLines(const Steps &steps, StepKind kind)
{
    return !starsForm(steps)
        && (kind == StepKind::Covering || kind == StepKind::Shift || kind == StepKind::CoveringComplete);
}

bool showsChosen(StepKind kind)
{
    return kind == StepKind::IndependentZeros || kind == StepKind::Optimum || kind == StepKind::Infeasible;
}

// Before the step that writes them as M, a prohibited pair shows its entered cost, struck through.
bool showsM(StepKind kind)
{
    return kind != StepKind::Entered && kind != StepKind::Balanced;
}

QString rowHeader(const Steps &steps, int row)
{
    return row < steps.rows ? QString::number(row + 1) : QString::number(row + 1) + text(Texts::Fictitious);
}

QString columnHeader(const Steps &steps, int col)
{
    return col < steps.cols ? QString::number(col + 1) : QString::number(col + 1) + text(Texts::Fictitious);
}

// A prohibited pair's value after M took its place: M less, or more, than it; a zero, which the method may
// choose, as the zero it is.
QString mText(std::int64_t value, std::int64_t m)
{
    if (value == 0)
        return QStringLiteral("0 (M)");
    if (value == m)
        return QStringLiteral("M");
    return value < m ? QStringLiteral("M−") + number(m - value) : QStringLiteral("M+") + number(value - m);
}

QString numbers(const std::vector<bool> &flags, const std::function<QString(int)> &name)
{
    QStringList list;
    for (size_t i = 0; i < flags.size(); ++i) {
        if (flags[i])
            list << name(int(i));
    }
    return list.isEmpty() ? text(Texts::CrossedNone) : list.join(QStringLiteral(", "));
}

QString crossedLines(const Steps &steps, const Step &step)
{
    return Texts::CrossedRows.toString().arg(numbers(step.coveredRows, [&](int r) { return rowHeader(steps, r); }))
        + QLatin1Char(' ') + Texts::CrossedColumns.toString().arg(numbers(step.coveredColumns, [&](int c) {
              return columnHeader(steps, c);
          }));
}

QString markedLines(const Steps &steps, const Step &step)
{
    return Texts::MarkedLines.toString().arg(
        numbers(step.coveredRows, [&](int r) { return rowHeader(steps, r); }),
        numbers(step.coveredColumns, [&](int c) { return columnHeader(steps, c); }));
}

// The column of the row's cell among the cells (the chosen ones, the stars), or -1.
int columnOf(const std::vector<assignment::hungarian::Cell> &cells, int row)
{
    for (const auto &cell : cells) {
        if (cell.row == row)
            return cell.col;
    }
    return -1;
}

// The candidates in their order, each with its job, then the jobs no candidate takes, in theirs.
QString assignmentLine(const Steps &steps, const Step &step)
{
    QStringList pairs;
    std::vector<int> untakenJobs;
    for (int r = 0; r < steps.n; ++r) {
        const int c = columnOf(step.chosen, r);
        if (c < 0)
            continue;
        if (r >= steps.rows) {
            if (c < steps.cols)
                untakenJobs.push_back(c);
        } else if (c >= steps.cols) {
            pairs << Texts::UnassignedCandidate.toString().arg(r + 1);
        } else {
            const QString pair = Texts::AssignedPair.toString().arg(r + 1).arg(c + 1);
            pairs << (steps.isProhibited(r, c) ? Texts::ProhibitedPair.toString().arg(pair) : pair);
        }
    }
    std::sort(untakenJobs.begin(), untakenJobs.end());
    for (const int c : untakenJobs)
        pairs << Texts::UnassignedJob.toString().arg(c + 1);
    return Texts::Assignment.toString().arg(pairs.join(QStringLiteral("; ")));
}

// Terms written as a sum: a negative term after the first is taken away ("13 − 2").
QString termsText(const std::vector<std::int64_t> &terms)
{
    QString text;
    for (size_t i = 0; i < terms.size(); ++i) {
        if (i == 0)
            text = number(terms[i]);
        else
            text +=
                (terms[i] < 0 ? QStringLiteral(" − ") + number(-terms[i]) : QStringLiteral(" + ") + number(terms[i]));
    }
    return text;
}

// A sum as its terms and its value; a single term is its value alone.
QString sumOf(const std::vector<std::int64_t> &terms, std::int64_t value)
{
    if (terms.size() <= 1)
        return number(value);
    return termsText(terms) + QStringLiteral(" = ") + number(value);
}

QString objectiveLine(const Steps &steps)
{
    return Texts::Objective.toString().arg(sumOf(steps.objectiveTerms, steps.objective));
}

std::int64_t sum(const std::vector<std::int64_t> &values)
{
    return std::accumulate(values.begin(), values.end(), std::int64_t(0));
}

const Step *stepOfKind(const Steps &steps, StepKind kind)
{
    for (const Step &step : steps.steps) {
        if (step.kind == kind)
            return &step;
    }
    return nullptr;
}

QString boundLine(const Steps &steps)
{
    QString terms = termsText({sum(stepOfKind(steps, StepKind::RowReduction)->rowMinimum),
                               sum(stepOfKind(steps, StepKind::ColumnReduction)->columnMinimum)});
    for (const Step &step : steps.steps) {
        if (step.kind == StepKind::Shift)
            terms += Texts::BoundTerm.toString().arg(number(step.theta)).arg(steps.n).arg(linesOf(step));
    }
    return Texts::BoundReached.toString().arg(terms, number(steps.bound));
}

QStringList potentialLines(const Steps &steps)
{
    QStringList rows;
    for (int r = 0; r < steps.n; ++r)
        rows << Texts::RowPotential.toString().arg(rowHeader(steps, r), number(steps.rowPotential[size_t(r)]));
    QStringList cols;
    for (int c = 0; c < steps.n; ++c)
        cols << Texts::ColumnPotential.toString().arg(columnHeader(steps, c), number(steps.columnPotential[size_t(c)]));
    const std::int64_t u = sum(steps.rowPotential);
    const std::int64_t v = sum(steps.columnPotential);
    return {Texts::RowPotentials.toString().arg(rows.join(QStringLiteral(", "))),
            Texts::ColumnPotentials.toString().arg(cols.join(QStringLiteral(", "))),
            Texts::PotentialsProve.toString().arg(termsText({u, v}), number(u + v))};
}

// What a shift by theta or h proves: every assignment loses theta on each row it left and regains it on each
// column it kept, and the bound rises by as much. why words it in the form's terms.
QStringList riseLines(const Steps &steps, const Step &step, std::int64_t boundBefore, QStringView why)
{
    const int lines = linesOf(step);
    const std::int64_t rise = step.theta * (steps.n - lines);
    return {why.toString()
                .arg(steps.n - countOf(step.coveredRows))
                .arg(countOf(step.coveredColumns))
                .arg(steps.n)
                .arg(lines)
                .arg(number(step.theta), number(rise))
                .arg(steps.n - lines),
            Texts::BoundAfterShift.toString().arg(termsText({boundBefore, rise}), number(step.bound))};
}

QStringList shiftLines(const Steps &steps, const Step &step, std::int64_t boundBefore)
{
    return QStringList{Texts::ExplainShift.toString().arg(number(step.theta)), crossedLines(steps, step)}
    + riseLines(steps, step, boundBefore, Texts::WhyShift);
}

QString cellName(const Steps &steps, QStringView form, assignment::hungarian::Cell cell)
{
    return form.toString().arg(rowHeader(steps, cell.row), columnHeader(steps, cell.col));
}

QString columnsMarkedLine(const Steps &steps, const Step &step, QStringView form)
{
    const int marked = countOf(step.coveredColumns);
    return marked == steps.n ? Texts::AllColumnsMarked.toString().arg(steps.n)
                             : form.toString().arg(marked).arg(steps.n);
}

QStringList primeLines(const Steps &steps, const Step &step)
{
    QStringList lines{text(Texts::ExplainPrimes)};
    bool chain = false;
    for (size_t i = step.primes.size() - size_t(step.newPrimes); i < step.primes.size(); ++i) {
        const auto prime = step.primes[i];
        const int star = columnOf(step.stars, prime.row);
        if (star < 0) {
            lines << Texts::PrimeStartsChain.toString().arg(rowHeader(steps, prime.row),
                                                            columnHeader(steps, prime.col));
            chain = true;
        } else {
            lines << Texts::PrimeBesideStar.toString().arg(rowHeader(steps, prime.row), columnHeader(steps, prime.col),
                                                           columnHeader(steps, star));
        }
    }
    if (!chain)
        lines << text(Texts::NoUnmarkedZero);
    lines << markedLines(steps, step);
    return lines;
}

QStringList chainLines(const Steps &steps, const Step &step)
{
    QStringList links;
    for (size_t i = 0; i < step.chain.size(); ++i)
        links << cellName(steps, i % 2 == 0 ? Texts::ChainPrime : Texts::ChainStar, step.chain[i]);
    return {Texts::ExplainChain.toString().arg(links.join(QStringLiteral(" → "))).arg(step.stars.size()),
            columnsMarkedLine(steps, step, Texts::MarkedColumnsAgain)};
}

QStringList shiftHLines(const Steps &steps, const Step &step, std::int64_t boundBefore)
{
    return QStringList{Texts::ExplainShiftH.toString().arg(number(step.theta), rowHeader(steps, step.thetaAt.row),
                                                           columnHeader(steps, step.thetaAt.col)),
                       markedLines(steps, step)}
    + riseLines(steps, step, boundBefore, Texts::WhyShiftH);
}

QStringList stepLines(const Steps &steps, int index)
{
    const Step &step = steps.steps[size_t(index)];
    const std::int64_t boundBefore = index > 0 ? steps.steps[size_t(index - 1)].bound : 0;
    QStringList lines;
    switch (step.kind) {
    case StepKind::Entered:
        lines << text(steps.m > 0 ? Texts::ExplainEnteredProhibited : Texts::ExplainEntered);
        break;
    case StepKind::Balanced:
        lines << (steps.addedRows > 0 ? Texts::ExplainAddedRows.toString().arg(steps.addedRows)
                                      : Texts::ExplainAddedColumns.toString().arg(steps.addedColumns))
                     .arg(steps.n);
        break;
    case StepKind::ProhibitedAsM:
        lines << Texts::ExplainProhibitedAsM.toString().arg(number(steps.m));
        break;
    case StepKind::RowReduction:
        lines << text(Texts::ExplainRowReduction) << text(Texts::WhyRowReduction)
              << Texts::BoundAfterRows.toString().arg(number(step.bound));
        break;
    case StepKind::ColumnReduction:
        lines << text(Texts::ExplainColumnReduction) << text(Texts::WhyColumnReduction)
              << Texts::BoundAfterColumns.toString().arg(termsText({boundBefore, sum(step.columnMinimum)}),
                                                         number(step.bound));
        break;
    case StepKind::Covering:
        lines << Texts::ExplainCovering.toString().arg(step.lineCount).arg(steps.n) << crossedLines(steps, step)
              << Texts::ExplainTheta.toString().arg(number(step.theta), rowHeader(steps, step.thetaAt.row),
                                                    columnHeader(steps, step.thetaAt.col));
        break;
    case StepKind::Shift:
        lines << (starsForm(steps) ? shiftHLines(steps, step, boundBefore) : shiftLines(steps, step, boundBefore));
        break;
    case StepKind::Stars:
        lines << Texts::ExplainStars.toString().arg(countOf(step.coveredColumns)).arg(steps.n);
        if (countOf(step.coveredColumns) == steps.n)
            lines << Texts::AllColumnsMarked.toString().arg(steps.n);
        break;
    case StepKind::Primes:
        lines << primeLines(steps, step);
        break;
    case StepKind::Chain:
        lines << chainLines(steps, step);
        break;
    case StepKind::CoveringComplete:
        lines << Texts::ExplainCoveringComplete.toString().arg(step.lineCount) << crossedLines(steps, step);
        // The lines choose rows and columns as the zeros allow; where they take a whole side, nothing else covers.
        if (steps.n > 1 && (countOf(step.coveredRows) == steps.n || countOf(step.coveredColumns) == steps.n))
            lines << Texts::OnlyWholeCovering.toString().arg(steps.n);
        break;
    case StepKind::IndependentZeros:
        lines << text(Texts::ExplainIndependentZeros);
        break;
    case StepKind::Optimum:
        lines << text(Texts::ExplainOptimum) << assignmentLine(steps, step) << objectiveLine(steps) << boundLine(steps)
              << potentialLines(steps);
        break;
    case StepKind::Infeasible:
        lines << text(Texts::ExplainInfeasible) << assignmentLine(steps, step) << text(Texts::NoAdmissibleAssignment);
        break;
    }
    return lines;
}

StepTable::Cell matrixCell(const Steps &steps, const Step &step, int r, int c)
{
    StepTable::Cell cell;
    const std::int64_t value = step.matrix.at(r, c);
    const bool prohibited = steps.m > 0 && steps.isProhibited(r, c);
    cell.text = prohibited && showsM(step.kind) ? mText(value, steps.m) : number(value);
    cell.prohibited = prohibited && !showsM(step.kind);
    if (hasLines(steps, step.kind)) {
        cell.rowCrossed = step.coveredRows[size_t(r)];
        cell.columnCrossed = step.coveredColumns[size_t(c)];
        cell.theta = step.kind == StepKind::Covering && step.thetaAt == assignment::hungarian::Cell{r, c};
    }
    cell.chosen = showsChosen(step.kind) && columnOf(step.chosen, r) == c;
    if (marksZeros(steps, step.kind)) {
        const assignment::hungarian::Cell here{r, c};
        cell.starred = std::find(step.stars.begin(), step.stars.end(), here) != step.stars.end();
        cell.primed = std::find(step.primes.begin(), step.primes.end(), here) != step.primes.end();
        const auto link = std::find(step.chain.begin(), step.chain.end(), here);
        cell.chainOrder = link == step.chain.end() ? 0 : int(link - step.chain.begin()) + 1;
    }
    QStringList name{cell.text};
    if (prohibited)
        name << text(Texts::MarkProhibited);
    if (cell.rowCrossed)
        name << text(Texts::MarkRowCrossed);
    if (cell.columnCrossed)
        name << text(Texts::MarkColumnCrossed);
    if (cell.theta)
        name << text(Texts::MarkTheta);
    if (cell.chosen) {
        name << text(step.kind == StepKind::IndependentZeros ? Texts::MarkChosenZero : Texts::MarkChosen);
        cell.text += QLatin1Char('*');
    }
    if (cell.starred) {
        name << text(Texts::MarkStar);
        cell.text += QLatin1Char('*');
    }
    if (cell.primed) {
        name << text(Texts::MarkPrime);
        cell.text += QLatin1Char('\'');
    }
    if (cell.chainOrder > 0)
        name << Texts::MarkChain.toString().arg(cell.chainOrder).arg(step.chain.size());
    cell.name = name.join(QStringLiteral(", "));
    return cell;
}

// The chain's line from each of its cells to the next, through the cells between them in their row or column.
void linkChain(StepTable &table, const Step &step)
{
    const auto at = [&table](int r, int c) -> StepTable::Cell & {
        return table.cells[size_t(r) * size_t(table.cols) + size_t(c)];
    };
    for (size_t i = 1; i < step.chain.size(); ++i) {
        const auto from = step.chain[i - 1];
        const auto to = step.chain[i];
        if (from.col == to.col) {
            const int top = std::min(from.row, to.row);
            const int bottom = std::max(from.row, to.row);
            for (int r = top; r <= bottom; ++r)
                at(r, from.col).chainLinks |=
                    (r > top ? StepTable::LinkUp : 0) | (r < bottom ? StepTable::LinkDown : 0);
        } else if (from.row == to.row) {
            const int left = std::min(from.col, to.col);
            const int right = std::max(from.col, to.col);
            for (int c = left; c <= right; ++c)
                at(from.row, c).chainLinks |=
                    (c > left ? StepTable::LinkLeft : 0) | (c < right ? StepTable::LinkRight : 0);
        }
    }
}

StepTable::Cell minimumCell(std::int64_t value)
{
    StepTable::Cell cell;
    cell.text = number(value);
    cell.name = cell.text + QStringLiteral(", ") + text(Texts::MarkMinimum);
    return cell;
}

} // namespace

StepTable MakeStepTable(const Steps &steps, int index)
{
    const Step &step = steps.steps[size_t(index)];
    StepTable table;
    const QString named = starsForm(steps) && step.kind == StepKind::Shift ? text(Texts::StepShiftH) : title(step.kind);
    table.heading = Texts::StepHeading.toString().arg(index + 1).arg(steps.steps.size()).arg(named);
    table.lines = stepLines(steps, index);

    const int rows = step.matrix.rows;
    const int cols = step.matrix.cols;
    const bool minimumColumn = step.kind == StepKind::RowReduction;
    const bool minimumRow = step.kind == StepKind::ColumnReduction;
    table.rows = rows + (minimumRow ? 1 : 0);
    table.cols = cols + (minimumColumn ? 1 : 0);
    for (int c = 0; c < cols; ++c) {
        table.columnHeaders << columnHeader(steps, c);
        table.columnHeaderNames << (c < steps.cols ? QString::number(c + 1)
                                                   : Texts::FictitiousColumn.toString().arg(c + 1));
    }
    for (int r = 0; r < rows; ++r) {
        table.rowHeaders << rowHeader(steps, r);
        table.rowHeaderNames << (r < steps.rows ? QString::number(r + 1) : Texts::FictitiousRow.toString().arg(r + 1));
    }
    if (minimumColumn) {
        table.columnHeaders << text(Texts::Minimum);
        table.columnHeaderNames << text(Texts::Minimum);
    }
    if (minimumRow) {
        table.rowHeaders << text(Texts::Minimum);
        table.rowHeaderNames << text(Texts::Minimum);
    }
    table.rowsCrossed.assign(size_t(table.rows), false);
    table.columnsCrossed.assign(size_t(table.cols), false);
    if (hasLines(steps, step.kind)) {
        std::copy(step.coveredRows.begin(), step.coveredRows.end(), table.rowsCrossed.begin());
        std::copy(step.coveredColumns.begin(), step.coveredColumns.end(), table.columnsCrossed.begin());
    }
    table.rowsMarked.assign(size_t(table.rows), false);
    table.columnsMarked.assign(size_t(table.cols), false);
    if (marksZeros(steps, step.kind)) {
        for (int r = 0; r < rows; ++r) {
            table.rowsMarked[size_t(r)] = step.coveredRows[size_t(r)];
            if (table.rowsMarked[size_t(r)]) {
                table.rowHeaders[r] += Texts::MarkedSign.toString();
                table.rowHeaderNames[r] = Texts::MarkedHeader.toString().arg(table.rowHeaderNames[r]);
            }
        }
        for (int c = 0; c < cols; ++c) {
            table.columnsMarked[size_t(c)] = step.coveredColumns[size_t(c)];
            if (table.columnsMarked[size_t(c)]) {
                table.columnHeaders[c] += Texts::MarkedSign.toString();
                table.columnHeaderNames[c] = Texts::MarkedHeader.toString().arg(table.columnHeaderNames[c]);
            }
        }
        table.chainLength = int(step.chain.size());
    }
    table.cells.reserve(size_t(table.rows) * size_t(table.cols));
    for (int r = 0; r < table.rows; ++r) {
        for (int c = 0; c < table.cols; ++c) {
            if (r == rows)
                table.cells.push_back(minimumCell(step.columnMinimum[size_t(c)]));
            else if (c == cols)
                table.cells.push_back(minimumCell(step.rowMinimum[size_t(r)]));
            else
                table.cells.push_back(matrixCell(steps, step, r, c));
        }
    }
    linkChain(table, step);
    return table;
}
