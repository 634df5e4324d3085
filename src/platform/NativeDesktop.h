#pragma once

#include "platform/TApplication.h"

#include <memory>

class QWidget;

// What each desktop needs of its own: the program's one task-bar entry, the start mode the desktop asked
// for, the program as an entry only while it is minimized. One source file per desktop; this base serves
// where the desktop has nothing of its own (offscreen, Wayland) and holds what the desktops share.
// Minimizing the main window minimizes the program: on Windows the application window goes down with every
// window it owns; elsewhere the other open windows follow the main window (TApplication).
class NativeDesktop
{
public:
    // The desktop the program was started on.
    static std::unique_ptr<NativeDesktop> Create(TApplication *application);
    virtual ~NativeDesktop();

    // The start mode the desktop asked of the process: a shortcut's "Run" setting.
    virtual TApplication::StartMode RequestedStartMode() const;

    // Called once the application has its title, before any window is made.
    virtual void Start();
    // A top-level window of the program, about to be mapped: the main window keeps the program's entry,
    // every other window stays off the task bar.
    virtual void PrepareWindow(QWidget *window, bool mainWindow);
    // A window other than the main one was minimized or restored on its own: while minimized it has an
    // entry of its own, so that it can be brought back.
    virtual void SetOwnEntry(QWidget *window, bool ownEntry);
    // A message of the desktop's own for one of the program's windows, before Qt handles it: true when taken.
    virtual bool NativeMessage(QWidget *window, void *message, qintptr *result);
    // The program as a task-bar entry only, named with the application title. Restoring the entry shows
    // the main window; closing it ends the program, as closing the main window does.
    virtual void ShowMinimizedEntry();
    virtual void RemoveMinimizedEntry();
    virtual bool MinimizedEntryShown() const;

protected:
    explicit NativeDesktop(TApplication *application);

    TApplication *application() const;
    // What the user's restoring and closing of the minimized entry do.
    void restoreProgram();
    void closeProgram();

private:
    TApplication *m_application;
    std::unique_ptr<QWidget> m_minimizedEntry;
};

// A Windows program that runs under Wine: its Tahoma Bold has regular-weight outlines.
bool RunsUnderWine();

#ifdef Q_OS_WIN
// The start mode of a shortcut's "Run" setting, from the show state the process was started with.
TApplication::StartMode StartModeFromShowState(unsigned showWindow);
#endif
