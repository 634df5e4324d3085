#pragma once

#include "ProgramWindows.h"

#include <QObject>
#include <QString>

#include <memory>

// A test of the program's windows: before each test function they are made anew, as the program makes them, and
// after it they are gone, the steps' window with them, so that no function meets what another left.
class ProgramWindowsTest : public QObject
{
    Q_OBJECT

protected:
    // The program file gives the application title; by default the test's own file.
    explicit ProgramWindowsTest(const QString &programFile = QString());
    ~ProgramWindowsTest() override;

    ProgramWindows &windows() const;

    // What a test adds to each function's start, once the windows are made, and to its end, before they go.
    virtual void initWindows();
    virtual void cleanupWindows();

private slots:
    void init();
    void cleanup();

private:
    QString m_programFile;
    std::unique_ptr<ProgramWindows> m_windows;
};
