#pragma once

#include <QStringList>

class TStringGrid;

// A grid's texts as rows of strings, the cells joined by "|", for tests that compare what a grid shows.

// The texts of the cells within the counts, a row per string.
QStringList shownRows(const TStringGrid *grid);
// The same for the data cells alone.
QStringList dataRows(const TStringGrid *grid);
// The number of cells in each of the data rows.
int columnsOf(const QStringList &dataRows);
// The data rows framed as a matrix grid shows them, with the column numbers above and the row numbers before.
QStringList withNumbers(const QStringList &dataRows);
