#pragma once

#include <functional>

#include "hungarian/Steps.h"

#include <QAccessible>
#include <QList>
#include <QString>
#include <QStringList>

// A control as a screen reader is to find it: the object name it has in its window, its role and its name,
// which is always a text the window shows.
struct ExpectedControl
{
    QString object;
    QAccessible::Role role;
    QString name;
};

// The program's windows by object name, in the order the program creates them.
QStringList programWindows();
// Every control of the window, the window itself first: the one table of what the windows read as.
QList<ExpectedControl> expectedControls(const QString &window);

// The window of the steps showing these steps: each step's heading, its lines and its matrix, then the buttons.
QList<ExpectedControl> stepsControls(const assignment::hungarian::Steps &steps, const QString &title);

// The role's name in Qt's Role enumeration, for messages.
QString roleName(QAccessible::Role role);

// The rows of the first list that the second lacks, each as often as it lacks it.
QStringList lacking(QStringList rows, const QStringList &from);

// What a reader's rows lack of the expected ones and hold besides them, as a message; empty where they are the
// same. ignored: found rows that need not be expected (a reader's own layout nodes), or none.
QString unlike(const QStringList &expected, const QStringList &found,
               const std::function<bool(const QString &)> &ignored = {});
