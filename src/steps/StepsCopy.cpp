#include "steps/StepsCopy.h"

#include "platform/grid/CellBlock.h"
#include "steps/StepTable.h"
#include "steps/Texts.h"

#include <algorithm>

using assignment::hungarian::Steps;

namespace {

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

// What the signs of this step's text mean, or nothing where it has none.
QString signsLine(const StepTable &table)
{
    QStringList signs;
    if (anyOf(table.rowsCrossed))
        signs << Texts::SignRowCrossed.toString();
    if (anyOf(table.columnsCrossed))
        signs << Texts::SignColumnCrossed.toString();
    if (anyOf(table, &StepTable::Cell::theta))
        signs << Texts::SignTheta.toString();
    if (anyOf(table, &StepTable::Cell::chosen))
        signs << Texts::SignChosen.toString();
    if (anyOf(table, &StepTable::Cell::prohibited))
        signs << Texts::SignProhibited.toString();
    return signs.isEmpty() ? QString() : Texts::SignsLead.toString().arg(signs.join(QStringLiteral("; ")));
}

QString rowHeaderWithSign(const StepTable &table, int row)
{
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
    if (cell.theta)
        return QLatin1Char('[') + cell.text + QLatin1Char(']');
    if (cell.prohibited)
        return QLatin1Char('~') + cell.text + QLatin1Char('~');
    return cell.text;
}

// The shades of the crossed lines, as the view lays its band over the base: one line, and two crossing.
constexpr char crossedOnce[] = "#e4e4e4";
constexpr char crossedTwice[] = "#c8c8c8";

QString cellStyle(const StepTable::Cell &cell)
{
    QStringList style{QStringLiteral("text-align:center"), QStringLiteral("padding:3px 8px")};
    const int crossings = (cell.rowCrossed ? 1 : 0) + (cell.columnCrossed ? 1 : 0);
    if (crossings > 0)
        style << QStringLiteral("background-color:%1").arg(QLatin1String(crossings == 2 ? crossedTwice : crossedOnce));
    if (cell.chosen)
        style << QStringLiteral("border:2px solid #000000");
    else if (cell.theta)
        style << QStringLiteral("border:2px dashed #000000");
    else
        style << QStringLiteral("border:1px solid #808080");
    return style.join(QLatin1Char(';'));
}

QString htmlCell(const StepTable::Cell &cell)
{
    QString content = cell.text.toHtmlEscaped();
    if (cell.prohibited)
        content = QStringLiteral("<s>%1</s>").arg(content);
    return QStringLiteral("<td style=\"%1\">%2</td>").arg(cellStyle(cell), content);
}

} // namespace

QString StepsAsText(const Steps &steps)
{
    const QString end = CellBlockLineEnd.toString();
    QString out;
    for (int i = 0; i < int(steps.steps.size()); ++i) {
        const StepTable table = MakeStepTable(steps, i);
        if (i > 0)
            out += end;
        out += table.heading + end;
        for (const QString &line : table.lines)
            out += line + end;
        if (const QString signs = signsLine(table); !signs.isEmpty())
            out += signs + end;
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
