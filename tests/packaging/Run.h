#pragma once

#include <QString>
#include <QStringList>

// What a finished command did: its exit code and all it printed, both streams together.
struct Run
{
    bool finished = false;
    int exitCode = -1;
    QString output;
};

// Runs a tool of the system or the build; a tool that is not installed gives a run that did not finish.
Run runTool(const QString &tool, const QStringList &arguments, int milliseconds = 120000);

// Starts an installed copy of the program on the offscreen platform, from a folder outside the build
// tree, with the probe plugin passing the splash and closing the main window as a user does.
Run runProbed(const QString &programFile);

// The lines of a text, without the empty ones.
QStringList linesOf(const QString &text);
