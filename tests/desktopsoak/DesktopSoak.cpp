#include "DesktopSoak.h"

#include "ControlPlaces.h"
#include "Desktop.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <iterator>
#include <optional>

namespace {

// The longest a program may take to answer a ping before it counts as no longer answering.
constexpr int answerMs = 2000;
// Starting under the sanitizers takes a few seconds; a program with no window for this long is stuck.
constexpr qint64 noWindowMs = 30000;
constexpr int toolMs = 5000;
constexpr std::size_t keptSteps = 40;

// Where a user aims in each window, and how often.
struct Spot
{
    const char *window;
    const char *control;
    int weight;

    QRect place() const { return controlPlace(QLatin1String(window), QLatin1String(control)); }
    bool sizeEdit() const { return control[0] == 's' && control[1] == 'e'; }
};

const Spot spots[] = {
    // The task choice: the radio group's items; "Выход" seldom, since it ends the run.
    {"Form1", "rg1", 8},
    {"Form1", "btn1", 1},
    // The pages: "Далее", "Назад" and the two boxes.
    {"Form2", "btn1", 4},
    {"Form2", "btn2", 2},
    {"Form2", "mmo1", 1},
    {"Form2", "mmo2", 1},
    {"Form3", "btn1", 4},
    {"Form3", "btn2", 2},
    {"Form3", "mmo1", 1},
    {"Form3", "mmo2", 1},
    {"Form4", "btn1", 4},
    {"Form4", "btn2", 2},
    {"Form4", "mmo1", 1},
    {"Form4", "mmo2", 1},
    // The workspaces: the size edits, the grids, the four buttons, the objective field.
    {"Form5", "se1", 4},
    {"Form5", "strngrd1", 4},
    {"Form5", "strngrd2", 2},
    {"Form5", "btn1", 3},
    {"Form5", "btn2", 2},
    {"Form5", "btn3", 2},
    {"Form5", "edt1", 1},
    {"Form5", "btn4", 3},
    {"Form6", "se1", 4},
    {"Form6", "se2", 4},
    {"Form6", "strngrd1", 4},
    {"Form6", "strngrd2", 2},
    {"Form6", "btn1", 3},
    {"Form6", "btn2", 2},
    {"Form6", "btn3", 2},
    {"Form6", "edt1", 1},
    {"Form6", "btn4", 3},
    {"Form7", "se1", 4},
    {"Form7", "se2", 4},
    {"Form7", "strngrd1", 3},
    {"Form7", "strngrd2", 4},
    {"Form7", "strngrd3", 2},
    {"Form7", "btn1", 3},
    {"Form7", "btn2", 2},
    {"Form7", "btn3", 2},
    {"Form7", "edt1", 1},
    {"Form7", "btn4", 3},
};

// Texts a user types: sizes, the bounds of the integer rule, junk, Cyrillic.
const char *const texts[] = {"1",  "2",    "3",  "4",   "5", "7",  "9",   "12", "20",  "40",  "0",   "-1",
                             "+3", "0x0A", "$F", "abc", "ж", "Да", "1.5", " 4", "100", "500", "7 8", "x"};

// Keys as xdotool names them; no combination the window manager takes for itself, such as a desktop switch.
const char *const keys[] = {"Tab",       "shift+Tab",  "Escape",      "Return", "KP_Enter", "space",  "Up",
                            "Down",      "Left",       "Right",       "Home",   "End",      "Prior",  "Next",
                            "BackSpace", "Delete",     "F2",          "ctrl+a", "ctrl+c",   "ctrl+v", "ctrl+x",
                            "ctrl+z",    "shift+Down", "shift+Right", "a",      "5",        "minus",  "Cyrillic_zhe"};
const char *const heldKeys[] = {"a", "5", "space", "Return", "Down", "Tab", "Escape", "BackSpace"};

enum class Kind {
    Click,
    DoubleClick,
    RightClick,
    Wheel,
    Drag,
    Text,
    SizeText,
    Key,
    HeldKey,
    AltF4,
    Minimize,
    Restore,
    Activate,
    Entry
};

const char *kindName(Kind kind)
{
    switch (kind) {
    case Kind::Click:
        return "click";
    case Kind::DoubleClick:
        return "double click";
    case Kind::RightClick:
        return "right click";
    case Kind::Wheel:
        return "wheel";
    case Kind::Drag:
        return "drag";
    case Kind::Text:
        return "text";
    case Kind::SizeText:
        return "size text";
    case Kind::Key:
        return "key";
    case Kind::HeldKey:
        return "held key";
    case Kind::AltF4:
        return "Alt+F4";
    case Kind::Minimize:
        return "minimize";
    case Kind::Restore:
        return "restore";
    case Kind::Activate:
        return "activate";
    case Kind::Entry:
        return "task-bar entry";
    }
    return "?";
}

// How often each kind comes, in the order of Kind.
const double kindWeights[] = {26, 9, 2, 3, 7, 10, 6, 24, 3, 2, 4, 4, 3, 3};

// One of the program's windows: the eight, and the steps of the Hungarian method that a workspace opens.
bool isForm(const XClient::Window &window)
{
    static const QRegularExpression form(QStringLiteral("^(Form[1-8]|Решение венгерским методом — .+)$"));
    return form.match(window.title).hasMatch();
}

// The Windows program's application window, which only carries its task-bar entry: Wine maps it one pixel wide.
bool isEntry(const XClient::Window &window)
{
    return window.client.width() <= 1 && window.client.height() <= 1;
}

bool isMessageBox(const XClient::Window &window)
{
    return !isForm(window) && !isEntry(window);
}

QString where(QPoint point)
{
    return QStringLiteral("%1,%2").arg(point.x()).arg(point.y());
}

QStringList at(QPoint point)
{
    return {QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())};
}

