#include "platform/NativeDesktop.h"

#include "platform/TForm.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <functional>

#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

HWND handleOf(QWidget *window)
{
    return reinterpret_cast<HWND>(window->winId());
}

// A window that hands its messages to the desktop before Qt sees them.
class ApplicationWindow final : public QWindow
{
public:
    explicit ApplicationWindow(std::function<bool(const MSG &, qintptr *)> handler)
        : m_handler(std::move(handler))
    {
    }

protected:
    bool nativeEvent(const QByteArray &, void *message, qintptr *result) override
    {
        return m_handler(*static_cast<const MSG *>(message), result);
    }

private:
    std::function<bool(const MSG &, qintptr *)> m_handler;
};

// Windows: the program's one task-bar button belongs to an application window of its own, which owns every
// other window and is never drawn on screen. Owned windows get no button, and they keep their own stacking
// among themselves, so the main window can come in front of pages and workspaces.
class WindowsDesktop final : public NativeDesktop
{
public:
    explicit WindowsDesktop(TApplication *application)
        : NativeDesktop(application)
        , m_window([this](const MSG &message, qintptr *result) { return applicationMessage(message, result); })
    {
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        GetStartupInfoW(&startup);
        if (startup.dwFlags & STARTF_USESHOWWINDOW)
            m_startMode = StartModeFromShowState(startup.wShowWindow);
    }

    TApplication::StartMode RequestedStartMode() const override { return m_startMode; }

    void Start() override
    {
        m_window.setTitle(application()->Title());
        m_window.setFlags(Qt::Window | Qt::FramelessWindowHint);
        m_window.create();
        m_handle = reinterpret_cast<HWND>(m_window.winId());
        // The style that gives a zero-size window a button with a window menu: restore, minimize, close.
        SetWindowLongPtrW(m_handle, GWL_STYLE, WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX);
        SetWindowPos(m_handle, nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE | SWP_FRAMECHANGED);
        QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, &m_window, [this](QWindow *window) {
            if (window && window != &m_window)
                m_lastActive = window;
        });
    }

    // A form is owned by the application window; a message box by the window it comes over, which Windows
    // activates again when the box goes.
    void PrepareWindow(QWidget *window, bool) override
    {
        showButton(SW_SHOWNOACTIVATE);
        handleOf(window);
        QWindow *owner = &m_window;
        QWidget *active = QApplication::activeWindow();
        if (!qobject_cast<TForm *>(window) && active && active != window && active->windowHandle())
            owner = active->windowHandle();
        if (window->windowHandle()->transientParent() != owner)
            window->windowHandle()->setTransientParent(owner);
    }

    // Owned windows get a button of their own only by asking for it; the task bar reads the style when a
    // window is shown. Queued: the state change that asks comes in the middle of the window's own sizing.
    void SetOwnEntry(QWidget *window, bool ownEntry) override
    {
        QMetaObject::invokeMethod(
            window, [window, ownEntry] { setOwnEntry(window, ownEntry); }, Qt::QueuedConnection);
    }

    static void setOwnEntry(QWidget *window, bool ownEntry)
    {
        const HWND handle = handleOf(window);
        if (ownEntry != bool(IsIconic(handle)))
            return;
        const LONG_PTR style = GetWindowLongPtrW(handle, GWL_EXSTYLE);
        const LONG_PTR wanted = ownEntry ? style | WS_EX_APPWINDOW : style & ~LONG_PTR(WS_EX_APPWINDOW);
        if (wanted == style)
            return;
        const bool shown = IsWindowVisible(handle);
        if (shown)
            ShowWindow(handle, SW_HIDE);
        SetWindowLongPtrW(handle, GWL_EXSTYLE, wanted);
        if (shown)
            ShowWindow(handle, IsIconic(handle) ? SW_SHOWMINNOACTIVE : SW_SHOW);
    }

    void ShowMinimizedEntry() override
    {
        m_entryOnly = true;
        showButton(SW_SHOWMINNOACTIVE);
    }

    void RemoveMinimizedEntry() override { m_entryOnly = false; }

    bool MinimizedEntryShown() const override { return m_entryOnly; }

    // The main window's minimize button minimizes the program.
    bool NativeMessage(QWidget *window, void *data, qintptr *result) override
    {
        const MSG *message = static_cast<const MSG *>(data);
        if (message->message != WM_SYSCOMMAND || (message->wParam & 0xFFF0) != SC_MINIMIZE
            || window != application()->MainForm() || !m_handle)
            return false;
        ShowWindow(m_handle, SW_MINIMIZE);
        *result = 0;
        return true;
    }

