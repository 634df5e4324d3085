#pragma once

class QTableView;
class QWidget;

// What a screen reader reads where Qt's own reading of the controls falls short, through Qt's accessibility
// (AT-SPI on Linux, UI Automation on Windows): a window as a window under its title, an item of a radio group
// as a radio button under its text, a picture as a picture, and a grid as a table of its texts, whose row 0
// and column 0 head the data cells and whose marked cells are its selection. A grid's cells are made only as
// they are asked for, so that a grid of a million cells costs only the few that are read.
void InstallAccessibility();

// The grid's current cell has moved: a screen reader follows it while the grid has the focus.
void CurrentCellChanged(QTableView *grid);

// A cell editor of the grid reads by the grid's own name, so that a screen reader says what is being typed into.
void NameCellEditor(QTableView *grid, QWidget *editor);
