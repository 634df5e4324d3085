/*
 * Writes the solved steps in two forms, tab-separated text and an HTML page, from the same
 * StepTable that MakeStepTable gives for each step index. Both writers go through a step in one
 * order: heading, explanation lines, the legend of signs, the header row, then the matrix row by
 * row. They differ in how a cell shows its marks: the text wraps the value in signs, the HTML uses
 * shading, frames and strike-through. Nothing is kept between calls, so the result depends on the
 * steps passed in alone.
 */
#include "steps/StepsCopy.h"

#include "platform/grid/CellBlock.h"
#include "steps/StepTable.h"
#include "steps/Texts.h"

#include <algorithm>

using assignment::hungarian::Steps;

namespace {

// The mark is a pointer to a bool member of Cell, so one loop serves each kind of mark; a table
// without cells gives false.
bool anyOf(const StepTable &table, bool StepTable::Cell::*mark)
{
    for (const StepTable::Cell &cell : table.cells) {
        if (cell.*mark)
            return true;
    }
    return false;
}

bool anyOf(const std::vector<bool> &flags)
{
    return std::find(flags.begin(), flags.end(), true) != flags.end();
}

// What the signs of this step's text mean, or nothing where it has none. The HTML draws the cells' marks as the
// view does, and has only the headers' signs to say.
QString signsLine(const StepTable &table, bool headersOnly)
{
    // Signs are gathered in a fixed order and only where the table has them, so a legend never
    // explains a sign that is absent.
    QStringList signs;
    if (anyOf(table.rowsCrossed))
        signs << Texts::SignRowCrossed.toString();
    if (anyOf(table.columnsCrossed))
        signs << Texts::SignColumnCrossed.toString();
    if (anyOf(table.rowsMarked) || anyOf(table.columnsMarked))
        signs << Texts::SignMarked.toString();
    // This return has to stand before the cell signs below: in HTML the cells carry no brackets or
    // tildes, and a legend naming them would mislead.
    if (headersOnly)
        return signs.isEmpty() ? QString() : Texts::SignsLead.toString().arg(signs.join(QStringLiteral("; ")));
    if (anyOf(table, &StepTable::Cell::theta))
        signs << Texts::SignTheta.toString();
    if (anyOf(table, &StepTable::Cell::chosen))
        signs << Texts::SignChosen.toString();
    if (anyOf(table, &StepTable::Cell::prohibited))
        signs << Texts::SignProhibited.toString();
    if (anyOf(table, &StepTable::Cell::starred))
        signs << Texts::SignStar.toString();
    if (anyOf(table, &StepTable::Cell::primed))
        signs << Texts::SignPrime.toString();
    if (table.chainLength > 0)
        signs << Texts::SignChain.toString();
    return signs.isEmpty() ? QString() : Texts::SignsLead.toString().arg(signs.join(QStringLiteral("; ")));
}

QString rowHeaderWithSign(const StepTable &table, int row)
{
    // The sign brings its own leading space, so a crossed row headed "2" reads "2 —". The flags
    // are indexed without a check and must cover each row of the table.
    return table.rowHeaders[row] + (table.rowsCrossed[size_t(row)] ? Texts::RowCrossedSign.toString() : QString());
}

QString columnHeaderWithSign(const StepTable &table, int col)
{
    return table.columnHeaders[col]
        + (table.columnsCrossed[size_t(col)] ? Texts::ColumnCrossedSign.toString() : QString());
}

// A cell's text with its signs; the chosen element's star is in its text already.
QString textWithSigns(const StepTable::Cell &cell)
{
    // The first mark that fits wins, so a cell gets one pair of signs at most: 7 as θ becomes
    // "[7]" even if it is also in the chain.
    if (cell.theta)
        return QLatin1Char('[') + cell.text + QLatin1Char(']');
    if (cell.prohibited)
        return QLatin1Char('~') + cell.text + QLatin1Char('~');
    if (cell.chainOrder > 0)
        return QLatin1Char('{') + cell.text + QLatin1Char('}');
    return cell.text;
}

// The shades of the crossed lines, as the view lays its band over the base: one line, and two crossing.
constexpr char crossedOnce[] = "#e4e4e4";
constexpr char crossedTwice[] = "#c8c8c8";

// The frame a mark draws round its cell, else the table's own line.
QString border(const StepTable::Cell &cell)
{
    // A cell has room for one frame, so the order of the tests is the priority: chosen, then
    // chain, then θ. A chosen cell on the chain gets the solid frame.
    if (cell.chosen)
        return QStringLiteral("border:2px solid #000000");
    if (cell.chainOrder > 0)
        return QStringLiteral("border:3px double #000000");
    if (cell.theta)
        return QStringLiteral("border:2px dashed #000000");
    return QStringLiteral("border:1px solid #808080");
}

// Word processors take the layout from the attributes more surely than from a style.
QString htmlCell(const StepTable::Cell &cell)
{
    // Escaping comes before the <s> tags are put round the text; the other way round the tags
    // themselves would be escaped and shown as words.
    QString content = cell.text.toHtmlEscaped();
    if (cell.prohibited)
        content = QStringLiteral("<s>%1</s>").arg(content);
    // A cell in a crossed row and a crossed column counts 2 and takes the darker shade, one line
    // counts 1, and an uncrossed cell gets no bgcolor at all.
    const int crossings = (cell.rowCrossed ? 1 : 0) + (cell.columnCrossed ? 1 : 0);
    const QString shade = crossings == 0
        ? QString()
        : QStringLiteral(" bgcolor=\"%1\"").arg(QLatin1String(crossings == 2 ? crossedTwice : crossedOnce));
    // All three values go in with a single arg call, which replaces the places in one pass, so a
    // "%1" within a cell's text is left as it is.
    return QStringLiteral("<td align=\"center\" nowrap width=\"44\"%1 style=\"%2\">%3</td>")
        .arg(shade, border(cell), content);
}

} // namespace

