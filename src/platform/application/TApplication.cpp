#include "platform/application/TApplication.h"

#include "platform/accessibility/Accessibility.h"
#include "platform/application/TForm.h"
#include "platform/core/SysUtils.h"
#include "platform/desktop/NativeDesktop.h"
#include "platform/look/ClassicStyle.h"
#include "platform/look/Graphics.h"
#include "platform/look/SchemeWatch.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QMetaObject>
#include <QTranslator>

#include <algorithm>

TApplication *Application = nullptr;

namespace {

// The name the program was started under: a link keeps its own name, where the file path is its target's.
QString startedAs()
{
    const QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty() && !arguments.front().isEmpty())
        return arguments.front();
    return QCoreApplication::applicationFilePath();
}

// Qt's own texts, such as the edit controls' context menus, in the first of the desktop's languages that Qt
// has them in, as a native control's are; the windows' own texts are Russian whatever the desktop's.
void loadQtTranslations()
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

TApplication::TApplication(const QString &programFile)
    : m_title(TitleFromFileName(programFile.isEmpty() ? startedAs() : programFile))
    , m_desktop(NativeDesktop::Create())
    , m_scheme(std::make_unique<SchemeWatch>(
          [this] { return m_desktop->HighContrast() || LooksHighContrast(QGuiApplication::palette()); }))
{
    Application = this;
}

TApplication::~TApplication()
{
    destroyForms();
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize()
{
    m_startMode = m_desktop->RequestedStartMode();
    startDesktop();
    m_initialized = true;
    LoadTahoma();
    loadQtTranslations();
    InstallAccessibility();
    QApplication::setStyle(new ClassicStyle(TahomaBoldIsThin()));
    QApplication::setQuitOnLastWindowClosed(false);
    // The icon drawn at each size a desktop asks for, so that none is a smaller one scaled up.
    QIcon icon;
    for (const char *name : {":/icon-16.bmp", ":/icon.bmp", ":/icon-48.bmp", ":/icon-256.bmp"}) {
        const QString path = QString::fromLatin1(name);
        if (QFile::exists(path))
            icon.addPixmap(TransparentBitmap(QImage(path)));
    }
    if (!icon.isNull())
        QApplication::setWindowIcon(icon);
}

int TApplication::Run()
{
    if (!m_forms.empty() && !m_terminated)
        showMainForm();
    const int exitCode = m_terminated ? 0 : QApplication::exec();
    destroyForms();
    return exitCode;
}

void TApplication::showMainForm()
{
    TForm *main = MainForm();
    switch (m_startMode) {
    case StartMode::Normal:
        main->Show();
        break;
    case StartMode::Maximized:
        main->setWindowState(Qt::WindowMaximized);
        main->Show();
        break;
    case StartMode::Minimized:
        m_desktop->ShowMinimizedEntry();
        break;
    }
}

void TApplication::Restore()
{
    if (!m_desktop->MinimizedEntryShown())
        return;
    m_desktop->RemoveMinimizedEntry();
    MainForm()->Show();
}

void TApplication::Terminate()
{
    m_terminated = true;
    for (TForm *form : m_forms) {
        if (form->Modal())
            form->SetModalResult(mrCancel);
    }
    // Queued, so that the messages already waiting are handled first; exit() rather than quit(),
    // which would ask every window to close again.
    QMetaObject::invokeMethod(
        this, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

bool TApplication::Terminated() const
{
    return m_terminated;
}

bool TApplication::HighContrast() const
{
    return m_scheme->HighContrast();
}

QString TApplication::Title() const
{
    return m_title;
}

TForm *TApplication::MainForm() const
{
    return m_forms.empty() ? nullptr : m_forms.front();
}

const std::vector<TForm *> &TApplication::Forms() const
{
    return m_forms;
}

void TApplication::Dispatch(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const Exception &error) {
        ShowException(error.Message);
    } catch (const std::exception &error) {
        ShowException(QString::fromLocal8Bit(error.what()));
    }
}

void TApplication::Notify(const TNotifyEvent &event, TObject *sender)
{
    if (event)
        Dispatch([&] { event(sender); });
}

void TApplication::ShowException(const QString &message)
{
    const QString text = ExceptionText(message);
    if (m_messageBoxHandler) {
        m_messageBoxHandler(m_title, text);
        return;
    }
    QPointer<QWidget> active = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Critical, m_title, text, QMessageBox::Ok);
    m_desktop->PrepareWindow(&box, NativeDesktop::WindowRole::ErrorBox);
    box.exec();
    // Where the desktop does not hand the activation back to the box's owner, the window the user worked in
    // takes the keyboard back.
    if (active && active->isVisible())
        active->activateWindow();
}

QString TApplication::TitleFromFileName(const QString &programFile)
{
    QString name = QFileInfo(programFile).fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    return name.left(1) + name.mid(1).toLower();
}

QString TApplication::ExceptionText(const QString &message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void TApplication::SetStartMode(StartMode mode)
{
    m_startMode = mode;
}

void TApplication::SetMessageBoxHandler(MessageBoxHandler handler)
{
    m_messageBoxHandler = std::move(handler);
}

void TApplication::WindowStateChanged(TForm *form)
{
    if (form != MainForm()) {
        const bool withMain = std::any_of(m_minimizedWithMain.begin(), m_minimizedWithMain.end(),
                                          [form](const Follower &follower) { return follower.form == form; });
        if (!withMain)
            m_desktop->SetOwnEntry(form, form->isMinimized());
        return;
    }
    if (form->isMinimized()) {
        for (TForm *other : m_forms) {
            if (other != form && other->isVisible() && !other->isMinimized()) {
                m_minimizedWithMain.push_back({other, other->windowState() & ~Qt::WindowActive});
                other->showMinimized();
            }
        }
        return;
    }
    auto followers = std::move(m_minimizedWithMain);
    m_minimizedWithMain.clear();
    // Each comes back in the state it had, a maximized window maximized. Not from the state Qt reads while the
    // window is down: the window manager may report a minimized window's maximized state only once it is back.
    for (const Follower &follower : followers) {
        if (follower.form && follower.form->isMinimized())
            follower.form->setWindowState(follower.state);
    }
    // The restored windows came back over the main window; it was the active one when the program went down.
    if (form->isVisible()) {
        form->raise();
        form->activateWindow();
    }
}

NativeDesktop &TApplication::Desktop() const
{
    return *m_desktop;
}

void TApplication::SetDesktop(std::unique_ptr<NativeDesktop> desktop)
{
    m_desktop = std::move(desktop);
    m_scheme->Forget();
    // The start mode was read once, from the desktop the process was started on.
    if (m_initialized)
        startDesktop();
}

void TApplication::startDesktop()
{
    m_desktop->Start({m_title, [this] { Restore(); },
                      [this] {
                          if (TForm *main = MainForm())
                              main->Close();
                      }});
}

void TApplication::adopt(TForm *form)
{
    m_forms.push_back(form);
}

void TApplication::destroyForms()
{
    // Hidden before any is deleted: a window that hides still sends its last events (an open cell editor
    // commits its text), and their handlers may reach any window.
    for (TForm *form : m_forms)
        form->hide();
    while (!m_forms.empty()) {
        TForm *form = m_forms.back();
        m_forms.pop_back();
        delete form;
    }
}
