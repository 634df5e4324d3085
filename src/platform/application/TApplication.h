#pragma once

#include "platform/core/Classes.h"
#include "platform/desktop/NativeDesktop.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class SchemeWatch;
class TForm;

// Owns the windows, runs the message loop and reports the exceptions that leave event handlers.
class TApplication final : public QObject
{
    Q_OBJECT

public:
    using MessageBoxHandler = std::function<void(const QString &caption, const QString &text)>;

    // Becomes the global Application, the one way to the application object, for its lifetime;
    // the name the program was started under gives the title.
    explicit TApplication(const QString &programFile = QString());
    ~TApplication() override;

    void Initialize();

    template <class Form>
    void CreateForm(Form *&form)
    {
        form = new Form;
        adopt(form);
    }

    // Shows the main window by the start mode, runs the loop, destroys the windows; returns the loop's exit code.
    int Run();
    // Asks the program to end once the current handler has returned.
    void Terminate();
    bool Terminated() const;

    QString Title() const;
    TForm *MainForm() const;
    const std::vector<TForm *> &Forms() const;

    // Every event handler runs through here, so no exception reaches Qt's event loop.
    void Dispatch(const std::function<void()> &handler);
    void Notify(const TNotifyEvent &event, TObject *sender);
    void ShowException(const QString &message);

    static QString TitleFromFileName(const QString &programFile);
    static QString ExceptionText(const QString &message);

    // Seams: the start mode the desktop asked for, and who answers the error message box.
    void SetStartMode(StartMode mode);
    void SetMessageBoxHandler(MessageBoxHandler handler);
    // The user restores a program that was started minimized: the main window comes on screen.
    void Restore();

    // A window was minimized or restored. When it is the main window, the other open windows follow it;
    // any other window minimized on its own has a task-bar entry until it is restored.
    void WindowStateChanged(TForm *form);
    NativeDesktop &Desktop() const;
    // The desktop is in a high-contrast scheme: the desktop says so (Windows' contrast themes), or the
    // application's palette is one (LooksHighContrast). Asked once per scheme (SchemeWatch).
    bool HighContrast() const;
    // Seam: a desktop of the caller's, in place of the one the program was started on; after Initialize it is
    // started as that one was.
    void SetDesktop(std::unique_ptr<NativeDesktop> desktop);

private:
    void adopt(TForm *form);
    void showMainForm();
    void startDesktop();
    void destroyForms();

    QString m_title;
    std::vector<TForm *> m_forms;
    StartMode m_startMode = StartMode::Normal;
    MessageBoxHandler m_messageBoxHandler;
    std::unique_ptr<NativeDesktop> m_desktop;
    // After the desktop, so that it goes first: it asks the desktop.
    std::unique_ptr<SchemeWatch> m_scheme;
    // The windows that went down with the main window, each with the state it had before.
    struct Follower
    {
        QPointer<TForm> form;
        Qt::WindowStates state;
    };
    std::vector<Follower> m_minimizedWithMain;
    bool m_initialized = false;
    bool m_terminated = false;
};

extern TApplication *Application;
