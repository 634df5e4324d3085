#include "TopLevelWindows.h"

namespace {

struct Walk
{
    DWORD process;
    std::vector<TopLevelWindow> *windows;
};

BOOL CALLBACK visit(HWND handle, LPARAM data)
{
    auto *walk = reinterpret_cast<Walk *>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(handle, &owner);
    if (owner != walk->process)
        return TRUE;
    wchar_t title[256] = {};
    GetWindowTextW(handle, title, 256);
    const LONG_PTR style = GetWindowLongPtrW(handle, GWL_EXSTYLE);
    const bool visible = IsWindowVisible(handle);
    const bool asks = style & WS_EX_APPWINDOW;
    const bool unowned = GetWindow(handle, GW_OWNER) == nullptr && !(style & WS_EX_TOOLWINDOW);
    walk->windows->push_back({handle, QString::fromWCharArray(title), visible, visible && (asks || unowned)});
    return TRUE;
}

} // namespace

std::vector<TopLevelWindow> topLevelWindows(DWORD process)
{
    std::vector<TopLevelWindow> windows;
    Walk walk{process, &windows};
    EnumWindows(visit, reinterpret_cast<LPARAM>(&walk));
    return windows;
}

namespace {

QStringList titlesWhere(DWORD process, bool TopLevelWindow::*which)
{
    QStringList titles;
    for (const TopLevelWindow &window : topLevelWindows(process)) {
        if (window.*which)
            titles << window.title;
    }
    titles.sort();
    return titles;
}

} // namespace

QStringList buttons(DWORD process)
{
    return titlesWhere(process, &TopLevelWindow::button);
}

QStringList visibleTitles(DWORD process)
{
    return titlesWhere(process, &TopLevelWindow::visible);
}

HWND windowTitled(DWORD process, const QString &title)
{
    for (const TopLevelWindow &window : topLevelWindows(process)) {
        if (window.title == title)
            return window.handle;
    }
    return nullptr;
}

QString screenSize()
{
    return QStringLiteral("%1x%2").arg(GetSystemMetrics(SM_CXSCREEN)).arg(GetSystemMetrics(SM_CYSCREEN));
}

QString screenMismatch()
{
    const QString given = qEnvironmentVariable("ASSIGNMENT_SCREEN");
    if (given.isEmpty() || given == screenSize())
        return QString();
    return QStringLiteral("the run was given a screen of %1, Windows reports %2").arg(given, screenSize());
}