QString StepsAsText(const Steps &steps)
{
    const QString end = CellBlockLineEnd.toString();
    QString out;
    for (int i = 0; i < int(steps.steps.size()); ++i) {
        const StepTable table = MakeStepTable(steps, i);
        // The empty line stands between steps, not before the first; with no steps at all the
        // result is an empty string.
        if (i > 0)
            out += end;
        out += table.heading + end;
        for (const QString &line : table.lines)
            out += line + end;
        if (const QString signs = signsLine(table, false); !signs.isEmpty())
            out += signs + end;
        // Each header follows a tab, which leaves the corner above the row headers empty. With 3
        // columns this line and each matrix line hold 3 tabs, so the columns stay aligned when
        // pasted.
        for (int c = 0; c < table.cols; ++c)
            out += QLatin1Char('\t') + columnHeaderWithSign(table, c);
        out += end;
        for (int r = 0; r < table.rows; ++r) {
            out += rowHeaderWithSign(table, r);
            for (int c = 0; c < table.cols; ++c)
                out += QLatin1Char('\t') + textWithSigns(table.at(r, c));
            out += end;
        }
    }
    return out;
}

QString StepsAsHtml(const Steps &steps)
{
    QString out = QStringLiteral("<html><body>");
    for (int i = 0; i < int(steps.steps.size()); ++i) {
        const StepTable table = MakeStepTable(steps, i);
        out += QStringLiteral("<h3>%1</h3>").arg(table.heading.toHtmlEscaped());
        for (const QString &line : table.lines)
            out += QStringLiteral("<p>%1</p>").arg(line.toHtmlEscaped());
        // Only the header signs are asked for here, and the paragraph is left out where the step
        // has none.
        if (const QString signs = signsLine(table, true); !signs.isEmpty())
            out += QStringLiteral("<p>%1</p>").arg(signs.toHtmlEscaped());
        // The empty first header cell keeps the column headers over their columns, as the row
        // headers take the first place in each row below.
        out += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
                              "style=\"border-collapse:collapse\"><tr><th></th>");
        for (int c = 0; c < table.cols; ++c)
            out += QStringLiteral("<th>%1</th>").arg(columnHeaderWithSign(table, c).toHtmlEscaped());
        out += QStringLiteral("</tr>");
        for (int r = 0; r < table.rows; ++r) {
            out += QStringLiteral("<tr><th>%1</th>").arg(rowHeaderWithSign(table, r).toHtmlEscaped());
            for (int c = 0; c < table.cols; ++c)
                out += htmlCell(table.at(r, c));
            out += QStringLiteral("</tr>");
        }
        out += QStringLiteral("</table>");
    }
    return out + QStringLiteral("</body></html>");
}
