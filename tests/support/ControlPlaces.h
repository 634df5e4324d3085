#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

#include <vector>

// Where the controls of the program's windows are, in client pixels as the windows' tables of controls lay
// them out: the one copy of those places for the tests that drive the built program from outside.
struct ControlPlace
{
    const char *window;
    const char *control;
    QRect place;
};

const std::vector<ControlPlace> &controlPlaces();
// The place of a control; an empty rectangle for one that is not in the table.
QRect controlPlace(const QString &window, const QString &control);
// Where a click presses a button or a box: its middle.
QPoint middleOf(const QString &window, const QString &control);
// Where a click lands in a spin edit's text, clear of its arrows.
QPoint textOf(const QString &window, const QString &control);
// Far right in the band of an item of the task choice's radio group, where the item's text does not reach.
QPoint taskItem(int index);
