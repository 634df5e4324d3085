#include "platform/NativeDesktop.h"

#include "platform/TForm.h"

#include <QCloseEvent>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>

namespace {

// The task-bar entry of a program started minimized: restoring it shows the main window, closing it
// ends the program.
class MinimizedEntry final : public QWidget
{
public:
    MinimizedEntry(const QString &title, std::function<void()> restore, std::function<void()> close)
        : m_restore(std::move(restore))
        , m_close(std::move(close))
    {
        setWindowTitle(title);
        resize(1, 1);
    }

protected:
    void changeEvent(QEvent *event) override
    {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::WindowStateChange && !isMinimized())
            QMetaObject::invokeMethod(this, m_restore, Qt::QueuedConnection);
    }

    void closeEvent(QCloseEvent *event) override
    {
        event->ignore();
        QMetaObject::invokeMethod(this, m_close, Qt::QueuedConnection);
    }

private:
    std::function<void()> m_restore;
    std::function<void()> m_close;
};

} // namespace

NativeDesktop::NativeDesktop(TApplication *application)
    : m_application(application)
{
}

NativeDesktop::~NativeDesktop() = default;

TApplication *NativeDesktop::application() const
{
    return m_application;
}

TApplication::StartMode NativeDesktop::RequestedStartMode() const
{
    return TApplication::StartMode::Normal;
}

void NativeDesktop::Start() { }

void NativeDesktop::PrepareWindow(QWidget *, bool) { }

void NativeDesktop::SetOwnEntry(QWidget *, bool) { }

bool NativeDesktop::NativeMessage(QWidget *, void *, qintptr *)
{
    return false;
}

void NativeDesktop::ShowMinimizedEntry()
{
    m_minimizedEntry = std::make_unique<MinimizedEntry>(
        m_application->Title(), [this] { restoreProgram(); }, [this] { closeProgram(); });
    m_minimizedEntry->showMinimized();
}

bool NativeDesktop::MinimizedEntryShown() const
{
    return m_minimizedEntry != nullptr;
}

void NativeDesktop::RemoveMinimizedEntry()
{
    if (!m_minimizedEntry)
        return;
    // Deleted later: this may run in a call queued on the entry itself.
    m_minimizedEntry->hide();
    m_minimizedEntry.release()->deleteLater();
}

void NativeDesktop::restoreProgram()
{
    m_application->Restore();
}

void NativeDesktop::closeProgram()
{
    if (TForm *main = m_application->MainForm())
        main->Close();
}