// The files the sanitizers write for the process, from the log_path of their options.
QStringList sanitizerReportFiles(qint64 pid)
{
    QStringList files;
    for (const char *variable : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
        const QRegularExpressionMatch path =
            QRegularExpression(QStringLiteral("(?:^|[:, ])log_path=([^:, ]+)")).match(qEnvironmentVariable(variable));
        if (path.hasMatch())
            files << QStringLiteral("%1.%2").arg(path.captured(1)).arg(pid);
    }
    return files;
}

QString tail(const QByteArray &text)
{
    constexpr qsizetype kept = 6000;
    return QString::fromLocal8Bit(text.size() > kept ? text.right(kept) : text);
}

} // namespace

DesktopSoak::DesktopSoak(Desktop &desktop, const QString &program, std::uint32_t seed)
    : m_desktop(desktop)
    , m_program(program)
    , m_seed(seed)
    , m_random(seed)
    , m_x(desktop.environment().value(QStringLiteral("DISPLAY")))
{
    m_process.setProcessChannelMode(QProcess::MergedChannels);
}

const DesktopSoak::Figures &DesktopSoak::figures() const
{
    return m_figures;
}

int DesktopSoak::below(int bound)
{
    return bound <= 1 ? 0 : std::uniform_int_distribution<int>(0, bound - 1)(m_random);
}

void DesktopSoak::note(const QString &step)
{
    m_steps.push_back(QStringLiteral("#%1 %2").arg(m_figures.events).arg(step));
    if (m_steps.size() > keptSteps)
        m_steps.pop_front();
}

QString DesktopSoak::fault(const QString &what)
{
    m_desktop.screenshot(QStringLiteral("desktop-soak-fault"));
    QStringList report = what.split(QLatin1Char('\n'));
    report.front() +=
        QStringLiteral(" (seed %1, event %2, run %3)").arg(m_seed).arg(m_figures.events).arg(m_figures.starts);
    report << QStringLiteral("the last steps:");
    for (const QString &step : m_steps)
        report << QStringLiteral("  ") + step;
    return report.join(QLatin1Char('\n'));
}

void DesktopSoak::xdotool(const QStringList &arguments)
{
    QProcess tool;
    tool.setProcessEnvironment(m_desktop.environment());
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(toolMs)) {
        tool.kill();
        tool.waitForFinished(toolMs);
        note(QStringLiteral("xdotool %1 did not finish").arg(arguments.join(QLatin1Char(' '))));
    }
}

