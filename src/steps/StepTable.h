#pragma once

#include "hungarian/Steps.h"

#include <QString>
#include <QStringList>

#include <vector>

// One step of the method in words: its heading, its lines of explanation, and its matrix as a table of texts
// with what each cell is marked with, as the view draws it, a screen reader reads it and the copy writes it.
struct StepTable
{
    struct Cell
    {
        QString text; // as shown: "0*", "M", "M−3", "7"
        QString name; // as read out: the text and its marks
        bool rowCrossed = false;
        bool columnCrossed = false;
        bool chosen = false;
        bool theta = false;
        bool prohibited = false; // an entered prohibited pair, struck through
        bool starred = false;    // 0*, in the form with starred and primed zeros
        bool primed = false;     // 0'
        int chainOrder = 0;      // its place in the step's chain, from 1; 0 off the chain
        int chainLinks = 0;      // the sides of the cell the chain's line leaves by (ChainLink)
    };

    // The sides a chain's line leaves a cell by, towards the cell before or after it in the chain.
    enum ChainLink { LinkUp = 1, LinkDown = 2, LinkLeft = 4, LinkRight = 8 };

    QString heading;
    // The first line says what the step did; the others why, and what it found.
    QStringList lines;
    QStringList columnHeaders;
    QStringList rowHeaders;
    // The names of the headers as read out: a fictitious row or column says so in words.
    QStringList columnHeaderNames;
    QStringList rowHeaderNames;
    // Each row and column of the table whose line is crossed.
    std::vector<bool> rowsCrossed;
    std::vector<bool> columnsCrossed;
    // Each row and column marked «+», in the form with starred and primed zeros; the headers say so.
    std::vector<bool> rowsMarked;
    std::vector<bool> columnsMarked;
    int chainLength = 0;
    int rows = 0;
    int cols = 0;
    std::vector<Cell> cells; // row by row

    const Cell &at(int row, int col) const { return cells[size_t(row) * size_t(cols) + size_t(col)]; }
};

// The table of steps.steps[index].
StepTable MakeStepTable(const assignment::hungarian::Steps &steps, int index);
