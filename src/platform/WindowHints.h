#pragma once

class QWidget;

// Leaves a top-level window out of the task bar: the program has one entry, its main window's.
// Called before each mapping, since the desktop drops the window's states when it is hidden.
// Does nothing where the desktop offers no such hint to set (Windows keeps owned windows off the task bar itself).
void SkipTaskbar(QWidget *window);