QPoint DesktopSoak::onScreen(QPoint point) const
{
    const QSize screen = m_x.screenSize();
    return {std::clamp(point.x(), 0, screen.width() - 1), std::clamp(point.y(), 0, screen.height() - 1)};
}

QPoint DesktopSoak::aimAt(const XClient::Window &window)
{
    std::vector<const Spot *> controls;
    int total = 0;
    for (const Spot &spot : spots) {
        if (window.title == QLatin1String(spot.window)) {
            controls.push_back(&spot);
            total += spot.weight;
        }
    }
    if (!controls.empty() && below(3) != 0) {
        int pick = below(total);
        for (const Spot *spot : controls) {
            if (pick < spot->weight) {
                const QRect place = spot->place().translated(window.client.topLeft());
                return onScreen({place.left() + below(place.width()), place.top() + below(place.height())});
            }
            pick -= spot->weight;
        }
    }
    const QRect outer = window.outer();
    return onScreen({outer.left() + below(outer.width()), outer.top() + below(outer.height())});
}

QString DesktopSoak::run(qint64 milliseconds)
{
    if (!m_x.error().isEmpty())
        return m_x.error();
    QElapsedTimer clock;
    clock.start();
    QString failure = startProgram();
    while (failure.isEmpty() && clock.elapsed() < milliseconds) {
        QCoreApplication::processEvents();
        if (m_process.state() == QProcess::NotRunning) {
            failure = endedRun();
            if (failure.isEmpty())
                failure = startProgram();
            continue;
        }
        failure = sendEvent();
        if (failure.isEmpty())
            failure = checkAnswers();
    }
    if (failure.isEmpty())
        failure = closeProgram();
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(toolMs);
    }
    return failure;
}

QString DesktopSoak::startProgram()
{
    // The output goes to a file, which never fills as a pipe does.
    if (!m_log.isEmpty())
        QFile::remove(m_log);
    m_log = m_logFolder.filePath(QStringLiteral("run-%1.log").arg(m_figures.starts + 1));
    m_process.setStandardOutputFile(m_log);
    if (const QString why = m_desktop.startProgram(m_process, m_program); !why.isEmpty())
        return fault(why);
    m_pid = m_process.processId();
    ++m_figures.starts;
    m_sinceWindow.restart();
    note(QStringLiteral("started the program, pid %1").arg(m_pid));
    return QString();
}

QString DesktopSoak::endedRun()
{
    QFile logFile(m_log);
    const QByteArray output = logFile.open(QIODevice::ReadOnly) ? logFile.readAll() : QByteArray();
    const bool crashed = m_process.exitStatus() != QProcess::NormalExit;
    note(crashed ? QStringLiteral("the program crashed")
                 : QStringLiteral("the program ended with exit code %1").arg(m_process.exitCode()));
    for (const char *marker : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"}) {
        if (output.contains(marker))
            return fault(QStringLiteral("a sanitizer report in the program's output:\n%1").arg(tail(output)));
    }
    for (const QString &file : sanitizerReportFiles(m_pid)) {
        QFile report(file);
        if (report.open(QIODevice::ReadOnly))
            return fault(QStringLiteral("a sanitizer report, %1:\n%2").arg(file, tail(report.readAll())));
    }
    if (crashed)
        return fault(QStringLiteral("the program crashed; its output:\n%1").arg(tail(output)));
    if (m_process.exitCode() != 0)
        return fault(QStringLiteral("the program ended with exit code %1; its output:\n%2")
                         .arg(m_process.exitCode())
                         .arg(tail(output)));
    return QString();
}

