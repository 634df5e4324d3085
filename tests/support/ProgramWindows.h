#pragma once

#include <QString>
#include <QStringList>

class TApplication;
class TForm;

// The program's eight windows, made as the program entry makes them, with the error message boxes recorded.
class ProgramWindows final
{
public:
    // The program file gives the application title; by default the test's own file.
    explicit ProgramWindows(const QString &programFile = QString());
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows &) = delete;
    ProgramWindows &operator=(const ProgramWindows &) = delete;

    // Each message box shown, as "caption|text".
    QStringList messages() const;

    QStringList messageCaptions;
    QStringList messageTexts;

private:
    TApplication *m_application;
};

// The program's window of that object name, found as a person finds it by name; null if there is none.
TForm *formNamed(const QString &name);

// The task choice on screen, as after the splash has been clicked away.
void showTaskChoice();
