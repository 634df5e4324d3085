#pragma once

#include <QString>
#include <QStringList>

class QWidget;
class TApplication;
class TForm;
class TSpinEdit;
class TStringGrid;

// The program's eight windows, made as the program entry makes them, with the error message boxes recorded.
class ProgramWindows final
{
public:
    ProgramWindows();
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows &) = delete;
    ProgramWindows &operator=(const ProgramWindows &) = delete;

    // The task choice on screen, as after the splash has been clicked away.
    void showTaskChoice();

    QStringList messageCaptions;
    QStringList messageTexts;

private:
    TApplication *m_application;
};

// Shows a workspace and waits until it is the active window, so that typing and clicks land as a user's do.
bool showWorkspace(TForm *form);

// Selects all text of the spin edit and types the new one over it (Backspace for the empty text).
void typeSize(TSpinEdit *spinEdit, const QString &text);
// Clicks the cell and types; the editor stays open until the focus moves elsewhere.
void typeIntoCell(TStringGrid *grid, int col, int row, const QString &text);
void typeIntoEdit(QWidget *edit, const QString &text);
void click(QWidget *button);

// The texts of the cells within the counts, a row per string with the cells joined by "|".
QStringList shownRows(const TStringGrid *grid);
// The first data cell that does not hold a cost from 0 to 99 in plain decimal, as "(col, row) 'text'"; empty if none.
QString firstCellNotACost(const TStringGrid *grid);
// The controls of the window in the order Tab visits them.
QStringList tabOrder(const TForm *form);

// Puts the same known value into every entry of both stores.
void fillStores(int cost, int assignment);