QString DesktopSoak::sendEvent()
{
    const QList<XClient::Window> windows = m_x.windows();
    QList<XClient::Window> shown;
    QList<XClient::Window> minimized;
    std::optional<XClient::Window> entry;
    for (const XClient::Window &window : windows) {
        if (isEntry(window))
            entry = window;
        else
            (window.minimized ? minimized : shown) << window;
    }
    if (windows.isEmpty()) {
        if (m_sinceWindow.elapsed() > noWindowMs)
            return fault(
                QStringLiteral("the program ran for %1 s without a window on the desktop").arg(noWindowMs / 1000));
        QTest::qWait(50);
        return QString();
    }
    m_sinceWindow.restart();
    ++m_figures.events;

    // A message box comes first often, and is closed in one of the ways a user closes it.
    const auto box = std::find_if(shown.cbegin(), shown.cend(), isMessageBox);
    if (box != shown.cend())
        m_figures.messageBoxes.insert(box->id);
    if (box != shown.cend() && below(4) == 0) {
        ++m_figures.byKind[QStringLiteral("message box closed")];
        ++m_figures.byWindow[box->title];
        closeMessageBox(*box);
        return QString();
    }

    Kind kind = Kind(std::discrete_distribution<int>(std::begin(kindWeights), std::end(kindWeights))(m_random));
    if (shown.isEmpty())
        kind = minimized.isEmpty() || (entry && below(2) == 0) ? Kind::Entry : Kind::Restore;
    if (kind == Kind::Restore && minimized.isEmpty())
        kind = Kind::Activate;
    if (kind == Kind::Entry && !entry)
        kind = Kind::Activate;
    ++m_figures.byKind[QString::fromLatin1(kindName(kind))];

    // The window under the user's hand: the message box, the active window or any shown one.
    const std::uint32_t active = m_x.activeWindow();
    const auto activeShown =
        std::find_if(shown.cbegin(), shown.cend(), [&](const XClient::Window &w) { return w.id == active; });
    std::optional<XClient::Window> target;
    if (kind == Kind::Entry)
        target = entry;
    else if (kind == Kind::Restore)
        target = minimized[below(int(minimized.size()))];
    else if (box != shown.cend() && below(2) == 0)
        target = *box;
    else if (activeShown != shown.cend() && below(2) == 0)
        target = *activeShown;
    else
        target = shown[below(int(shown.size()))];
    ++m_figures.byWindow[target->title];

    switch (kind) {
    case Kind::Click:
        click(*target, 1, 1);
        break;
    case Kind::DoubleClick:
        click(*target, 1, 2);
        break;
    case Kind::RightClick:
        click(*target, 3, 1);
        break;
    case Kind::Wheel:
        wheel(*target);
        break;
    case Kind::Drag:
        drag(*target, shown);
        break;
    case Kind::Text:
        typeText();
        break;
    case Kind::SizeText:
        enterSize(*target);
        break;
    case Kind::Key:
        pressKey();
        break;
    case Kind::HeldKey:
        holdKey();
        break;
    case Kind::AltF4:
        note(QStringLiteral("Alt+F4 with %1 active").arg(activeShown != shown.cend() ? activeShown->title : QString()));
        xdotool({QStringLiteral("key"), QStringLiteral("alt+F4")});
        break;
    case Kind::Minimize:
        note(QStringLiteral("minimize %1").arg(target->title));
        xdotool({QStringLiteral("windowminimize"), QString::number(target->id)});
        break;
    case Kind::Restore:
    case Kind::Activate:
        note(QStringLiteral("%1 %2").arg(QString::fromLatin1(kindName(kind)), target->title));
        xdotool({QStringLiteral("windowactivate"), QString::number(target->id)});
        break;
    case Kind::Entry:
        useEntry(*target);
        break;
    }
    return QString();
}

void DesktopSoak::click(const XClient::Window &window, int button, int times)
{
    // A right click on the frame opens the window manager's menu, which holds the pointer: inside only.
    QPoint point = aimAt(window);
    if (button != 1 && !window.client.contains(point))
        point = window.client.center();
    note(QStringLiteral("%1 click %2 at %3%4")
             .arg(button == 1 ? QString() : QStringLiteral("right"), window.title, where(point),
                  times > 1 ? QStringLiteral(", %1 times").arg(times) : QString())
             .trimmed());
    xdotool(at(point)
            + QStringList{QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(times),
                          QStringLiteral("--delay"), QStringLiteral("60"), QString::number(button)});
}

