#pragma once

class TSpinEdit;
class TStringGrid;

// The matrix grid operations: row 0 and column 0 carry the numbers, data cells start at (1, 1).

// Gives the grid n data rows and numbers them in column 0.
void SizeRows(TStringGrid *grid, int n);
// Gives the grid n data columns and numbers them in row 0.
void SizeColumns(TStringGrid *grid, int n);
// Puts a fresh random integer from 0 to 99 into every data cell.
void FillRandom(TStringGrid *grid);
// Empties every row below row 0.
void ClearRows(TStringGrid *grid);

// The integer of the spin edit's text when it is an integer text, else 1.
int SizeValue(const TSpinEdit *spinEdit);
