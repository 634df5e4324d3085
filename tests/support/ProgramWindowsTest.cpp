#include "ProgramWindowsTest.h"

#include "steps/StepsForm.h"

#include <QtTest>

ProgramWindowsTest::ProgramWindowsTest(const QString &programFile)
    : m_programFile(programFile)
{
}

ProgramWindowsTest::~ProgramWindowsTest() = default;

ProgramWindows &ProgramWindowsTest::windows() const
{
    return *m_windows;
}

void ProgramWindowsTest::initWindows() { }

void ProgramWindowsTest::cleanupWindows() { }

void ProgramWindowsTest::init()
{
    m_windows = std::make_unique<ProgramWindows>(m_programFile);
    initWindows();
}

void ProgramWindowsTest::cleanup()
{
    cleanupWindows();
    m_windows.reset();
    // Made only when opened, it is one of the windows the application destroys.
    QVERIFY(!FormSteps);
}