void DesktopSoak::wheel(const XClient::Window &window)
{
    // Only in the client area: the wheel over the desktop switches desktops.
    QPoint point = aimAt(window);
    if (!window.client.contains(point))
        point = window.client.center();
    const bool down = below(2) == 0;
    const int notches = 1 + below(4);
    note(QStringLiteral("wheel %1 %2 over %3 at %4")
             .arg(down ? QStringLiteral("down") : QStringLiteral("up"))
             .arg(notches)
             .arg(window.title, where(point)));
    xdotool(at(point)
            + QStringList{QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(notches),
                          down ? QStringLiteral("5") : QStringLiteral("4")});
}

void DesktopSoak::drag(const XClient::Window &from, const QList<XClient::Window> &shown)
{
    const QPoint start = aimAt(from);
    // Across to another window, or a short way from the start: a selection, a scroll bar, a title bar.
    QPoint end;
    if (below(2) == 0) {
        end = aimAt(shown[below(int(shown.size()))]);
    } else {
        end = onScreen(start + QPoint(below(601) - 300, below(401) - 200));
    }
    const QPoint middle = onScreen((start + end) / 2 + QPoint(below(41) - 20, below(41) - 20));
    note(QStringLiteral("drag from %1 at %2 to %3").arg(from.title, where(start), where(end)));
    xdotool(
        at(start)
        + QStringList{QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("sleep"), QStringLiteral("0.05")}
        + at(middle) + at(end) + QStringList{QStringLiteral("mouseup"), QStringLiteral("1")});
}

void DesktopSoak::typeText()
{
    const QString text = QString::fromUtf8(texts[below(int(std::size(texts)))]);
    note(QStringLiteral("type '%1'").arg(text));
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("--"), text});
}

void DesktopSoak::enterSize(const XClient::Window &window)
{
    std::vector<const Spot *> edits;
    for (const Spot &spot : spots) {
        if (spot.sizeEdit() && window.title == QLatin1String(spot.window))
            edits.push_back(&spot);
    }
    if (edits.empty()) {
        typeText();
        return;
    }
    const QRect place = edits[size_t(below(int(edits.size())))]->place().translated(window.client.topLeft());
    // Left of the arrows, which a click would turn instead.
    const QPoint point = onScreen({place.left() + 2 + below(place.width() / 2), place.center().y()});
    const QString text = QString::fromUtf8(texts[below(int(std::size(texts)))]);
    note(QStringLiteral("size '%1' into %2 at %3").arg(text, window.title, where(point)));
    xdotool(at(point)
            + QStringList{QStringLiteral("click"), QStringLiteral("1"), QStringLiteral("key"), QStringLiteral("ctrl+a"),
                          QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("--"),
                          text});
}

void DesktopSoak::pressKey()
{
    const QString key = QString::fromLatin1(keys[below(int(std::size(keys)))]);
    note(QStringLiteral("key %1").arg(key));
    xdotool({QStringLiteral("key"), key});
}

void DesktopSoak::holdKey()
{
    const QString key = QString::fromLatin1(heldKeys[below(int(std::size(heldKeys)))]);
    const QString seconds = QString::number(0.2 + 0.1 * below(9), 'f', 1);
    note(QStringLiteral("hold %1 for %2 s").arg(key, seconds));
    xdotool({QStringLiteral("keydown"), key, QStringLiteral("sleep"), seconds, QStringLiteral("keyup"), key});
}

void DesktopSoak::useEntry(const XClient::Window &entry)
{
    // A click on the button restores or activates the program, a click on the active one minimizes it; its menu
    // closes it. The application window hands activation on to a form, so nothing waits for it to become active.
    const int choice = below(8);
    if (choice == 0) {
        note(QStringLiteral("close %1 from its task-bar entry").arg(entry.title));
        m_x.close(entry.id);
    } else if (choice < 4 && !entry.minimized) {
        note(QStringLiteral("minimize %1 from its task-bar entry").arg(entry.title));
        xdotool({QStringLiteral("windowminimize"), QString::number(entry.id)});
    } else {
        note(QStringLiteral("activate %1 from its task-bar entry").arg(entry.title));
        xdotool({QStringLiteral("windowactivate"), QString::number(entry.id)});
    }
}

