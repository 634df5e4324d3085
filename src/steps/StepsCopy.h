#pragma once

#include "hungarian/Steps.h"

#include <QString>

// Every step as text: its heading, its lines and its matrix with the headers, tabs between the cells and the
// system's line end after each line, as spreadsheets and word processors take a table. The marks are signs in
// the texts, and each step that has signs says what they mean.
QString StepsAsText(const assignment::hungarian::Steps &steps);

// The same as a page of HTML for word processors: a heading and paragraphs for each step, its matrix a table
// with header cells, its marks drawn as the view draws them: crossed rows and columns shaded, a struck-through
// prohibited pair, a frame round a chosen element and dashes round θ.
QString StepsAsHtml(const assignment::hungarian::Steps &steps);
