#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

// A top-level window of a process, as Windows sees it.
struct TopLevelWindow
{
    HWND handle;
    QString title;
    bool visible;
    // The task bar shows a button for a visible window that asks for one, or that has no owner and is no
    // tool window.
    bool button;
};

// The process's top-level windows in their stacking order, the front one first.
std::vector<TopLevelWindow> topLevelWindows(DWORD process);
// The titles of the windows with a task-bar button, and of the visible windows.
QStringList buttons(DWORD process);
QStringList visibleTitles(DWORD process);
// The window with this title, or none.
HWND windowTitled(DWORD process, const QString &title);
// The screen's size as Windows reports it, as "WIDTHxHEIGHT".
QString screenSize();
// The screen the run was given (ASSIGNMENT_SCREEN, as the test script sets it) is the one Windows reports;
// the empty text when it is, or when none was given.
QString screenMismatch();