void DesktopSoak::closeMessageBox(const XClient::Window &box)
{
    const QStringList activate = {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(box.id)};
    switch (below(4)) {
    case 0:
        note(QStringLiteral("Return on %1").arg(box.title));
        xdotool(activate + QStringList{QStringLiteral("key"), QStringLiteral("Return")});
        break;
    case 1:
        note(QStringLiteral("Escape on %1").arg(box.title));
        xdotool(activate + QStringList{QStringLiteral("key"), QStringLiteral("Escape")});
        break;
    case 2:
        note(QStringLiteral("Alt+F4 on %1").arg(box.title));
        xdotool(activate + QStringList{QStringLiteral("key"), QStringLiteral("alt+F4")});
        break;
    default: {
        // openbox's own theme puts the close button last in the title bar, a title-bar height wide.
        const QPoint close(box.client.right() + box.frame.right() - box.frame.top() / 2,
                           box.client.top() - box.frame.top() / 2);
        note(QStringLiteral("close button of %1 at %2").arg(box.title, where(close)));
        xdotool(at(close) + QStringList{QStringLiteral("click"), QStringLiteral("1")});
        break;
    }
    }
}

QString DesktopSoak::checkAnswers()
{
    // A window may go between the list and the ping: a box closed, the program ended; then another is asked.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const QList<XClient::Window> windows = m_x.windows();
        if (windows.isEmpty())
            return QString();
        const std::uint32_t active = m_x.activeWindow();
        const auto asked =
            std::find_if(windows.cbegin(), windows.cend(), [&](const XClient::Window &w) { return w.id == active; });
        const XClient::Window window = asked != windows.cend() ? *asked : windows.back();
        qint64 tookMs = 0;
        if (m_x.ping(window.id, answerMs, tookMs)) {
            ++m_figures.pings;
            m_figures.slowestAnswerMs = std::max(m_figures.slowestAnswerMs, tookMs);
            return QString();
        }
        if (!m_x.error().isEmpty())
            return fault(m_x.error());
        m_process.waitForFinished(0);
        if (m_process.state() == QProcess::NotRunning)
            return QString();
        const QList<XClient::Window> now = m_x.windows();
        const bool stillThere =
            std::any_of(now.cbegin(), now.cend(), [&](const XClient::Window &w) { return w.id == window.id; });
        if (stillThere)
            return fault(
                QStringLiteral("the program did not answer a ping to %1 within %2 ms").arg(window.title).arg(answerMs));
    }
    return QString();
}

QString DesktopSoak::closeProgram()
{
    // As a user ends it: message boxes answered, the splash passed, then Alt+F4 on the task choice.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 4 * noWindowMs) {
        m_process.waitForFinished(0);
        if (m_process.state() == QProcess::NotRunning)
            return endedRun();
        const QList<XClient::Window> windows = m_x.windows();
        const auto box = std::find_if(windows.cbegin(), windows.cend(), isMessageBox);
        const auto named = [&](const char *title) {
            return std::find_if(windows.cbegin(), windows.cend(),
                                [&](const XClient::Window &w) { return w.title == QLatin1String(title); });
        };
        std::uint32_t window = 0;
        QString key;
        const bool formShown = std::any_of(windows.cbegin(), windows.cend(),
                                           [](const XClient::Window &w) { return isForm(w) && !w.minimized; });
        const auto entry = std::find_if(windows.cbegin(), windows.cend(), isEntry);
        if (!formShown && entry != windows.cend()) {
            // Minimized with the program: its entry brings the windows back.
            note(QStringLiteral("at the end: activate %1 from its task-bar entry").arg(entry->title));
            xdotool({QStringLiteral("windowactivate"), QString::number(entry->id)});
        } else if (box != windows.cend()) {
            window = box->id;
            key = QStringLiteral("Return");
        } else if (named("Form8") != windows.cend()) {
            window = named("Form8")->id;
            key = QStringLiteral("space");
        } else if (named("Form1") != windows.cend()) {
            window = named("Form1")->id;
            key = QStringLiteral("alt+F4");
        }
        if (window != 0) {
            note(QStringLiteral("at the end: %1 on %2").arg(key).arg(window));
            xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window),
                     QStringLiteral("key"), key});
        }
        m_process.waitForFinished(1000);
    }
    return fault(QStringLiteral("the program did not end when its main window was closed"));
}