private:
    void showButton(int command)
    {
        if (!m_buttonShown && m_handle) {
            m_buttonShown = true;
            ShowWindow(m_handle, command);
        }
    }

    bool applicationMessage(const MSG &message, qintptr *result)
    {
        switch (message.message) {
        case WM_WINDOWPOSCHANGING: {
            // Never drawn: whatever shows it, maximized too, it keeps no size but as a minimized window.
            auto *position = reinterpret_cast<WINDOWPOS *>(message.lParam);
            if (!(position->flags & SWP_NOSIZE) && !IsIconic(m_handle)) {
                position->cx = 0;
                position->cy = 0;
            }
            return false;
        }
        case WM_SIZE:
            if (message.wParam == SIZE_MINIMIZED && !m_minimized) {
                m_minimized = true;
                hideWindows();
            } else if (message.wParam != SIZE_MINIMIZED && m_minimized) {
                m_minimized = false;
                QMetaObject::invokeMethod(
                    &m_window, [this] { restored(); }, Qt::QueuedConnection);
            }
            return false;
        case WM_ACTIVATE:
            // The button activates this window; the window the user worked in takes the activation.
            if (LOWORD(message.wParam) != WA_INACTIVE && !HIWORD(message.wParam))
                QMetaObject::invokeMethod(
                    &m_window, [this] { activateLast(); }, Qt::QueuedConnection);
            return false;
        case WM_CLOSE:
            // Closing the button ends the program, as closing the main window does.
            QMetaObject::invokeMethod(
                &m_window, [this] { closeProgram(); }, Qt::QueuedConnection);
            *result = 0;
            return true;
        default:
            return false;
        }
    }

    void hideWindows()
    {
        m_hidden.clear();
        for (TForm *form : application()->Forms()) {
            if (form->isVisible() && form->windowHandle() && IsWindowVisible(handleOf(form))) {
                m_hidden.emplace_back(form);
                ShowWindow(handleOf(form), SW_HIDE);
            }
        }
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && !qobject_cast<TForm *>(window) && window->windowHandle()
                && IsWindowVisible(handleOf(window))) {
                m_hidden.emplace_back(window);
                ShowWindow(handleOf(window), SW_HIDE);
            }
        }
    }

    void restored()
    {
        if (m_entryOnly) {
            restoreProgram();
            return;
        }
        auto hidden = std::move(m_hidden);
        m_hidden.clear();
        for (const QPointer<QWidget> &window : hidden) {
            if (window && window->isVisible())
                ShowWindow(handleOf(window), IsIconic(handleOf(window)) ? SW_SHOWMINNOACTIVE : SW_SHOWNA);
        }
        TForm *main = application()->MainForm();
        QWidget *front = QApplication::activeModalWidget();
        if (!front && main && main->isVisible())
            front = main;
        if (front) {
            front->raise();
            front->activateWindow();
        }
    }

    void activateLast()
    {
        if (m_minimized || GetActiveWindow() != m_handle)
            return;
        QWindow *window = m_lastActive;
        if (QWidget *modal = QApplication::activeModalWidget())
            window = modal->windowHandle();
        if (window && window->isVisible())
            window->requestActivate();
    }

    TApplication::StartMode m_startMode = TApplication::StartMode::Normal;
    ApplicationWindow m_window;
    HWND m_handle = nullptr;
    QPointer<QWindow> m_lastActive;
    std::vector<QPointer<QWidget>> m_hidden;
    bool m_buttonShown = false;
    bool m_minimized = false;
    bool m_entryOnly = false;
};

} // namespace

std::unique_ptr<NativeDesktop> NativeDesktop::Create(TApplication *application)
{
    // Native windows only where Qt draws through Windows itself, not offscreen.
    if (QGuiApplication::platformName() == QLatin1String("windows"))
        return std::make_unique<WindowsDesktop>(application);
    return std::unique_ptr<NativeDesktop>(new NativeDesktop(application));
}

bool RunsUnderWine()
{
    // Wine's ntdll alone exports wine_get_version.
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

TApplication::StartMode StartModeFromShowState(unsigned showWindow)
{
    switch (showWindow) {
    case SW_SHOWMAXIMIZED:
        return TApplication::StartMode::Maximized;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
        return TApplication::StartMode::Minimized;
    default:
        return TApplication::StartMode::Normal;
    }
}
