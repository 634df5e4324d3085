#pragma once

#include "GridRows.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;
class TBitBtn;
class TEdit;
class TForm;
class TSpinEdit;
class TStringGrid;

// The controls of one workspace that a calculation reads and marks.
struct Workspace
{
    TForm *form;
    TSpinEdit *candidates;
    TSpinEdit *jobs; // null where one size serves both
    TStringGrid *costs;
    TStringGrid *prohibitions; // null but on the workspace with prohibitions
    TStringGrid *assignment;
    TEdit *objective;
    TBitBtn *calculate;
    TBitBtn *clear;
    TBitBtn *fill;
};

// Form5, Form6 or Form7 by name.
Workspace workspaceNamed(const QString &name);

// The message boxes' texts of a calculation: a grid too large, a cell that is no integer text.
inline const QString tooLarge = QStringLiteral("Размер задачи больше 500: расчёт невозможен.");
inline QString notAnInteger(const QString &text)
{
    return QStringLiteral("'%1' is not a valid integer value.").arg(text);
}

// Shows a workspace and waits until it is the active window, so that typing and clicks land as a user's do.
bool showWorkspace(TForm *form);

// Selects all text of the spin edit and types the new one over it (Backspace for the empty text).
void typeSize(TSpinEdit *spinEdit, const QString &text);
// Clicks the cell and types; the editor stays open until the focus moves elsewhere. False, with a
// warning, when the typing did not open the cell's editor.
[[nodiscard]] bool typeIntoCell(TStringGrid *grid, int col, int row, const QString &text);
void typeIntoEdit(QWidget *edit, const QString &text);
void click(QWidget *button);

// The middle of a cell in the grid's viewport, the cell scrolled into view first.
QPoint cellCenter(TStringGrid *grid, int col, int row);
void clickCell(TStringGrid *grid, int col, int row);
// A double click as the desktop delivers it: press, release, the double click in place of the second press, release.
void doubleClickAt(TStringGrid *grid, const QPoint &firstPress, const QPoint &secondPress);
void doubleClickCell(TStringGrid *grid, int col, int row);

// Writes the texts into the data cells from (1, 1), a row per string with the cells joined by "|".
void setDataCells(TStringGrid *grid, const QStringList &rows);
// The first data cell that does not hold a cost from 0 to 99 in plain decimal, as "(col, row) 'text'"; empty if none.
QString firstCellNotACost(const TStringGrid *grid);
// The objective field "edt1" and every grid of the window as shown.
QStringList everythingShown(const TForm *form);
// The controls of the window in the order Tab visits them.
QStringList tabOrder(const TForm *form);

using CostRows = QList<QList<qint64>>;

// The data cells of a grid read as decimal numbers, row by row.
CostRows costsOf(const TStringGrid *grid);
// The least total over every way of pairing min(rows, columns) distinct rows with distinct columns, by trying them all.
qint64 cheapestByTrial(const CostRows &cost);
// The total cost of the pairs marked "1" in the assignment grid; none unless every data cell holds "0" or "1"
// and the marked pairs take min(rows, columns) distinct rows and distinct columns.
std::optional<qint64> markedTotal(const TStringGrid *assignment, const CostRows &cost);

// Puts the same known value into every entry of both stores.
void fillStores(int cost, int assignment);
